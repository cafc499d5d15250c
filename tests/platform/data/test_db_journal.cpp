// How the database file is kept on disk: commits go to the write-ahead log with full syncs where
// the file takes it and to the rollback journal where it does not; no log is left once the last
// connection closes; a writer killed in the middle of a showing loses nothing it committed.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <optional>

#include <signal.h>

#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"
#include "platform/ui/ui_service.h"
#include "support/limited_file_system.h"
#include "support/stored_data.h"
#include "support/test_database.h"

using namespace zvk;
using Limit = test::LimitedFileSystem::Limit;

namespace {

QString pragma(DbConnection& connection, const QString& name)
{
    QSqlQuery q(zvk::sqlDatabase(connection));
    return q.exec(QStringLiteral("PRAGMA ") + name) && q.next() ? q.value(0).toString() : QString();
}

// One showing of a result tab: its rows in one batch.
bool writeShowing(DbConnection& connection, int rows)
{
    return runHandler([&] {
        WriteBatch batch(connection);
        DataSet results(QStringLiteral("Query_Temp_F_ot_V1"), &connection);
        results.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        results.Open();
        for (int i = 0; i < rows; ++i) {
            results.Insert();
            results.setField(QStringLiteral("V"), i);
            results.Post();
        }
    });
}

int storedResultRows(const QString& databasePath)
{
    return test::readStored(databasePath, QStringLiteral("SELECT count(*) FROM Tab_Temp_F_ot_V1")).at(0).at(0).toInt();
}

bool exists(const QString& path) { return QFile::exists(path); }

TEST(DatabaseJournal, FileTakesTheLogWhereItCanAndKeepsWorkingWhereItCannot)
{
    const struct {
        const char* name;
        std::optional<Limit> limit;
        const char* journal;
        bool writable;
    } cases[] = {
        {"ordinary file", std::nullopt, "wal", true},
        {"file opened read-only", Limit::ReadOnly, "delete", false},
        {"file system without shared memory", Limit::NoSharedMemory, "delete", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase db;
        ASSERT_TRUE(db.isValid());
        ScopedRecordingUi ui;
        std::optional<test::LimitedFileSystem> fileSystem;
        if (c.limit)
            fileSystem.emplace(*c.limit);
        {
            DbConnection connection;
            connection.open(QStringLiteral("window"), db.databasePath());
            EXPECT_EQ(connection.journalMode(), QLatin1String(c.journal));
            EXPECT_EQ(pragma(connection, QStringLiteral("synchronous")), QStringLiteral("2")) << "every commit synced";

            DataSet tyres(QStringLiteral("ADOQuery_Shiny"), &connection);
            tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
            EXPECT_TRUE(runHandler([&] { tyres.Open(); }));
            EXPECT_GT(tyres.RecordCount(), 0);

            EXPECT_EQ(writeShowing(connection, 3), c.writable) << ui->lastText().toStdString();
            if (!c.writable) {
                EXPECT_EQ(ui->lastText(), connection.readOnlyText()) << "the program's words, not SQLite's";
            }
            EXPECT_EQ(storedResultRows(db.databasePath()), c.writable ? 3 : 0);
            EXPECT_EQ(exists(db.databasePath() + QStringLiteral("-wal")), c.journal == QLatin1String("wal"));
        }
        EXPECT_FALSE(exists(db.databasePath() + QStringLiteral("-wal")));
    }
}

// A disk that fills up during a showing: in the rollback journal of an older file the failed write
// undoes the transaction at once, in the log the commit fails. Either way the one error box says
// the disk is full in the program's words, with nothing technical before it; the rows committed
// before stay, and once there is room again the same showing goes through.
TEST(DatabaseJournal, AFullDiskDuringAShowingIsNamedInTheProgramsWordsAlone)
{
    const struct {
        const char* name;
        Limit limit;
        const char* journal;
    } cases[] = {
        {"rollback journal", Limit::NoSharedMemory, "delete"},
        {"write-ahead log", Limit::None, "wal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase db;
        ASSERT_TRUE(db.isValid());
        ScopedRecordingUi ui;
        test::LimitedFileSystem fileSystem(c.limit);
        DbConnection connection;
        connection.open(QStringLiteral("window"), db.databasePath());
        ASSERT_EQ(connection.journalMode(), QLatin1String(c.journal));
        ASSERT_TRUE(writeShowing(connection, 3));

        fileSystem.setFull(true);
        EXPECT_FALSE(writeShowing(connection, 50));
        EXPECT_EQ(ui->texts(), QStringList{kDiskFullText.arg(db.databasePath())}) << ui->texts().join('|').toStdString();
        EXPECT_EQ(ui->shown.value(0).kind, MessageKind::Error);
        fileSystem.setFull(false);
        EXPECT_EQ(storedResultRows(db.databasePath()), 3);

        ui->clear();
        EXPECT_TRUE(writeShowing(connection, 50)) << ui->lastText().toStdString();
        EXPECT_EQ(storedResultRows(db.databasePath()), 53);
        connection.close();
    }
}

// The log and its shared memory stay while any connection is open and go with the last one; what
// was committed is then in the database file alone.
TEST(DatabaseJournal, LastConnectionToCloseLeavesNoLogBehind)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    const QString log = db.databasePath() + QStringLiteral("-wal");
    const QString sharedMemory = db.databasePath() + QStringLiteral("-shm");
    DbConnection first;
    DbConnection second;
    first.open(QStringLiteral("first"), db.databasePath());
    second.open(QStringLiteral("second"), db.databasePath());
    ASSERT_TRUE(writeShowing(first, 4));
    ASSERT_TRUE(writeShowing(second, 5));
    EXPECT_TRUE(exists(log));
    EXPECT_TRUE(exists(sharedMemory));

    first.close();
    EXPECT_TRUE(exists(log)) << "another connection still uses it";
    second.close();
    EXPECT_FALSE(exists(log));
    EXPECT_FALSE(exists(sharedMemory));

    const QString alone = db.startDir() + QStringLiteral("/alone.mdb");
    ASSERT_TRUE(QFile::copy(db.databasePath(), alone));
    EXPECT_EQ(storedResultRows(alone), 9);
}

// A writer killed with SIGKILL while it writes a showing: the file holds the last showing it
// committed, whole, and nothing of the one it was writing.
TEST(DatabaseJournal, KillDuringAShowingLosesNothingCommitted)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    constexpr int kRowsPerShowing = 300;
    constexpr int kShowingsBeforeKill = 5;
    QProcess writer;
    writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/showing_writer"),
                 {db.databasePath(), QString::number(kRowsPerShowing)});
    ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
    int committed = 0;
    while (committed < kShowingsBeforeKill && writer.waitForReadyRead(30000)) {
        while (writer.canReadLine())
            committed = writer.readLine().trimmed().toInt();
    }
    ASSERT_GE(committed, kShowingsBeforeKill) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(writer.processId()), SIGKILL), 0);
    ASSERT_TRUE(writer.waitForFinished());
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(exists(db.databasePath() + QStringLiteral("-wal"))) << "killed with its log open";

    const auto showings = test::readStored(
        db.databasePath(), QStringLiteral("SELECT V, count(*), min(F), max(F) FROM Tab_Temp_F_ot_V1 GROUP BY V"));
    ASSERT_EQ(showings.size(), 1u) << "one showing, never parts of two";
    EXPECT_GE(showings[0][0].toInt(), committed);
    EXPECT_EQ(showings[0][1].toInt(), kRowsPerShowing);
    EXPECT_EQ(showings[0][2].toInt(), 0);
    EXPECT_EQ(showings[0][3].toInt(), kRowsPerShowing - 1);
    EXPECT_EQ(test::readStored(db.databasePath(), QStringLiteral("PRAGMA integrity_check")).at(0).at(0).toString(),
              QStringLiteral("ok"));
}

}  // namespace
