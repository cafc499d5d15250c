// Windows on one database file. Shared by two windows, or two copies of the program: a window's
// showing deletes only its own rows, and each window stores and shows what it would alone. A file
// that cannot be written: the window says so once, at the connect and at each calculating tab.
#include "meh_window_fixture.h"

#include "platform/files/start_dir.h"
#include "support/child_process.h"
#include "support/immutable_path.h"
#include "support/damaged_file.h"
#include "support/limited_file_system.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include <sys/mount.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>


using namespace zvk;
using namespace zvk::test;

namespace {

using Rows = std::vector<std::pair<double, double>>;

// Nine engine points, so each series has nine rows. The truck is lighter (a larger D) and meets
// far more air (the largest D at a lower speed), so its critical speeds differ from the bus's.
Catalogue catalogueOf(CheckingKind kind)
{
    Catalogue k;
    k.engine.clear();
    for (int n = 1000; n <= 1800; n += 100)
        k.engine.push_back({n, 400 + n * 0.1});
    if (kind == CheckingKind::TruckMeh) {
        k.mass = 8000;
        k.height = 4;
        k.width = 2.5;
        k.air = 8;
    } else {
        k.mass = 12000;
    }
    return k;
}

// What a window holds and shows after tabs 7а and 8.
struct Shown {
    Rows force;   // V, F of gear 1, as its data set holds them
    Rows factor;  // V, D of gear 1
    QStringList memo;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    os << s.force.size() << " force rows, " << s.factor.size() << " factor rows, memo: "
       << s.memo.join(QLatin1Char('|')).toStdString();
    return os;
}

Rows rowsOf(const DataSet& ds, const QString& a, const QString& b)
{
    Rows out;
    for (int row = 0; row < ds.rowCount(); ++row)
        out.emplace_back(ds.value(row, ds.fieldIndex(a)).toDouble(), ds.value(row, ds.fieldIndex(b)).toDouble());
    return out;
}

void chooseTestComponents(CheckingWindow& w, CheckingKind kind)
{
    chooseItem(w.componentCombo(QStringLiteral("ComboBox_name_transmiss")), kTestGearbox);
    chooseItem(w.componentCombo(QStringLiteral("ComboBox_name_dvigatel")), kTestEngine);
    chooseItem(w.componentCombo(QStringLiteral("ComboBox_Shiny")), kTestTyre);
    chooseItem(w.componentCombo(kind == CheckingKind::TruckMeh ? QStringLiteral("ComboBox_TRUCK") : QStringLiteral("ComboBox_BUS")),
               kTestVehicle);
    chooseItem(w.componentCombo(QStringLiteral("ComboBox_Most")), kTestAxle);
    const QStringList limits = kind == CheckingKind::TruckMeh
                                   ? QStringList{QStringLiteral("max_n")}
                                   : QStringList{QStringLiteral("max_n_1"), QStringLiteral("max_n_2"),
                                                 QStringLiteral("max_n_3"), QStringLiteral("max_n_4")};
    for (const QString& edit : limits)
        findControl<TspSkinNumericEdit>(&w, edit)->setValue(2000);
}

Shown showTabs(CheckingWindow& w)
{
    for (CheckingPage page : {CheckingPage::Start, CheckingPage::Traction, CheckingPage::Dynamic})
        w.Zakladki()->setCurrentIndex(w.pageIndex(page));
    return {rowsOf(w.query(QStringLiteral("Query_Temp_F_ot_V1")), QStringLiteral("V"), QStringLiteral("F")),
            rowsOf(w.query(QStringLiteral("Query_Temp_D_ot_V1")), QStringLiteral("V"), QStringLiteral("D")),
            memoLines(findControl<QPlainTextEdit>(&w, kCriticalSpeedMemo))};
}

// A window of its own on a database of its own: what the shared ones must match.
Shown alone(CheckingKind kind)
{
    MehTestWindow w(kind, catalogueOf(kind), false);
    chooseTestComponents(*w.window, kind);
    return showTabs(*w.window);
}

// The rows of gear 1 that the file holds, in any order, against those two windows alone hold.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

Rows storedForce(const MehTestWindow& w) { return sorted(w.rows(QStringLiteral("Tab_Temp_F_ot_V1"), "V", "F")); }

Rows both(const Shown& a, const Shown& b)
{
    Rows out = a.force;
    out.insert(out.end(), b.force.begin(), b.force.end());
    return sorted(out);
}

void seedTruckCatalogue(const QString& databasePath)
{
    DbConnection c;
    c.open(QStringLiteral("seed-truck"), databasePath);
    seedCatalogue(c, CheckingKind::TruckMeh, catalogueOf(CheckingKind::TruckMeh));
}

// Child, another copy of the program: the truck window on the database below the start folder
// connects, says so, shows tabs 7а and 8 the given number of times and prints its critical-speed
// memo and the messages it got.
const bool truckShowingsJob = registerChildJob("truck-showings", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi ui;
    TForm_Truck_MEH truck;
    if (!runHandler([&] { truck.DatabaseConnect(); }))
        return 3;
    chooseTestComponents(truck, CheckingKind::TruckMeh);
    QTextStream out(stdout);
    out << "connected\n";
    out.flush();
    Shown shown;
    for (int i = 0; i < args.at(1).toInt(); ++i)
        shown = showTabs(truck);
    out << shown.memo.join(QLatin1Char('|')) << '\n' << shownMessages(ui.service);
    return 0;
});


QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Child: the bus window connects, then no file of this process may grow past one byte (the
// program's own handling of SIGXFSZ is what keeps it alive); it shows the traction tab and then
// the fuel tab, and prints the messages it got.
const bool showingsUnderLimitJob = registerChildJob("showings-under-size-limit", [](const QStringList& args) {
    StartDir = args.at(0);
    ScopedRecordingUi ui;
    TForm_Bus_MEH bus;
    if (!runHandler([&] { bus.DatabaseConnect(); }))
        return 3;
    chooseTestComponents(bus, CheckingKind::BusMeh);
    ui->clear();
    const rlimit limit{1, 1};
    setrlimit(RLIMIT_FSIZE, &limit);
    for (CheckingPage page : {CheckingPage::Traction, CheckingPage::Balance, CheckingPage::Fuel})
        bus.Zakladki()->setCurrentIndex(bus.pageIndex(page));
    QTextStream(stdout) << shownMessages(ui.service);
    return 0;
});

// Child in a mount namespace of its own: a 1 MB file system holding a copy of the used database
// file (args: the file, the mount folder), filled to the last byte; the bus window connects and
// the child prints its messages and whether the file is as it was. Exit 77: nothing mountable.
const bool connectOnFullDiskJob = registerChildJob("connect-on-full-disk", [](const QStringList& args) {
    const QString folder = args.at(1);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0)
        return 77;
    QDir(folder).mkpath(QStringLiteral("Data"));
    const QString path = folder + QStringLiteral("/Data/DB_ZVK.mdb");
    const QByteArray original = contentsOf(args.at(0));
    {
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(original) != original.size())
            return 4;
    }
    zvk::test::fillFileSystem(folder);
    StartDir = folder;
    ScopedRecordingUi ui;
    {
        TForm_Bus_MEH bus;
        bus.connectAction()->trigger();
    }
    QTextStream(stdout) << shownMessages(ui.service) << (contentsOf(path) == original ? "unchanged" : "changed") << '\n';
    return 0;
});

class ReadOnlyDatabase : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

