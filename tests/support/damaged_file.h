#pragma once
// Damage as a disk, a copy or another program leaves it in a database file, made behind the
// program's back: pages overwritten with zeros, a file cut short.
#include <QString>

#include <vector>

namespace zvk {
class DbConnection;
}

namespace zvk::test {

// The leaf pages of a table's tree in key order (its first rows first), from SQLite's page
// statistics; read through a connection of its own that writes nothing.
std::vector<int> leafPages(const QString& databasePath, const QString& table);

// The rows a table holds, counted by SQLite alone (no check of the file, which may be damaged
// elsewhere); -1 when they cannot be counted.
int storedRowCount(const QString& databasePath, const QString& table);

// Overwrites one page (numbered from 1) with zeros.
void zeroPage(const QString& databasePath, int page);

// Keeps the first half of the file.
void cutInHalf(const QString& path);

// Makes an open connection read its pages from the file again, as once its cache is spent.
void forgetCachedPages(DbConnection& connection);

}  // namespace zvk::test
