// Tab 7а of both manual-gearbox windows.
#include "meh_window_fixture.h"

#include "formulas/checked_math.h"

#include <QLocale>

#include <cmath>

using namespace zvk;
using namespace zvk::test;

namespace {

// Builds a catalogue with one engine point every 100 rpm from 1000 to 2600, which gives 17 points
// with torque 500 + n·0.01 (1000 rpm gives 510, 1600 gives 516). Gears 5 to gearCount get ratio
// 1.0, so each gear-limit test sees a row for every 100 rpm up to its limit.
Catalogue everyHundredRpm(int gearCount)
{
    Catalogue k;
    k.gearCount = gearCount;
    // Drops the catalogue's default engine points, so that only the points added below remain.
    k.engine.clear();
    for (int n = 1000; n <= 2600; n += 100)
        k.engine.push_back({n, 500 + n * 0.01});
    // When gearCount is below 5 this loop does not run, and the ratios keep their catalogue
    // defaults.
    for (int g = 5; g <= gearCount; ++g)
        k.ratios[std::size_t(g)] = 1.0;
    return k;
}

// Takes the first member of each row in table order, for example the speeds of V–F rows.
std::vector<double> firstColumn(const std::vector<std::pair<double, double>>& rows)
{
    std::vector<double> out;
    for (const auto& r : rows)
        out.push_back(r.first);
    return out;
}

// Each TEST_P below runs once for every window kind listed in the instantiation further down.
class TractionTab : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

// n 1000, r 0.5, i 5, i0 6, M 500, m 10000, f 0.015, φ 0.75, m_a 7500.
TEST_P(TractionTab, OneWorkedPoint)
{
    // The default catalogue gives the single engine point and the masses named in the comment
    // above.
    MehTestWindow w(GetParam());
    // With the Russian locale the edits and labels write a decimal comma, as in "28,16".
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000});
    w.showPage(CheckingPage::Traction);
    // The joined message texts are printed only when some message was shown.
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join('|').toStdString();

    EXPECT_EQ(w.rows("Tab_Temp_M_Otbor", "n_otbor", "M_otbor"), (std::vector<std::pair<double, double>>{{1000, 500}}));
    const auto force = w.rows("Tab_Temp_F_ot_V1", "V", "F");
    ASSERT_EQ(force.size(), 1u);
    // The speed is n·r·0.377/(i·i0) = 1000·0.5·0.377/30 ≈ 6.283, and the table stores it rounded
    // to 6.3.
    EXPECT_EQ(force[0].first, 6.3);
    // The force is M·i·i0·0.97/r in kN: 500·30·0.97/0.5 = 14550 N·m / 0.5 m = 29.1.
    EXPECT_NEAR(force[0].second, 29.1, 1e-12);
    const auto reverse = w.rows("Tab_Temp_F_ot_V1_100_R", "V", "F");
    ASSERT_EQ(reverse.size(), 1u);
    EXPECT_EQ(reverse[0].first, -6.3);
    EXPECT_NEAR(reverse[0].second, 29.1, 1e-12) << "the reverse force stays positive";

    const bool truck = GetParam() == CheckingKind::TruckMeh;
    // The grade is (M·i·i0·0.97/(m·9.81·r) − f)·100 = (14550/49050 − 0.015)·100 ≈ 28.1636 %.
    EXPECT_NEAR(w.value("spSkinNumericEdit_uklon_1"), 28.1636, 1e-4);
    // The truck window writes two decimals and the bus window one.
    EXPECT_EQ(w.numeric("spSkinNumericEdit_uklon_1")->text(), truck ? "28,16" : "28,2");
    // The reverse grade edit holds gear 1's grade negated.
    EXPECT_NEAR(w.value("NE_uklon_R"), -28.1636, 1e-4);
    EXPECT_NEAR(w.value("spSkinNumericEdit_uklon_1_grad"), 16.1096, 1e-4);
    // The adhesion force is φ·m_a·9.81·cos(angle)/1000 = 55.18125·cos 16.1096° ≈ 53.0144 kN.
    EXPECT_NEAR(w.value("spSkinNumericEdit_F_scepl"), 53.0144, 1e-4);
    EXPECT_EQ(w.control<QLabel>("Label70")->text(), truck ? "при 16,11 градусах" : "при 16,1 градусах");
    const QList<QPointF> adhesion = w.control<Chart>("DBChart_tyagovaya_h_ka")->series("LineSeries_F_scepl")->points();
    ASSERT_EQ(adhesion.size(), 2);
    // The line starts at the reverse speed −6.3 rounded to −6 and ends at 30.
    EXPECT_EQ(adhesion[0].x(), -6) << "the last reverse speed, rounded";
    EXPECT_EQ(adhesion[1].x(), 30);
    const QList<QPointF> bar = w.control<Chart>("DBChart_podyem")->series("LineSeries_uklon_1")->points();
    ASSERT_EQ(bar.size(), 2);
    // The grade bar runs from 0 to the grade itself.
    EXPECT_EQ(bar[0].x(), 0);
    EXPECT_NEAR(bar[1].x(), 28.1636, 1e-4);

    // Only the bus window's button is exercised here.
    if (!truck) {
        w.click("Button_perecalcule_F_scepl");
        // With g = 9.8: 0.75·7500·9.8·cos 16.1096°/1000 ≈ 52.9604.
        EXPECT_NEAR(w.value("spSkinNumericEdit_F_scepl"), 52.9604, 1e-4) << "the button uses g = 9.8";
        const QList<QPointF> line = w.control<Chart>("DBChart_tyagovaya_h_ka")->series("LineSeries_F_scepl")->points();
        ASSERT_EQ(line.size(), 2);
        // After the button the adhesion line starts at 0 and no longer at the reverse speed.
        EXPECT_EQ(line[0].x(), 0);
    }
}

