/*
 * Test helpers that put a database into states a test needs. HeldLock opens its own connection and
 * starts an immediate transaction, holding the write lock until release() rolls it back.
 * WriteWhileBoxWaits records each box and then tries that same lock from a second connection.
 * RefusedCommits installs a SQLite commit hook on a connection for its lifetime. locksHeldOn
 * counts this process's POSIX locks on a file by parsing /proc/locks.
 */
#include "support/held_lock.h"

#include "platform/data/sql_access.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zvk::test {

HeldLock::HeldLock(const QString& databasePath, Kind)
{
    // The counter gives each holder a connection name of its own, so two HeldLocks never open
    // under the same name.
    static int counter = 0;
    holder_.open(QStringLiteral("held_lock_%1").arg(++counter), databasePath);
    QSqlQuery q(zvk::sqlDatabase(holder_));
    // BEGIN IMMEDIATE takes the write lock at once, not at the first write; a failure becomes a
    // test failure, not an exception.
    EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
}

void HeldLock::release()
{
    // The destructor calls release() again after an explicit call, so a closed holder returns at
    // once.
    if (!holder_.isOpen())
        return;
    {
        // The query sits in its own block so it is gone before its connection closes.
        QSqlQuery q(zvk::sqlDatabase(holder_));
        q.exec(QStringLiteral("ROLLBACK"));
    }
    holder_.close();
}

WriteWhileBoxWaits::WriteWhileBoxWaits(const QString& databasePath)
{
    // The timeout is set before opening, so an attempt on a held lock gives up after 50 ms and is
    // recorded.
    other_.setBusyTimeout(kShortBusyTimeout);
    other_.open(QStringLiteral("write_while_box_waits"), databasePath);
}

WriteWhileBoxWaits::~WriteWhileBoxWaits() { other_.close(); }

void WriteWhileBoxWaits::message(MessageKind kind, const QString& text)
{
    // The box is recorded first, so it is listed even when the lock attempt fails.
    RecordingUiService::message(kind, text);
    QSqlQuery q(zvk::sqlDatabase(other_));
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        q.exec(QStringLiteral("ROLLBACK"));
    else
        lockRefusals << text + QStringLiteral(": ") + q.lastError().text();
}

int locksHeldOn(const QString& path)
{
    struct stat file {};
    // A file that does not exist holds no lock (0); -1 means /proc/locks could not be read.
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    // "1: POSIX  ADVISORY  READ 4321 08:01:1234567 128 128": the kind, the holder, the file.
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    // The colon keeps inode 1234567 from matching the end of ":91234567".
    const QByteArray inode = ':' + QByteArray::number(quint64(file.st_ino));
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "POSIX" && fields[4] == pid && fields[5].endsWith(inode))
            ++count;
    }
    return count;
}

RefusedCommits::RefusedCommits(DbConnection& connection)
{
    handle_ = sqliteHandle(sqlDatabase(connection));
    EXPECT_NE(handle_, nullptr) << "the connection is not open";
    // A commit hook that returns nonzero makes SQLite turn the commit into a rollback.
    if (handle_)
        sqlite3_commit_hook(handle_, [](void*) { return 1; }, nullptr);
}

RefusedCommits::~RefusedCommits()
{
    // Removing the hook lets commits on the connection succeed again.
    if (handle_)
        sqlite3_commit_hook(handle_, nullptr, nullptr);
}

}  // namespace zvk::test
