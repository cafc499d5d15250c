// The database file under other programs while a window holds it open: a write is confirmed only
// into the file its path names, through a log that still has its name; an index cut short ends
// the program as SQLite's own rule has it; a write on a damaged page is one box naming the file
// as damaged.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/data/database_judgement.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"
#include "support/damaged_file.h"
#include "support/qstring_printer.h"
#include "support/stored_data.h"
#include "support/test_database.h"

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kInsertTyre = QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, 0.5)");

bool storedTyre(const QString& path, const QString& name)
{
    return readStored(path, QStringLiteral("SELECT count(*) FROM Tab_Shiny WHERE Obozn_hiny = ?"), {name}).at(0).at(0).toInt()
           == 1;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The ways a window writes: a handler's batch, and a single statement outside one.
const struct WriteKind {
    const char* name;
    std::function<void(DbConnection&, const QString&)> write;
} kWriteKinds[] = {
    {"a write batch",
     [](DbConnection& c, const QString& tyre) {
         WriteBatch batch(c, WriteBatch::Lock::Immediate);
         c.exec(kInsertTyre, {tyre});
         batch.commit();
     }},
    {"a single statement", [](DbConnection& c, const QString& tyre) { c.exec(kInsertTyre, {tyre}); }},
};

// Another program puts an older copy of the file in its place (mv), or takes the file away, while
// the window is connected: the window's next write would go to a file the path no longer names.
TEST(HeldDatabase, AWriteIntoAFileAnotherProgramReplacedIsRefused)
{
    const struct {
        const char* name;
        std::function<void(const QString& path, const QString& older)> replace;
    } cases[] = {
        {"an older copy moved over it",
         [](const QString& path, const QString& older) { ASSERT_EQ(::rename(encoded(older), encoded(path)), 0); }},
        {"moved away",
         [](const QString& path, const QString& older) { ASSERT_EQ(::rename(encoded(path), encoded(older)), 0); }},
    };
    for (const auto& c : cases) {
        for (const WriteKind& kind : kWriteKinds) {
            SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
            TestDatabase db;
            ASSERT_TRUE(db.isValid());
            const QString path = db.databasePath();
            const QString older = path + QStringLiteral(".older");
            ASSERT_TRUE(QFile::copy(path, older));
            DbConnection window;
            window.open(QStringLiteral("window"), path);
            ASSERT_TRUE(runHandler([&] { kind.write(window, QStringLiteral("до")); }));
            c.replace(path, older);

            ScopedRecordingUi ui;
            EXPECT_FALSE(runHandler([&] { kind.write(window, QStringLiteral("после")); }));
            EXPECT_EQ(ui->texts(), QStringList{kDatabaseReplacedWhileConnectedText.arg(QDir::toNativeSeparators(path))});
            window.close();
            for (const QString& file : {path, older})
                if (QFile::exists(file)) {
                    EXPECT_FALSE(storedTyre(file, QStringLiteral("после"))) << file.toStdString();
                }
        }
    }
}

// Another program deletes the write-ahead log while a window is connected: the window's next write
// is refused, what it confirmed before goes into the file, and a connect meanwhile names the log,
// never a damage, of a file that is whole.
TEST(HeldDatabase, AWriteThroughALogAnotherProgramRemovedIsRefusedAndNothingConfirmedIsLost)
{
    for (const WriteKind& kind : kWriteKinds) {
        SCOPED_TRACE(kind.name);
        TestDatabase db;
        ASSERT_TRUE(db.isValid());
        const QString path = db.databasePath();
        const QString shown = QDir::toNativeSeparators(path);
        DbConnection window;
        window.open(QStringLiteral("window"), path);
        ASSERT_EQ(window.journalMode(), QStringLiteral("wal"));
        ASSERT_TRUE(runHandler([&] { kind.write(window, QStringLiteral("до")); }));
        ASSERT_EQ(::unlink(encoded(path + QStringLiteral("-wal"))), 0);

        {
            DbConnection second;
            ScopedRecordingUi ui;
            EXPECT_FALSE(runHandler([&] { second.open(QStringLiteral("second"), path); }));
            EXPECT_EQ(ui->texts(), QStringList{kDatabaseLogRemovedAtConnectText.arg(shown)});
        }

        ScopedRecordingUi ui;
        EXPECT_FALSE(runHandler([&] { kind.write(window, QStringLiteral("после")); }));
        EXPECT_EQ(ui->texts(), QStringList{kDatabaseLogRemovedWhileConnectedText.arg(shown, kLogRescuedText)});
        EXPECT_FALSE(runHandler([&] { kind.write(window, QStringLiteral("после")); })) << "refused until connected again";

        // Once the window moved the log into the file, a connect sees the file as it is.
        DbConnection third;
        EXPECT_TRUE(runHandler([&] { third.open(QStringLiteral("third"), path); })) << ui->lastText().toStdString();
        third.close();
        window.close();
        EXPECT_TRUE(storedTyre(path, QStringLiteral("до")));
        EXPECT_FALSE(storedTyre(path, QStringLiteral("после")));
        EXPECT_EQ(readStored(path, QStringLiteral("PRAGMA integrity_check")).at(0).at(0).toString(), QStringLiteral("ok"));
    }
}

// Child: a window connected to the file enters a tyre and says so once it is confirmed; another
// program cuts the index beside the file to 0 bytes, and the window enters another. Prints
// "ended" if it is still running then.
const bool cutIndexJob = registerChildJob("entry-after-index-cut", [](const QStringList& args) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const QString path = args.at(0);
    RecordingUiService ui;
    setUiService(&ui);
    DbConnection window;
    window.open(QStringLiteral("window"), path);
    if (!runHandler([&] { window.exec(kInsertTyre, {QStringLiteral("до")}); }))
        return 4;
    QTextStream(stdout) << "confirmed\n" << Qt::flush;
    if (::truncate(encoded(path + QStringLiteral("-shm")), 0) != 0)
        return 3;
    runHandler([&] {
        WriteBatch batch(window, WriteBatch::Lock::Immediate);
        window.exec(kInsertTyre, {QStringLiteral("после")});
    });
    window.close();
    QTextStream(stdout) << shownMessages(ui) << "ended";
    setUiService(nullptr);
    return 0;
});

