// A database file in the states a disk, a copy or another program leaves it: a page that does not
// read is never taken for the end of a table, a value that is no finite number never reaches a
// calculation, and a connect names a file it cannot use by its cause.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/data/database_judgement.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/ui/ui_service.h"
#include "support/damaged_file.h"
#include "support/held_lock.h"
#include "support/limited_file_system.h"
#include "support/qstring_printer.h"
#include "support/test_database.h"

using namespace zvk;

namespace {

// The start of the message for a file whose pages do not read, before its path.
const QString kPagesDamaged = kDatabasePagesDamagedText.section(QStringLiteral("%1"), 0, 0);

QString tyreName(int i) { return QStringLiteral("Шина %1").arg(i, 4, 10, QLatin1Char('0')); }

// A tyre catalogue over several pages, as a user's grows.
void fillTyres(const QString& path, int count)
{
    DbConnection c;
    c.open(QStringLiteral("filler"), path);
    WriteBatch batch(c);
    for (int i = 1; i <= count; ++i)
        c.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, ?)"), {tyreName(i), 0.5});
}

// Gives the file the access and modification times of `times`, as touch -r does.
void setTimes(const QString& path, const struct stat& times)
{
    const timespec both[2] = {times.st_atim, times.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), both, 0), 0);
}

// Changes the file, then puts its times back as they were.
void changeWithTimesPutBack(const QString& path, const std::function<void()>& change)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    change();
    setTimes(path, before);
}