TEST_P(TractionTab, TruckAngleNeverNegative)
{
    Catalogue k;
    // The grade becomes (0.2966 − 0.5)·100 < 0, which is a negative grade in gear 1.
    k.rolling = 0.5;  // more than the engine can climb in gear 1
    MehTestWindow w(GetParam(), k);
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000});
    w.showPage(CheckingPage::Traction);
    ASSERT_LT(w.value("spSkinNumericEdit_uklon_1"), 0);
    if (GetParam() == CheckingKind::TruckMeh) {
        // The truck clamps the angle to 0, so cos = 1 and the force is 0.75·7500·9.81/1000 =
        // 55.18125 exactly.
        EXPECT_EQ(w.value("spSkinNumericEdit_uklon_1_grad"), 0);
        EXPECT_EQ(w.control<QLabel>("Label70")->text(), "при 0,00 градусах");
        EXPECT_NEAR(w.value("spSkinNumericEdit_F_scepl"), 55.18125, 1e-9);
    } else {
        // The bus keeps the negative angle, whose cosine below 1 makes the force smaller than the
        // truck's.
        EXPECT_LT(w.value("spSkinNumericEdit_uklon_1_grad"), 0);
        EXPECT_LT(w.value("spSkinNumericEdit_F_scepl"), 55.18125);
    }
}

