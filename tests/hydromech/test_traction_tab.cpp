/*
 * Tests the traction tab of the hydromechanical bus and truck windows through ResultTabWindow.
 * Each test sets turbine and net-torque inputs, shows CheckingPage::Traction, and reads back
 * result tables, numeric edits, chart series and the messages the fixture's UI recorded.
 * TractionTab runs each case on both BusGmp and TruckGmp; TractionFault and AbsentGear each build
 * a Drive of their own per case; the button tests pick one window kind each. The tests also check
 * that showing the page again rewrites its rows instead of adding to them, and that message boxes
 * appear only after the rows are written.
 */
#include "result_tab_fixture.h"

#include "support/held_lock.h"

#include "formulas/checked_math.h"
#include "formulas/traction.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace zvk;
using namespace zvk::test;

namespace {

// Four (n, torque) rows. A gear limit of 1200 keeps the first three, and 1500 keeps all four. The
// last row's 680 is the torque that the gear-grade checks below expect.
const std::vector<std::pair<int, double>> kNetRows{{800, 600}, {1000, 650}, {1200, 700}, {1400, 680}};

// The expected grades read the gross mass and rolling coefficient from the window's own edits, so
// they follow whatever values the fixture put there.
double grossMass(const ResultTabWindow& w) { return w.value(QStringLiteral("spSkinNumericEdit_masa_polnaya")); }
double rolling(const ResultTabWindow& w) { return w.value(QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit")); }

// Instantiated below once for the bus window and once for the truck window.
class TractionTab : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

TEST_P(TractionTab, WritesEverySeriesWithItsFormatsAndFillsTheFields)
{
    ResultTabWindow w(GetParam());
    // The 500 set here is the torque that the expected grade02 below is computed from.
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.numeric(QStringLiteral("max_n_1"))->setValue(1200);
    w.numeric(QStringLiteral("max_n_2"))->setValue(1500);
    w.showPage(CheckingPage::Traction);
    // No message may be recorded; on failure, every recorded text is printed, joined by '|'.
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join(QLatin1Char('|')).toStdString();

    const auto reverse = tableRows(w, QStringLiteral("Tab_Temp_F_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("F"));
    ASSERT_EQ(reverse.size(), 5u);
    EXPECT_EQ(reverse[0].first.toDouble(), -11.3);  // −(1200·0.5·0.377 / (4·5))
    // The force column is not rounded, so it is compared within 1e-12 rather than with EXPECT_EQ,
    // unlike the one-decimal speeds.
    EXPECT_NEAR(reverse[1].second.toDouble(), 490 * 20 / 0.5 * 0.97 / 1000, 1e-12);  // every digit
    EXPECT_EQ(reverse[2].second.toDouble(), 18.6);  // the 0.6 point keeps one decimal: 18.624
    const auto forward = tableRows(w, QStringLiteral("Tab_Temp_F_ot_V1_100"), QStringLiteral("V"), QStringLiteral("F"));
    ASSERT_EQ(forward.size(), 5u);
    EXPECT_EQ(forward[0].first.toDouble(), 15.1);  // 1200·0.5·0.377 / (3·5) = 15.08
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1")), 3);  // limit 1200 over 800 … 1400
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V2")), 4);  // limit 1500: every row
    // Gears 3 to 6 keep all four net-torque rows as well.
    for (int g = 3; g <= 6; ++g)
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V%1").arg(g)), 4) << g;

    // Every gear grade takes the torque of the row the gear-6 walk stopped at: the last one.
    const double ratios[] = {3.0, 2.0, 1.5, 1.2, 1.0, 0.8};
    // Each expected grade comes from ClimbableGrade in formulas/traction.h, with torque 680 and
    // that gear's ratio from the list above.
    for (int g = 1; g <= 6; ++g)
        EXPECT_NEAR(w.value(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(g)),
                    ClimbableGrade(680, ratios[g - 1], 5, 0.5, grossMass(w), rolling(w)), 1e-9)
            << g;
    const AutomaticResultTabsVariant& v = resultTabVariant(*w.window);
    // The 0.2 grade uses the turbine torque 500 with ratio 3, the first gear's; its degrees edit
    // is expected to hold exactly 0.572 times that grade.
    const double grade02 = ClimbableGrade(500, 3, 5, 0.5, grossMass(w), rolling(w));
    EXPECT_NEAR(w.value(v.grade02Edit), grade02, 1e-9);
    EXPECT_NEAR(w.value(v.grade02DegreesEdit), grade02 * 0.572, 1e-9);
    // The reverse 0.9 grade is the negated ClimbableGrade, with torque 460 and ratio 4.
    EXPECT_NEAR(w.value(QStringLiteral("NE_uklon_09_R")), -ClimbableGrade(460, 4, 5, 0.5, grossMass(w), rolling(w)), 1e-9);
    // Vmax is derived from whatever the max_n_Vmax edit holds, with ratio 0.8, the last one in the
    // list above.
    EXPECT_NEAR(w.value(QStringLiteral("Vmax")), VehicleSpeed(w.value(QStringLiteral("max_n_Vmax")), 0.5, 0.8, 5), 1e-9);
    // The label is built from the degrees edit's displayed Text, so it follows the edit's own
    // formatting.
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label70"))->text(),
              QStringLiteral("при ") + w.numeric(v.grade02DegreesEdit)->Text() + QStringLiteral(" градусах"));

    // The adhesion lines run from the last reverse speed, −15.08 stored −15.1, taken to −15.
    const double F = w.value(kAdhesionForceEdit);
    // Each adhesion series is a flat two-point line at its edit's value.
    EXPECT_EQ(w.seriesPoints(kForceChart, QStringLiteral("LineSeries_F_scepl")), (QList<QPointF>{{-15, F}, {30, F}}));
    const double F0 = w.value(QStringLiteral("NE_F_scepl_0"));
    EXPECT_EQ(w.seriesPoints(kForceChart, QStringLiteral("LineSeries_F_scepl_0")), (QList<QPointF>{{-15, F0}, {30, F0}}));
    // Point 1 of the zero-angle line carries the mark text naming the line.
    EXPECT_EQ(w.control<Chart>(kForceChart)->series(QStringLiteral("LineSeries_F_scepl_0"))->markText(1),
              QStringLiteral("Окружная сила по сцеплению"));

    // A second showing leaves the rows of one computation and two points per bar.
    w.showPage(CheckingPage::Traction);
    // Still five and three rows, not ten and six: a repeat showing replaces the earlier rows.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100_R")), 5);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1")), 3);
    // The grade bars keep two points each and do not grow to four.
    EXPECT_EQ(w.seriesPoints(kGradeBarsChart, QStringLiteral("LineSeries_uklon_3")).size(), 2);
    EXPECT_EQ(w.seriesPoints(kGradeBarsChart, QStringLiteral("LineSeries_uklon_02_R")).size(), 2);
}

// With no inputs at all, the tab records one note for each turbine-torque ratio and falls back to
// grades made of the rolling coefficient alone.
TEST_P(TractionTab, NoTurbineTorqueAndNoNetTorqueGiveRollingGradesOnly)
{
    ResultTabWindow w(GetParam());
    w.showPage(CheckingPage::Traction);
    EXPECT_EQ(w.ui->texts(), (QStringList{QStringLiteral("Момент на турбинном колесе при i=0.8 равен 0."),
                                          QStringLiteral("Момент на турбинном колесе при i=0.9 равен 0.")}));
    const AutomaticResultTabsVariant& v = resultTabVariant(*w.window);
    const double f = rolling(w);
    // With zero torque, every forward grade is −100·f and every reverse grade is +100·f; the
    // degrees edit is −57.2·f, which is 0.572 times the 0.2 grade.
    EXPECT_NEAR(w.value(v.grade02Edit), -100 * f, 1e-12);
    EXPECT_NEAR(w.value(v.grade09Edit), -100 * f, 1e-12);
    EXPECT_NEAR(w.value(QStringLiteral("NE_uklon_02_R")), 100 * f, 1e-12);
    EXPECT_NEAR(w.value(QStringLiteral("NE_uklon_09_R")), 100 * f, 1e-12);
    EXPECT_NEAR(w.value(v.grade02DegreesEdit), -57.2 * f, 1e-12);
    for (int g = 1; g <= 6; ++g)
        EXPECT_NEAR(w.value(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(g)), -100 * f, 1e-12) << g;
    // The forward table stays empty, so the adhesion line starts at x = 0 instead of at a reverse
    // speed.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100")), 0);
    EXPECT_EQ(w.seriesPoints(kForceChart, QStringLiteral("LineSeries_F_scepl")).first().x(), 0.0);
}

// A box waits for the user's OK: while it does, another copy of the program must be able to write,
// so no box shows while the tab's rewrite of its rows holds the write lock.
TEST_P(TractionTab, NotesAndRefusalsShowOnlyOnceTheRowsAreWritten)
{
    ResultTabWindow w(GetParam());
    // Boxes go to this service instead of the fixture's UI; the test expects its lockRefusals list
    // to stay empty.
    WriteWhileBoxWaits boxes(w.db.databasePath());
    setUiService(&boxes);
    w.showPage(CheckingPage::Traction);  // no turbine torque: two notes
    // Zeroing the adhesion force and the 0.9 grade makes the dynamic tab report tab 9 as never
    // shown.
    w.numeric(kAdhesionForceEdit)->setValue(0);
    w.numeric(resultTabVariant(*w.window).grade09Edit)->setValue(0);
    w.showPage(CheckingPage::Dynamic);  // no adhesion force nor grade: tab 9 counts as never shown
    // The fixture's service is put back before boxes goes out of scope, so the pointer to boxes is
    // not used after it is destroyed.
    setUiService(&w.ui.service);
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Момент на турбинном колесе при i=0.8 равен 0."),
                                          QStringLiteral("Момент на турбинном колесе при i=0.9 равен 0."),
                                          QStringLiteral("Вы не открывали закладку №9.")}));
    EXPECT_EQ(boxes.lockRefusals, QStringList{});
}

// Another program holds the write lock while the tab computes: the tab says so in the program's
// words, the next tab of the same walk says it again instead of blaming an input its rows would
// have given, and a walk once the lock is gone goes through.
TEST_P(TractionTab, AnotherProgramsLockIsNamedAndTheNextTabDoesNotBlameTheInputs)
{
    ResultTabWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    // A short busy timeout makes the held lock fail the write quickly instead of waiting.
    w.window->connection().setBusyTimeout(kShortBusyTimeout);
    // Only changes the current index, so Grade follows Traction within the same walk.
    auto walkOnTo = [&](CheckingPage page) { w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(page)); };
    // The expected text names the database path.
    const QStringList locked{kDatabaseLockedText.arg(w.db.databasePath())};
    {
        // The lock lasts until the closing brace; both showings inside this block meet it.
        HeldLock lock(w.db.databasePath());
        w.showPage(CheckingPage::Traction);
        EXPECT_EQ(w.ui->texts(), locked);
        w.ui->clear();
        walkOnTo(CheckingPage::Grade);
        EXPECT_EQ(w.ui->texts(), locked);
    }
    w.ui->clear();
    // With the lock gone, the same walk passes without a message and writes gear 2's four rows.
    w.showPage(CheckingPage::Traction);
    walkOnTo(CheckingPage::Grade);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V2")), 4);
}

