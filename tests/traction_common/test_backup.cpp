#include "traction_common/database_backup.h"

#include "platform/db_connection.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zvk;

namespace {

// Child: the backup command below the given start folder while no file may grow past 1024 bytes.
const bool backupJob = zvk::test::registerChildJob("backup-under-limit", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi rec;
    zvk::test::limitFileSize(1024);
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// Child: the backup command below the given start folder.
const bool plainBackupJob = zvk::test::registerChildJob("backup", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi rec;
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// A small database file of its own, so the copy can be compared row by row.
class BackupTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartDir = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
    }
    void TearDown() override { StartDir.clear(); }

    QString source() const { return pathUnderStartDir(kDatabaseRelPath); }
    QString copy() const { return pathUnderStartDir(kBackupFolder + QStringLiteral("/DB_ZVK.mdb")); }

    // Runs statements on a file through a connection of its own.
    static void exec(const QString& file, const QStringList& statements)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup_test"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : statements)
                ASSERT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("backup_test"));
    }

    static QStringList names(const QString& file)
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup_read"));
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(QStringLiteral("SELECT Obozn_hiny FROM Tab_Shiny"), db);
                while (q.next())
                    out << q.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("backup_read"));
        return out;
    }

    void makeSource(const QStringList& tyres)
    {
        QStringList s{QStringLiteral("CREATE TABLE IF NOT EXISTS Tab_Shiny (ID INTEGER PRIMARY KEY, Obozn_hiny TEXT)"),
                      QStringLiteral("DELETE FROM Tab_Shiny")};
        for (const QString& t : tyres)
            s << QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('%1')").arg(t);
        exec(source(), s);
    }

    QTemporaryDir dir;
    ScopedRecordingUi rec;
};

}  // namespace

TEST_F(BackupTest, CreatesFolderAndCopyWithSameRows)
{
    makeSource({"11/70R22,5", "295/80R22,5", "11/70R22,5"});
    DatabaseBackupCopy();
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    EXPECT_EQ(rec->shown.value(0).kind, MessageKind::Information);
    EXPECT_EQ(names(copy()), (QStringList{"11/70R22,5", "295/80R22,5", "11/70R22,5"}));
    // No temporary file is left beside the copy.
    EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
}

TEST_F(BackupTest, SecondRunOverwritesTheFirstCopy)
{
    makeSource({"A"});
    DatabaseBackupCopy();
    makeSource({"B", "C"});
    DatabaseBackupCopy();
    EXPECT_EQ(rec->texts(), (QStringList{kBackupDoneText, kBackupDoneText}));
    EXPECT_EQ(names(copy()), (QStringList{"B", "C"}));
}

