#pragma once
// The columns of the catalogue tables that the windows read and write by name.
#include <QString>
#include <QStringList>

namespace zvk {

// The columns of the catalogue table (its name in any case) the windows read and write by name;
// empty for a table that is no catalogue table. A connect checks the file for them before it
// writes anything, so a column another program dropped is named there, not where a record is read.
QStringList catalogueColumns(const QString& table);

}  // namespace zvk
