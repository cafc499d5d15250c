// The one save that every file of the program goes through: the old file survives every failure,
// and no temporary file is left behind.
#include "platform/files/file_save.h"
#include "support/child_process.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iostream>

#include <sqlite3.h>

#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

using namespace zvk;
using namespace zvk::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the earlier save left: 20,000 bytes that must survive a failed save whole.
QByteArray earlierContents() { return QByteArray(20000, 'o'); }

QString describe(const FileSaveOutcome& outcome)
{
    return QStringLiteral("%1\t%2").arg(int(outcome.status)).arg(outcome.reason);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Child: writes past the limit fail with EFBIG, as a full disk fails with ENOSPC.
const bool saveUnderLimitJob = registerChildJob("save-under-limit", [](const QStringList& args) {
    limitFileSize(args.at(2).toLongLong());
    QTextStream(stdout) << describe(saveFileAtomically(args.at(0), QByteArray(args.at(1).toInt(), 'n')));
    return 0;
});

// Child: one save of the given bytes.
const bool saveJob = registerChildJob("save", [](const QStringList& args) {
    QTextStream(stdout) << describe(saveFileAtomically(args.at(0), args.at(1).toUtf8()));
    return 0;
});

// Child in a mount namespace of its own: a 48 KB file system holding the earlier file, then filled
// to the last byte by a filler ("full") or remounted read-only ("read-only"). Exit code 77: no file
// system could be mounted here.
const bool saveOnLimitedDiskJob = registerChildJob("save-on-limited-disk", [](const QStringList& args) {
    const QString folder = args.at(0);
    const QByteArray mountPoint = QFile::encodeName(folder);
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=48k") != 0)
        return 77;
    const QString path = folder + QStringLiteral("/old.dat");
    if (!writeAll(path, earlierContents()))
        return 3;
    if (args.at(1) == QLatin1String("read-only")) {
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=48k") != 0)
            return 77;
    } else {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 3;
        while (filler.write(QByteArray(512, 'f')) == 512) {
        }
    }
    const FileSaveOutcome outcome = saveFileAtomically(path, QByteArray(525, 'n'));
    QTextStream out(stdout);
    out << describe(outcome) << '\n'
        << (readAll(path) == earlierContents() ? "kept" : "lost") << '\n'
        << filesIn(folder).join(' ');
    return 0;
});

// Child: a save killed part-way through writing its new file, as a kill -9 or a power cut would
// stop it (the size limit's signal kills the process, no core written; the save itself ignores
// the signal where nobody handles it). "named": as on a file system without unnamed files.
const bool saveKilledJob = registerChildJob("save-killed-while-writing", [](const QStringList& args) {
    setUnnamedTemporariesAllowed(args.value(1) != QLatin1String("named"));
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    saveFileAtomically(args.at(0), QByteArray("PK\x03\x04") + QByteArray(20000, 'n'));
    return 0;
});

// Child: a save of 64 MB that another program sends the signal (args 1, its number) once a
// megabyte of it is written, as a desktop does at logout; "named" as above. Prints what the save
// returned, if it returned.
const bool saveEndedJob = registerChildJob("save-ended-by-signal", [](const QStringList& args) {
    setUnnamedTemporariesAllowed(args.at(2) != QLatin1String("named"));
    signalOnceWritingIn(QFileInfo(args.at(0)).path(), 1 << 20, args.at(1).toInt());
    QTextStream(stdout) << describe(saveFileAtomically(args.at(0), QByteArray(64 << 20, 'n')));
    return 0;
});

// A process of this user that has ended: its number, as a save it ran would have left it.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(FileSave, WritesANewFileAndReplacesAnOldOneLeavingNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    for (const QByteArray& bytes : {QByteArray("first"), QByteArray(100000, 's'), QByteArray()}) {
        const FileSaveOutcome outcome = saveFileAtomically(path, bytes);
        EXPECT_TRUE(outcome.saved()) << outcome.reason.toStdString();
        EXPECT_EQ(readAll(path), bytes);
        EXPECT_EQ(filesIn(dir.path()), QStringList{"report.docx"});
    }
}

