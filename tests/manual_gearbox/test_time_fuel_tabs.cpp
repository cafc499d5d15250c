// Tabs 11 (acceleration time), 12 (acceleration distance) and 13 (path fuel consumption), on
// source rows seeded as the tabs before them leave them.
#include "meh_window_fixture.h"

#include "support/older_results_check.h"

#include "formulas/manual_memo.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"

#include <QLocale>

using namespace zvk;
using namespace zvk::test;

namespace {

using Rows = std::vector<std::pair<double, double>>;

// Reverse and gear 1 ratio 4: δ = 1 + 0.045 + 0.055 · 16 = 1.925 with the bus σ.
Catalogue gearOneRatioFour()
{
    Catalogue k;
    k.ratios = {4, 4, 4, 3, 2, {}, {}, {}, {}, {}, {}};
    return k;
}

}  // namespace

TEST(TimeTab, PairsChainedAndRounded)
{
    MehTestWindow w(CheckingKind::BusMeh, gearOneRatioFour());
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.set("Limit_V", 62);
    w.seedRows("Query_Temp_D_ot_V1", "D", {{10, 0.2}, {12, 0.19}, {14, 0.18}});
    w.seedRows("Query_Temp_D_ot_V3", "D", {{20, 0.1}, {22, 0.09}});  // gear 2 left empty
    w.seedRows("Query_Temp_D_ot_V_R", "D", {{-10, 0.2}, {-12, 0.19}});
    w.showPage(CheckingPage::Time);
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();

    const double second = StoredThroughPicture("0.00", AccelerationTime(0.58, 1.925, 12, 14, 0.19, 0.18, 0.015));
    EXPECT_EQ(w.rows("Tab_Temp_t_ot_V1", "V", "t"), (Rows{{10, 0.58}, {12, second}}));
    EXPECT_EQ(w.rows("Tab_Temp_t_ot_V1_100_R", "V", "t"), (Rows{{-10, 0.58}})) << "the reverse uses |V|";
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V2"), 0);
    // Gear 3 after an empty gear 2 starts where gear 1's clock stopped, plus the shift time.
    const double delta3 = 1 + 0.045 + 0.055 * 9;
    EXPECT_EQ(w.rows("Tab_Temp_t_ot_V3", "V", "t"),
              (Rows{{20, StoredThroughPicture("0.00", AccelerationTime(second + 0.5, delta3, 20, 22, 0.1, 0.09, 0.015))}}));
    EXPECT_TRUE(w.control<QLabel>("Label_V_za_sek")->isVisibleTo(w.window.get()));

    // Only gear 1: its label.
    w.seedRows("Query_Temp_D_ot_V1", "D", {{10, 0.2}, {12, 0.19}});
    w.seedRows("Query_Temp_D_ot_V3", "D", {});
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.control<QLabel>("Label_V_za_sek")->text(),
              "До скорости 10 км/ч разгон за 0 с. при ограничении в закладке 2 до V= 62,00 км/ч.");
}

