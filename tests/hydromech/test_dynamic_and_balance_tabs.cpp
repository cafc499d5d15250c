/*
 * Tests the dynamic-factor tab (10) and the traction-balance tab (11) of both
 * automatic-transmission windows through ResultTabWindow. Each test sets turbine points and
 * net-torque rows, shows the tabs whose results the tab under test reads, then compares the
 * temporary tables of speed against D or F with DynamicFactor and ResistanceForce, fed the values
 * the window's edits hold. Speeds are compared as stored after rounding, and the formulas are
 * given that rounded speed. Showing a tab twice with nothing changed must give the same rows and
 * memo.
 */
#include "result_tab_fixture.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// Four (rpm, net torque) rows; every forward gear table gets one row per entry.
const std::vector<std::pair<int, double>> kNetRows{{800, 600}, {982, 650}, {1200, 700}, {1400, 680}};

// Reads a numeric edit's value by its object name.
double edit(const ResultTabWindow& w, const char* name) { return w.value(QLatin1String(name)); }

// Tab 9а first: tab 10 needs its adhesion force.
void showTractionFirst(ResultTabWindow& w)
{
    // The messages of tab 9а are cleared so that later checks see only what tab 10 shows.
    w.showPage(CheckingPage::Traction);
    w.ui->clear();
}

class DynamicTab : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