// A file that cannot be written: the connect says so and why, the catalogue still shows, and the
// tabs that write results refuse with that message alone; the file stays as it was.
TEST_P(ReadOnlyDatabase, IsNamedAtConnectAndRefusedByTheCalculatingTabs)
{
    MehTestWindow seeded(GetParam(), catalogueOf(GetParam()), false);
    seeded.window.reset();
    const QString path = seeded.db.databasePath();
    const QByteArray bytes = contentsOf(path);
    const ImmutablePath immutable(path);
    if (!immutable.isSet())
        GTEST_SKIP() << "this file system cannot make a file immutable here";

    std::unique_ptr<CheckingWindow> w;
    if (GetParam() == CheckingKind::TruckMeh)
        w = std::make_unique<TForm_Truck_MEH>();
    else
        w = std::make_unique<TForm_Bus_MEH>();
    seeded.ui->clear();
    ASSERT_TRUE(runHandler([&] { w->DatabaseConnect(); }));
    const QString refusal = w->connection().readOnlyText();
    EXPECT_TRUE(refusal.startsWith(kDatabaseReadOnlyText.section(QLatin1String("%1"), 0, 0) + path)) << refusal.toStdString();
    EXPECT_EQ(seeded.ui->texts(), QStringList{refusal});
    EXPECT_FALSE(w->Zakladki()->isHidden());
    chooseTestComponents(*w, GetParam());

    for (CheckingPage page : {CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Time}) {
        seeded.ui->clear();
        w->Zakladki()->setCurrentIndex(w->pageIndex(CheckingPage::Start));
        w->Zakladki()->setCurrentIndex(w->pageIndex(page));
        EXPECT_EQ(seeded.ui->texts(), QStringList{refusal});
    }
    // A catalogue entry is refused in the same words, not SQLite's.
    seeded.ui->clear();
    findControl<QLineEdit>(w.get(), QStringLiteral("Edit_Name_hiny"))->setText(QStringLiteral("NEW 1"));
    findControl<QLineEdit>(w.get(), QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Автобус Н-1"));
    findControl<QLineEdit>(w.get(), QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.45"));
    findControl<QAbstractButton>(w.get(), QStringLiteral("Button_vvod_name_hiny"))->click();
    EXPECT_EQ(seeded.ui->texts(), QStringList{refusal});

    seeded.ui->clear();
    w->close();
    EXPECT_TRUE(seeded.ui->shown.isEmpty()) << seeded.ui->lastText().toStdString();
    EXPECT_EQ(contentsOf(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadOnlyDatabase, ::testing::Values(CheckingKind::BusMeh, CheckingKind::TruckMeh),
                         windowCaseName);

// The bus window shows tab 7а, the truck window connects (wiping those rows) and shows it, then
// the two take turns: each showing deletes only the window's own rows.
TEST(SharedDatabase, TwoWindowsDeleteOnlyTheirOwnRows)
{
    const Shown busAlone = alone(CheckingKind::BusMeh);
    const Shown truckAlone = alone(CheckingKind::TruckMeh);
    ASSERT_EQ(busAlone.force.size(), 9u);
    ASSERT_NE(busAlone.memo, truckAlone.memo) << "the two windows must show different critical speeds";

    MehTestWindow bus(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh), false);
    chooseTestComponents(*bus.window, CheckingKind::BusMeh);
    seedTruckCatalogue(bus.db.databasePath());
    EXPECT_EQ(showTabs(*bus.window), busAlone);

    TForm_Truck_MEH truck;
    ASSERT_TRUE(runHandler([&] { truck.DatabaseConnect(); }));
    chooseTestComponents(truck, CheckingKind::TruckMeh);
    EXPECT_TRUE(bus.rows(QStringLiteral("Tab_Temp_F_ot_V1"), "V", "F").empty()) << "the connect wipes the table";

    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(showTabs(truck), truckAlone);
        EXPECT_EQ(storedForce(bus), turn == 1 ? sorted(truckAlone.force) : both(busAlone, truckAlone));
        EXPECT_EQ(showTabs(*bus.window), busAlone);
        EXPECT_EQ(storedForce(bus), both(busAlone, truckAlone));
    }
    EXPECT_TRUE(bus.ui->shown.isEmpty()) << bus.ui->texts().join('|').toStdString();
}

// Another copy of the program connects while this one calculates, and both go on calculating.
TEST(SharedDatabase, TwoCopiesDeleteOnlyTheirOwnRows)
{
    const Shown busAlone = alone(CheckingKind::BusMeh);
    const Shown truckAlone = alone(CheckingKind::TruckMeh);

    MehTestWindow bus(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh), false);
    chooseTestComponents(*bus.window, CheckingKind::BusMeh);
    seedTruckCatalogue(bus.db.databasePath());
    EXPECT_EQ(showTabs(*bus.window), busAlone);

    const std::unique_ptr<QProcess> copy = startChildJob(QStringLiteral("truck-showings"), {bus.db.startDir(), QStringLiteral("15")});
    ASSERT_TRUE(copy->waitForReadyRead(60000)) << copy->readAllStandardError().toStdString();
    while (copy->state() != QProcess::NotRunning) {
        EXPECT_EQ(showTabs(*bus.window), busAlone);
        copy->waitForFinished(0);
    }
    ASSERT_EQ(copy->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
    const QString output = QString::fromUtf8(copy->readAllStandardOutput());
    EXPECT_EQ(showTabs(*bus.window), busAlone);

    EXPECT_EQ(output.trimmed(), QStringLiteral("connected\n") + truckAlone.memo.join(QLatin1Char('|')))
        << "the other copy's critical speeds, and no message";
    EXPECT_EQ(storedForce(bus), both(busAlone, truckAlone));
    EXPECT_TRUE(bus.ui->shown.isEmpty()) << bus.ui->texts().join('|').toStdString();
}

// A calculation that meets the file-size limit says so, in the program's words, and that nothing
// was lost; the later calculation tabs of that showing say the same instead of telling of the
// rows that could not be written; the program stays alive.
TEST(StorageFull, ASizeLimitDuringACalculationIsNamedAndEndsOnlyThatShowing)
{
    MehTestWindow seeded(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh), false);
    seeded.window.reset();
    const QString path = seeded.db.databasePath();
    const ChildOutcome out = runChildJob(QStringLiteral("showings-under-size-limit"), {seeded.db.startDir()});
    ASSERT_TRUE(out.finished) << "the program ended: " << out.errors.toStdString();
    ASSERT_EQ(out.exitCode, 0) << out.errors.toStdString();
    const QString limit = QStringLiteral("message: ") + kFileSizeLimitText.arg(path) + QLatin1Char('\n');
    EXPECT_EQ(out.output, QStringLiteral("error: ") + kFileSizeLimitText.arg(path) + QLatin1Char('\n') + limit + limit)
        << out.errors.toStdString();
}

// A full disk at connect reads as a full disk, not as a damaged file, and the file is left whole.
TEST(StorageFull, AFullDiskAtConnectIsNamedAndLeavesTheFileWhole)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        GTEST_SKIP() << "no unshare program: a small file system cannot be mounted for the test";
    MehTestWindow seeded(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh), false);
    seeded.window.reset();  // the file is now in write-ahead-log form, as a used file is
    QTemporaryDir mountPoint;
    const ChildOutcome out = runChildJob(QStringLiteral("connect-on-full-disk"), {seeded.db.databasePath(), mountPoint.path()},
                                         {unshare, QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")});
    if (out.exitCode == 77)
        GTEST_SKIP() << "this system lets no test mount a small file system";
    ASSERT_TRUE(out.finished) << out.errors.toStdString();
    ASSERT_EQ(out.exitCode, 0) << out.errors.toStdString();
    EXPECT_EQ(out.output, QStringLiteral("error: %1\nunchanged\n").arg(kDiskFullText.arg(mountPoint.path() + QStringLiteral("/Data/DB_ZVK.mdb"))));
}

// An older file that keeps its rollback journal, on a disk that fills up: the first result tab
// says the disk is full in the program's words alone, the later tabs of that showing say the same,
// and once there is room the window shown again calculates without a restart.
TEST(StorageFull, AFullDiskAtAResultTabOfAnOlderFileIsNamedAlone)
{
    LimitedFileSystem fileSystem(LimitedFileSystem::Limit::NoSharedMemory);
    MehTestWindow w(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh));
    ASSERT_EQ(w.window->connection().journalMode(), QStringLiteral("delete"));
    const QString full = kDiskFullText.arg(w.db.databasePath());

    fileSystem.setFull(true);
    w.showPage(CheckingPage::Traction);
    EXPECT_EQ(w.ui->texts(), QStringList{full});
    EXPECT_EQ(w.ui->shown.value(0).kind, MessageKind::Error);
    w.ui->clear();
    w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(CheckingPage::Dynamic));
    EXPECT_EQ(w.ui->texts(), QStringList{full});

    // Room again; the window shown anew calculates as before.
    fileSystem.setFull(false);
    w.window->hide();
    w.window->show();
    w.ui->clear();
    w.showPage(CheckingPage::Traction);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join('|').toStdString();
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_F_ot_V1"), "V", "F").size(), 9u);
    w.window.reset();
}