TEST_P(TractionTab, ChecksInOrderLeaveTheTablesEmpty)
{
    // Each case spoils one or more inputs and names the single message expected.
    struct Case {
        const char* name;
        std::function<void(MehTestWindow&)> spoil;
        QString message;
    };
    // A case that spoils two inputs expects only the message of the check that comes first: tyre,
    // then axle, then vehicle, then gross mass. This shows the checks stop at the first failure.
    const std::vector<Case> cases{
        {"no tyre", [](MehTestWindow& w) { w.unchoose("ComboBox_Shiny"); w.unchoose("ComboBox_Most"); },
         kNoTyreMessage},
        {"no axle", [](MehTestWindow& w) { w.unchoose("ComboBox_Most"); w.set("spSkinNumericEdit_masa_polnaya", 0); },
         kNoAxleMessage},
        {"no vehicle", [](MehTestWindow& w) { w.unchoose(w.vehicleList()); w.set("spSkinNumericEdit_masa_polnaya", 0); },
         kNoVehicleMessage},
        {"no mass", [](MehTestWindow& w) { w.set("spSkinNumericEdit_masa_polnaya", 0); }, kZeroGrossMassMessage},
        // The vehicle's driven axle carries 7500 kg.
        {"gross mass typed below the driven-axle mass",
         [](MehTestWindow& w) { w.set("spSkinNumericEdit_masa_polnaya", 7000); },
         QStringLiteral("Масса на ведущем мосту (7500 кг) не может быть больше полной массы (7000 кг).")},
    };
    for (const Case& c : cases) {
        MehTestWindow w(GetParam());
        // A first showing with good inputs fills the tables, so the later zero counts prove that a
        // failed check empties them.
        w.showPage(CheckingPage::Traction);  // rows of a good showing first
        ASSERT_GT(w.count("Tab_Temp_F_ot_V1"), 0) << c.name;
        c.spoil(w);
        // Forgets the messages of the first showing, so only the second showing's messages are
        // compared.
        w.ui->clear();
        w.showPage(CheckingPage::Traction);
        EXPECT_EQ(w.ui->texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(w.count("Tab_Temp_M_Otbor"), 0) << c.name;
        EXPECT_EQ(w.count("Tab_Temp_F_ot_V1"), 0) << c.name;
        EXPECT_EQ(w.count("Tab_Temp_F_ot_V1_100_R"), 0) << c.name;
    }
}

TEST_P(TractionTab, ZeroRadiusEndsInTheErrorBoxKeepingEarlierRows)
{
    Catalogue k;
    // A zero wheel radius is what the speed and force formulas divide by.
    k.radius = 0;
    MehTestWindow w(GetParam(), k);
    w.setLimits({2000, 2000, 2000, 2000});
    w.showPage(CheckingPage::Traction);
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown[0].kind, MessageKind::Error);
    // The single net-torque row was posted before the error, and the error box does not remove it.
    EXPECT_EQ(w.count("Tab_Temp_M_Otbor"), 1) << "the net torque posted before the fault stays";
}

// A radius of 1e300 puts the last reverse speed beyond the whole numbers: its rounding for the
// adhesion line faults only after the adhesion force and its caption are written.
TEST_P(TractionTab, ReverseSpeedBeyondWholeNumbersFaultsAfterTheAdhesionForce)
{
    Catalogue k;
    k.radius = 1e300;
    MehTestWindow w(GetParam(), k);
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000});
    w.showPage(CheckingPage::Traction);
    // The fault shows only the invalid-operation text and no second message.
    EXPECT_EQ(w.ui->texts(), QStringList{kInvalidOperation});
    const double angle = w.value("spSkinNumericEdit_uklon_1_grad");
    // The expected force is worked out from whatever angle the edit shows, so it holds for both
    // windows' angle rules.
    EXPECT_NEAR(w.value("spSkinNumericEdit_F_scepl"), 0.75 * 7500 * 9.81 * std::cos(angle * M_PI / 180) / 1000, 1e-9);
    EXPECT_EQ(w.control<QLabel>("Label70")->text(),
              "при " + w.numeric("spSkinNumericEdit_uklon_1_grad")->text() + " градусах");
    // The rounding faulted before the adhesion line was filled, so the series stays empty.
    EXPECT_TRUE(w.control<Chart>("DBChart_tyagovaya_h_ka")->series("LineSeries_F_scepl")->points().isEmpty());
}

// Runs every TractionTab test for the bus and the truck windows, with case names from
// windowCaseName.
INSTANTIATE_TEST_SUITE_P(Manual, TractionTab, ::testing::Values(CheckingKind::BusMeh, CheckingKind::TruckMeh),
                         windowCaseName);