// Gear 1 ends at the first speed where D is not above f; gear 3, after an empty gear 2, goes on
// from gear 1's last stored time plus the 0.5 s shift (from the shift alone when gear 1 stored none).
// A gear 1 left empty so says why on tabs 11 and 12; the absent gear 2 says nothing.
TEST(TimeTab, AGearEndsWhereTheVehicleStopsAccelerating)
{
    const QString gear1Stays = QStringLiteral("Разгон на 1-й передаче не рассчитан: при скорости %1 км/ч динамический "
                                              "фактор не больше коэффициента сопротивления качению (D ≤ f), машина не "
                                              "разгоняется.")
                                   .arg(FormatFloat("0.0", 10));
    const struct {
        const char* name;
        Rows factors;
        Rows gear1;
        QString why;
    } cases[] = {
        {"always above f", {{10, 0.2}, {12, 0.19}, {14, 0.18}}, {{10, 0.58}, {12, 1.19}}, {}},
        {"a dip", {{10, 0.2}, {12, 0.19}, {14, 0.01}, {16, 0.2}}, {{10, 0.58}, {12, 1.76}}, {}},
        {"a dip to f and a rise", {{10, 0.2}, {12, 0.015}, {14, 0.2}, {16, 0.2}}, {{10, 1.09}}, {}},
        {"the first speed below f", {{10, 0.01}, {12, 0.2}, {14, 0.2}}, {}, gear1Stays},
        {"the first speed at f", {{10, 0.015}, {12, 0.2}, {14, 0.2}}, {}, gear1Stays},
        {"falling to f", {{10, 0.2}, {12, 0.19}, {14, 0.015}, {16, 0.01}}, {{10, 0.58}, {12, 1.73}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MehTestWindow w(CheckingKind::BusMeh, gearOneRatioFour());
        w.set("Limit_V", 62);
        w.seedRows("Query_Temp_D_ot_V1", "D", c.factors);
        w.seedRows("Query_Temp_D_ot_V3", "D", {{20, 0.1}, {22, 0.09}});
        w.showPage(CheckingPage::Time);
        ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        EXPECT_EQ(w.rows("Tab_Temp_t_ot_V1", "V", "t"), c.gear1);
        const double start = (c.gear1.empty() ? 0.0 : c.gear1.back().second) + 0.5;
        const double delta3 = 1 + 0.045 + 0.055 * 9;
        EXPECT_EQ(w.rows("Tab_Temp_t_ot_V3", "V", "t"),
                  (Rows{{20, StoredThroughPicture("0.00", AccelerationTime(start, delta3, 20, 22, 0.1, 0.09, 0.015))}}));
        EXPECT_EQ(w.control<QLabel>("Label_no_acceleration_t")->text(), c.why);
        w.showPage(CheckingPage::Distance);
        ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
        EXPECT_EQ(w.control<QLabel>("Label_no_acceleration_s")->text(), c.why);
    }
}

// Gear 1 reaches the 62 km/h limit: gear 2, which does not accelerate from its first speed, and
// gear 3, which the limit left empty, each say why in a sentence of their own, on tab 11 and tab 12.
TEST(TimeTab, GearsLeftEmptyAfterTheLimitSayWhyOnBothTabs)
{
    MehTestWindow w(CheckingKind::BusMeh, gearOneRatioFour());
    w.set("Limit_V", 62);
    w.seedRows("Query_Temp_D_ot_V1", "D", {{30, 0.2}, {70, 0.2}});
    w.seedRows("Query_Temp_D_ot_V2", "D", {{40, 0.01}, {50, 0.2}});
    w.seedRows("Query_Temp_D_ot_V3", "D", {{50, 0.2}, {60, 0.2}});
    w.showPage(CheckingPage::Time);
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    ASSERT_EQ(w.count("Tab_Temp_t_ot_V1"), 1);
    const QString why =
        QStringLiteral("Разгон на 2-й передаче не рассчитан: при скорости %1 км/ч динамический фактор не больше "
                       "коэффициента сопротивления качению (D ≤ f), машина не разгоняется. Разгон на 3-й передаче не "
                       "рассчитан: ограничение в закладке 2 до V= %2 км/ч достигнуто на 1-й передаче.")
            .arg(FormatFloat("0.0", 40), w.control<QLineEdit>("Limit_V")->text());
    EXPECT_EQ(w.control<QLabel>("Label_no_acceleration_t")->text(), why);
    w.showPage(CheckingPage::Distance);
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.control<QLabel>("Label_no_acceleration_s")->text(), why);
}

TEST(TimeTab, SpeedLimitStopsTheHandlerButNeverInTheReverse)
{
    MehTestWindow w(CheckingKind::BusMeh, gearOneRatioFour());
    w.set("Limit_V", 12);
    w.seedRows("Query_Temp_D_ot_V_R", "D", {{-10, 0.2}, {-12, 0.19}, {-14, 0.18}});
    w.seedRows("Query_Temp_D_ot_V1", "D", {{10, 0.2}, {12, 0.19}, {14, 0.18}});
    w.seedRows("Query_Temp_D_ot_V2", "D", {{20, 0.2}, {22, 0.19}});
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V1_100_R"), 2);
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V1"), 1) << "the pair that reaches the limit is stored";
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V2"), 0) << "and nothing after it";
}

TEST(TimeTab, ZeroShiftTimeIsRefused)
{
    MehTestWindow w(CheckingKind::TruckMeh, gearOneRatioFour());
    w.seedRows("Query_Temp_D_ot_V1", "D", {{10, 0.2}, {12, 0.19}});
    w.showPage(CheckingPage::Time);
    ASSERT_EQ(w.count("Tab_Temp_t_ot_V1"), 1);
    w.set("spSkinNumericEdit_t_perecluchenia", 0);
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.ui->texts(), QStringList{kNoShiftTimeMessage});
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V1"), 0);
}