// A page of the chosen engine's torque curve that does not read: the choice names the file as
// damaged, and no tab computes from the points read before that page.
TEST(DamagedDatabase, AnEngineCurveOnADamagedPageIsNeverComputedFrom)
{
    MehTestWindow w(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh), false);
    const QString path = w.db.databasePath();
    zeroPage(path, leafPages(path, QStringLiteral("Tab_Dvig_M")).back());
    forgetCachedPages(w.window->connection());

    w.choose(QStringLiteral("ComboBox_name_transmiss"), kTestGearbox);
    w.choose(QStringLiteral("ComboBox_name_dvigatel"), kTestEngine);
    w.choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
    w.choose(w.vehicleList(), kTestVehicle);
    w.choose(QStringLiteral("ComboBox_Most"), kTestAxle);
    w.setLimits({2000, 2000, 2000, 2000});
    ASSERT_EQ(w.ui->shown.size(), 1) << w.ui->texts().join('|').toStdString();
    EXPECT_TRUE(w.ui->shown[0].text.startsWith(kDatabasePagesDamagedText.arg(path))) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.ui->shown[0].kind, MessageKind::Error);

    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    EXPECT_EQ(storedRowCount(path, QStringLiteral("Tab_Temp_F_ot_V1")), 0) << w.ui->texts().join('|').toStdString();
    EXPECT_EQ(storedRowCount(path, QStringLiteral("Tab_Temp_D_ot_V1")), 0);
}