TEST(TractionTabRows, BusGearLimitsAndTheGradeRow)
{
    MehTestWindow w(CheckingKind::BusMeh, everyHundredRpm(4));
    // These are per-gear upper rpm limits, gears 1 to 4.
    w.setLimits({2000, 1890, 1500, 1500});
    w.showPage(CheckingPage::Traction);
    ASSERT_TRUE(w.ui->shown.isEmpty());
    auto speedsOf = [&](const char* table) { return w.rows(table, "n_otbor", "M_otbor"); };
    // The net-torque table follows the highest limit, 2000, which gives 1000 to 2000 in steps of
    // 100, 11 rows.
    EXPECT_EQ(speedsOf("Tab_Temp_M_Otbor").size(), 11u) << "1000 … 2000";
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V1"), 11);
    // Gear 2's limit of 1890 is not an engine point, so its rows stop at the point below, 1800.
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V2"), 9) << "ends with 1800";
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V3"), 6) << "ends with 1500";
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V4"), 6) << "ends with 1500";
    // The reverse table takes every row of the net-torque table, like gear 1.
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V1_100_R"), 11) << "the reverse takes every row";
    // A bus with four gears writes no rows for gears 5 and 6.
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V5"), 0);
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V6"), 0);
    // Every grade from the 1600-rpm row, where gear 4 left the net torque.
    const double M1600 = 500 + 16;
    // Gear 1 has ratio 5, i0 is 6, 0.97 is the efficiency, and m·g·r is 10000·9.81·0.5.
    const double grade1 = ((M1600 * 5 * 6 * 0.97) / (10000 * 9.81 * 0.5) - 0.015) * 100;
    const double grade4 = ((M1600 * 2 * 6 * 0.97) / (10000 * 9.81 * 0.5) - 0.015) * 100;
    EXPECT_NEAR(w.value("spSkinNumericEdit_uklon_1"), grade1, 1e-9);
    EXPECT_NEAR(w.value("spSkinNumericEdit_uklon_4"), grade4, 1e-9);
    // N 4: top gear 4 for the maximum speed.
    w.set("max_n_Vmax", 2000);
    w.showPage(CheckingPage::Traction);
    // The maximum speed is 2000·0.5·0.377/(2·6) ≈ 31.42 km/h.
    EXPECT_NEAR(w.value("Vmax"), 2000 * 0.5 * 0.377 / (2 * 6), 1e-9);
}

TEST(TractionTabRows, LimitBelowTheFirstPointTakesOneRow)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        MehTestWindow w(kind, everyHundredRpm(4));
        // A limit of 0 lies below the first engine point at 1000 rpm.
        w.setLimits({0, 0, 0, 0});  // the truck's form value before an engine is chosen
        w.showPage(CheckingPage::Traction);
        // Even a limit below the first point keeps that first row, in both windows.
        EXPECT_EQ(w.count("Tab_Temp_M_Otbor"), 1) << mehName(kind);
        for (const char* table : {"Tab_Temp_F_ot_V1_100_R", "Tab_Temp_F_ot_V1", "Tab_Temp_F_ot_V4"})
            EXPECT_EQ(w.count(table), 1) << mehName(kind) << " " << table;
    }
}

TEST(TractionTabRows, TruckGearsTakeEveryRowAndGears7To10ByTheirColumns)
{
    Catalogue k = everyHundredRpm(4);
    k.ratios[7] = 0.9;
    k.ratios[8] = 0.8;
    MehTestWindow w(CheckingKind::TruckMeh, k);
    // A single limit applies to every truck gear: 1000 to 1500 rpm gives 6 rows.
    w.setLimits({1500});
    w.showPage(CheckingPage::Traction);
    EXPECT_EQ(w.count("Tab_Temp_M_Otbor"), 6);
    // Gears 7 and 8 have ratios and get rows although the gear count is 4. Gear 5 has no ratio and
    // gets no rows.
    for (const char* table : {"Tab_Temp_F_ot_V2", "Tab_Temp_F_ot_V4", "Tab_Temp_F_ot_V7", "Tab_Temp_F_ot_V8"})
        EXPECT_EQ(w.count(table), 6) << table;
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V5"), 0);
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V9"), 0);
    // The speed is 1500·0.5·0.377/(0.9·6) ≈ 52.36, written as 52.4.
    EXPECT_EQ(firstColumn(w.rows("Tab_Temp_F_ot_V7", "V", "F")).back(), 52.4) << "1500 rpm in gear 7";
}