TEST_P(TractionTab, AFailedCheckLeavesTablesWipedAndSeriesCleared)
{
    ResultTabWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    // Both tabs are shown first, so the tables, the grade edit and tab 10's adhesion-factor line
    // all hold values before the failing check.
    w.showPage(CheckingPage::Traction);
    w.showPage(CheckingPage::Dynamic);
    const double grade = w.value(QStringLiteral("spSkinNumericEdit_uklon_1"));
    ASSERT_FALSE(w.seriesPoints(kDynamicChart, kAdhesionFactorLine).isEmpty());
    w.ui->clear();

    // The axle list is left with no selection.
    w.markChosen(QStringLiteral("ComboBox_Most"), -1);
    w.showPage(CheckingPage::Traction);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали модель моста.")});
    // The failed check empties the tables of the reverse series and of gear 6, not only some of
    // them.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100_R")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V6")), 0);
    EXPECT_TRUE(w.seriesPoints(kGradeBarsChart, QStringLiteral("LineSeries_uklon_1")).isEmpty());
    EXPECT_TRUE(w.seriesPoints(kForceChart, QStringLiteral("LineSeries_F_scepl")).isEmpty());
    EXPECT_TRUE(w.seriesPoints(kDynamicChart, kAdhesionFactorLine).isEmpty());  // tab 10's line too
    EXPECT_NE(grade, 0.0);
    EXPECT_EQ(w.value(QStringLiteral("spSkinNumericEdit_uklon_1")), 0.0) << "the former grade is not shown as current";
}