TEST(TimeTab, TruckGearSevenAlwaysTried)
{
    Catalogue k = gearOneRatioFour();
    k.gearCount = 5;
    k.ratios[5] = 1.5;
    k.ratios[7] = 1;
    MehTestWindow w(CheckingKind::TruckMeh, k);
    w.seedRows("Query_Temp_D_ot_V6", "D", {{30, 0.1}, {32, 0.09}});  // gear 6 is skipped by the count
    w.seedRows("Query_Temp_D_ot_V7", "D", {{40, 0.1}, {42, 0.09}});
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.count("Tab_Temp_t_ot_V6"), 0);
    const double delta7 = 1 + 0.05 + 0.06;
    EXPECT_EQ(w.rows("Tab_Temp_t_ot_V7", "V", "t"),
              (Rows{{40, StoredThroughPicture("0.00", AccelerationTime(1.0, delta7, 40, 42, 0.1, 0.09, 0.015))}}));
}

// σ2 1e200 makes every time about 1e200 s: the label cannot show it as a whole number, which ends
// each series after its first row, silently; the next gear goes on from that row.
TEST(TimeTab, SummaryBeyondWholeNumbersEndsOnlyItsSeries)
{
    MehTestWindow w(CheckingKind::BusMeh, gearOneRatioFour());
    w.set("spSkinNumericEdit_sigma2", 1e200);
    const Rows pairs{{10, 0.2}, {12, 0.19}, {14, 0.18}};
    for (const char* dataSet : {"Query_Temp_D_ot_V_R", "Query_Temp_D_ot_V1", "Query_Temp_D_ot_V2", "Query_Temp_D_ot_V3",
                                "Query_Temp_D_ot_V4"})
        w.seedRows(dataSet, "D", pairs);
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    for (const char* table : {"Tab_Temp_t_ot_V1_100_R", "Tab_Temp_t_ot_V1", "Tab_Temp_t_ot_V2", "Tab_Temp_t_ot_V3",
                              "Tab_Temp_t_ot_V4"})
        EXPECT_EQ(w.count(table), 1) << table;
    const Rows gear1 = w.rows("Tab_Temp_t_ot_V1", "V", "t");
    const Rows gear2 = w.rows("Tab_Temp_t_ot_V2", "V", "t");
    ASSERT_FALSE(gear1.empty());
    ASSERT_FALSE(gear2.empty());
    EXPECT_GT(gear2[0].second, gear1[0].second) << "gear 2 starts where gear 1 stopped";
    EXPECT_EQ(w.control<QLabel>("Label_V_za_sek")->text(), "До скорости...км/ч разгон за ...с.");
}

// ---- distance ----------------------------------------------------------------------------------

TEST(DistanceTab, PairsAndTheShiftCoastStart)
{
    MehTestWindow w(CheckingKind::BusMeh);
    w.seedRows("Query_Temp_t_ot_V1", "t", {{10, 0.58}, {12, 1.2}, {45, 5.0}});
    w.seedRows("Query_Temp_t_ot_V2", "t", {{20, 6.0}, {30, 7.0}});
    w.showPage(CheckingPage::Distance);
    const Rows gear1 = w.rows("Tab_Temp_s_ot_V1", "V", "s");
    ASSERT_EQ(gear1.size(), 2u) << "RC − 1 rows";
    EXPECT_EQ(gear1[0].first, 10);
    EXPECT_NEAR(gear1[0].second, 1.7722, 1e-4);
    const Rows gear2 = w.rows("Tab_Temp_s_ot_V2", "V", "s");
    ASSERT_EQ(gear2.size(), 1u);
    EXPECT_NEAR(gear2[0].second, 22.4825 + (30 / 3.6 + 20 / 3.6) * 0.5 * 6.0, 1e-4) << "closing at 45 km/h";
    EXPECT_EQ(w.control<QLabel>("Label_V_za_m")->text(),
              QStringLiteral("До скорости 30 км/ч разгон за %1 м. при ограничении в закладке 2 до V= 62.00 км/ч.")
                  .arg(int(gear2[0].second)));
}

