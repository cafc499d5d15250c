// The calculation tabs 6а to 11 of the trolleybus window on a vehicle of round numbers: the rows
// they store, what a refused input leaves, the adhesion lines, and the time and distance series.
#include "troll_fixture.h"

#include "formulas/checked_math.h"
#include "platform/data/db_connection.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/result_scheme.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace zvk;
using namespace zvk::test;

namespace {

// The round-number vehicle: r 0.5, i0 10, m 18000, f 0.01, k_w 0.5, A 3.2 × 2.55.
constexpr double r = 0.5, i0 = 10, m = 18000, f = 0.01, kw = 0.5, A = 3.2 * 2.55;

const QString kTraction = QStringLiteral("TabSheet9");
const QString kDynamic = QStringLiteral("TabSheet10");
const QString kBalance = QStringLiteral("TabSheet11");
const QString kAcceleration = QStringLiteral("TabSheet12");
const QString kTime = QStringLiteral("TabSheet14");
const QString kDistance = QStringLiteral("TabSheet15");

ChartSeries* series(const TrollWindow& w, const char* name)
{
    for (Chart* chart : w.window->findChildren<Chart*>())
        if (ChartSeries* s = chart->series(QString::fromLatin1(name)))
            return s;
    ADD_FAILURE() << name;
    return nullptr;
}

// Rows written through the window's own data set, as tab 7 would leave them.
void storeDynamicFactors(const TrollWindow& w, const std::vector<std::pair<double, double>>& rows)
{
    DataSet& dynamic = w.query(QStringLiteral("Query_Temp_D_ot_V1"));
    WriteBatch batch(w.window->connection());
    for (const auto& [V, D] : rows) {
        dynamic.Insert();
        dynamic.setField(QStringLiteral("V"), V);
        dynamic.setField(QStringLiteral("D"), D);
        dynamic.Post();
    }
    batch.commit();
}

std::vector<double> doubles(const QVariantList& values)
{
    std::vector<double> out;
    for (const QVariant& v : values)
        out.push_back(v.toDouble());
    return out;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "row " << i + 1;
}

// The points entered out of speed order are walked in ascending speed, as the chart draws them.
TEST(TrollTraction, TablesHoldOneRowPerTorquePointInAscendingSpeed)
{
    TrollWindow w;
    // 20 kW at 500 rpm take 382 N·m: two motors of 150 N·m give nothing there.
    w.connectAndChooseTestVehicle({{1500, 800}, {500, 150}, {1200, 1000}});
    w.setValue(QStringLiteral("NE_КоличДвиг"), 2);
    w.setValue(QStringLiteral("NE_отбор"), 20);
    w.show(kTraction);
    w.show(kDynamic);
    w.show(kBalance);
    EXPECT_EQ(w.ui->texts(), QStringList{});

    const double Mo[] = {0, 2000 - 20 * 9550 / 1200.0, 1600 - 20 * 9550 / 1500.0};
    const QVariantList net = w.stored(QStringLiteral("Tab_Temp_M_Otbor"), QStringLiteral("M_otbor"));
    ASSERT_EQ(net.size(), 3);
    EXPECT_TRUE(net[0].isNull());
    EXPECT_NEAR(net[1].toDouble(), Mo[1], 1e-9);
    EXPECT_NEAR(net[2].toDouble(), Mo[2], 1e-9);
    EXPECT_EQ(w.stored(QStringLiteral("Tab_Temp_M_Otbor"), QStringLiteral("n_otbor")), (QVariantList{500, 1200, 1500}));

    // 1500 rpm: 28.275 km/h stored as 28.3, and the later tabs square 28.3.
    const std::vector<double> V{9.4, 22.6, 28.3};
    for (const char* table : {"Tab_Temp_F_ot_V1", "Tab_Temp_Uk_ot_V1", "Tab_Temp_D_ot_V1", "Tab_Temp_F_soprotiv_1"}) {
        SCOPED_TRACE(table);
        expectNear(doubles(w.stored(QString::fromLatin1(table), QStringLiteral("V"))), V, 1e-12);
    }
    std::vector<double> F, D, Fres;
    for (int k = 0; k < 3; ++k) {
        F.push_back(Mo[k] * i0 / r * 0.98 / 1000);
        D.push_back((Mo[k] * i0 / r * 0.98 - kw * A * V[k] * V[k] * 0.1) / (m * 9.81));
        Fres.push_back(kw * A * V[k] * V[k] / 1000 * 0.1 + f * m * 9.81 / 1000);
    }
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("F"))), F, 1e-9);
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_D_ot_V1"), QStringLiteral("D"))), D, 1e-12);
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_F_soprotiv_1"), QStringLiteral("F"))), Fres, 1e-12);

    const QVariantList grade = w.stored(QStringLiteral("Tab_Temp_Uk_ot_V1"), QStringLiteral("Uk"));
    ASSERT_EQ(grade.size(), 3);
    EXPECT_TRUE(grade[0].isNull());
    EXPECT_NEAR(grade[2].toDouble(), (Mo[2] * i0 * 0.97 / (m * 9.81 * r) - f) * 100, 1e-9);
}

// A gross mass typed below what the chosen trolleybus's driven axles carry (11000 kg) is refused,
// naming both, by the tab that reads them; no adhesion dynamic factor is computed from them.
TEST(TrollTraction, DrivenAxlesAboveTheTypedGrossMassAreRefused)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {2000, 800}});
    w.setValue(QStringLiteral("spSkinNumericEdit_masa_polnaya"), 10000);
    w.show(kTraction);
    EXPECT_EQ(w.ui->texts(),
              QStringList{QStringLiteral("Масса на ведущем мосту (11000 кг) не может быть больше полной массы (10000 кг).")});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 0);
    w.show(kDynamic);
    EXPECT_EQ(w.edit(QStringLiteral("spSkinNumericEdit_D_scepl"))->Value(), 0.0);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_D_ot_V1")), 0);
}

// The motor count takes 1 or 2: a pasted number beyond them is refused whole, so the edit never
// shows a count ("1500") other than the one the traction force is computed with.
TEST(TrollTraction, MotorCountPastedBeyondItsBoundsIsRefused)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1500, 800}});
    TspSkinNumericEdit* motors = w.edit(QStringLiteral("NE_КоличДвиг"));
    const struct {
        const char* pasted;
        const char* shown;
        int motors;
    } cases[] = {{"1,5e3", "1", 1}, {"2", "2", 2}, {"3", "2", 2}, {"1e0", "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        motors->selectAll();
        w.ui->pasteText = QString::fromUtf8(c.pasted);
        QTest::keyClick(motors, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(motors->Text(), QString::fromUtf8(c.shown));
        w.show(kTraction);  // without a take-off, as the question it asks allows
        expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_F_ot_V1"), QStringLiteral("F"))),
                   {c.motors * 800 * i0 / r * 0.98 / 1000}, 1e-9);
    }
}

TEST(TrollTraction, AdhesionFieldsAndLinesAreNotRepeated)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}});
    w.setValue(QStringLiteral("NE_отбор"), 1);
    for (int showing = 0; showing < 2; ++showing) {
        w.show(kTraction);
        w.show(kDynamic);
    }
    // 11000 · 0.75 · 9.81 · cos 1° / 1000 = 80.920 kN; 11000 / 18000 · 0.75 = 0.458.
    EXPECT_EQ(w.edit(QStringLiteral("spSkinNumericEdit_F_scepl"))->text(), QStringLiteral("80.9"));
    EXPECT_EQ(w.edit(QStringLiteral("spSkinNumericEdit_D_scepl"))->text(), QStringLiteral("0.458"));
    const double Fphi = 11000 * 0.75 * 9.81 * 0.99984769515639 / 1000;
    ASSERT_EQ(series(w, "LineSeries_F_scepl")->Count(), 2);
    EXPECT_EQ(series(w, "LineSeries_F_scepl")->point(1).x(), 30);
    EXPECT_NEAR(series(w, "LineSeries_F_scepl")->point(1).y(), Fphi, 1e-9);
    EXPECT_EQ(series(w, "LineSeries_F_scepl")->markText(1), QStringLiteral("Окружная сила по сцеплению"));
    EXPECT_EQ(series(w, "LineSeries_D_scepl")->Count(), 2);
}

TEST(TrollTraction, TakeOffMessageOnlyForNoTakeOff)
{
    const struct {
        double takeOff;
        QStringList messages;
    } cases[] = {{0, {"Вы уверены что отбор мощности отсутствует ?"}}, {0.001, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takeOff);
        TrollWindow w;
        w.connectAndChooseTestVehicle({{1000, 1000}});
        w.setValue(QStringLiteral("NE_отбор"), c.takeOff);
        w.show(kTraction);
        EXPECT_EQ(w.ui->texts(), c.messages);
        EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 1);
    }
}

TEST(TrollTraction, RefusedCheckLeavesTablesAndSeriesEmpty)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {1500, 800}});
    w.setValue(QStringLiteral("NE_отбор"), 5);
    w.show(kTraction);
    ASSERT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 2);

    w.list(QStringLiteral("ComboBox_Most"))->setCurrentIndex(-1);
    w.show(kTraction);
    EXPECT_EQ(w.ui->lastText(), QStringLiteral("Вы не выбрали мост."));
    for (const char* table : {"Tab_Temp_M_Otbor", "Tab_Temp_F_ot_V1", "Tab_Temp_Uk_ot_V1"})
        EXPECT_EQ(w.storedRows(QString::fromLatin1(table)), 0) << table;
    for (const char* name : {"LineSeries_F_ot_V_1", "LineSeries_F_scepl", "LineSeries_Uk_ot_V_1", "LineSeries_M_engin_otbor"})
        EXPECT_EQ(series(w, name)->Count(), 0) << name;
}

// A point at zero speed, walked first whatever its place among the points entered, ends the tab in
// the error box before any row.
TEST(TrollTraction, PointAtZeroSpeedEndsTheTab)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {1200, 900}, {0, 800}, {1500, 700}});
    w.setValue(QStringLiteral("NE_отбор"), 5);
    w.show(kTraction);
    EXPECT_EQ(w.ui->texts(), QStringList{"Floating point division by zero"});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_M_Otbor")), 0);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 0);
}

// The streamlining coefficient scales the air term of the resistance only, as in the dynamic
// factor: the rolling resistance f·m·9.81/1000 stays whole.
TEST(TrollTraction, StreamliningScalesOnlyTheAirOfTheResistance)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {1500, 800}, {2000, 600}});
    w.setValue(QStringLiteral("NE_отбор"), 5);
    w.show(kTraction);
    const std::vector<double> V{18.9, 28.3, 37.7};
    for (double streamlining : {0.1, 1.0}) {
        SCOPED_TRACE(streamlining);
        w.setValue(QStringLiteral("K_obtekaemosti"), streamlining);
        w.show(kTraction);
        w.show(kBalance);
        std::vector<double> expected;
        for (double v : V)
            expected.push_back(kw * A * v * v / 1000 * streamlining + f * m * 9.81 / 1000);
        expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_F_soprotiv_1"), QStringLiteral("F"))), expected, 1e-12);
    }
}

// Every line of the calculation tabs draws the rows of its own table, x and y from their columns
// (time and distance with the speed upwards); an empty grade is left out.
TEST(TrollCharts, EachLineDrawsTheRowsOfItsTable)
{
    TrollWindow w;
    // The point without torque at the highest speed (20 kW take 76 N·m at 2500 rpm): the vehicle
    // accelerates through every pair before it.
    w.connectAndChooseTestVehicle({{1500, 800}, {1200, 1000}, {2000, 700}, {2500, 30}});
    w.setValue(QStringLiteral("NE_КоличДвиг"), 2);
    w.setValue(QStringLiteral("NE_отбор"), 20);
    for (const QString& tab : {kTraction, kDynamic, kBalance, kAcceleration, kTime, kDistance})
        w.show(tab);
    EXPECT_EQ(w.ui->texts(), QStringList{});

    const struct {
        const char* line;
        const char* table;
        const char* x;
        const char* y;
    } cases[] = {
        {"LineSeries_F_ot_V_1", "Tab_Temp_F_ot_V1", "V", "F"},
        {"LineSeries_F_V_6", "Tab_Temp_F_ot_V1", "V", "F"},
        {"LineSeries_Uk_ot_V_1", "Tab_Temp_Uk_ot_V1", "V", "Uk"},
        {"LineSeries_M_engin_otbor", "Tab_Temp_M_Otbor", "n_otbor", "M_otbor"},
        {"LineSeries_D_ot_V_1", "Tab_Temp_D_ot_V1", "V", "D"},
        {"LineSeries_F_soprotiv", "Tab_Temp_F_soprotiv_1", "V", "F"},
        {"LineSeries_a_ot_V_1", "Tab_Temp_a_ot_V1", "V", "a"},
        {"LineSeries_t_ot_V_1", "Tab_Temp_t_ot_V1", "t", "V"},
        {"LineSeries_s_ot_V_1", "Tab_Temp_s_ot_V1", "s", "V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QVariantList x = w.stored(QString::fromLatin1(c.table), QString::fromLatin1(c.x));
        const QVariantList y = w.stored(QString::fromLatin1(c.table), QString::fromLatin1(c.y));
        std::vector<std::pair<double, double>> rows;
        for (int k = 0; k < x.size(); ++k)
            if (!y[k].isNull())
                rows.emplace_back(x[k].toDouble(), y[k].toDouble());
        std::sort(rows.begin(), rows.end());
        ASSERT_FALSE(rows.empty());
        ChartSeries* line = series(w, c.line);
        ASSERT_EQ(line->Count(), int(rows.size()));
        for (int k = 0; k < line->Count(); ++k) {
            EXPECT_EQ(line->point(k).x(), rows[std::size_t(k)].first) << "point " << k;
            EXPECT_EQ(line->point(k).y(), rows[std::size_t(k)].second) << "point " << k;
        }
    }
}

// A zero divisor that no earlier check covers: the tab says so and its table stays empty.
struct DivisorCase {
    const char* name;
    const char* page;
    const char* table;
    const char* zeroed;  // "radius", "ratio" or "mass"
    const char* message;
};

void PrintTo(const DivisorCase& c, std::ostream* os) { *os << c.name; }

class TrollDivisors : public ::testing::TestWithParam<DivisorCase> {};

TEST_P(TrollDivisors, AreRefusedWithAMessage)
{
    const DivisorCase& c = GetParam();
    TrollWindow w;
    w.addTestCatalogue({{1000, 1000}});
    storeElsewhere(w.db.databasePath(), QStringLiteral("UPDATE Tab_Shiny SET R_din_shiny = 0 WHERE Obozn_hiny = ?"),
                   {QLatin1String(c.zeroed) == QLatin1String("radius") ? kTestTyre : QString()});
    storeElsewhere(w.db.databasePath(), QStringLiteral("UPDATE Tab_Most SET I_most = 0 WHERE Name_Most = ?"),
                   {QLatin1String(c.zeroed) == QLatin1String("ratio") ? kTestAxle : QString()});
    w.connectAndChooseTestVehicle({});
    storeDynamicFactors(w, {{10, 0.1}, {20, 0.08}});
    w.setValue(QStringLiteral("NE_отбор"), 5);
    if (QLatin1String(c.zeroed) == QLatin1String("mass"))
        w.setValue(QStringLiteral("spSkinNumericEdit_masa_polnaya"), 0);
    // Tab 6а refuses the zero itself, which stops the later tabs: the net torque stands as it
    // would have left it, so that each later tab meets the zero on its own.
    DataSet& net = w.query(netTorqueSeries(CheckingKind::Troll).dataSet);
    WriteBatch batch(w.window->connection());
    net.Insert();
    net.setField(QStringLiteral("n_otbor"), 1000);
    net.setField(QStringLiteral("M_otbor"), 1000);
    net.Post();
    batch.commit();
    w.ui->clear();

    w.show(QString::fromLatin1(c.page));
    EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(w.storedRows(QString::fromLatin1(c.table)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Troll, TrollDivisors,
    ::testing::Values(
        DivisorCase{"TractionRadius", "TabSheet9", "Tab_Temp_F_ot_V1", "radius", "Радиус не может быть равен нулю."},
        DivisorCase{"TractionRatio", "TabSheet9", "Tab_Temp_F_ot_V1", "ratio",
                    "Передаточное отношение не может быть равно нулю."},
        DivisorCase{"DynamicRadius", "TabSheet10", "Tab_Temp_D_ot_V1", "radius", "Радиус не может быть равен нулю."},
        DivisorCase{"DynamicRatio", "TabSheet10", "Tab_Temp_D_ot_V1", "ratio",
                    "Передаточное отношение не может быть равно нулю."},
        DivisorCase{"DynamicMass", "TabSheet10", "Tab_Temp_D_ot_V1", "mass", "Полная масса не может быть =0."},
        DivisorCase{"BalanceRatio", "TabSheet11", "Tab_Temp_F_soprotiv_1", "ratio",
                    "Передаточное отношение не может быть равно нулю."},
        DivisorCase{"AccelerationRadius", "TabSheet12", "Tab_Temp_a_ot_V1", "radius", "Радиус не может быть равен нулю."},
        DivisorCase{"AccelerationMass", "TabSheet12", "Tab_Temp_a_ot_V1", "mass", "Полная масса не может быть =0."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrollAcceleration, StoredToTenthsWithAMemoLineForEveryRowNotAboveZero)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({});
    // δ = 1 + (2·10·10·0.98 + 10·6)/(18000·0.5·0.5) = 1.056889.
    storeDynamicFactors(w, {{10, 0.1}, {45, 0.01}, {50.5, 0.0145}, {60, -0.02}});
    for (int showing = 0; showing < 2; ++showing)
        w.show(kAcceleration);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(doubles(w.stored(QStringLiteral("Tab_Temp_a_ot_V1"), QStringLiteral("a"))),
              (std::vector<double>{0.8, 0, 0, -0.3}));
    EXPECT_EQ(doubles(w.stored(QStringLiteral("Tab_Temp_a_ot_V1"), QStringLiteral("V"))),
              (std::vector<double>{10, 45, 50.5, 60}));
    EXPECT_EQ(w.control<QPlainTextEdit>(QStringLiteral("Memo_uskorenie"))->toPlainText().split('\n'),
              (QStringList{"Ускор-е при скорости 45км/ч равно НУЛЮ.", "Ускор-е при скорости 50.5км/ч равно НУЛЮ.",
                           "Ускор-е при скорости 60км/ч равно НУЛЮ."}));
}

TEST(TrollAcceleration, RefusedWithoutTabSevenOrWheels)
{
    TrollWindow w;
    w.connect();
    w.show(kAcceleration);
    EXPECT_EQ(w.ui->texts(), QStringList{"Вы не открывали закладку №7."});

    w.ui->clear();
    w.setValue(QStringLiteral("spSkinNumericEdit_Area_BUS"), 8);
    w.setText(QStringLiteral("spSkinNumericEdit_z_koles"), QStringLiteral("0"));
    w.show(kAcceleration);
    EXPECT_EQ(w.ui->texts(), QStringList{"Количество колёс не может быть равен нулю."});
}

// A radius of 1e-200 leaves m · r · r at 0: the factor faults, but only where a row needs it.
TEST(TrollAcceleration, RotatingMassFactorFaultsOnlyWithRows)
{
    TrollWindow w;
    w.addTestCatalogue({});
    storeElsewhere(w.db.databasePath(), QStringLiteral("UPDATE Tab_Shiny SET R_din_shiny = 1e-200 WHERE Obozn_hiny = ?"),
                   {kTestTyre});
    w.connect();
    w.choose(QStringLiteral("ComboBox_name_dvigatel"), kTestMotor);
    w.choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
    w.choose(QStringLiteral("ComboBox_Most"), kTestAxle);
    w.choose(QStringLiteral("ComboBox_Trolley"), kTestTrolley);
    w.ui->clear();
    ASSERT_NE(w.edit(QStringLiteral("spSkinNumericEdit_Area_BUS"))->Value(), 0);
    w.show(kAcceleration);
    EXPECT_EQ(w.ui->texts(), QStringList{}) << "no rows, no factor";
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_a_ot_V1")), 0);

    storeDynamicFactors(w, {{10, 0.1}});
    w.show(kAcceleration);
    EXPECT_EQ(w.ui->texts(), QStringList{kDivisionByZero});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_a_ot_V1")), 0);
}

// Tabs 10 and 11 over dynamic-factor rows (V, D) and a rolling resistance f.
struct SeriesCase {
    const char* name;
    std::vector<std::pair<double, double>> dynamic;
    double f;
    std::vector<double> times;
    std::vector<double> distances;
    QString why = {};  // what tabs 10 and 11 say of their empty series
};

QString noAccelerationFrom(const char* speed)
{
    return QStringLiteral("Разгон не рассчитан: при скорости %1 км/ч динамический фактор не больше коэффициента "
                          "сопротивления качению (D ≤ f), машина не разгоняется.")
        .arg(QLatin1String(speed));
}

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class TrollTimeAndDistance : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(TrollTimeAndDistance, StoreTheirSeries)
{
    const SeriesCase& c = GetParam();
    TrollWindow w;
    w.connect();
    storeDynamicFactors(w, c.dynamic);
    w.setValue(QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit"), c.f);
    w.show(kTime);
    w.show(kDistance);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_no_acceleration_t"))->text(), c.why);
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_no_acceleration_s"))->text(), c.why);
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("t"))), c.times, 1e-9);
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_s_ot_V1"), QStringLiteral("s"))), c.distances, 1e-9);
    std::vector<double> speeds;
    for (std::size_t k = 0; k < c.times.size(); ++k)
        speeds.push_back(c.dynamic[k].first);
    expectNear(doubles(w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V"))), speeds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Troll, TrollTimeAndDistance,
    ::testing::Values(
        // 3.3313 stored 3.33; the next step adds to 3.33: 3.33 + 4.7194 = 8.05.
        SeriesCase{"ThreeRows", {{10, 0.1}, {20, 0.08}, {30, 0.05}}, 0.01, {3.33, 8.05},
                   {(20 / 3.6 + 10 / 3.6) * 0.5 * 3.33}},
        SeriesCase{"AbsoluteFactors", {{10, 0.1}, {20, -0.08}}, 0.01, {3.33}, {}},
        // |D| + |D| below f: the vehicle cannot accelerate; the series ends before that pair, and
        // a later pair that could accelerate is not reached.
        SeriesCase{"NegativeDenominator", {{10, 0.002}, {20, 0.003}, {30, 0.3}}, 0.01, {}, {}, noAccelerationFrom("10.0")},
        // 3.33 + 7.8655 = 11.20, then 0.002 + 0.001 − 0.01 < 0 ends the series.
        SeriesCase{"NegativeDenominatorAfterTwoRows", {{10, 0.1}, {20, 0.08}, {30, 0.002}, {40, 0.001}}, 0.01,
                   {3.33, 11.2}, {(20 / 3.6 + 10 / 3.6) * 0.5 * 3.33}},
        // 5.5556/(0.7·9.81) = 0.81, + 5.5556/(0.35·9.81) = 2.43; the third pair has no time (D at
        // its first speed below f, its denominator 0): the series ends there, silently.
        SeriesCase{"ZeroDenominatorEndsTheSeries", {{10, 0.6}, {20, 0.6}, {30, 0.25}, {40, 0.25}}, 0.5, {0.81, 2.43},
                   {(20 / 3.6 + 10 / 3.6) * 0.5 * 0.81}},
        // The pair into D = f = 0.2 is stored: 0.71 + 5.5556/(0.5·9.81) = 1.84; 0.2 and 0.15 end the
        // series though their sum is above f, and the rise to 0.5 does not start it again.
        SeriesCase{"FallsToRollingThenBelowEndsTheSeries", {{10, 0.5}, {20, 0.5}, {30, 0.2}, {40, 0.15}, {50, 0.5}},
                   0.2, {0.71, 1.84}, {(20 / 3.6 + 10 / 3.6) * 0.5 * 0.71}},
        // A dip of one speed: 3.33 + 5.5556/(0.075·9.81) = 10.88 into it; the speeds past it are
        // never reached.
        SeriesCase{"DipOfOneSpeed", {{10, 0.1}, {20, 0.08}, {30, 0.005}, {40, 0.3}, {50, 0.3}}, 0.01, {3.33, 10.88},
                   {(20 / 3.6 + 10 / 3.6) * 0.5 * 3.33}},
        SeriesCase{"FirstSpeedAtRolling", {{10, 0.01}, {20, 0.3}, {30, 0.3}}, 0.01, {}, {}, noAccelerationFrom("10.0")},
        SeriesCase{"OneRow", {{10, 0.1}}, 0.01, {}, {}},
        SeriesCase{"NoRows", {}, 0.01, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The starter trolleybus: tab 9 finds no acceleration from 106,6 km/h on (D 0.004 against f 0.014).
// A time row holds V_k with the time at which V_(k+1) is reached, so the time chart ends with the
// row of 85,3 km/h, which holds the time at which 106,6 km/h is reached; no time is counted
// between the speeds beyond, where the vehicle no longer accelerates.
TEST(TrollTimeAndDistance, StarterVehicleEndsItsTimeWhereTheAccelerationIsZero)
{
    TrollWindow w;
    w.connectAndChooseStarterVehicle();
    for (const QString& tab : {kTraction, kDynamic, kBalance, kAcceleration, kTime, kDistance})
        w.show(tab);
    EXPECT_EQ(w.ui->texts(), QStringList{});

    // The first speed the memo names is the first row of tab 9 without acceleration.
    const std::vector<double> speeds = doubles(w.stored(QStringLiteral("Tab_Temp_a_ot_V1"), QStringLiteral("V")));
    const std::vector<double> accelerations =
        doubles(w.stored(QStringLiteral("Tab_Temp_a_ot_V1"), QStringLiteral("a")));
    const QString memo = w.control<QPlainTextEdit>(QStringLiteral("Memo_uskorenie"))->toPlainText();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("^Ускор-е при скорости (.+)км/ч равно НУЛЮ\\.")).match(memo);
    ASSERT_TRUE(named.hasMatch()) << memo.toStdString();
    bool isNumber = false;
    const double zeroSpeed = named.captured(1).replace(',', '.').toDouble(&isNumber);
    ASSERT_TRUE(isNumber);
    const auto zero = std::find_if(accelerations.begin(), accelerations.end(), [](double a) { return a <= 0; });
    ASSERT_NE(zero, accelerations.end());
    const std::size_t firstZero = std::size_t(zero - accelerations.begin());
    ASSERT_GE(firstZero, 1u);
    EXPECT_EQ(speeds[firstZero], zeroSpeed);

    // One row per pair up to the one into the first speed without acceleration, that one included.
    const std::vector<double> timeSpeeds = doubles(w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V")));
    const std::vector<double> times = doubles(w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("t")));
    ASSERT_EQ(timeSpeeds.size(), firstZero);
    expectNear(timeSpeeds, std::vector<double>(speeds.begin(), speeds.begin() + long(firstZero)), 0);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

    ChartSeries* line = series(w, "LineSeries_t_ot_V_1");
    ASSERT_EQ(line->Count(), int(times.size()));
    EXPECT_EQ(line->point(line->Count() - 1), QPointF(times.back(), timeSpeeds.back()));
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_s_ot_V1")), int(times.size()) - 1);
}

}  // namespace