// Each case name comes from gmpName of the window kind.
INSTANTIATE_TEST_SUITE_P(Windows, TractionTab, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });

// ---- faults ------------------------------------------------------------------------------------

namespace {

// The rows each series is expected to keep when the tab stops on an error, and whether Vmax was
// written.
struct FaultCase {
    const char* name;
    CheckingKind kind;
    Drive drive;
    int reverseRows, forwardRows;
    std::vector<int> gearRows;  // gears 1 to 6
    bool vmaxWritten;
};
// gtest prints a case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class TractionFault : public ::testing::TestWithParam<FaultCase> {};

// A default Drive with only one gear's ratio changed; gear is 1-based.
Drive withGear(int gear, QVariant ratio)
{
    Drive d;
    d.gears[std::size_t(gear - 1)] = ratio;
    return d;
}

Drive withRadius(double r)
{
    Drive d;
    d.radius = r;
    return d;
}

}  // namespace

TEST_P(TractionFault, EndsWithTheErrorBoxKeepingTheRowsBefore)
{
    const FaultCase& c = GetParam();
    ResultTabWindow w(c.kind, c.drive);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    // −1 marks Vmax as not yet written, so the check on vmaxWritten can tell whether the tab
    // stored it.
    w.numeric(QStringLiteral("Vmax"))->setValue(-1);
    w.showPage(CheckingPage::Traction);
    // The division-by-zero text is the only message expected.
    EXPECT_EQ(w.ui->texts(), QStringList{QString::fromLatin1(kDivisionByZero)});
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100_R")), c.reverseRows);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100")), c.forwardRows);
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V%1").arg(g)), c.gearRows[std::size_t(g - 1)]) << g;
    EXPECT_EQ(w.value(QStringLiteral("Vmax")) != -1, c.vmaxWritten);
    // No half-written row is left pending in the data sets.
    for (const QString& set : {QStringLiteral("Query_Temp_F_ot_V1_100_R"), QStringLiteral("Query_Temp_F_ot_V6")})
        EXPECT_EQ(w.query(set).state(), DataSet::State::Browse) << set.toStdString();
}