// Another program renames a table or a column while the window is connected: a calculation or an
// entry that meets it names what is gone in the program's words, in one box.
TEST(ChangedDatabase, ATableOrColumnRenamedByAnotherProgramIsNamedOnce)
{
    const struct {
        const char* change;
        const char* missing;
        bool entry;  // a tyre entry meets it; otherwise the acceleration tab shown again
    } cases[] = {
        {"ALTER TABLE Tab_Temp_a_ot_V1 RENAME TO Tab_Other", "нет таблицы Tab_Temp_a_ot_V1", false},
        {"ALTER TABLE Tab_Temp_a_ot_V1 RENAME COLUMN a TO a_other", "нет столбца Tab_Temp_a_ot_V1.a", false},
        {"ALTER TABLE Tab_Shiny RENAME TO Tab_Other", "нет таблицы Tab_Shiny", true},
        {"ALTER TABLE Tab_Shiny RENAME COLUMN Obozn_hiny TO Obozn_other", "нет столбца Tab_Shiny.Obozn_hiny", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        MehTestWindow w(CheckingKind::BusMeh, catalogueOf(CheckingKind::BusMeh));
        w.setLimits({2000, 2000, 2000, 2000});
        w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Balance, CheckingPage::Acceleration});
        ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join('|').toStdString();
        storeElsewhere(w.db.databasePath(), QString::fromUtf8(c.change));
        if (c.entry) {
            w.control<QLineEdit>(QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Автобус Н-2"));
            w.control<QLineEdit>(QStringLiteral("Edit_Name_hiny"))->setText(QStringLiteral("295/80 R22.5"));
            w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.5"));
            w.click(QStringLiteral("Button_vvod_name_hiny"));
        } else {
            w.showPage(CheckingPage::Acceleration);
        }
        EXPECT_EQ(w.ui->texts(), QStringList{kDatabaseChangedText.arg(w.db.databasePath(), QString::fromUtf8(c.missing))});
    }
}