// Another program cuts the index ("-shm") that SQLite maps into memory while a window is
// connected: SQLite's own rule holds, the program ends at once and confirms nothing more, and
// another copy finds every entry confirmed before, in a whole file.
TEST(HeldDatabase, AnIndexCutShortByAnotherProgramEndsTheProgramAndLosesNothingConfirmed)
{
    TestDatabase db;
    ASSERT_TRUE(db.isValid());
    const ChildOutcome out = runChildJob(QStringLiteral("entry-after-index-cut"), {db.databasePath()});
    EXPECT_FALSE(out.finished) << "the window went on over an index cut short: " << out.output.toStdString();
    EXPECT_EQ(out.signal, SIGBUS) << out.errors.toStdString();
    EXPECT_EQ(out.output, QStringLiteral("confirmed\n"));

    DbConnection other;
    ScopedRecordingUi ui;
    ASSERT_TRUE(runHandler([&] { other.open(QStringLiteral("other"), db.databasePath()); })) << ui->lastText().toStdString();
    other.close();
    EXPECT_TRUE(storedTyre(db.databasePath(), QStringLiteral("до")));
    EXPECT_FALSE(storedTyre(db.databasePath(), QStringLiteral("после")));
    EXPECT_EQ(readStored(db.databasePath(), QStringLiteral("PRAGMA integrity_check")).at(0).at(0).toString(),
              QStringLiteral("ok"));
}

// Child: a window connected to the file, then a bus-error signal that no access to the index
// caused: sent by another program ("kill") or raised by the program itself ("raise").
const bool busSignalJob = registerChildJob("bus-signal-while-connected", [](const QStringList& args) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    DbConnection window;
    window.open(QStringLiteral("window"), args.at(0));
    if (args.at(1) == QLatin1String("kill"))
        ::kill(::getpid(), SIGBUS);
    else
        std::raise(SIGBUS);
    QTextStream(stdout) << "survived";
    return 0;
});

// The signal ends the process as its default action does, connected or not.
TEST(HeldDatabase, ABusErrorSignalEndsTheProgramAsByDefault)
{
    for (const char* how : {"kill", "raise"}) {
        SCOPED_TRACE(how);
        TestDatabase db;
        ASSERT_TRUE(db.isValid());
        const ChildOutcome out =
            runChildJob(QStringLiteral("bus-signal-while-connected"), {db.databasePath(), QString::fromLatin1(how)});
        EXPECT_FALSE(out.finished) << out.output.toStdString();
        EXPECT_EQ(out.signal, SIGBUS) << out.errors.toStdString();
        EXPECT_EQ(out.output, QString());
    }
}