TEST(DistanceTab, ClosingSpeeds)
{
    {
        // Neither the reverse nor gear 1 has rows: gear 2 closes from a standstill.
        MehTestWindow w(CheckingKind::BusMeh);
        w.seedRows("Query_Temp_t_ot_V2", "t", {{20, 6.0}, {30, 7.0}});
        w.showPage(CheckingPage::Distance);
        EXPECT_NEAR(w.rows("Tab_Temp_s_ot_V2", "V", "s").front().second,
                    ShiftCoastDistance(0, 0.015, 0.5) + (30 / 3.6 + 20 / 3.6) * 0.5 * 6.0, 1e-9);
    }
    {
        // Truck gear 8 after gear 7: the lower speed of gear 7's last pair.
        MehTestWindow w(CheckingKind::TruckMeh);
        w.seedRows("Query_Temp_t_ot_V7", "t", {{50, 10}, {60, 11}, {70, 12}});
        w.seedRows("Query_Temp_t_ot_V8", "t", {{70, 13}, {80, 14}});
        w.set("Limit_V", 100);
        w.showPage(CheckingPage::Distance);
        EXPECT_NEAR(w.rows("Tab_Temp_s_ot_V8", "V", "s").front().second,
                    ShiftCoastDistance(60, 0.015, 1.0) + (80 / 3.6 + 70 / 3.6) * 0.5 * 13, 1e-9);
    }
}

// Gear 1's times beyond the whole numbers: its label faults at the first pair, which ends gear 1
// there; gear 2 closes from that pair's lower speed and writes the label.
TEST(DistanceTab, SummaryBeyondWholeNumbersEndsOnlyItsSeries)
{
    MehTestWindow w(CheckingKind::BusMeh);
    w.seedRows("Query_Temp_t_ot_V1", "t", {{10, 1e200}, {12, 2e200}, {45, 3e200}});
    w.seedRows("Query_Temp_t_ot_V2", "t", {{20, 6.0}, {30, 7.0}});
    w.showPage(CheckingPage::Distance);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(w.count("Tab_Temp_s_ot_V1"), 1);
    const Rows gear2 = w.rows("Tab_Temp_s_ot_V2", "V", "s");
    ASSERT_EQ(gear2.size(), 1u);
    EXPECT_NEAR(gear2[0].second, ShiftCoastDistance(10, 0.015, 0.5) + (30 / 3.6 + 20 / 3.6) * 0.5 * 6.0, 1e-9);
    EXPECT_EQ(w.control<QLabel>("Label_V_za_m")->text(),
              QStringLiteral("До скорости 30 км/ч разгон за %1 м. при ограничении в закладке 2 до V= 62.00 км/ч.")
                  .arg(int(gear2[0].second)));
}

// ---- fuel --------------------------------------------------------------------------------------

namespace {

// Fuel rows at 1000, 1500, 1900, 2100 and 2300 rpm; r 0.7958 puts gear 1 (ratio 1) at 50 km/h
// at 1000 rpm, the reverse (ratio 1) at −50 km/h.
Catalogue fuelCatalogue()
{
    Catalogue k;
    k.ratios = {1, 1, 1, 1, 1, {}, {}, {}, {}, {}, {}};
    k.radius = 0.7958;
    k.engine = {{1000, 500, 100, 200}, {1500, 500, 100, 200}, {1900, 500, 100, 200}, {2100, 500, 100, 200},
                {2300, 500, 100, 200}};
    return k;
}

void seedResistance(const MehTestWindow& w, std::initializer_list<int> gears)
{
    for (int g : gears)
        w.seedRows(QStringLiteral("Query_Temp_F_soprotiv_%1").arg(g), "F", Rows(5, {50, 2}));
}

}  // namespace

TEST(FuelTab, WorkedPointAndTheMemo)
{
    MehTestWindow w(CheckingKind::BusMeh, fuelCatalogue());
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({1000, 1000, 1000, 1000});
    seedResistance(w, {1, 2, 3, 4});
    w.showPage(CheckingPage::Fuel);
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.rows("Tab_Temp_G_ot_V1", "V", "G"), (Rows{{50, 9.6}}));
    EXPECT_EQ(w.rows("Tab_Temp_G_ot_V0_R", "V", "G"), (Rows{{-50, 0}})) << "P = F · |V| in the reverse";
    const QStringList memo = w.memo("MemoG");
    EXPECT_EQ(memo.mid(0, 5), (QStringList{"Расход топлива на передачах:", QString(41, '-'),
                                           "R перед:0л/100км - -50 км/ч", "", "1-я перед:9,6л/100км - 50 км/ч"}));
    EXPECT_EQ(memo.mid(memo.size() - 3), (QStringList{"4-я перед:9,6л/100км - 50 км/ч", "", ""}))
        << "N 4 ends with two empty lines";
}

