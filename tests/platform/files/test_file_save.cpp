// The one save that every file of the program goes through: the old file survives every failure,
// and no temporary file is left behind.
#include "platform/files/file_save.h"
#include "support/child_process.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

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

// Child: a save killed part-way through writing its temporary copy, as a kill -9 or a power cut
// would stop it (the size limit's signal kills the process, no core written; the save itself
// ignores the signal where nobody handles it).
const bool saveKilledJob = registerChildJob("save-killed-while-writing", [](const QStringList& args) {
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    saveFileAtomically(args.at(0), QByteArray("PK\x03\x04") + QByteArray(20000, 'n'));
    return 0;
});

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

// Saves killed before their rename leave their temporary copies; the next save into the folder
// removes those, whichever file they were saving, and nothing else: not the copy of a save still
// running, not a file of the user's that merely looks alike.
TEST(FileSave, TheNextSaveIntoTheFolderRemovesTheCopiesOfKilledSaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(writeAll(path, earlierContents()));
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("report.docx.backup")), "the user's"));
    for (int kill = 0; kill < 2; ++kill) {
        const ChildOutcome child = runChildJob(QStringLiteral("save-killed-while-writing"), {path});
        ASSERT_FALSE(child.finished) << "the save was not killed: " << child.output.toStdString();
    }
    QStringList left = filesIn(dir.path());
    left.removeAll(QStringLiteral("report.docx"));
    left.removeAll(QStringLiteral("report.docx.backup"));
    // The second killed save removed the first one's copy and left its own.
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_EQ(readAll(path), earlierContents());

    // Alike in name: the copy of a save of this file still running, and the user's files.
    const QString suffix = left.front().mid(QStringLiteral("report.docx").size());
    const QString runningCopy = QStringLiteral("report.docx") + suffix.left(suffix.size() - 6) + QStringLiteral("Run123");
    const QString usersFile = QStringLiteral("notes.dat") + suffix + QStringLiteral("7");
    ASSERT_TRUE(writeAll(dir.filePath(runningCopy), "a save under way"));
    ASSERT_TRUE(writeAll(dir.filePath(usersFile), "the user's"));
    const int running = ::open(QFile::encodeName(dir.filePath(runningCopy)).constData(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    // Another file's save into the folder: a report under another name.
    const QString other = dir.filePath(QStringLiteral("other.docx"));
    const FileSaveOutcome outcome = saveFileAtomically(other, "new");
    ::close(running);
    EXPECT_TRUE(outcome.saved()) << outcome.reason.toStdString();
    EXPECT_EQ(readAll(other), QByteArray("new"));
    QStringList expected{QStringLiteral("report.docx"), QStringLiteral("report.docx.backup"), QStringLiteral("other.docx"),
                         runningCopy, usersFile};
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
}

// Only what is surely a save's copy is removed: named as a save names its copy (six letters and
// digits after the mark) and holding what a save writes; a file of the user's that looks alike in
// name or in content stays.
TEST(FileSave, OnlyCopiesSurelyLeftBySavesAreRemoved)
{
    const struct {
        const char* name;
        QByteArray content;
        bool removed;
    } cases[] = {
        {"notes.zvk-save-backup", "the user's notes", false},
        {"notes.zvk-save-backup", "PK\x03\x04 a word, not a random part", false},
        {"notes.zvk-save-b4ckup", "the user's notes", false},
        {"notes.zvk-save-b4ckup", QByteArray(70000, '1'), false},
        {"report.docx.zvk-save-Ab12cd", QByteArray("PK\x03\x04") + QByteArray(100, 'z'), true},
        {"input.dat.zvk-save-x1Y2z3", " 1.40000000000000E+0000\r\n-2.50000000000000E-0003\r\n", true},
        {"DB_ZVK.mdb.zvk-save-q1w2e3", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'), true},
        {"DB_ZVK.mdb.zvk-save-Q9W8E7", QByteArray(8192, '\0'), true},
        {"report.docx.zvk-save-9aaaaa", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " holding " + c.content.left(20).toStdString());
        QTemporaryDir alone;
        ASSERT_TRUE(writeAll(alone.filePath(QString::fromUtf8(c.name)), c.content));
        ASSERT_TRUE(saveFileAtomically(alone.filePath(QStringLiteral("new.docx")), "new").saved());
        EXPECT_EQ(QFile::exists(alone.filePath(QString::fromUtf8(c.name))), !c.removed);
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