// Another program points a link on the path at another folder while a window is connected and
// back again: meanwhile a write is refused, saying that the path now leads to another file and
// where the held file still stands; pointed back, the window writes again.
TEST(HeldDatabase, AWriteThroughALinkAnotherProgramRepointedSaysThePathLeadsElsewhere)
{
    for (const WriteKind& kind : kWriteKinds) {
        SCOPED_TRACE(kind.name);
        TestDatabase db;
        ASSERT_TRUE(db.isValid());
        const QString real = QFileInfo(db.databasePath()).canonicalFilePath();
        const QDir start(db.startDir());
        ASSERT_TRUE(start.mkdir(QStringLiteral("Other")));
        const QString other = start.filePath(QStringLiteral("Other/DB_ZVK.mdb"));
        ASSERT_TRUE(QFile::copy(real, other));
        const QString link = start.filePath(QStringLiteral("Link"));
        auto pointLinkAt = [&](const char* folder) {
            const QString fresh = link + QStringLiteral(".new");
            ASSERT_EQ(::symlink(folder, encoded(fresh)), 0);
            ASSERT_EQ(::rename(encoded(fresh), encoded(link)), 0);
        };
        pointLinkAt("Data");
        const QString given = link + QStringLiteral("/DB_ZVK.mdb");
        DbConnection window;
        window.open(QStringLiteral("window"), given);
        ASSERT_TRUE(runHandler([&] { kind.write(window, QStringLiteral("до")); }));

        pointLinkAt("Other");
        {
            ScopedRecordingUi ui;
            EXPECT_FALSE(runHandler([&] { kind.write(window, QStringLiteral("после")); }));
            EXPECT_EQ(ui->texts(), QStringList{kDatabaseRedirectedWhileConnectedText.arg(QDir::toNativeSeparators(given),
                                                                                          QDir::toNativeSeparators(real))});
        }
        pointLinkAt("Data");
        ScopedRecordingUi ui;
        EXPECT_TRUE(runHandler([&] { kind.write(window, QStringLiteral("снова")); })) << ui->lastText().toStdString();
        window.close();
        EXPECT_TRUE(storedTyre(real, QStringLiteral("до")));
        EXPECT_TRUE(storedTyre(real, QStringLiteral("снова")));
        EXPECT_FALSE(storedTyre(real, QStringLiteral("после")));
        EXPECT_FALSE(storedTyre(other, QStringLiteral("после")));
    }
}

// A catalogue entry on a page another program damaged after the connect: one box, naming the file
// as damaged with the advice the connect gives; SQLite's words only quoted, no object's name.
TEST(HeldDatabase, AnEntryOnADamagedPageIsOneBoxNamingTheFileAsDamaged)
{
    TestDatabase db;
    ASSERT_TRUE(db.isValid());
    const QString path = db.databasePath();
    {
        DbConnection filler;
        filler.open(QStringLiteral("filler"), path);
        WriteBatch batch(filler);
        for (int i = 1; i <= 600; ++i)
            filler.exec(kInsertTyre, {QStringLiteral("Шина %1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    DbConnection window;
    window.open(QStringLiteral("window"), path);
    DataSet tyres(QStringLiteral("ADOQuery_Shiny"), &window);
    tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    tyres.Open();
    zeroPage(path, leafPages(path, QStringLiteral("Tab_Shiny")).back());
    forgetCachedPages(window);

    ScopedRecordingUi ui;
    EXPECT_FALSE(runHandler([&] {
        WriteBatch batch(window, WriteBatch::Lock::Immediate);
        tyres.Insert();
        tyres.setField(QStringLiteral("Obozn_hiny"), QStringLiteral("Шина 9999"));
        tyres.Post();
        batch.commit();
    }));
    ASSERT_EQ(ui->shown.size(), 1) << ui->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = ui->lastText();
    EXPECT_TRUE(text.startsWith(kDatabasePagesDamagedText.arg(QDir::toNativeSeparators(path)))) << text.toStdString();
    EXPECT_TRUE(text.contains(kUseBackupCopyText)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("(«database disk image is malformed»)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ADOQuery"))) << text.toStdString();
}

}  // namespace