// Where the path cannot take a file, the reason is in the program's words and nothing is written.
TEST(FileSave, AFolderThatCannotTakeTheFileKeepsEverythingAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("notes")), "earlier"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("report.docx")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("report.docx")), "на этом месте папка, а не файл"},
        {dir.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".docx")),
         "имя файла или путь к нему длиннее, чем принимает файловая система"},
        {dir.filePath(QStringLiteral("notes/x.dat")), "на пути к файлу вместо папки стоит файл"},
        {dir.filePath(QStringLiteral("missing/x.dat")), "файл или папка на пути к нему не найдены"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileSaveOutcome outcome = saveFileAtomically(c.path, "new");
        EXPECT_EQ(outcome.status, FileSaveOutcome::Status::NotCreated);
        EXPECT_EQ(outcome.reason, QString::fromUtf8(c.reason));
    }
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("notes"))), QByteArray("earlier"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"notes"});
}

// A write that fails keeps the earlier file whole, whether the new bytes fit in Qt's write buffer
// (the failure then shows only at the last flush) or not.
TEST(FileSave, AWriteRefusedPartWayKeepsTheEarlierFile)
{
    const struct {
        const char* name;
        int size;
        int limit;
    } cases[] = {
        {"small file, refused at the last flush", 525, 100},
        {"large file, refused during the write", 200000, 65536},
        {"nothing of it fits", 525, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.dat"));
        ASSERT_TRUE(writeAll(path, earlierContents()));
        const ChildOutcome child =
            runChildJob(QStringLiteral("save-under-limit"),
                        {path, QString::number(c.size), QString::number(c.limit)});
        ASSERT_TRUE(child.finished) << child.errors.toStdString();
        EXPECT_EQ(child.output, QStringLiteral("%1\tфайлу не разрешено расти дальше (ограничение размера файла)")
                                    .arg(int(FileSaveOutcome::Status::NotWritten)));
        EXPECT_EQ(readAll(path), earlierContents());
        EXPECT_EQ(filesIn(dir.path()), QStringList{"old.dat"});
    }
}

// A disk that cannot take the file keeps the earlier one, and the reason is in the program's words.
TEST(FileSave, AFullOrReadOnlyDiskKeepsTheEarlierFile)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "no unshare program: a small file system cannot be mounted for the test";
    const struct {
        const char* disk;
        FileSaveOutcome::Status status;
        const char* reason;
        const char* files;
    } cases[] = {
        {"full", FileSaveOutcome::Status::NotWritten, "на диске нет места", "filler old.dat"},
        {"read-only", FileSaveOutcome::Status::NotCreated, "диск доступен только для чтения", "old.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        QTemporaryDir dir;
        const ChildOutcome child =
            runChildJob(QStringLiteral("save-on-limited-disk"), {dir.path(), QString::fromUtf8(c.disk)},
                        {unshare, QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")});
        if (!child.finished || child.exitCode != 0)
            GTEST_SKIP() << "this system lets no test mount a small file system (exit " << child.exitCode << "): "
                         << child.errors.toStdString();
        EXPECT_EQ(child.output, QStringLiteral("%1\t%2\nkept\n%3")
                                    .arg(int(c.status))
                                    .arg(QString::fromUtf8(c.reason), QString::fromUtf8(c.files)));
    }
}

// A save killed part-way leaves nothing where the file system has unnamed files; where it has
// none, it leaves its named copy, which the next save into the folder removes, whichever file it
// saves: only that, not the copy of a save that still runs, not a file of the user's.
TEST(FileSave, ASaveKilledPartWayLeavesNothingOrACopyTheNextSaveRemoves)
{
    for (const char* form : {"unnamed", "named"}) {
        SCOPED_TRACE(form);
        const bool named = QByteArray(form) == "named";
        setUnnamedTemporariesAllowed(!named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.docx"));
        ASSERT_TRUE(writeAll(path, earlierContents()));
        ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("report.docx.backup")), "the user's"));
        for (int kill = 0; kill < 2; ++kill) {
            const ChildOutcome child = runChildJob(QStringLiteral("save-killed-while-writing"), {path, QString::fromLatin1(form)});
            ASSERT_FALSE(child.finished) << "the save was not killed: " << child.output.toStdString();
        }
        QStringList left = filesIn(dir.path());
        left.removeAll(QStringLiteral("report.docx"));
        left.removeAll(QStringLiteral("report.docx.backup"));
        EXPECT_EQ(readAll(path), earlierContents());
        if (!named) {
            EXPECT_EQ(left, QStringList{});
            continue;
        }
        // The second killed save removed the first one's copy and left its own.
        ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
        EXPECT_TRUE(left.front().startsWith(QStringLiteral("report.docx.zvk-save-"))) << left.front().toStdString();

        // Alike in name: the copy of a save of this file in a process that still runs.
        const QString runningCopy = QStringLiteral("report.docx.zvk-save-%1-Run123").arg(::getppid());
        ASSERT_TRUE(writeAll(dir.filePath(runningCopy), "a save under way"));

        const QString other = dir.filePath(QStringLiteral("other.docx"));
        const FileSaveOutcome outcome = saveFileAtomically(other, "new");
        EXPECT_TRUE(outcome.saved()) << outcome.reason.toStdString();
        EXPECT_EQ(readAll(other), QByteArray("new"));
        QStringList expected{QStringLiteral("report.docx"), QStringLiteral("report.docx.backup"), QStringLiteral("other.docx"),
                             runningCopy};
        expected.sort();
        EXPECT_EQ(filesIn(dir.path()), expected);
    }
    setUnnamedTemporariesAllowed(true);
}

// No file another program or user wrote is removed, whatever it holds and however it is named:
// only a regular file of this user that a save of this program named, with the number of its
// process, once that process has ended.
TEST(FileSave, OnlyCopiesThisProgramLeftAreRemoved)
{
    const QByteArray office = QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0') + "mimetypeapplication/vnd.oasis.opendocument.text";
    QByteArray database;
    {
        QTemporaryDir scratch;
        const QByteArray file = QFile::encodeName(scratch.filePath(QStringLiteral("places.sqlite")));
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.constData(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT); "
                                       "INSERT INTO moz_places (url) VALUES ('https://example.org/')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(handle);
        database = readAll(QFile::decodeName(file));
        ASSERT_FALSE(database.isEmpty());
    }
    const pid_t ended = endedProcess();
    const QString endedMark = QStringLiteral(".zvk-save-%1-").arg(ended);
    const uid_t anotherUser = 65534;
    const struct {
        QString name;
        QByteArray content;
        bool anotherUsers;
        bool removed;
    } cases[] = {
        {QStringLiteral("Записка.odt.zvk-save-a1B2c3"), office, false, false},
        {QStringLiteral("places.sqlite.zvk-save-x7Y8z9"), database, false, false},
        {QStringLiteral("disk.img.zvk-save-Q9W8E7"), QByteArray(65536, '\0'), false, false},
        {QStringLiteral("numbers.dat.zvk-save-x1Y2z3"), " 1.40000000000000E+0000\r\n-2.50000000000000E-0003\r\n", false, false},
        {QStringLiteral("report.docx.zvk-save-Ab12cd"), QByteArray("PK\x03\x04") + QByteArray(100, 'z'), false, false},
        {QStringLiteral("report.docx") + endedMark + QStringLiteral("Ab12cd"), office, true, false},
        {QStringLiteral("report.docx") + endedMark + QStringLiteral("Ab12cd"), office, false, true},
        {endedMark + QStringLiteral("Zz99zz"), QByteArray(), false, true},
        {QStringLiteral("report.docx.zvk-save-%1-Ab12cd").arg(::getppid()), office, false, false},
        {QStringLiteral("report.docx.zvk-save-0%1-Ab12cd").arg(ended), office, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.anotherUsers ? " of another user" : ""));
        if (c.anotherUsers && ::geteuid() != 0) {
            std::cout << "only the administrator can give a file to another user; that case is left out\n";
            continue;
        }
        QTemporaryDir alone;
        const QString file = alone.filePath(c.name);
        ASSERT_TRUE(writeAll(file, c.content));
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), anotherUser, anotherUser), 0);
        }
        ASSERT_TRUE(saveFileAtomically(alone.filePath(QStringLiteral("new.docx")), "new").saved());
        EXPECT_EQ(QFile::exists(file), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(readAll(file), c.content);
        }
    }
    // Named as a copy of this program's with an ended process, but a link: no one's copy.
    QTemporaryDir alone;
    ASSERT_TRUE(writeAll(alone.filePath(QStringLiteral("kept")), "the user's"));
    const QString link = alone.filePath(QStringLiteral("kept") + endedMark + QStringLiteral("Ln0000"));
    ASSERT_EQ(::symlink("kept", QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(saveFileAtomically(alone.filePath(QStringLiteral("new.docx")), "new").saved());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Names and paths as long as the file system takes them are saved; only a longer one is refused
// as too long.
TEST(FileSave, AnyNameTheFileSystemTakesIsSaved)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    // Folders of 200 bytes down to a path of exactly 4090 bytes.
    QString deep = folder;
    while (QFile::encodeName(deep).size() + 1 + 200 + 1 + 20 < 4090)
        deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const qsizetype lastName = 4090 - QFile::encodeName(deep).size() - 1;
    const struct {
        const char* name;
        QString path;
        bool saved;
    } cases[] = {
        {"a name of 240 bytes", folder + QLatin1Char('/') + QString(235, QLatin1Char('r')) + QStringLiteral(".docx"), true},
        {"a name of 255 bytes", folder + QLatin1Char('/') + QString(250, QLatin1Char('r')) + QStringLiteral(".docx"), true},
        {"a name of 255 bytes in Cyrillic", folder + QLatin1Char('/') + QString(125, QChar(0x0436)) + QStringLiteral(".docx"), true},
        {"a path of 4090 bytes", deep + QLatin1Char('/') + QString(lastName - 5, QLatin1Char('p')) + QStringLiteral(".docx"), true},
        {"a name of 256 bytes", folder + QLatin1Char('/') + QString(251, QLatin1Char('r')) + QStringLiteral(".docx"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unnamed : {true, false}) {
            SCOPED_TRACE(unnamed ? "unnamed" : "named");
            setUnnamedTemporariesAllowed(unnamed);
            const FileSaveOutcome first = saveFileAtomically(c.path, "first");
            const FileSaveOutcome second = saveFileAtomically(c.path, "second");
            if (c.saved) {
                EXPECT_TRUE(first.saved()) << first.reason.toStdString();
                EXPECT_TRUE(second.saved()) << second.reason.toStdString();
                EXPECT_EQ(readAll(c.path), QByteArray("second"));
            } else {
                EXPECT_EQ(first.reason, QStringLiteral("имя файла или путь к нему длиннее, чем принимает файловая система"));
            }
            EXPECT_FALSE(filesIn(QFileInfo(c.path).path()).join(QLatin1Char('/')).contains(QStringLiteral(".zvk-save-")));
            EXPECT_EQ(QFile::exists(c.path), c.saved);
        }
    }
    setUnnamedTemporariesAllowed(true);
}

// A file its owner protected from writing is kept and the save says so, whoever saves: the mode
// decides, not whether the system would let the administrator write.
TEST(FileSave, AWriteProtectedFileIsKeptAndTheSaveSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(writeAll(path, earlierContents()));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const FileSaveOutcome outcome = saveFileAtomically(path, "new");
    EXPECT_EQ(outcome.status, FileSaveOutcome::Status::NotCreated);
    EXPECT_EQ(outcome.reason, kWriteProtectedText);
    EXPECT_EQ(readAll(path), earlierContents());
    EXPECT_EQ(filesIn(dir.path()), QStringList{"report.docx"});

    // Writable by its owner, it is replaced and keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(saveFileAtomically(path, "new").saved());
    EXPECT_EQ(readAll(path), QByteArray("new"));
    struct stat saved {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

// A logout (SIGHUP) or a request to end (SIGTERM) in the middle of a save abandons it: its new
// file goes, the earlier file stays, and the program ends as by the signal.
TEST(FileSave, ASignalToEndAbandonsTheSaveAndLeavesNothing)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        for (const char* form : {"unnamed", "named"}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + form);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("report.docx"));
            ASSERT_TRUE(writeAll(path, earlierContents()));
            const ChildOutcome child = runChildJob(QStringLiteral("save-ended-by-signal"),
                                                   {path, QString::number(signal), QString::fromLatin1(form)});
            EXPECT_FALSE(child.finished) << child.output.toStdString();
            EXPECT_EQ(child.signal, signal) << child.errors.toStdString();
            EXPECT_EQ(child.output, QString());
            EXPECT_EQ(readAll(path), earlierContents());
            EXPECT_EQ(filesIn(dir.path()), QStringList{"report.docx"});
        }
    }
}