TEST(DamagedDatabase, APageThatDoesNotReadEndsTheHandlerNamingTheFile)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    fillTyres(db.databasePath(), 600);
    DbConnection window;
    window.open(QStringLiteral("window"), db.databasePath());
    const std::vector<int> pages = test::leafPages(db.databasePath(), QStringLiteral("Tab_Shiny"));
    ASSERT_GE(pages.size(), 3u);
    // A page in the middle: the tyres before it read, those on and after it must not look absent.
    test::zeroPage(db.databasePath(), pages[pages.size() / 2]);
    test::forgetCachedPages(window);

    DataSet tyres(QStringLiteral("Query_Shiny"), &window);
    tyres.setSql(QStringLiteral("SELECT * FROM Tab_Shiny"));
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"the tyre list", [&] { tyres.Open(); }},
        // The last tyre lies beyond the damaged page: "not there" would let a duplicate in.
        {"the duplicate check",
         [&] { containsDesignation(window, QStringLiteral("Tab_Shiny"), QStringLiteral("Obozn_hiny"), tyreName(600)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRecordingUi ui;
        EXPECT_FALSE(runHandler(c.read));
        ASSERT_EQ(ui->shown.size(), 1);
        EXPECT_TRUE(ui->lastText().startsWith(kPagesDamaged + QDir::toNativeSeparators(db.databasePath())))
            << ui->lastText().toStdString();
        EXPECT_TRUE(ui->lastText().contains(kUseBackupCopyText)) << ui->lastText().toStdString();
    }
    EXPECT_FALSE(tyres.Active());
    EXPECT_EQ(tyres.RecordCount(), 0) << "nothing of what was read is kept";
}

// Infinity as SQLite keeps 1e999 (or a value bound from an overflowed calculation) is refused when
// the rows are read; text in a number column, written there by another program, where the record
// is read as a number.
TEST(DamagedDatabase, AValueThatIsNoFiniteNumberIsRefusedNamingTableRecordAndField)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    DbConnection window;
    window.open(QStringLiteral("window"), db.databasePath());
    window.exec(QStringLiteral("INSERT INTO Tab_BUS (Model_BUS, Massa_bus) VALUES ('Автобус Н-1', 1)"));
    const QString record = window.firstValue(QStringLiteral("SELECT max(ID) FROM Tab_BUS")).toString();
    DataSet buses(QStringLiteral("Query_BUS"), &window);
    buses.setSql(QStringLiteral("SELECT * FROM Tab_BUS"));
    auto readLast = [&](const std::function<void()>& read) {
        return [&buses, read] {
            buses.Close();
            buses.Open();
            buses.Last();
            read();
        };
    };
    const struct {
        const char* name;
        const char* stored;  // as SQL
        std::function<void()> read;
        const char* shown;  // the value as the message names it
        bool atOpen;
    } cases[] = {
        {"infinity", "1e999", readLast([] {}), "бесконечность", true},
        {"minus infinity", "-1e999", readLast([] {}), "минус бесконечность", true},
        {"text read as a number", "'abc'", readLast([&] { buses.asFloat(QStringLiteral("Massa_bus")); }), "«abc»", false},
        {"text read as an integer", "'12 кг'", readLast([&] { buses.asInteger(QStringLiteral("Massa_bus")); }), "«12 кг»",
         false},
        {"text read by position", "'abc'",
         readLast([&] { buses.asFloatAt(buses.fieldIndex(QStringLiteral("Massa_bus"))); }), "«abc»", false},
        // A spreadsheet export leaves an emptied cell as an empty text, not as null.
        {"empty text read as a number", "''", readLast([&] { buses.asFloat(QStringLiteral("Massa_bus")); }), "пустая строка",
         false},
        {"blanks read as an integer", "'   '", readLast([&] { buses.asInteger(QStringLiteral("Massa_bus")); }),
         "пустая строка", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.exec(QStringLiteral("UPDATE Tab_BUS SET Massa_bus = %1 WHERE ID = ?").arg(QString::fromUtf8(c.stored)), {record});
        ScopedRecordingUi ui;
        EXPECT_FALSE(runHandler(c.read));
        ASSERT_EQ(ui->shown.size(), 1);
        const QString text = ui->lastText();
        EXPECT_EQ(text, kDatabaseNonFiniteText.arg(QDir::toNativeSeparators(db.databasePath()), QStringLiteral("Tab_BUS"),
                                                   record, QStringLiteral("Massa_bus"), QString::fromUtf8(c.shown)));
        EXPECT_FALSE(text.contains(QStringLiteral("INF"), Qt::CaseInsensitive)) << text.toStdString();
        if (c.atOpen) {
            EXPECT_EQ(buses.RecordCount(), 0);
        }
    }
}

// A copy of the starter database that another program changes, and a window's connection to it.
using StoredValues = test::StarterDatabase;

// A whole number too large for the integer a field is read as (a test bench's speed of
// 9223372036854775807) is named with the table, the record and the field; one that fits reads.
TEST_F(StoredValues, AStoredIntegerOutOfRangeIsRefusedNamingTableRecordAndField)
{
    const QString record = connection.firstValue(QStringLiteral("SELECT min(ID) FROM Tab_Dvig_M")).toString();
    DataSet points(QStringLiteral("ADOQuery_dvig_M"), &connection);
    points.setSql(QStringLiteral("SELECT * FROM Tab_Dvig_M"));
    const struct {
        const char* stored;
        const char* shown;  // empty: the value reads
        int read = 0;
    } cases[] = {
        {"9223372036854775807", "9223372036854775807"},
        {"-2147483649", "-2147483649"},
        {"3e9", "3000000000"},
        {"2147483647", "", 2147483647},
        {"-2147483648", "", -2147483648},
        {"NULL", "", 0},  // nothing stored: read as 0, as an absent gear's ratio is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        connection.exec(QStringLiteral("UPDATE Tab_Dvig_M SET n = %1 WHERE ID = ?").arg(QLatin1String(c.stored)), {record});
        points.Close();
        points.Open();
        ScopedRecordingUi ui;
        int read = 0;
        const bool ran = runHandler([&] { read = points.asInteger(QStringLiteral("n")); });
        if (!*c.shown) {
            EXPECT_TRUE(ran) << ui->lastText().toStdString();
            EXPECT_EQ(read, c.read);
            continue;
        }
        EXPECT_FALSE(ran);
        EXPECT_EQ(ui->texts(), QStringList{kDatabaseIntegerOutOfRangeText.arg(QDir::toNativeSeparators(db.databasePath()),
                                                                               QStringLiteral("Tab_Dvig_M"), record,
                                                                               QStringLiteral("n"), QLatin1String(c.shown))});
    }
}

// A UNIQUE index another program put on a catalogue column refuses a repeated value on entry and
// on edit in the program's words, naming the table, the field, the value and the record that
// holds it; nothing is written.
TEST_F(StoredValues, AValueAUniqueIndexRefusesIsNamedWithTableFieldAndRecord)
{
    connection.exec(QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('Мост Х-1', 5.2, 'Одинарный')"));
    connection.exec(QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most, Opisanie_most) VALUES ('Мост Х-2', 6.1, 'Двойной')"));
    connection.exec(QStringLiteral("CREATE UNIQUE INDEX Most_Text ON Tab_Most (Opisanie_most)"));
    const QString holder =
        connection.firstValue(QStringLiteral("SELECT ID FROM Tab_Most WHERE Opisanie_most = 'Одинарный'")).toString();
    const int rows = connection.firstValue(QStringLiteral("SELECT count(*) FROM Tab_Most")).toInt();
    DataSet axles(QStringLiteral("ADOQuery_Most"), &connection);
    axles.setSql(QStringLiteral("SELECT * FROM Tab_Most"));
    axles.Open();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a new axle",
         [&] {
             axles.Insert();
             axles.setField(QStringLiteral("Name_Most"), QStringLiteral("Мост Х-3"));
             axles.setField(QStringLiteral("Opisanie_most"), QStringLiteral("Одинарный"));
             axles.Post();
         }},
        {"an axle edited",
         [&] {
             axles.Last();
             axles.Edit();
             axles.setField(QStringLiteral("Opisanie_most"), QStringLiteral("Одинарный"));
             axles.Post();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRecordingUi ui;
        EXPECT_FALSE(runHandler([&] {
            WriteBatch batch(connection);
            c.change();
        }));
        EXPECT_EQ(ui->texts(), QStringList{kRepeatedValueText.arg(QStringLiteral("Tab_Most"), QStringLiteral("Opisanie_most"),
                                                                  QStringLiteral("«Одинарный»"), holder)});
        EXPECT_EQ(connection.firstValue(QStringLiteral("SELECT count(*) FROM Tab_Most")).toInt(), rows);
        EXPECT_EQ(connection.firstValue(QStringLiteral("SELECT count(*) FROM Tab_Most WHERE Opisanie_most = 'Одинарный'")).toInt(), 1);
    }
}

// What the connect says about a file it cannot use, and that it leaves the file as it was.
TEST(DamagedDatabase, ConnectNamesTheCauseAndLeavesTheFile)
{
    QTemporaryDir longDir;
    ASSERT_TRUE(longDir.isValid());
    // A folder chain that takes the path past SQLite's 512 bytes, each name under the system's 255.
    QString longFolder = longDir.path();
    while (QFile::encodeName(longFolder).size() < 520)
        longFolder += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(longFolder));

    struct Case {
        const char* name;
        // Spoils the file at the path; may return something to keep alive during the connect.
        std::function<std::shared_ptr<void>(const QString& path)> spoil;
        // The message for the file at this path.
        std::function<QString(const QString& path)> message;
        bool exact;  // the whole message, or its beginning
    };
    auto damaged = [](const QString& path) { return kDatabaseDamagedText + QDir::toNativeSeparators(path); };
    auto pagesDamaged = [](const QString& path) { return kPagesDamaged + QDir::toNativeSeparators(path); };
    const Case cases[] = {
        {"a zeroed catalogue page",
         [](const QString& path) {
             test::zeroPage(path, test::leafPages(path, QStringLiteral("Tab_Shiny")).back());
             return std::shared_ptr<void>();
         },
         pagesDamaged, false},
        {"cut at half",
         [](const QString& path) {
             test::cutInHalf(path);
             return std::shared_ptr<void>();
         },
         pagesDamaged, false},
        {"another program's exclusive lock",
         [](const QString& path) {
             sqlite3* other = nullptr;
             sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
             EXPECT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                       SQLITE_OK)
                 << sqlite3_errmsg(other);
             return std::shared_ptr<void>(other, [](void* db) { sqlite3_close(static_cast<sqlite3*>(db)); });
         },
         [](const QString& path) { return kDatabaseLockedText.arg(QDir::toNativeSeparators(path)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase db;
        ASSERT_TRUE(db.isValid());
        const QString path = db.databasePath();
        const std::shared_ptr<void> kept = c.spoil(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        DbConnection window;
        window.setBusyTimeout(test::kShortBusyTimeout);
        ScopedRecordingUi ui;
        EXPECT_FALSE(runHandler([&] { window.open(QStringLiteral("window"), path); }));
        ASSERT_EQ(ui->shown.size(), 1);
        const QString text = ui->lastText();
        if (c.exact)
            EXPECT_EQ(text, c.message(path));
        else
            EXPECT_TRUE(text.startsWith(damaged(path)) || text.startsWith(c.message(path))) << text.toStdString();
        EXPECT_FALSE(window.isOpen());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "the file is left as it was";
        file.close();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }

    // A path SQLite cannot take is named as such, not as a damaged file.
    const QString longPath = longFolder + QStringLiteral("/DB_ZVK.mdb");
    ASSERT_TRUE(QFile::copy(test::starterDatabasePath(), longPath));
    DbConnection window;
    ScopedRecordingUi ui;
    EXPECT_FALSE(runHandler([&] { window.open(QStringLiteral("window"), longPath); }));
    EXPECT_EQ(ui->lastText(), kDatabasePathTooLongText.arg(QDir::toNativeSeparators(longPath)));
}

// The quick check reads every page, seconds on a large file: a file the program has judged whole
// is not read through again at a later connect while nothing shows a change since, the program's
// own writes aside. Any other change (another program's commit, a page overwritten, a header
// changed under an unchanged time) has the file judged again, and damage found.
TEST(DamagedDatabase, AFileJudgedWholeIsReadThroughAgainOnlyWhenAnotherChangedIt)
{
    enum class Then { Trusted, JudgedAgain, Refused };
    const struct {
        const char* name;
        // What happens after a first window's connect: it may write and close, or another may.
        std::function<void(const QString& path, DbConnection& first)> meanwhile;
        Then then;
    } cases[] = {
        {"nothing, the first window still open", [](const QString&, DbConnection&) {}, Then::Trusted},
        {"the first window's rows, the window still open",
         [](const QString&, DbConnection& first) {
             first.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('своя')"));
         },
         Then::Trusted},
        {"the first window's rows, the window closed",
         [](const QString&, DbConnection& first) {
             first.exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('своя')"));
             first.close();
         },
         Then::Trusted},
        {"another program's commit",
         [](const QString& path, DbConnection& first) {
             first.close();
             sqlite3* other = nullptr;
             sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
             EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Tab_Shiny (Obozn_hiny) VALUES ('чужая')", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(other);
         },
         Then::JudgedAgain},
        {"the change counter alone, the time set back",
         [](const QString& path, DbConnection& first) {
             first.close();
             changeWithTimesPutBack(path, [&path] {
                 QFile file(path);
                 ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                 file.seek(27);
                 const char last = file.read(1).at(0);
                 file.seek(27);
                 file.write(QByteArray(1, char(last + 1)));
             });
         },
         Then::JudgedAgain},
        {"a page overwritten",
         [](const QString& path, DbConnection& first) {
             first.close();
             const std::vector<int> pages = test::leafPages(path, QStringLiteral("Tab_Shiny"));
             test::zeroPage(path, pages[pages.size() / 2]);
         },
         Then::Refused},
        // A program can set the time of the last change back; the status change time it cannot.
        {"a page overwritten in place, its times put back (touch -r)",
         [](const QString& path, DbConnection& first) {
             first.close();
             QThread::msleep(20);  // past the clock's tick on a file system with coarse times
             const std::vector<int> pages = test::leafPages(path, QStringLiteral("Tab_Shiny"));
             changeWithTimesPutBack(path, [&] { test::zeroPage(path, pages[pages.size() / 2]); });
         },
         Then::Refused},
        {"a damaged copy put over it keeping its times (cp -p)",
         [](const QString& path, DbConnection& first) {
             first.close();
             const QString damaged = path + QStringLiteral(".damaged");
             ASSERT_TRUE(QFile::copy(path, damaged));
             const std::vector<int> pages = test::leafPages(damaged, QStringLiteral("Tab_Shiny"));
             test::zeroPage(damaged, pages[pages.size() / 2]);
             struct stat before {};
             ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
             setTimes(damaged, before);
             QThread::msleep(20);
             ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), damaged, path}), 0);
             struct stat after {};
             ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
             ASSERT_EQ(after.st_ino, before.st_ino) << "the same file, overwritten";
         },
         Then::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase db;
        ASSERT_TRUE(db.isValid());
        fillTyres(db.databasePath(), 3000);
        const int pages = int(QFileInfo(db.databasePath()).size() / 4096);
        DbConnection first;
        first.open(QStringLiteral("first"), db.databasePath());
        c.meanwhile(db.databasePath(), first);

        test::LimitedFileSystem fileSystem(test::LimitedFileSystem::Limit::None);
        int reads = 0;
        fileSystem.beforeMainFileRead = [&reads](sqlite3_int64) { ++reads; };
        DbConnection second;
        ScopedRecordingUi ui;
        const bool opened = runHandler([&] { second.open(QStringLiteral("second"), db.databasePath()); });
        second.close();
        first.close();
        switch (c.then) {
        case Then::Trusted:
            EXPECT_TRUE(opened);
            EXPECT_LT(reads, pages / 4) << "of " << pages << " pages";
            break;
        case Then::JudgedAgain:
            EXPECT_TRUE(opened);
            EXPECT_GE(reads, pages / 2) << "of " << pages << " pages";
            break;
        case Then::Refused:
            EXPECT_FALSE(opened);
            EXPECT_TRUE(ui->lastText().startsWith(kPagesDamaged)) << ui->lastText().toStdString();
            break;
        }
    }
}

}  // namespace