TEST_F(BackupTest, MissingDatabaseIsReportedAndLeavesEmptyFolder)
{
    DatabaseBackupCopy();
    EXPECT_EQ(rec->texts(), QStringList{kBackupSourceMissingText});
    EXPECT_TRUE(QFileInfo(pathUnderStartDir(kBackupFolder)).isDir());
    EXPECT_TRUE(QDir(pathUnderStartDir(kBackupFolder)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(BackupTest, FailuresAreReportedAndKeepTheOlderCopy)
{
    struct Case {
        const char* name;
        std::function<void(BackupTest&)> spoil;
        bool olderCopyKept;
    };
    const Case cases[] = {
        // A regular file where the folder should be: nothing can be written there (root included).
        {"file in place of the backup folder",
         [](BackupTest&) {
             QDir(pathUnderStartDir(kBackupFolder)).removeRecursively();
             QFile f(pathUnderStartDir(kBackupFolder));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
        {"database file is not a database",
         [](BackupTest& t) {
             QFile f(t.source());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         true},
        {"a folder in place of the older copy",
         [](BackupTest& t) {
             QFile::remove(t.copy());
             QDir().mkpath(t.copy() + QStringLiteral("/inner"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pathUnderStartDir(kBackupFolder)).removeRecursively();
        QFile::remove(pathUnderStartDir(kBackupFolder));
        QFile::remove(source());
        makeSource({"old"});
        DatabaseBackupCopy();
        ASSERT_EQ(names(copy()), QStringList{"old"});
        c.spoil(*this);
        rec->clear();

        DatabaseBackupCopy();
        ASSERT_EQ(rec->shown.size(), 1);
        EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
        EXPECT_TRUE(rec->shown[0].text.startsWith(kBackupFailedText + QLatin1Char('\r'))) << rec->lastText().toStdString();
        EXPECT_GT(rec->shown[0].text.size(), kBackupFailedText.size() + 1);  // the reason follows
        if (c.olderCopyKept) {
            EXPECT_EQ(names(copy()), QStringList{"old"});
        }
    }
}

// Opening a pipe waits for a writer that never comes: the command refuses anything but a regular
// file, in a child that is stopped if it hangs.
TEST_F(BackupTest, APipeInPlaceOfTheDatabaseIsRefused)
{
    makeSource({"old"});
    DatabaseBackupCopy();
    ASSERT_EQ(names(copy()), QStringList{"old"});
    ASSERT_TRUE(QFile::remove(source()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(source()).constData(), 0600), 0);

    const auto child = zvk::test::startChildJob(QStringLiteral("backup"), {dir.path()});
    const zvk::test::ChildOutcome out = zvk::test::waitForChildJob(*child, 20000);
    ASSERT_TRUE(out.finished) << "the command hung on the pipe";
    EXPECT_EQ(out.output, QStringLiteral("error: %1\r%2%3\n").arg(kBackupFailedText, kDatabaseNotAFileText, source()));
    EXPECT_EQ(names(copy()), QStringList{"old"});
}

// A pipe named like the copy's temporary file in "Backup copies" is not opened: the command ends
// and copies.
TEST_F(BackupTest, APipeNamedLikeTheTemporaryCopyDoesNotHoldTheCommand)
{
    makeSource({"old"});
    DatabaseBackupCopy();
    makeSource({"new"});
    const QString pipe = pathUnderStartDir(kBackupFolder + QStringLiteral("/DB_ZVK.mdb.zvk-save-abc123"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const auto child = zvk::test::startChildJob(QStringLiteral("backup"), {dir.path()});
    const zvk::test::ChildOutcome out = zvk::test::waitForChildJob(*child, 20000);
    ASSERT_TRUE(out.finished) << "the command hung on the pipe";
    EXPECT_EQ(out.output, QStringLiteral("message: %1\n").arg(kBackupDoneText));
    EXPECT_EQ(names(copy()), QStringList{"new"});
    EXPECT_TRUE(QFileInfo(pipe).exists());
}

TEST_F(BackupTest, AWriteThatFailsKeepsTheOlderCopyWhole)
{
    makeSource({"old"});
    DatabaseBackupCopy();
    ASSERT_EQ(names(copy()), QStringList{"old"});
    makeSource({"new"});

    const zvk::test::ChildOutcome child = zvk::test::runChildJob(QStringLiteral("backup-under-limit"), {dir.path()});
    ASSERT_TRUE(child.finished) << child.errors.toStdString();
    EXPECT_EQ(child.output, QStringLiteral("error: %1\r%2: File too large\n").arg(kBackupFailedText, copy()));
    EXPECT_EQ(names(copy()), QStringList{"old"});
    EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
}

// A window's connection keeps its latest commits in the write-ahead log until a checkpoint; the
// copy takes them too, and nothing of a write still open.
TEST_F(BackupTest, CopyHoldsEveryCommittedRowAndNothingPending)
{
    makeSource({"committed"});
    DbConnection live;
    live.open(QStringLiteral("live"), source());
    ASSERT_EQ(live.journalMode(), QStringLiteral("wal"));
    live.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('in the log')"));
    ASSERT_TRUE(QFile::exists(source() + QStringLiteral("-wal")));
    live.beginBatch();
    live.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('pending')"));

    DatabaseBackupCopy();
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    live.endBatch();
    live.close();
    EXPECT_EQ(names(copy()), (QStringList{"committed", "in the log"}));
    // The copy is one file, whole without a log beside it.
    EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
}