TEST(TractionTabRows, VmaxGear)
{
    struct Case {
        const char* name;
        CheckingKind kind;
        int count;
        // Entry g holds gear g's ratio, and an empty entry means the column is unfilled.
        std::vector<std::optional<double>> ratios;
        double topRatio;
    };
    using R = std::vector<std::optional<double>>;
    // The bus takes gear N as its top gear. The truck takes the highest filled column, even one
    // beyond N, as in "column 8 filled, N 4" giving 1.2. A zero or empty ratio at gear N falls
    // back to the highest gear below it that has a ratio, and ratios above N are ignored for the
    // bus.
    const std::vector<Case> cases{
        {"bus N 4", CheckingKind::BusMeh, 4, R{5, 5, 4, 3, 2, 1, 0.8, {}, {}, {}, {}}, 2},
        {"bus N 5", CheckingKind::BusMeh, 5, R{5, 5, 4, 3, 2, 1, 0.8, {}, {}, {}, {}}, 1},
        {"bus N 6", CheckingKind::BusMeh, 6, R{5, 5, 4, 3, 2, 1, 0.8, {}, {}, {}, {}}, 0.8},
        {"truck N 5, columns 6-10 empty", CheckingKind::TruckMeh, 5, R{5, 5, 4, 3, 2, 1, {}, {}, {}, {}, {}}, 1},
        {"truck ten gears", CheckingKind::TruckMeh, 10, R{5, 5, 4, 3, 2, 1.6, 1.4, 1.3, 1.2, 1.1, 0.9}, 0.9},
        {"truck column 8 filled, N 4", CheckingKind::TruckMeh, 4, R{5, 5, 4, 3, 2, {}, {}, {}, 1.2, {}, {}}, 1.2},
        // A top gear without a ratio inside the count: the highest gear present.
        {"bus N 6, gear 6 ratio 0", CheckingKind::BusMeh, 6, R{5, 5, 4, 3, 2, 1, 0, {}, {}, {}, {}}, 1},
        {"bus N 5, gear 5 empty", CheckingKind::BusMeh, 5, R{5, 5, 4, 3, 2, {}, 0.8, {}, {}, {}, {}}, 2},
    };
    for (const Case& c : cases) {
        Catalogue k;
        k.gearCount = c.count;
        k.ratios = c.ratios;
        MehTestWindow w(c.kind, k);
        w.set("max_n_Vmax", 2000);
        w.showPage(CheckingPage::Traction);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << c.name;
        // Vmax = 2000·0.5·0.377/(topRatio·6); for example, topRatio 2 gives ≈ 31.42.
        EXPECT_NEAR(w.value("Vmax"), 2000 * 0.5 * 0.377 / (c.topRatio * 6), 1e-9) << c.name;
    }
}

// A 0 ratio inside the count: the gear is absent from the tab, its grade edit shows 0, the gears
// around it are computed, no message.
TEST(TractionTabRows, ZeroRatioInsideTheCountLeavesTheGearOut)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        Catalogue k = everyHundredRpm(4);
        k.ratios[3] = 0.0;
        MehTestWindow w(kind, k);
        w.setLimits({2000, 2000, 2000, 2000});
        // A nonzero value is set first, so the test shows that the tab resets the left-out gear's
        // edit to 0.
        w.set("spSkinNumericEdit_uklon_3", 12);
        w.showPage(CheckingPage::Traction);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << mehName(kind) << " " << w.ui->lastText().toStdString();
        EXPECT_EQ(w.count("Tab_Temp_F_ot_V3"), 0) << mehName(kind);
        EXPECT_GT(w.count("Tab_Temp_F_ot_V2"), 0) << mehName(kind);
        EXPECT_GT(w.count("Tab_Temp_F_ot_V4"), 0) << mehName(kind);
        EXPECT_EQ(w.value("spSkinNumericEdit_uklon_3"), 0.0) << mehName(kind);
        // Gear 4's grade is computed normally despite the gap at gear 3.
        EXPECT_NE(w.value("spSkinNumericEdit_uklon_4"), 0.0) << mehName(kind);
    }
}

TEST(TractionTabRows, TruckSetsItsHeight)
{
    MehTestWindow w(CheckingKind::TruckMeh);
    // The window is shown, so the frame geometry reflects the height set by the tab.
    w.window->show();
    w.showPage(CheckingPage::Traction);
    EXPECT_EQ(w.window->frameGeometry().height(), 788);
}
