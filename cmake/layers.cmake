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
