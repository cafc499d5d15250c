#include "traction_common/backup_command.h"

#include "platform/data/db_connection.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"
#include "support/damaged_file.h"
#include "support/immutable_path.h"
#include "support/limited_file_system.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <utility>

#include <atomic>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// SQLite's memory in a child that runs short of it: from the given allocation on, none succeeds.
sqlite3_mem_methods g_sqliteMemory{};
std::atomic<long> g_allocationsLeft{-1};  // -1: every allocation succeeds
bool allocationRefused()
{
    long left = g_allocationsLeft.load();
    while (left > 0 && !g_allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0;
}
void* shortMalloc(int n) { return allocationRefused() ? nullptr : g_sqliteMemory.xMalloc(n); }
void* shortRealloc(void* p, int n) { return allocationRefused() ? nullptr : g_sqliteMemory.xRealloc(p, n); }

// Child: the backup command below the given start folder with little memory: "address space"
// leaves the process 32 MB more than it holds at the start, less than the database's size;
// a number makes SQLite's allocations fail from that one on.
const bool littleMemoryJob = zvk::test::registerChildJob("backup-with-little-memory", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi rec;
    std::optional<zvk::test::AddressSpaceLimit> little;
    if (args.at(1) == QStringLiteral("address space")) {
        little.emplace(32 << 20);
        if (!little->isSet())
            return 3;
    } else {
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteMemory);
        sqlite3_mem_methods shortMemory = g_sqliteMemory;
        shortMemory.xMalloc = shortMalloc;
        shortMemory.xRealloc = shortRealloc;
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &shortMemory) != SQLITE_OK || sqlite3_initialize() != SQLITE_OK)
            return 3;
        g_allocationsLeft = args.at(1).toLong();
    }
    DatabaseBackupCopy();
    g_allocationsLeft = -1;
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// Child: whether another process holds a lock on SQLite's lock bytes of the file ("locked" or
// "free"). A process does not see its own locks, hence the child.
const bool lockProbeJob = zvk::test::registerChildJob("lock-probe", [](const QStringList& args) {
    const int fd = ::open(QFile::encodeName(args.at(0)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return 2;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000000;  // SQLite's pending, reserved and shared bytes follow
    probe.l_len = 512;
    const int rc = ::fcntl(fd, F_GETLK, &probe);
    ::close(fd);
    if (rc != 0)
        return 3;
    QTextStream(stdout) << (probe.l_type == F_UNLCK ? "free" : "locked");
    return 0;
});

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Child: the backup command, while the file the backup's open names is taken away just before
// that open (args: start folder, "pipe" to put a pipe in its place, "gone" to leave nothing).
const bool replacedAtOpenJob = zvk::test::registerChildJob("backup-file-replaced-at-open", [](const QStringList& args) {
    StartDir = args.at(0);
    const bool pipe = args.at(1) == QStringLiteral("pipe");
    ScopedRecordingUi rec;
    zvk::test::LimitedFileSystem fileSystem(zvk::test::LimitedFileSystem::Limit::None);
    // The backup's own open only.
    fileSystem.beforeMainFileOpen = [pipe, done = false](const char* name) mutable {
        if (std::exchange(done, true))
            return;
        ::unlink(name);
        if (pipe)
            ::mkfifo(name, 0600);
    };
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// Child in a mount namespace of its own: a 1 MB file system below the start folder (args: a file
// to copy as the database, the start folder, and "first" where no earlier copy is there), filled
// to the last byte, then the backup command. Prints the messages and whether the database and the
// earlier copy are as they were. Exit 77: nothing mountable.
const bool fullDiskJob = zvk::test::registerChildJob("backup-on-full-disk", [](const QStringList& args) {
    const QString folder = args.at(1);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0)
        return 77;
    StartDir = folder;
    QDir(folder).mkpath(QStringLiteral("Data"));
    QDir(folder).mkpath(kBackupFolder);
    const QByteArray original = contentsOf(args.at(0));
    const bool first = args.value(2) == QLatin1String("first");
    const QByteArray earlier = first ? QByteArray() : QByteArray(3000, 'e');
    const QString copy = pathUnderStartDir(kBackupFolder + QStringLiteral("/DB_ZVK.mdb"));
    for (const auto& [path, bytes] : {std::pair{pathUnderStartDir(kDatabaseRelPath), original}, std::pair{copy, earlier}}) {
        QFile f(path);
        if (bytes.isEmpty())
            continue;
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 4;
    }
    zvk::test::fillFileSystem(folder);

    ScopedRecordingUi rec;
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service)
                        << (contentsOf(pathUnderStartDir(kDatabaseRelPath)) == original ? "database kept" : "database changed")
                        << '\n'
                        << (!QFile::exists(copy) ? "no copy" : contentsOf(copy) == earlier ? "copy kept" : "copy changed")
                        << '\n';
    return 0;
});

// Child in a mount namespace of its own: a file system below the start folder (args: a file to copy
// as the database, the start folder) that holds the database and no "Backup copies" folder, then
// made read-only, and the backup command. Prints the messages. Exit 77: nothing mountable.
const bool readOnlyDiskJob = zvk::test::registerChildJob("backup-on-read-only-disk", [](const QStringList& args) {
    const QByteArray folder = QFile::encodeName(args.at(1));
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=4m") != 0)
        return 77;
    StartDir = args.at(1);
    QDir(StartDir).mkpath(QStringLiteral("Data"));
    if (!QFile::copy(args.at(0), pathUnderStartDir(kDatabaseRelPath)))
        return 4;
    if (::mount("tmpfs", folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") != 0)
        return 77;
    ScopedRecordingUi rec;
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// Child: the backup command below the start folder (args 0) under the file-creation mask given in
// octal (args 1).
const bool umaskJob = zvk::test::registerChildJob("backup-under-umask", [](const QStringList& args) {
    StartDir = args.at(0);
    ::umask(mode_t(args.at(1).toUInt(nullptr, 8)));
    ScopedRecordingUi rec;
    DatabaseBackupCopy();
    QTextStream(stdout) << zvk::test::shownMessages(rec.service);
    return 0;
});

// Child: another copy of the program, which may write the database (args: the file, the text
// to replace in every row, its replacement). It works in the write-ahead log and writes its work
// into the file as it closes.
const bool otherCopyJob = zvk::test::registerChildJob("other-copy-writes", [](const QStringList& args) {
    sqlite3* other = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(args.at(0)).constData(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 3;
    const QByteArray flip = QStringLiteral("UPDATE Tab_Shiny SET Obozn_hiny = replace(Obozn_hiny, '%1', '%2')")
                                .arg(args.at(1), args.at(2))
                                .toUtf8();
    const int rc = sqlite3_exec(other, flip.constData(), nullptr, nullptr, nullptr);
    return sqlite3_close(other) == SQLITE_OK && rc == SQLITE_OK ? 0 : 4;
});

// Child: the backup command below the given start folder while a window is connected to the
// database, and the signal (args 1) sent once a megabyte of the copy is written, as a desktop
// sends it at logout. Prints what the command showed, if it went on.
const bool backupEndedJob = zvk::test::registerChildJob("backup-ended-by-signal", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi rec;
    DbConnection window;
    window.open(QStringLiteral("window"), pathUnderStartDir(kDatabaseRelPath));
    zvk::test::signalOnceWritingIn(pathUnderStartDir(kBackupFolder), 1 << 20, args.at(1).toInt());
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

    // A database of the program at the file (the starter one where there is none), whose tyre
    // catalogue holds these tyres alone.
    static void makeDatabase(const QString& file, const QStringList& tyres)
    {
        if (!QFile::exists(file)) {
            ASSERT_TRUE(QFile::copy(zvk::test::starterDatabasePath(), file));
        }
        QStringList s{QStringLiteral("BEGIN"), QStringLiteral("DELETE FROM Tab_Shiny")};
        for (const QString& t : tyres)
            s << QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('%1')").arg(t);
        exec(file, s << QStringLiteral("COMMIT"));
    }
    void makeSource(const QStringList& tyres) { makeDatabase(source(), tyres); }

    // Runs the job in a user and mount namespace of its own, where it may mount a small file
    // system; why it could not (no unshare program, nothing mountable) in *skipped.
    static zvk::test::ChildOutcome runWithOwnMounts(const QString& job, const QStringList& args, QString* skipped)
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty()) {
            *skipped = QStringLiteral("no unshare program: no file system of the test's own can be mounted");
            return {};
        }
        zvk::test::ChildOutcome out = zvk::test::runChildJob(
            job, args, {unshare, QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")});
        if (out.exitCode == 77)
            *skipped = QStringLiteral("this system lets no test mount a file system: ") + out.errors;
        return out;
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
    auto overwrite = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    struct Case {
        const char* name;
        std::function<void(BackupTest&)> spoil;
        bool olderCopyKept;
        QString cause = QStringLiteral("Файл базы данных");  // what the message names
    };
    // Another program stores the value (as SQL) in the field of the table's first record.
    auto storedInFirstRecord = [](const char* table, const char* field, const char* value) {
        return [=](BackupTest& t) {
            exec(t.source(), {QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE ID = (SELECT min(ID) FROM %1)")
                                  .arg(QLatin1String(table), QLatin1String(field), QLatin1String(value))});
        };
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
        {"database file is not a database", [&](BackupTest& t) { overwrite(t.source(), QByteArray(4096, 'x')); }, true},
        // What a disk, a copy or another program leaves: none of it is a whole database.
        {"an empty file", [&](BackupTest& t) { overwrite(t.source(), {}); }, true},
        {"random bytes",
         [&](BackupTest& t) {
             QByteArray bytes(8192, Qt::Uninitialized);
             for (qsizetype i = 0; i < bytes.size(); ++i)
                 bytes[i] = char((i * 7919 + 13) % 251);
             overwrite(t.source(), bytes);
         },
         true},
        {"cut at half", [](BackupTest& t) { zvk::test::cutInHalf(t.source()); }, true},
        {"a damaged page",
         [](BackupTest& t) {
             zvk::test::zeroPage(t.source(), zvk::test::leafPages(t.source(), QStringLiteral("Tab_Shiny")).back());
         },
         true},
        {"another program's database",
         [](BackupTest& t) {
             QFile::remove(t.source());
             exec(t.source(), {QStringLiteral("CREATE TABLE Notes (Text TEXT)")});
         },
         true},
        // Whole files that the windows refuse at connect: the copy judges them as the connect does.
        {"the tyre catalogue alone",
         [](BackupTest& t) {
             QFile::remove(t.source());
             exec(t.source(), {QStringLiteral("CREATE TABLE Tab_Shiny (ID INTEGER PRIMARY KEY, Obozn_hiny TEXT)"),
                               QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('шина')")});
         },
         true, QStringLiteral("нет таблицы Tab_BUS")},
        {"an engine list without its names",
         [](BackupTest& t) { exec(t.source(), {QStringLiteral("ALTER TABLE Tab_Dvig DROP COLUMN Obozn_Dvig")}); }, true,
         QStringLiteral("нет столбца Tab_Dvig.Obozn_Dvig")},
        {"a bus list without a column the window reads",
         [](BackupTest& t) { exec(t.source(), {QStringLiteral("ALTER TABLE Tab_BUS DROP COLUMN K_vozduha")}); }, true,
         QStringLiteral("нет столбца Tab_BUS.K_vozduha")},
        // Overflowed numbers, which SQLite keeps as infinities, in a curve point and a gear ratio.
        {"an infinite torque point", storedInFirstRecord("Tab_Dvig_M", "M", "9e999"), true,
         QStringLiteral("таблица Tab_Dvig_M, запись")},
        {"a minus infinite gear ratio", storedInFirstRecord("Tab_Transmiss", "2", "-9e999"), true,
         QStringLiteral("поле 2 (значение минус бесконечность)")},
        {"an infinite converter point", storedInFirstRecord("Tab_Converter_M_60", "K", "9e999"), true,
         QStringLiteral("таблица Tab_Converter_M_60")},
        {"a tyre catalogue rebuilt without row ids",
         [](BackupTest& t) {
             exec(t.source(),
                  {QStringLiteral("CREATE TABLE Shiny_New (ID INTEGER PRIMARY KEY, Obozn_hiny TEXT, Model_ATTS TEXT, "
                                  "R_din_shiny REAL, J_shiny REAL) WITHOUT ROWID"),
                   QStringLiteral("INSERT INTO Shiny_New SELECT ID, Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny FROM Tab_Shiny"),
                   QStringLiteral("DROP TABLE Tab_Shiny"), QStringLiteral("ALTER TABLE Shiny_New RENAME TO Tab_Shiny")});
         },
         true, QStringLiteral("таблица Tab_Shiny без номеров строк (WITHOUT ROWID)")},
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
        // Rows enough for the tyre table to take several pages.
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << QStringLiteral("шина %1").arg(i);
        makeSource(many);
        DatabaseBackupCopy();
        ASSERT_EQ(names(copy()).size(), many.size());
        const QByteArray earlier = contentsOf(copy());
        c.spoil(*this);
        rec->clear();

        DatabaseBackupCopy();
        ASSERT_EQ(rec->shown.size(), 1);
        EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
        EXPECT_TRUE(rec->shown[0].text.startsWith(kBackupFailedText + QLatin1Char('\r'))) << rec->lastText().toStdString();
        EXPECT_GT(rec->shown[0].text.size(), kBackupFailedText.size() + 1);  // the reason follows
        if (c.olderCopyKept) {
            EXPECT_EQ(contentsOf(copy()), earlier) << "the earlier copy stays byte for byte";
            EXPECT_TRUE(rec->shown[0].text.contains(c.cause)) << rec->lastText().toStdString();
            // The reason ends its sentence before the note, whatever it ends in (a path, a bracket).
            EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(". ") + kBackupEarlierCopyKeptText))
                << rec->lastText().toStdString();
        }
    }
}

// An index left without its log (a copy of the program ended abruptly) tells nothing of another
// program's work: in a folder that cannot be written the file is copied as it is.
TEST_F(BackupTest, AnIndexWithoutItsLogInAFolderThatCannotBeWrittenIsCopied)
{
    makeSource({"A", "B"});
    exec(source(), {QStringLiteral("PRAGMA journal_mode=WAL")});
    {
        QFile index(source() + QStringLiteral("-shm"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QByteArray(32768, '\0'));
    }
    ASSERT_FALSE(QFile::exists(source() + QStringLiteral("-wal")));
    QDir().mkpath(pathUnderStartDir(kBackupFolder));
    {
        const zvk::test::ImmutablePath folder(QFileInfo(source()).absolutePath());
        if (!folder.isSet())
            GTEST_SKIP() << "this file system cannot make a folder immutable here";
        DatabaseBackupCopy();
    }
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    EXPECT_EQ(names(copy()), (QStringList{"A", "B"}));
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
    EXPECT_EQ(out.output, QStringLiteral("error: %1\r%2%3. %4\n")
                              .arg(kBackupFailedText, kDatabaseNotAFileText, source(), kBackupEarlierCopyKeptText));
    EXPECT_EQ(names(copy()), QStringList{"old"});
}

// A logout (SIGHUP) or a request to end (SIGTERM) while a large file is copied abandons the copy:
// the earlier copy stays byte for byte, nothing else is left in "Backup copies", and the window's
// connection is closed (its log taken into the file) before the program ends.
TEST_F(BackupTest, ASignalToEndDuringTheCopyKeepsTheEarlierCopyAndClosesTheDatabase)
{
    makeSource({"old"});
    DatabaseBackupCopy();
    const QByteArray earlier = contentsOf(copy());
    ASSERT_FALSE(earlier.isEmpty());
    makeSource({"new"});
    exec(source(), {QStringLiteral("CREATE TABLE Padding (Bytes BLOB)"),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                   "INSERT INTO Padding SELECT zeroblob(1048576) FROM n")});
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const zvk::test::ChildOutcome child =
            zvk::test::runChildJob(QStringLiteral("backup-ended-by-signal"), {dir.path(), QString::number(signal)});
        EXPECT_FALSE(child.finished) << child.output.toStdString();
        EXPECT_EQ(child.signal, signal) << child.errors.toStdString();
        EXPECT_EQ(child.output, QString());
        EXPECT_EQ(contentsOf(copy()), earlier);
        EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
        EXPECT_FALSE(QFile::exists(source() + QStringLiteral("-wal")));
    }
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
    EXPECT_EQ(child.output, QStringLiteral("error: %1\r%2 %3\n")
                                .arg(kBackupFailedText, kBackupFileSizeLimitText.arg(copy()), kBackupEarlierCopyKeptText));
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
    live.endBatch();  // the box waits for the end of the open transaction
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    live.close();
    EXPECT_EQ(names(copy()), (QStringList{"committed", "in the log"}));
    // The copy is one file, whole without a log beside it.
    EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
}

// The copy opens the file only in ways whose close keeps the locks the program's own connections
// hold on it: closing any descriptor of the file that was opened for reading would release them
// all, and another copy of the program could then write under a window's open transaction.
TEST_F(BackupTest, TheWindowsLocksOnTheFileOutlastTheCopy)
{
    makeSource({"committed"});
    DbConnection live;
    live.open(QStringLiteral("live"), source());
    live.beginBatch();
    live.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('pending')"));
    const auto probe = [this] { return zvk::test::runChildJob(QStringLiteral("lock-probe"), {source()}).output; };
    ASSERT_EQ(probe(), QStringLiteral("locked"));

    DatabaseBackupCopy();
    EXPECT_EQ(probe(), QStringLiteral("locked"));
    live.endBatch();  // the box waits for the end of the open transaction
    EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
    live.close();
}

// The file taken away between the command's first look at it and SQLite's open: a pipe put in its
// place must not hold the command, and a file that vanished is "not found", with nothing created
// in its place. The database is reached through a link, as the file the open names is the real one.
TEST_F(BackupTest, AFileReplacedJustBeforeTheOpenIsRefusedAtOnce)
{
    const struct {
        const char* what;
        QString output;
    } cases[] = {
        {"pipe", QStringLiteral("error: %1\r%2%3. %4\n")
                     .arg(kBackupFailedText, kDatabaseNotAFileText, source(), kBackupEarlierCopyKeptText)},
        {"gone", QStringLiteral("message: %1\n").arg(kBackupSourceMissingText)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.filePath(QStringLiteral("store"))).removeRecursively();
        QFile::remove(source());
        QDir(dir.path()).mkpath(QStringLiteral("store"));
        const QString real = dir.filePath(QStringLiteral("store/real.mdb"));
        makeDatabase(real, {QStringLiteral("old")});
        ASSERT_TRUE(QFile::link(real, source()));
        DatabaseBackupCopy();
        const QByteArray earlier = contentsOf(copy());
        ASSERT_EQ(names(copy()), QStringList{"old"});

        const auto child = zvk::test::startChildJob(QStringLiteral("backup-file-replaced-at-open"),
                                                    {dir.path(), QString::fromUtf8(c.what)});
        const zvk::test::ChildOutcome out = zvk::test::waitForChildJob(*child, 20000);
        ASSERT_TRUE(out.finished) << "the command hung or ended: " << out.errors.toStdString();
        EXPECT_EQ(out.output, c.output);
        EXPECT_EQ(contentsOf(copy()), earlier);
        const QStringList inStore = QDir(dir.filePath(QStringLiteral("store"))).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(inStore, c.what == std::string("pipe") ? QStringList{"real.mdb"} : QStringList{}) << "a file was created";
    }
}

// Another copy of the program, with the rights this one lacks, writes the database while it is
// copied: the copy read without locks (a file in write-ahead-log form in a folder this copy cannot
// write) would hold some pages from before that work and some from after. A copy that another
// program changed is made again; changed again, it is refused and the earlier copy stays.
TEST_F(BackupTest, AFileWrittenDuringTheCopyIsCopiedWholeOrRefused)
{
    // Enough rows for several pages, every row of one state ending alike.
    auto rowsOf = [](const char* state) {
        QStringList statements;
        for (int i = 0; i < 400; ++i)
            statements << QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('%1-%2')")
                              .arg(QString::number(i).rightJustified(4, QLatin1Char('0')), QString::fromUtf8(state).repeated(10));
        return statements;
    };
    auto statesIn = [](const QStringList& rows) {
        QSet<QString> states;
        for (const QString& row : rows)
            states.insert(row.section(QLatin1Char('-'), 1));
        return states;
    };
    const struct {
        const char* name;
        bool everyTime;
        bool earlierCopy;
    } cases[] = {
        {"written during the first copy", false, true},
        {"written during every copy", true, true},
        {"written during every copy, no earlier copy", true, false},
    };
    for (const auto& [name, everyTime, earlierCopy] : cases) {
        SCOPED_TRACE(name);
        QDir(pathUnderStartDir(kBackupFolder)).removeRecursively();
        QFile::remove(source());
        makeSource({});
        exec(source(), rowsOf("before") + QStringList{QStringLiteral("PRAGMA journal_mode=WAL")});
        ASSERT_FALSE(QFile::exists(source() + QStringLiteral("-wal")));
        DatabaseBackupCopy();
        const QByteArray earlier = contentsOf(copy());
        ASSERT_EQ(statesIn(names(copy())), QSet<QString>{QStringLiteral("before").repeated(10)});
        // What that read left beside the file holds nothing; gone, nobody has the file open.
        QFile::remove(source() + QStringLiteral("-wal"));
        QFile::remove(source() + QStringLiteral("-shm"));
        if (!earlierCopy) {
            ASSERT_TRUE(QFile::remove(copy()));
        }

        std::optional<zvk::test::ImmutablePath> readOnlyFolder;
        readOnlyFolder.emplace(QFileInfo(source()).absolutePath());
        if (!readOnlyFolder->isSet())
            GTEST_SKIP() << "this file system cannot make a folder read-only for root";
        zvk::test::LimitedFileSystem fileSystem(zvk::test::LimitedFileSystem::Limit::None);
        int writes = 0;
        fileSystem.beforeMainFileRead = [&](sqlite3_int64 offset) {
            // Once per copy, half-way through its pages.
            if (offset != 3 * 4096 || (writes > 0 && !everyTime))
                return;
            // The other copy may write the folder.
            readOnlyFolder.reset();
            const char* flip[] = {"before", "after!"};
            const zvk::test::ChildOutcome other = zvk::test::runChildJob(
                QStringLiteral("other-copy-writes"), {source(), flip[writes % 2], flip[(writes + 1) % 2]});
            EXPECT_TRUE(other.finished && other.exitCode == 0) << other.errors.toStdString();
            ++writes;
            readOnlyFolder.emplace(QFileInfo(source()).absolutePath());
        };
        rec->clear();
        DatabaseBackupCopy();
        readOnlyFolder.reset();
        ASSERT_GT(writes, 0) << "the copy was not read page by page";
        if (everyTime && earlierCopy) {
            EXPECT_EQ(rec->texts(), QStringList{kBackupFailedText + QLatin1Char('\r') + kBackupSourceChangingText
                                                + QLatin1Char(' ') + kBackupEarlierCopyKeptText});
            EXPECT_EQ(contentsOf(copy()), earlier);
        } else if (everyTime) {
            // No earlier copy is said to stay.
            EXPECT_EQ(rec->texts(), QStringList{kBackupFailedText + QLatin1Char('\r') + kBackupSourceChangingText});
            EXPECT_FALSE(rec->lastText().contains(QStringLiteral("Прежняя копия")));
            EXPECT_FALSE(QFile::exists(copy()));
        } else {
            EXPECT_EQ(rec->texts(), QStringList{kBackupDoneText});
            EXPECT_EQ(statesIn(names(copy())), QSet<QString>{QStringLiteral("after!").repeated(10)});
        }
    }
}

// A full disk says so in the program's words, whether it stops the read of a database in
// write-ahead-log form (which needs its index beside the file) or the write of the copy; the
// database and the earlier copy stay as they were.
TEST_F(BackupTest, AFullDiskIsNamedAndKeepsTheEarlierCopy)
{
    for (const bool logForm : {false, true}) {
        SCOPED_TRACE(logForm ? "write-ahead-log form" : "rollback-journal form");
        QFile::remove(source());
        makeSource({QStringLiteral("tyre")});
        exec(source(), {logForm ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA user_version=1")});
        QTemporaryDir mountPoint;
        QString skipped;
        const zvk::test::ChildOutcome out =
            runWithOwnMounts(QStringLiteral("backup-on-full-disk"), {source(), mountPoint.path()}, &skipped);
        if (!skipped.isEmpty())
            GTEST_SKIP() << skipped.toStdString();
        ASSERT_TRUE(out.finished) << out.errors.toStdString();
        const QString full = logForm ? mountPoint.path() + QStringLiteral("/Data/DB_ZVK.mdb")
                                     : mountPoint.path() + QStringLiteral("/Backup copies/DB_ZVK.mdb");
        EXPECT_EQ(out.output, QStringLiteral("error: %1\r%2 %3\ndatabase kept\ncopy kept\n")
                                  .arg(kBackupFailedText, kBackupDiskFullText.arg(full), kBackupEarlierCopyKeptText));
    }
}

// The copy is made where it is to stay, so memory does not grow with the file: a database larger
// than all the memory left is copied. A shortage met anyway is named as such, wherever it stops
// the command (reading the file, writing the copy, judging it), never as damage; the earlier copy
// stays byte for byte.
TEST_F(BackupTest, LittleMemoryCopiesALargeFileOrNamesTheShortage)
{
    makeSource({QStringLiteral("old")});
    DatabaseBackupCopy();
    makeSource({QStringLiteral("new")});
    // 48 MB of catalogue pictures, say.
    exec(source(), {QStringLiteral("CREATE TABLE Pictures (Body BLOB)"),
                    QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 48) "
                                   "INSERT INTO Pictures SELECT zeroblob(1048576) FROM k")});
    const struct {
        const char* name;
        const char* limit;  // the child's argument
    } cases[] = {
        // SQLite's allocations fail from the first, or once the copy is being written, or judged.
        {"no memory to read the file", "1"},
        {"no memory to write the copy", "1500"},
        {"no memory to judge the copy", "30000"},
        // Loaded whole, the file would not fit.
        {"less memory than the file's size", "address space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray earlier = contentsOf(copy());
        const zvk::test::ChildOutcome out =
            zvk::test::runChildJob(QStringLiteral("backup-with-little-memory"), {dir.path(), QString::fromUtf8(c.limit)});
        ASSERT_TRUE(zvk::test::endedWell(out));
        if (QByteArray(c.limit) == "address space") {
            EXPECT_EQ(out.output, QStringLiteral("message: %1\n").arg(kBackupDoneText));
            EXPECT_EQ(names(copy()), QStringList{QStringLiteral("new")});
            continue;
        }
        EXPECT_TRUE(out.output.startsWith(QStringLiteral("error: %1\rНе хватает памяти").arg(kBackupFailedText)))
            << out.output.toStdString();
        EXPECT_TRUE(out.output.endsWith(QStringLiteral(". ") + kBackupEarlierCopyKeptText + QLatin1Char('\n')))
            << out.output.toStdString();
        EXPECT_EQ(contentsOf(copy()), earlier);
        EXPECT_EQ(QDir(pathUnderStartDir(kBackupFolder)).entryList(QDir::Files | QDir::Hidden), QStringList{"DB_ZVK.mdb"});
    }
}

// A copy that was never made is not said to stay: the first copy, refused for a full disk or the
// file-size limit, says why and nothing of an earlier one.
TEST_F(BackupTest, AFirstCopyThatCannotBeWrittenSpeaksOfNoEarlierCopy)
{
    makeSource({QStringLiteral("tyre")});
    const QString noEarlier = QStringLiteral("Прежняя копия");

    const zvk::test::ChildOutcome limited = zvk::test::runChildJob(QStringLiteral("backup-under-limit"), {dir.path()});
    ASSERT_TRUE(limited.finished) << limited.errors.toStdString();
    EXPECT_EQ(limited.output, QStringLiteral("error: %1\r%2\n").arg(kBackupFailedText, kBackupFileSizeLimitText.arg(copy())));
    EXPECT_FALSE(limited.output.contains(noEarlier)) << limited.output.toStdString();
    EXPECT_FALSE(QFile::exists(copy()));

    QTemporaryDir mountPoint;
    QString skipped;
    const zvk::test::ChildOutcome full = runWithOwnMounts(
        QStringLiteral("backup-on-full-disk"), {source(), mountPoint.path(), QStringLiteral("first")}, &skipped);
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    ASSERT_TRUE(full.finished) << full.errors.toStdString();
    EXPECT_EQ(full.output, QStringLiteral("error: %1\r%2\ndatabase kept\nno copy\n")
                               .arg(kBackupFailedText, kBackupDiskFullText.arg(mountPoint.path() + QStringLiteral("/Backup copies/DB_ZVK.mdb"))));
    EXPECT_FALSE(full.output.contains(noEarlier)) << full.output.toStdString();
}

// A folder that cannot be made on a read-only disk: the message says the disk is read-only.
TEST_F(BackupTest, AFolderThatCannotBeMadeOnAReadOnlyDiskNamesTheCause)
{
    makeSource({QStringLiteral("tyre")});
    QTemporaryDir mountPoint;
    QString skipped;
    const zvk::test::ChildOutcome out =
        runWithOwnMounts(QStringLiteral("backup-on-read-only-disk"), {source(), mountPoint.path()}, &skipped);
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    ASSERT_TRUE(out.finished) << out.errors.toStdString();
    EXPECT_EQ(out.output, QStringLiteral("error: %1\rНе удалось создать папку: %2 (диск доступен только для чтения)\n")
                              .arg(kBackupFailedText, mountPoint.path() + QStringLiteral("/Backup copies")));
}

// The copy is as private as its catalogue, whatever the file-creation mask and whatever an earlier
// copy allowed; a "Backup copies" folder the command makes is no wider than the catalogue's folder.
TEST_F(BackupTest, TheCopyIsAsPrivateAsItsCatalogue)
{
    struct Case {
        const char* name;
        QFileDevice::Permissions catalogue;
        QFileDevice::Permissions dataFolder;
        const char* umask;
        QFileDevice::Permissions earlierCopy;  // none: no earlier copy
    };
    using P = QFileDevice;
    const auto owner = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    const auto ownerFolder = owner | P::ExeOwner | P::ExeUser;
    const auto everyoneReads = P::ReadGroup | P::ReadOther;
    const Case cases[] = {
        {"a private catalogue", owner, ownerFolder | everyoneReads | P::ExeGroup | P::ExeOther, "022", {}},
        {"a private catalogue and folder, no mask", owner, ownerFolder, "000", {}},
        {"an earlier copy everyone reads", owner, ownerFolder, "022", owner | everyoneReads},
        {"a catalogue everyone reads", owner | everyoneReads, ownerFolder | everyoneReads, "077", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pathUnderStartDir(kBackupFolder)).removeRecursively();
        QFile::remove(source());
        makeSource({QStringLiteral("tyre")});
        if (c.earlierCopy) {
            DatabaseBackupCopy();
            ASSERT_TRUE(QFile::setPermissions(copy(), c.earlierCopy));
            QFile::setPermissions(pathUnderStartDir(kBackupFolder), ownerFolder | everyoneReads | P::ExeGroup | P::ExeOther);
        }
        ASSERT_TRUE(QFile::setPermissions(source(), c.catalogue));
        ASSERT_TRUE(QFile::setPermissions(pathUnderStartDir(QStringLiteral("Data")), c.dataFolder));

        const zvk::test::ChildOutcome out =
            zvk::test::runChildJob(QStringLiteral("backup-under-umask"), {dir.path(), QString::fromLatin1(c.umask)});
        ASSERT_TRUE(out.finished) << out.errors.toStdString();
        EXPECT_EQ(out.output, QStringLiteral("message: %1\n").arg(kBackupDoneText));
        EXPECT_EQ(QFileInfo(copy()).permissions(), c.catalogue);
        if (!c.earlierCopy) {
            const QFileDevice::Permissions made = QFileInfo(pathUnderStartDir(kBackupFolder)).permissions();
            EXPECT_EQ(made & ~c.dataFolder, QFileDevice::Permissions()) << "wider: " << std::hex << int(made);
        }
    }
}
