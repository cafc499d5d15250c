#include "support/held_lock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zvk::test {

HeldLock::HeldLock(const QString& databasePath, Kind kind)
{
    static int counter = 0;
    holder_.open(QStringLiteral("held_lock_%1").arg(++counter), databasePath);
    QSqlQuery q(holder_.database());
    if (kind == Kind::Write) {
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
        return;
    }
    // A read inside an open transaction keeps the shared lock until the transaction ends.
    EXPECT_TRUE(q.exec(QStringLiteral("BEGIN"))) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
    while (q.next()) {
    }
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

}  // namespace zvk::test
