/*
 * Inspects and damages SQLite database files from outside the program. Each reading helper opens a
 * connection of its own through openForReading, runs one query, then finalizes the statement and
 * closes the connection before returning. zeroPage and cutInHalf write the file directly through
 * QFile. forgetCachedPages has the program's open connection drop its cached pages, so that its
 * next reads come from the damaged file.
 */
#include "support/damaged_file.h"

#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace zvk::test {

namespace {

// A read-only connection of SQLite's own: no check, no change of the file's journal mode.
sqlite3* openForReading(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
        << path.toStdString();
    return db;
}

int pageSize(const QString& databasePath)
{
    sqlite3* db = openForReading(databasePath);
    sqlite3_stmt* q = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        size = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_GT(size, 0);
    return size;
}

}  // namespace

std::vector<int> leafPages(const QString& databasePath, const QString& table)
{
    std::vector<int> pages;
    sqlite3* db = openForReading(databasePath);
    sqlite3_stmt* q = nullptr;
    const QByteArray name = table.toUtf8();
    // dbstat lists every page of the table's b-tree; ordering by path gives tree order, so the
    // leaf holding the first rows comes first.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path", -1,
                                 &q, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_bind_text(q, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        pages.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return pages;
}

int storedRowCount(const QString& databasePath, const QString& table)
{
    sqlite3* db = openForReading(databasePath);
    sqlite3_stmt* q = nullptr;
    const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table).toUtf8();
    // Stays -1 when the statement cannot be prepared or stepped, as when a damaged page stops the
    // count.
    int count = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        count = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return count;
}

void zeroPage(const QString& databasePath, int page)
{
    const qint64 size = pageSize(databasePath);
    QFile file(databasePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so page 3 of 4096-byte pages starts at offset 8192; size is
    // 64-bit, so the product is computed in 64 bits.
    ASSERT_TRUE(file.seek((page - 1) * size));
    ASSERT_EQ(file.write(QByteArray(size, '\0')), size);
}

void cutInHalf(const QString& path)
{
    QFile file(path);
    // Integer halving: a 1001-byte file keeps 500 bytes.
    ASSERT_TRUE(file.resize(file.size() / 2));
}

void forgetCachedPages(DbConnection& connection)
{
    sqlite3* handle = sqliteHandle(zvk::sqlDatabase(connection));
    ASSERT_NE(handle, nullptr);
    sqlite3_db_release_memory(handle);
}

}  // namespace zvk::test