// Only the reverse divides by |V|: forward gears with negated ratios keep the sign.
TEST(FuelTab, ForwardGearsDivideBySignedSpeed)
{
    Catalogue k = fuelCatalogue();
    k.ratios = {-1, -1, -1, -1, -1, {}, {}, {}, {}, {}, {}};
    MehTestWindow w(CheckingKind::BusMeh, k);
    w.setLimits({1000, 1000, 1000, 1000});
    for (int g = 1; g <= 4; ++g)
        w.seedRows(QStringLiteral("Query_Temp_F_soprotiv_%1").arg(g), "F", Rows(5, {50, 1}));
    w.showPage(CheckingPage::Fuel);
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    // 200 · (100 − 50) / (−50 · 834.2) · 10 = −2.397
    EXPECT_EQ(w.rows("Tab_Temp_G_ot_V1", "V", "G"), (Rows{{-50, -2.4}}));
    // The reverse speed is +50 here: 200 · 150 / (50 · 834.2) · 10 = 7.19
    EXPECT_EQ(w.rows("Tab_Temp_G_ot_V0_R", "V", "G"), (Rows{{50, 7.2}}));
}

TEST(FuelTab, RowsUpToEachLimit)
{
    struct Case {
        const char* name;
        CheckingKind kind;
        std::vector<double> limits;
        std::vector<std::pair<QString, int>> counts;
    };
    const std::vector<Case> cases{
        {"bus limits 2000, 1890, 2500", CheckingKind::BusMeh, {2000, 1890, 2500, 2500},
         {{"Tab_Temp_G_ot_V0_R", 3}, {"Tab_Temp_G_ot_V1", 3}, {"Tab_Temp_G_ot_V2", 2}, {"Tab_Temp_G_ot_V3", 4}}},
        {"truck limit 2500", CheckingKind::TruckMeh, {2500},
         {{"Tab_Temp_G_ot_V0_R", 4}, {"Tab_Temp_G_ot_V1", 4}, {"Tab_Temp_G_ot_V2", 3}, {"Tab_Temp_G_ot_V4", 3}}},
        {"truck limit 0", CheckingKind::TruckMeh, {0},
         {{"Tab_Temp_G_ot_V0_R", 1}, {"Tab_Temp_G_ot_V1", 1}, {"Tab_Temp_G_ot_V4", 1}}},
    };
    for (const Case& c : cases) {
        MehTestWindow w(c.kind, fuelCatalogue());
        w.setLimits(c.limits);
        seedResistance(w, {1, 2, 3, 4});
        w.showPage(CheckingPage::Fuel);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << c.name << ": " << w.ui->lastText().toStdString();
        for (const auto& [table, rows] : c.counts)
            EXPECT_EQ(w.count(table), rows) << c.name << " " << table.toStdString();
    }
}

TEST(FuelTab, RefusalsAndMissingRows)
{
    {
        MehTestWindow w(CheckingKind::BusMeh, fuelCatalogue());
        w.setLimits({2000, 2000, 2000, 2000});
        seedResistance(w, {1, 2, 3, 4});
        w.showPage(CheckingPage::Fuel);
        ASSERT_EQ(w.count("Tab_Temp_G_ot_V1"), 3);
        w.unchoose("ComboBox_name_dvigatel");
        w.showPage(CheckingPage::Fuel);
        EXPECT_EQ(w.ui->texts(), QStringList{kNoEngineMessage});
        EXPECT_EQ(w.count("Tab_Temp_G_ot_V1"), 0) << "the former rows are not shown as current";
    }
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        MehTestWindow w(kind, fuelCatalogue());
        w.setLimits({2000, 2000, 2000, 2000});
        seedResistance(w, {1, 2, 3, 4});
        w.showPage(CheckingPage::Fuel);
        const QStringList before = w.memo("MemoG");
        DataSet& fuel = w.query("ADOQuery_dvig_Fuel");
        while (fuel.RecordCount() > 0) {
            fuel.First();
            fuel.Delete();
        }
        w.showPage(CheckingPage::Fuel);
        EXPECT_EQ(w.ui->texts(), QStringList{kNoFuelCurveMessage}) << mehName(kind);
        EXPECT_EQ(w.count("Tab_Temp_G_ot_V1"), 0) << mehName(kind);
        // A refused tab shows nothing: neither the former memo nor a heading without lines.
        EXPECT_FALSE(before.isEmpty());
        EXPECT_EQ(w.memo("MemoG").join(QString()), QString()) << mehName(kind);
    }
}