TEST_P(DynamicTab, FactorsFromTheStoredSpeedsAndOneCriticalSpeedPerSeries)
{
    Drive d;
    d.reverse = 3.0;  // the reverse twin of first gear
    ResultTabWindow w(GetParam(), d);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.numeric(QStringLiteral("max_n_1"))->setValue(900);  // not a limit here
    showTractionFirst(w);
    w.showPage(CheckingPage::Dynamic);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join(QLatin1Char('|')).toStdString();

    const bool truck = GetParam() == CheckingKind::TruckGmp;
    // The two windows use different gravity constants, 9.8 in the truck window and 9.81 in the bus
    // window.
    const double g = truck ? 9.8 : 9.81;
    const double k_w = edit(w, "spSkinNumericEdit_koef_soprot_vozduha_edit");
    const double A = edit(w, "spSkinNumericEdit_Area_BUS");
    const double m = edit(w, "spSkinNumericEdit_masa_polnaya");
    const auto gear1 = tableRows(w, QStringLiteral("Tab_Temp_D_ot_V1"), QStringLiteral("V"), QStringLiteral("D"));
    // Four rows, one per net-torque row, in that same order.
    ASSERT_EQ(gear1.size(), 4u);  // every net-torque row
    EXPECT_EQ(gear1[1].first.toDouble(), 12.3);  // 982 rpm: 12.34 km/h stored with one decimal …
    EXPECT_DOUBLE_EQ(gear1[1].second.toDouble(), DynamicFactor(650, 3, 5, 0.5, k_w, A, 12.3, m, g));  // … and squared so

    const auto forward = tableRows(w, QStringLiteral("Tab_Temp_D_ot_V1_100"), QStringLiteral("V"), QStringLiteral("D"));
    const auto reverse = tableRows(w, QStringLiteral("Tab_Temp_D_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("D"));
    // Five reverse rows, one per turbine point, paired by index with the forward converter rows.
    ASSERT_EQ(reverse.size(), 5u);
    for (std::size_t p = 0; p < reverse.size(); ++p) {
        // Reverse speeds are the forward ones negated, while the factor stays positive.
        EXPECT_EQ(reverse[p].first.toDouble(), -forward[p].first.toDouble()) << p;
        EXPECT_GT(reverse[p].second.toDouble(), 0) << p;
        // The reverse series divides by 9.81 in both windows.
        EXPECT_NEAR(reverse[p].second.toDouble(), forward[p].second.toDouble() * g / 9.81, 1e-15) << p;
    }

    const double D = w.value(kAdhesionFactorEdit);
    // The adhesion factor is the adhesion coefficient times the ratio of the mass read by
    // readVehicleInputs to the gross mass.
    EXPECT_DOUBLE_EQ(D, edit(w, "spSkinNumericEdit_k_scepl") * (readVehicleInputs(*w.window).ma / m));
    EXPECT_EQ(w.seriesPoints(kDynamicChart, kAdhesionFactorLine), (QList<QPointF>{{-20, D}, {30, D}}));  // −20.1 at 1600 rpm

    // The memo: four lines, one critical speed per series, two closing lines.
    QStringList labels;
    QStringList tables;
    if (!truck) {
        labels << QStringLiteral("Задний ход с ГТ: ");
        tables << QStringLiteral("Tab_Temp_D_ot_V1_100_R");
    }
    labels << QStringLiteral("1-я ГТ: ");
    tables << QStringLiteral("Tab_Temp_D_ot_V1_100");
    for (int k = 1; k <= 6; ++k) {
        labels << QStringLiteral("%1-я: ").arg(k);
        tables << QStringLiteral("Tab_Temp_D_ot_V%1").arg(k);
    }
    const QStringList memo = memoLines(w, QStringLiteral("Memo_D_Vkrit"));
    ASSERT_EQ(memo.size(), 4 + labels.size() + 2);
    EXPECT_EQ(memo[3], QString(48, QLatin1Char('-')));
    for (int l = 0; l < labels.size(); ++l) {
        const auto rows = tableRows(w, tables[l], QStringLiteral("V"), QStringLiteral("D"));
        // The critical speed is the speed of the row with the largest D; the comparison is strict,
        // so on a tie the first such row is kept.
        auto best = rows.begin();
        for (auto r = rows.begin(); r != rows.end(); ++r)
            if (r->second.toDouble() > best->second.toDouble())
                best = r;
        // The speed is truncated to a whole number before it is printed with " км/ч.".
        EXPECT_EQ(memo[4 + l], labels[l] + QString::number(Trunc(best->first.toDouble())) + QStringLiteral(" км/ч.")) << l;
    }
    EXPECT_EQ(memo.last(), QStringLiteral("Движение автомобиля со скоростью превышающей критеческую будет устойчивым !!!"));

    // A second showing must rebuild the same memo, a two-point adhesion line and four rows per
    // gear.
    w.showPage(CheckingPage::Dynamic);
    EXPECT_EQ(memoLines(w, QStringLiteral("Memo_D_Vkrit")), memo);
    EXPECT_EQ(w.seriesPoints(kDynamicChart, kAdhesionFactorLine).size(), 2);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V6")), 4);
}

TEST_P(DynamicTab, TractionTabNeverShownIsRejectedAfterTheWipe)
{
    ResultTabWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::Traction);
    w.showPage(CheckingPage::Dynamic);
    ASSERT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V1")), 4);
    // Zeroing the adhesion force and the 0.9 grade result makes tab 10 treat tab 9 as never shown.
    w.numeric(kAdhesionForceEdit)->setValue(0);
    w.numeric(resultTabVariant(*w.window).grade09Edit)->setValue(0);
    w.ui->clear();
    w.showPage(CheckingPage::Dynamic);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не открывали закладку №9.")});
    // The refusal also wipes the earlier tables and the adhesion line.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V1")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V1_100_R")), 0);
    EXPECT_TRUE(w.seriesPoints(kDynamicChart, kAdhesionFactorLine).isEmpty());
}

TEST_P(DynamicTab, ZeroGrossMassIsADivisionByZero)
{
    ResultTabWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    showTractionFirst(w);
    // Tab 9's results of the former mass stop tab 10 before any division.
    w.numeric(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(0);
    w.showPage(CheckingPage::Dynamic);
    ASSERT_EQ(w.ui->texts().size(), 1);
    EXPECT_TRUE(w.ui->texts().front().startsWith(QStringLiteral("Исходные данные изменились после расчёта закладки «9а.")));
    // The query is left in Browse state, with no edit open after the refusal.
    EXPECT_EQ(w.query(QStringLiteral("Query_Temp_D_ot_V1_100")).state(), DataSet::State::Browse);
}

INSTANTIATE_TEST_SUITE_P(Windows, DynamicTab, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });

// ---- traction balance ---------------------------------------------------------------------------

namespace {

// One window kind with the speed its gear-1 table is expected to store at 800 rpm.
struct BalanceCase {
    const char* name;
    CheckingKind kind;
    double gearOneSpeed;  // stored V of the 800-rpm row of gear 1
};
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class BalanceTab : public ::testing::TestWithParam<BalanceCase> {};

}  // namespace

TEST_P(BalanceTab, OneResistanceRowPerNetTorqueRowFromTheStoredSpeed)
{
    Drive d;
    // This radius makes 800 rpm in gear 1 come to 10.04 km/h, which the bus window stores as 10.04
    // and the truck window as 10.0.
    d.radius = 0.4993368700265252;  // 800 rpm in gear 1: 10.04 km/h
    ResultTabWindow w(GetParam().kind, d);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.numeric(QStringLiteral("max_n_2"))->setValue(100);  // no limit here
    w.showPage(CheckingPage::Balance);
    EXPECT_TRUE(w.ui->shown.isEmpty());

    const double k_w = edit(w, "spSkinNumericEdit_koef_soprot_vozduha_edit");
    const double A = edit(w, "spSkinNumericEdit_Area_BUS");
    const double f = edit(w, "spSkinNumericEdit_koef_soprot_kachenie_edit");
    const double m = edit(w, "spSkinNumericEdit_masa_polnaya");
    const auto gear1 = tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_1"), QStringLiteral("V"), QStringLiteral("F"));
    ASSERT_EQ(gear1.size(), 4u);
    EXPECT_EQ(gear1[0].first.toDouble(), GetParam().gearOneSpeed);
    // The force is computed from the stored, rounded speed, not the exact one.
    EXPECT_DOUBLE_EQ(gear1[0].second.toDouble(), ResistanceForce(k_w, A, GetParam().gearOneSpeed, f, m));
    const auto gear2 = tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_2"), QStringLiteral("V"), QStringLiteral("F"));
    ASSERT_EQ(gear2.size(), 4u);
    EXPECT_EQ(gear2[0].first.toDouble(), 15.1);  // 15.06 with one decimal
    const auto reverse = tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_0_R"), QStringLiteral("V"), QStringLiteral("F"));
    ASSERT_EQ(reverse.size(), 5u);
    // Reverse speeds are negative, while the force is computed from their magnitude.
    EXPECT_LT(reverse[0].first.toDouble(), 0);
    EXPECT_DOUBLE_EQ(reverse[0].second.toDouble(), ResistanceForce(k_w, A, -reverse[0].first.toDouble(), f, m));
    // The forward converter table stays empty on this tab; only the reverse one is filled.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_soprotiv_0")), 0);

    w.showPage(CheckingPage::Balance);
    // A second showing writes the same gear-1 rows.
    EXPECT_EQ(tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_1"), QStringLiteral("V"), QStringLiteral("F")), gear1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalanceTab,
                         ::testing::Values(BalanceCase{"BusKeepsThreeDecimalsInGearOne", CheckingKind::BusGmp, 10.04},
                                           BalanceCase{"TruckKeepsOne", CheckingKind::TruckGmp, 10.0}),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });
