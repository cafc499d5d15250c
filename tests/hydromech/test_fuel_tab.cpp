/*
 * Tests the fuel tab of both automatic-transmission windows through FuelWindow, which seeds an
 * engine with fuel and power curves, chooses it and raises every gear's speed limit to 5000 so no
 * gear is cut short unless a test lowers one. Tests usually show the balance tab first, since each
 * gear's fuel row uses that gear's resistance force at the same index. The checks cover the V and
 * G tables of the converter points and gears, the memo's layout and the refusals. Values are
 * compared with PathFuelConsumption rounded through FormatFloat and StrToFloat, as the tab stores
 * them.
 */
#include "result_tab_fixture.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"
#include "platform/data/sql_access.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// One curve point: engine speed and the curve's value there.
struct CurvePoint {
    int n;
    double value;
};

// An engine with its fuel and power curves (the torque curve is not read here).
std::function<void(DbConnection&)> engineWith(const std::vector<CurvePoint>& fuel, const std::vector<CurvePoint>& power)
{
    // The lambda takes copies of both curves, so it can run after the caller's vectors are gone.
    // The new engine's key is taken as the highest ID in Tab_Dvig.
    return [=](DbConnection& c) {
        c.exec(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig) VALUES ('Тест-ДВС')"));
        QSqlQuery id(zvk::sqlDatabase(c));
        id.exec(QStringLiteral("SELECT MAX(ID) FROM Tab_Dvig"));
        id.next();
        for (const CurvePoint& p : fuel)
            c.exec(QStringLiteral("INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (?, ?, ?)"), {p.n, p.value, id.value(0)});
        for (const CurvePoint& p : power)
            c.exec(QStringLiteral("INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, ?, ?)"), {p.n, p.value, id.value(0)});
    };
}

// Fuel and power are given at the same five speeds, so a gear row can read both at one index.
const std::vector<CurvePoint> kFuel{{1000, 210}, {1200, 200}, {1400, 195}, {1600, 198}, {1800, 205}};
const std::vector<CurvePoint> kPower{{1000, 90}, {1200, 120}, {1400, 150}, {1600, 175}, {1800, 190}};
const std::vector<std::pair<int, double>> kNetRows{{1000, 600}, {1200, 650}, {1400, 700}, {1600, 680}, {1800, 640}};

struct FuelWindow : ResultTabWindow {
    // Builds the window with the seeded engine, then chooses it, so every test starts with an
    // engine chosen and no messages.
    FuelWindow(CheckingKind kind, const std::vector<CurvePoint>& fuel = kFuel, const std::vector<CurvePoint>& power = kPower)
        : ResultTabWindow(kind, {}, engineWith(fuel, power))
    {
        choose(QStringLiteral("ComboBox_name_dvigatel"), QStringLiteral("Тест-ДВС"));
        for (int g = 1; g <= 6; ++g)
            numeric(QStringLiteral("max_n_%1").arg(g))->setValue(5000);
        ui->clear();
    }
    std::vector<std::pair<QVariant, QVariant>> rows(const QString& table) const
    {
        return tableRows(*this, table, QStringLiteral("V"), QStringLiteral("G"));
    }
    QStringList memo() const { return memoLines(*this, QStringLiteral("Memo_Fuel")); }
};

class FuelTab : public ::testing::TestWithParam<CheckingKind> {};

// Passed as the last argument of PathFuelConsumption, where the two windows differ.
bool bus(CheckingKind kind) { return kind == CheckingKind::BusGmp; }

}  // namespace

TEST_P(FuelTab, ConverterPointsAndGearsAlongTheFuelCurve)
{
    FuelWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    // Turbine point 0 gets its own speed of 1234 rpm, so the first forward converter row is known
    // exactly.
    w.setTurbine(0, 1234, 500);
    w.setNetTorque(kNetRows);
    // 1500 rpm keeps only the 1000, 1200 and 1400 rpm records of gear 3.
    w.numeric(QStringLiteral("max_n_3"))->setValue(1500);
    w.showPage(CheckingPage::Balance);
    w.showPage(CheckingPage::Fuel);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join(QLatin1Char('|')).toStdString();

    // Gear 3: the records of 1000, 1200 and 1400 rpm; the other gears every record but the last.
    const auto gear3 = w.rows(QStringLiteral("Tab_Temp_G_ot_V3"));
    ASSERT_EQ(gear3.size(), 3u);
    EXPECT_EQ(gear3[2].first.toDouble(), 35.2);  // 1400 rpm: 35.19 km/h
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V1")).size(), 4u);
    const auto resistance = tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_3"), QStringLiteral("V"), QStringLiteral("F"));
    const double V = gear3[1].first.toDouble();
    // The second gear-3 row is at 1200 rpm, so it uses the fuel value 200 and the power value 120
    // there, with the second resistance row of gear 3.
    const double G = PathFuelConsumption(200, 120, resistance[1].second.toDouble(), V, false, bus(GetParam()));
    // The gear value is stored with one decimal.
    EXPECT_EQ(gear3[1].second.toDouble(), StrToFloat(FormatFloat(QStringLiteral("0.0"), G)));

    // The converter points: reverse with + 1 in both windows, forward as the window adds it.
    const auto reverse = w.rows(QStringLiteral("Tab_Temp_G_ot_V0_R"));
    const auto forward = w.rows(QStringLiteral("Tab_Temp_G_ot_V0"));
    ASSERT_EQ(reverse.size(), 5u);
    ASSERT_EQ(forward.size(), 5u);
    EXPECT_LT(reverse[0].first.toDouble(), 0);
    EXPECT_EQ(forward[0].first.toDouble(), 15.507);  // point 1 "0.000": 15.50727
    EXPECT_EQ(forward[1].first.toDouble(), 16.3);    // point 2 "0.0": 16.337
    // g_e of the fuel record the engine choice left current, F_res of tab 11's last gear-1 row.
    const auto gear1Resistance = tableRows(w, QStringLiteral("Tab_Temp_F_soprotiv_1"), QStringLiteral("V"), QStringLiteral("F"));
    // Uses the first fuel value, 210, with the shaft power of point 0 (500 at 1234 rpm) and the
    // last gear-1 resistance row.
    const double G0 = PathFuelConsumption(210, ShaftPower(500, 1234), gear1Resistance.back().second.toDouble(), 15.507, false,
                                          bus(GetParam()));
    // Converter points are stored with two decimals.
    EXPECT_EQ(forward[0].second.toDouble(), StrToFloat(FormatFloat(QStringLiteral("0.00"), G0)));

    // Memo: headers, five reverse lines with their empty lines, then the forward block.
    const QStringList memo = w.memo();
    EXPECT_EQ(memo[0], QStringLiteral("Расход топлива на передачах:"));
    EXPECT_EQ(memo[1], QString(41, QLatin1Char('-')));
    EXPECT_TRUE(memo[2].startsWith(QStringLiteral("1-я перед ГТ назад точка 1: ")));
    EXPECT_EQ(memo[12], QString(20, QLatin1Char('_')));
    EXPECT_TRUE(memo[13].startsWith(bus(GetParam()) ? QStringLiteral("1-я перед ГТ вперёд точка 1: ") : QStringLiteral("1-я перед ГТ:")));
    // The forward converter block has ten lines in the bus window and six in the truck window.
    const int forwardLines = bus(GetParam()) ? 10 : 6;
    EXPECT_EQ(memo[13 + forwardLines], QString(20, QLatin1Char('_')));
    EXPECT_EQ(memo[13 + forwardLines + 2], QStringLiteral("Движение без ГТ:"));
    // Gear 3 contributes three lines and every other gear four.
    EXPECT_EQ(memo.size(), 13 + forwardLines + 4 + (4 + 4 + 3 + 4 + 4 + 4) + 5);

    // Shown again, nothing typed: the rows and the memo of the first showing.
    w.showPage(CheckingPage::Fuel);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0")), forward);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0_R")), reverse);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V3")), gear3);
    EXPECT_EQ(w.memo(), memo);
}

TEST_P(FuelTab, NoTurbinePointsAndNoFuelCurveKeepTheMemoLayout)
{
    // No turbine points and empty curves: the memo still holds an empty line for each reverse
    // slot, then five empty forward lines in the bus window or one in the truck window.
    FuelWindow w(GetParam(), {}, {});
    w.showPage(CheckingPage::Fuel);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    QStringList expected{QStringLiteral("Расход топлива на передачах:"), QString(41, QLatin1Char('-'))};
    expected << QStringList(5, QString()) << QString(20, QLatin1Char('_'));
    expected << QStringList(bus(GetParam()) ? 5 : 1, QString());
    expected << QString(20, QLatin1Char('_')) << QString() << QStringLiteral("Движение без ГТ:") << QString();
    expected << QStringList(5, QString());
    EXPECT_EQ(w.memo(), expected);
}

TEST_P(FuelTab, EmptyFuelCurveGivesConverterPointsTheirConstantTerm)
{
    FuelWindow w(GetParam(), {}, {});
    w.setAllTurbine(1200, 500);
    w.showPage(CheckingPage::Fuel);
    for (const auto& r : w.rows(QStringLiteral("Tab_Temp_G_ot_V0_R")))
        EXPECT_EQ(r.second.toDouble(), 10.0);
    for (const auto& r : w.rows(QStringLiteral("Tab_Temp_G_ot_V0")))
        EXPECT_EQ(r.second.toDouble(), bus(GetParam()) ? 10.0 : 0.0);
    // Gears have no rows without the curve.
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V1")).size(), 0u);
}

TEST_P(FuelTab, TurbinePointWithoutSpeedIsSkipped)
{
    FuelWindow w(GetParam());
    // Point 2 has zero speed and is skipped, so only point 4 yields a row in each converter table.
    w.setTurbine(2, 0, 480);
    w.setTurbine(4, 1600, 460);
    w.showPage(CheckingPage::Fuel);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0")).size(), 1u);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0_R")).size(), 1u);
    // The memo keeps a line for each skipped point, so the fifth point's line is still at index 6.
    EXPECT_TRUE(w.memo()[6].startsWith(QStringLiteral("1-я перед ГТ назад точка 5: ")));
}

INSTANTIATE_TEST_SUITE_P(Windows, FuelTab, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });

TEST(FuelTabChecks, NoEngineLeavesNothingOfThePreviousResults)
{
    FuelWindow w(CheckingKind::BusGmp);
    w.setAllTurbine(1200, 500);
    // The memo is taken before the fuel tab is first shown, to compare with what the refusal
    // leaves.
    const QStringList built = w.memo();
    w.showPage(CheckingPage::Fuel);
    ASSERT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0")).size(), 5u);
    // Marks no engine as chosen; showing the tab again must refuse, empty the tables and set the
    // memo back to its starting lines.
    w.markChosen(QStringLiteral("ComboBox_name_dvigatel"), -1);
    w.showPage(CheckingPage::Fuel);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали двигатель.")});
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0")).size(), 0u);
    EXPECT_EQ(w.memo(), built);
}

TEST(FuelTabChecks, GearsEndWhereTheResistanceRowsEnd)
{
    FuelWindow w(CheckingKind::TruckGmp);
    // Two net-torque rows give two resistance rows per gear, and the gear's fuel rows stop there.
    w.setNetTorque({{1000, 600}, {1200, 650}});  // two resistance rows per gear
    w.showPage(CheckingPage::Balance);
    w.showPage(CheckingPage::Fuel);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V4")).size(), 2u);
}

TEST(FuelTabChecks, ARecordAtStandstillIsADivisionByZeroKeepingWhatCameBefore)
{
    // Records at 0 rpm lead to a division by zero in the gears.
    FuelWindow w(CheckingKind::BusGmp, {{0, 210}, {1000, 200}, {1200, 190}}, {{0, 1}, {1000, 90}, {1200, 120}});
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::Balance);
    w.showPage(CheckingPage::Fuel);
    EXPECT_EQ(w.ui->texts(), QStringList{QString::fromLatin1(kDivisionByZero)});
    // The five converter rows computed before the fault stay, while gear 1 gets none.
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V0")).size(), 5u);
    EXPECT_EQ(w.rows(QStringLiteral("Tab_Temp_G_ot_V1")).size(), 0u);
    // The memo ends with the heading of the gear block and one empty line.
    EXPECT_EQ(w.memo().mid(w.memo().size() - 2), (QStringList{QStringLiteral("Движение без ГТ:"), QString()}));
}

TEST(FuelTabChecks, MemoLinesUseTheLocaleSeparator)
{
    FuelWindow w(CheckingKind::BusGmp);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::Balance);
    // The default locale is set to Russian before the tab is shown, so FloatToStr writes a comma
    // as the decimal separator.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    w.showPage(CheckingPage::Fuel);
    const auto gear2 = w.rows(QStringLiteral("Tab_Temp_G_ot_V2"));
    ASSERT_FALSE(gear2.empty());
    const QString line = QStringLiteral("2-я перед:") + FloatToStr(gear2[0].second.toDouble()) + QStringLiteral("л/100км - ") +
                         FloatToStr(gear2[0].first.toDouble()) + QStringLiteral(" км/ч");
    EXPECT_TRUE(w.memo().contains(line)) << line.toStdString();
    // Confirms that the expected line really holds a comma.
    EXPECT_TRUE(line.contains(QLatin1Char(','))) << line.toStdString();
}