// A zero radius stops the tab before any row or Vmax is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, TractionFault,
    ::testing::Values(FaultCase{"ZeroRadius", CheckingKind::BusGmp, withRadius(0), 0, 0, {0, 0, 0, 0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// ---- gearboxes with fewer gears -----------------------------------------------------------------

namespace {

// The rows each series keeps when one gear or the reverse gear is absent, and the expected top
// speed.
struct AbsentCase {
    const char* name;
    CheckingKind kind;
    Drive drive;
    int reverseRows;
    std::vector<int> gearRows;  // gears 1 to 6; 0 rows marks an absent gear
    double vmax;                // 2000 rpm · 0.5 · 0.377 / (i_top · 5)
};
void PrintTo(const AbsentCase& c, std::ostream* os) { *os << c.name; }

class AbsentGear : public ::testing::TestWithParam<AbsentCase> {};

// Gear 5 set to NULL and gear 6 set to zero: both count as absent.
Drive fourSpeed()
{
    Drive d;
    d.gears[4] = QVariant();
    d.gears[5] = 0.0;
    return d;
}

Drive withoutReverse()
{
    Drive d;
    d.reverse = QVariant();
    return d;
}

}  // namespace

TEST_P(AbsentGear, IsLeftOutWithoutAMessage)
{
    const AbsentCase& c = GetParam();
    ResultTabWindow w(c.kind, c.drive);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    // The 2000 rpm used in the vmax formula of AbsentCase.
    w.numeric(QStringLiteral("max_n_Vmax"))->setValue(2000);
    w.showPage(CheckingPage::Traction);
    // An absent gear produces no message.
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100_R")), c.reverseRows);
    // The forward 1_100 series keeps its five rows in every case.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1_100")), 5);
    for (int g = 1; g <= 6; ++g) {
        const bool absent = c.gearRows[std::size_t(g - 1)] == 0;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V%1").arg(g)), c.gearRows[std::size_t(g - 1)]) << g;
        // An absent gear leaves its bar series in DBChart_podyem empty and its grade edit at 0; a
        // present gear gets a non-zero grade.
        EXPECT_EQ(w.seriesPoints(QStringLiteral("DBChart_podyem"), QStringLiteral("LineSeries_uklon_%1").arg(g)).isEmpty(), absent) << g;
        if (absent)
            EXPECT_EQ(w.value(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(g)), 0.0) << g;
        else
            EXPECT_NE(w.value(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(g)), 0.0) << g;
    }
    // The reverse 0.2 grade is zero exactly when the case has no reverse rows.
    EXPECT_EQ(w.value(QStringLiteral("NE_uklon_02_R")) == 0.0, c.reverseRows == 0);
    EXPECT_NEAR(w.value(QStringLiteral("Vmax")), c.vmax, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsentGear,
    ::testing::Values(AbsentCase{"BusWithoutSixthRatio", CheckingKind::BusGmp, withGear(6, QVariant()), 5, {4, 4, 4, 4, 4, 0}, 75.4},
                      AbsentCase{"TruckWithoutSixthRatio", CheckingKind::TruckGmp, withGear(6, QVariant()), 5, {4, 4, 4, 4, 4, 0}, 75.4},
                      AbsentCase{"ZeroThirdRatio", CheckingKind::BusGmp, withGear(3, 0.0), 5, {4, 4, 0, 4, 4, 4}, 94.25},
                      AbsentCase{"TruckFourSpeed", CheckingKind::TruckGmp, fourSpeed(), 5, {4, 4, 4, 4, 0, 0}, 62.8333},
                      AbsentCase{"BusWithoutReverse", CheckingKind::BusGmp, withoutReverse(), 0, {4, 4, 4, 4, 4, 4}, 94.25}),
    [](const ::testing::TestParamInfo<AbsentCase>& info) { return std::string(info.param.name); });

// ---- the adhesion button ------------------------------------------------------------------------

TEST(TractionTabButton, BusRecomputesOnlyTheAdhesionForceAtTheTypedAngle)
{
    ResultTabWindow w(CheckingKind::BusGmp);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::Traction);
    const auto rows = tableRows(w, QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("V"), QStringLiteral("F"));
    // The angle is typed as 0 before the button is pressed.
    w.numeric(QStringLiteral("NE_uklon_02_grad"))->setValue(0);
    w.click(QStringLiteral("Button_perecalcule_F_scepl"));
    // At angle 0, the recomputed force equals the zero-angle force.
    EXPECT_EQ(w.value(kAdhesionForceEdit), w.value(QStringLiteral("NE_F_scepl_0")));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label70"))->text(), QStringLiteral("при 0.0 градусах"));
    const double F = w.value(kAdhesionForceEdit);
    // After the button, the line starts at 0 rather than at −15.
    EXPECT_EQ(w.seriesPoints(kForceChart, QStringLiteral("LineSeries_F_scepl")), (QList<QPointF>{{0, F}, {30, F}}));
    EXPECT_NE(w.control<Chart>(kForceChart)->series(QStringLiteral("LineSeries_F_scepl"))->markText(1),
              QStringLiteral("Окружная сила по сцеплению"));
    // Gear 1's rows are the same as before the click, which shows the tab did not run again.
    EXPECT_EQ(tableRows(w, QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("V"), QStringLiteral("F")), rows);
}

TEST(TractionTabButton, TruckRerunsTheWholeTab)
{
    ResultTabWindow w(CheckingKind::TruckGmp);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::Traction);
    const double angle = w.value(QStringLiteral("spSkinNumericEdit_uklon_02_grad"));
    w.numeric(QStringLiteral("spSkinNumericEdit_uklon_02_grad"))->setValue(0);
    // One net-torque row makes a full rerun visible as a one-row gear-1 table.
    w.setNetTorque({{800, 600}});
    w.click(QStringLiteral("Button_perecalcule_F_scepl"));
    // The rerun overwrites the typed 0 with the angle the tab computes.
    EXPECT_EQ(w.value(QStringLiteral("spSkinNumericEdit_uklon_02_grad")), angle);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V1")), 1);
}