// A refusal after some gears' rows were stored shows what a new window shows, tables included; an
// error part-way keeps all that its run wrote before it, the memo's heading included. Shown again
// with nothing changed, the tab gives what it gave the first time.
TEST(FuelTab, RefusedOrStoppedPartWay)
{
    struct Case {
        const char* name;
        CheckingKind kind;
        std::size_t ratio;  // of the catalogue's ratios (0 the reverse), set to `value`
        double value;
        std::vector<int> resistanceGears;
        QString message;
        std::optional<std::vector<std::pair<QString, int>>> kept;  // rows per table; none: as a new window
    };
    const QString overflow = QStringLiteral("Floating point overflow");
    const std::vector<Case> cases{
        // Gear 3 (the truck's gear 2) has no resistance rows: tab 9 not shown for it.
        {"bus, missing resistance rows", CheckingKind::BusMeh, 2, 1, {1, 2}, kMissingFuelInputsMessage, std::nullopt},
        {"truck, missing resistance rows", CheckingKind::TruckMeh, 2, 1, {1}, kMissingFuelInputsMessage, std::nullopt},
        // A speed overflows after the reverse and gear 1 were stored, or before any row.
        {"bus, overflow in gear 2", CheckingKind::BusMeh, 2, 1e-310, {1, 2, 3, 4}, overflow,
         std::vector<std::pair<QString, int>>{{"Tab_Temp_G_ot_V0_R", 3}, {"Tab_Temp_G_ot_V1", 3}}},
        {"truck, overflow in the reverse", CheckingKind::TruckMeh, 0, 1e-310, {1, 2, 3, 4}, overflow,
         std::vector<std::pair<QString, int>>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue k = fuelCatalogue();
        k.ratios[c.ratio] = c.value;
        MehTestWindow fresh(c.kind, k);
        MehTestWindow w(c.kind, k);
        w.setLimits({2000, 2000, 2000, 2000});
        for (int g : c.resistanceGears)
            w.seedRows(QStringLiteral("Query_Temp_F_soprotiv_%1").arg(g), "F", Rows(5, {50, 2}));
        const QString page = w.window->page(CheckingPage::Fuel)->objectName();
        QStringList firstDisplay;
        for (int showing = 1; showing <= 2; ++showing) {
            w.ui->clear();
            w.showPage(CheckingPage::Fuel);
            EXPECT_EQ(w.ui->texts(), QStringList{c.message}) << "showing " << showing;
            int keptRows = 0;
            for (const ResultSeries& series : manualSeries(ResultFamily::Fuel, w.lastGear())) {
                const QString table = boundResultTable(c.kind, series.dataSet);
                int rows = 0;
                for (const auto& [keptTable, count] : c.kept.value_or(std::vector<std::pair<QString, int>>{}))
                    if (keptTable == table)
                        rows = count;
                keptRows += rows;
                EXPECT_EQ(w.count(table), rows) << table.toStdString() << ", showing " << showing;
            }
            if (c.kept) {
                // The heading, and a line for each row stored.
                const QStringList memo = w.memo("MemoG");
                EXPECT_EQ(memo.mid(0, 2), FuelMemoHeading()) << "showing " << showing;
                EXPECT_EQ(memo.filter(QStringLiteral(" перед:")).size(), keptRows) << memo.join('|').toStdString();
            } else {
                EXPECT_EQ(pageDisplay(w, page), pageDisplay(fresh, page)) << "showing " << showing;
            }
            if (showing == 1)
                firstDisplay = pageDisplay(w, page);
            else
                EXPECT_EQ(pageDisplay(w, page), firstDisplay) << "shown again, the same";
        }
    }
}
