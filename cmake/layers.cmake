# The folders of the product, lowest layer first. A folder may include its own headers and those of
# the folders of any lower layer; folders of one layer (the window families) include none of each
# other's. The build checks every library against this before compiling it (check_layers.cmake).
set(ZVK_LAYERS
  "formulas"
  "platform/files"
  "platform/ui"
  "platform/record"
  "platform/fields"
  "platform/data"
  "platform/docx"
  "platform/chart"
  "traction_common"
  "reports"
  "hydromech manual_gearbox trolleybus design suspension"
  "app")

# The folders that include the headers of Qt SQL and SQLite: the database is theirs alone. A header
# of theirs that brings one in, itself or through another of theirs, is theirs alone too; every
# other folder reaches the database through their own functions. (The starter-database tool in
# data/, the tests and the benchmarks are no layer: they change a catalogue as another program would.)
set(ZVK_SQL_FOLDERS "platform/data")