// Something named like a save's temporary copy that is no regular file is nobody's copy: a pipe
// of that name must not make the next save wait for a writer for ever, nor be removed.
TEST(FileSave, APipeNamedLikeATemporaryCopyIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(writeAll(path, earlierContents()));
    const QString pipe = dir.filePath(QStringLiteral("report.docx.zvk-save-fifo01"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const auto child = startChildJob(QStringLiteral("save"), {path, QStringLiteral("new")});
    const ChildOutcome out = waitForChildJob(*child, 20000);
    ASSERT_TRUE(out.finished) << "the save hung on the pipe";
    EXPECT_EQ(out.output, QStringLiteral("%1\t").arg(int(FileSaveOutcome::Status::Saved)));
    EXPECT_EQ(readAll(path), QByteArray("new"));
    QStringList expected{QStringLiteral("report.docx"), QStringLiteral("report.docx.zvk-save-fifo01")};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), expected);
}

// A save through links writes the file the kernel reaches through the whole chain, creating it
// there when it is new, and leaves every link as it was; a file that only looks like the target
// when ".." is taken as text (beside the link rather than beside the linked folder) is not touched.
TEST(FileSave, ASaveThroughLinksWritesTheFileTheChainNamesAndKeepsTheLinks)
{
    const struct {
        const char* name;
        QStringList links;  // "link -> text", made in this order (relative to the test folder)
        const char* saved;   // the path the save is given
        const char* written; // the file that must hold the new bytes
    } cases[] = {
        {"a chain of two links", {"b.dat -> real/t.dat", "a.dat -> b.dat"}, "a.dat", "real/t.dat"},
        {"\"..\" after a linked folder", {"s -> real/sub", "via.dat -> s/../t.dat"}, "via.dat", "real/t.dat"},
        {"a new file after a linked folder", {"s -> real/sub", "via.dat -> s/../new.dat"}, "via.dat", "real/new.dat"},
        {"a chain ending in a new file", {"real/sub/b.dat -> ../new.dat", "a.dat -> real/sub/b.dat"}, "a.dat",
         "real/new.dat"},
        {"a link in a linked folder", {"s -> real/sub", "real/sub/c.dat -> ../t.dat"}, "s/c.dat", "real/t.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("real/sub")));
        ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("real/t.dat")), "real file"));
        ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("t.dat")), "beside the link"));
        for (const QString& link : c.links) {
            const QStringList parts = link.split(QStringLiteral(" -> "));
            ASSERT_EQ(::symlink(QFile::encodeName(parts[1]).constData(),
                                QFile::encodeName(dir.filePath(parts[0])).constData()), 0);
        }

        const FileSaveOutcome outcome = saveFileAtomically(dir.filePath(QString::fromUtf8(c.saved)), "new");
        EXPECT_TRUE(outcome.saved()) << outcome.reason.toStdString();
        EXPECT_EQ(readAll(dir.filePath(QString::fromUtf8(c.written))), QByteArray("new"));
        for (const QString& link : c.links) {
            const QStringList parts = link.split(QStringLiteral(" -> "));
            char text[4096] = {};
            EXPECT_GT(::readlink(QFile::encodeName(dir.filePath(parts[0])).constData(), text, sizeof text - 1), 0)
                << parts[0].toStdString() << " is no link any more";
            EXPECT_EQ(QString::fromUtf8(text), parts[1]);
        }
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("t.dat"))), QByteArray("beside the link"));
        if (QString::fromUtf8(c.written) != QStringLiteral("real/t.dat")) {
            EXPECT_EQ(readAll(dir.filePath(QStringLiteral("real/t.dat"))), QByteArray("real file"));
        }
        QStringList strays = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        strays.removeAll(QStringLiteral("t.dat"));
        for (const QString& link : c.links)
            strays.removeAll(link.section(QStringLiteral(" -> "), 0, 0));
        EXPECT_EQ(strays, QStringList{}) << "a file made beside the links";
    }
}
