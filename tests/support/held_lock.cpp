#include "support/held_lock.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace zvk::test {

HeldLock::HeldLock(const QString& databasePath, Kind)
{
    static int counter = 0;
    holder_.open(QStringLiteral("held_lock_%1").arg(++counter), databasePath);
    QSqlQuery q(holder_.database());
    EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
}

void HeldLock::release()
{
    if (!holder_.isOpen())
        return;
    {
        QSqlQuery q(holder_.database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    holder_.close();
}

RefusedCommits::RefusedCommits(DbConnection& connection)
{
    const QVariant handle = connection.database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        handle_ = *static_cast<sqlite3* const*>(handle.constData());
    EXPECT_NE(handle_, nullptr) << "the connection is not open";
    if (handle_)
        sqlite3_commit_hook(handle_, [](void*) { return 1; }, nullptr);
}

RefusedCommits::~RefusedCommits()
{
    if (handle_)
        sqlite3_commit_hook(handle_, nullptr, nullptr);
}

}  // namespace zvk::test
