// The series of the trolleybus calculation tabs without a window: inputs in, the rows the tables
// are to hold, the adhesion values and how the tab ends.
#include "formulas/checked_math.h"
#include "formulas/trolleybus_tabs.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace zvk;
using namespace zvk::trolley;

namespace {

// How a tab is to end: refused with a text, or ended by an arithmetic fault with its text.
struct Ending {
    std::optional<QString> refusal;
    std::string fault;
};
const Ending kToItsEnd{};
Ending refused(const char* text) { return {QString::fromUtf8(text), {}}; }
Ending faulted(const char* text) { return {{}, text}; }

void expectEnding(const SeriesEnd& end, const Ending& expected)
{
    EXPECT_EQ(end.refusal, expected.refusal);
    std::string fault;
    if (end.failure) {
        try {
            std::rethrow_exception(end.failure);
        } catch (const ArithmeticError& e) {
            fault = e.what();
        } catch (...) {
            fault = "another fault";
        }
    }
    EXPECT_EQ(fault, expected.fault);
}

void expectPoints(const std::vector<SeriesPoint>& actual, const std::vector<SeriesPoint>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_DOUBLE_EQ(actual[k].x, expected[k].x) << "row " << k + 1;
        EXPECT_NEAR(actual[k].y, expected[k].y, tolerance) << "row " << k + 1;
    }
}

// Empty values are written as NaN in the expected rows.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

void expectOptional(const std::optional<double>& actual, double expected, double tolerance, std::size_t row)
{
    if (std::isnan(expected)) {
        EXPECT_FALSE(actual) << "row " << row + 1;
        return;
    }
    ASSERT_TRUE(actual) << "row " << row + 1;
    EXPECT_NEAR(*actual, expected, tolerance) << "row " << row + 1;
}

// A named case of one tab: the change to the round vehicle's inputs, what the tab is to give and
// how it is to end.
template <class Inputs, class Expected>
struct TabCase {
    const char* name;
    std::function<void(Inputs&)> change;
    Expected expected;
    Ending ending;

    Inputs inputs(Inputs in) const
    {
        change(in);
        return in;
    }
};

template <class Inputs, class Expected>
void PrintTo(const TabCase<Inputs, Expected>& c, std::ostream* os)
{
    *os << c.name;
}

template <class Case>
class TabTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::C)); }
};

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

// The round-number vehicle: r 0.5, i0 10, m 18000, k_w 0.5, A 8.16, f 0.01, φ 0.75, 11000 kg on
// the first driven axle and none on the second.
VehicleInputs roundVehicle() { return {0.5, 10, 18000, 8.16, 0.5, 0.01, 0.75, 0}; }
const DrivenAxleMasses kRoundAxles{11000, 0};
const std::vector<NetTorqueRow> kRoundNetTorque{{1500, 1472.6666666666667}, {500, 0.0, false}, {1200, 1840.8333333333333}};
// The same rows as tabs 7 and 8 read them back: the empty torque as 0.
const SeriesPoints kRoundStoredTorque{{1500, 1472.6666666666667}, {500, 0.0}, {1200, 1840.8333333333333}};

// ---- tab 6а ---------------------------------------------------------------------------------------

TractionInputs roundTraction()
{
    // 20 kW at 500 rpm take 382 N·m: two motors of 150 N·m give nothing there.
    return {roundVehicle(), 2, 20, {{1500, 800}, {500, 150}, {1200, 1000}}, kRoundAxles};
}

struct TractionExpected {
    std::vector<NetTorqueRow> netTorque{};
    std::vector<SeriesPoint> force{};
    std::vector<std::pair<double, double>> grade{};  // V, Uk (kEmpty: none)
    double adhesionForce = 0.0;
    bool asks = false;
};
using TractionCase = TabCase<TractionInputs, TractionExpected>;
using TrolleybusTractionTab = TabTest<TractionCase>;

TEST_P(TrolleybusTractionTab, GivesItsRows)
{
    const TractionCase& c = GetParam();
    const TractionExpected& e = c.expected;
    const TractionSeries out = TractionTabSeries(c.inputs(roundTraction()));
    expectEnding(out.end, c.ending);
    ASSERT_EQ(out.netTorque.size(), e.netTorque.size());
    for (std::size_t k = 0; k < e.netTorque.size(); ++k) {
        EXPECT_EQ(out.netTorque[k].n_otbor, e.netTorque[k].n_otbor);
        expectOptional(out.netTorque[k].torqueStored ? std::optional<double>(out.netTorque[k].M_otbor) : std::nullopt,
                       e.netTorque[k].torqueStored ? e.netTorque[k].M_otbor : kEmpty, 1e-9, k);
    }
    expectPoints(out.force, e.force, 1e-9);
    ASSERT_EQ(out.grade.size(), e.grade.size());
    for (std::size_t k = 0; k < e.grade.size(); ++k) {
        EXPECT_DOUBLE_EQ(out.grade[k].x, e.grade[k].first);
        expectOptional(out.grade[k].y, e.grade[k].second, 1e-9, k);
    }
    EXPECT_NEAR(out.adhesionForce, e.adhesionForce, 1e-9);
    EXPECT_EQ(out.askAboutTakeOff, e.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusTractionTab,
    ::testing::Values(
        // 1500 rpm: 28.275 km/h; 1600 − 20·9550/1500 = 1472.667 N·m.
        TractionCase{"RoundVehicle", [](TractionInputs&) {},
                     {kRoundNetTorque,
                      {{28.275, 28.86426666666667}, {9.425, 0}, {22.619999999999997, 36.08033333333333}},
                      {{28.275, 15.179484275304866}, {9.425, kEmpty}, {22.619999999999997, 19.22435534413108}},
                      80.92017358824464},
                     kToItsEnd},
        // One motor without take-off keeps its torque, and the tab asks whether that is meant; both
        // driven axles count.
        TractionCase{"NoTakeOffAsks",
                     [](TractionInputs& in) {
                         in.motors = 1;
                         in.takeOff = 0;
                         in.curve = {{1000, 1000}};
                         in.axles = {6000, 5000};
                     },
                     {{{1000, 1000}}, {{18.85, 19.6}}, {{18.85, 9.986521689885604}}, 80.92017358824464, true},
                     kToItsEnd},
        TractionCase{"ZeroRadiusRefused", [](TractionInputs& in) { in.vehicle.r = 0; }, {},
                     refused("Радиус не может быть равен нулю.")},
        TractionCase{"ZeroRatioRefused", [](TractionInputs& in) { in.vehicle.i0 = 0; }, {},
                     refused("Передаточное отношение не может быть равно нулю.")},
        TractionCase{"RadiusRefusedBeforeRatio",
                     [](TractionInputs& in) {
                         in.vehicle.r = 0;
                         in.vehicle.i0 = 0;
                     },
                     {}, refused("Радиус не может быть равен нулю.")},
        // A point at standstill has no take-off torque: the points before it stay, nothing after.
        TractionCase{"PointAtStandstillEndsTheTab",
                     [](TractionInputs& in) { in.curve = {{1500, 800}, {0, 900}, {1200, 1000}}; },
                     {{{1500, 1472.6666666666667}}}, faulted(kDivisionByZero)},
        // m·9.81·r underflows to 0: every force row stands, the grade has none.
        TractionCase{"GradeFaultKeepsTheForce",
                     [](TractionInputs& in) {
                         in.vehicle.r = 1e-200;
                         in.vehicle.m = 1e-200;
                         in.curve = {{1500, 800}};
                     },
                     {{{1500, 1472.6666666666667}}, {{5.655e-199, 1.4432133333333335e+201}}}, faulted(kDivisionByZero)}),
    kCaseName);

// ---- tabs 7 and 8 ---------------------------------------------------------------------------------

// The round vehicle with K_obt as given, over its stored net torque.
StoredTorqueInputs roundTorque(double streamlining)
{
    return {roundVehicle(), streamlining, kRoundStoredTorque, QStringLiteral("0.0")};
}

struct DynamicExpected {
    double adhesionFactor = 0.0;
    std::vector<SeriesPoint> rows{};
};
using DynamicCase = TabCase<DynamicInputs, DynamicExpected>;
using TrolleybusDynamicTab = TabTest<DynamicCase>;

TEST_P(TrolleybusDynamicTab, GivesItsRows)
{
    const DynamicCase& c = GetParam();
    const DynamicSeries out = DynamicTabSeries(c.inputs({roundTorque(0.1), kRoundAxles}));
    expectEnding(out.end, c.ending);
    expectPoints(out.rows, c.expected.rows, 1e-15);
    EXPECT_NEAR(out.adhesionFactor, c.expected.adhesionFactor, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusDynamicTab,
    ::testing::Values(
        // The air term squares the stored 28.3, not 28.275; the empty torque reads as 0.
        DynamicCase{"RoundVehicle", [](DynamicInputs&) {},
                    DynamicExpected{0.45833333333333337,
                                    {{28.3, 0.16161232045909316}, {9.4, -0.0002041617397213728}, {22.6, 0.20314839309850113}}},
                    kToItsEnd},
        DynamicCase{"NoTorqueRows", [](DynamicInputs& in) { in.torque.netTorque.clear(); },
                    DynamicExpected{0.45833333333333337, {}}, kToItsEnd},
        DynamicCase{"ZeroRadiusRefused", [](DynamicInputs& in) { in.torque.vehicle.r = 0; }, DynamicExpected{},
                    refused("Радиус не может быть равен нулю.")},
        DynamicCase{"ZeroRatioRefused", [](DynamicInputs& in) { in.torque.vehicle.i0 = 0; }, DynamicExpected{},
                    refused("Передаточное отношение не может быть равно нулю.")},
        DynamicCase{"ZeroMassRefused", [](DynamicInputs& in) { in.torque.vehicle.m = 0; }, DynamicExpected{},
                    refused("Полная масса не может быть =0.")},
        // A torque whose force overflows ends the tab after the rows before it.
        DynamicCase{"OverflowEndsTheTab",
                    [](DynamicInputs& in) { in.torque.netTorque = {{1500, 1472.6666666666667}, {1200, 1e308}}; },
                    DynamicExpected{0, {{28.3, 0.16161232045909316}}}, faulted(kOverflow)}),
    kCaseName);

using ResistanceCase = TabCase<StoredTorqueInputs, std::vector<SeriesPoint>>;
using TrolleybusResistanceTab = TabTest<ResistanceCase>;

TEST_P(TrolleybusResistanceTab, GivesItsRows)
{
    const ResistanceCase& c = GetParam();
    const ResistanceSeries out = ResistanceTabSeries(c.inputs(roundTorque(0.5)));
    expectEnding(out.end, c.ending);
    expectPoints(out.rows, c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusResistanceTab,
    ::testing::Values(
        // K_obt 0.5 halves the air term only: 0.5·8.16·28.3²/1000·0.5 + 1.7658.
        ResistanceCase{"RoundVehicle", [](StoredTorqueInputs&) {},
                       {{28.3, 0.5 * 8.16 * 28.3 * 28.3 / 1000 * 0.5 + 1.7658},
                        {9.4, 0.5 * 8.16 * 9.4 * 9.4 / 1000 * 0.5 + 1.7658},
                        {22.6, 0.5 * 8.16 * 22.6 * 22.6 / 1000 * 0.5 + 1.7658}},
                       kToItsEnd},
        // Without a radius every speed is 0 and only the rolling term is left, whole; it is no fault.
        ResistanceCase{"ZeroRadiusLeavesTheRolling", [](StoredTorqueInputs& in) { in.vehicle.r = 0; },
                       {{0, 1.7658}, {0, 1.7658}, {0, 1.7658}}, kToItsEnd},
        ResistanceCase{"ZeroRatioRefused", [](StoredTorqueInputs& in) { in.vehicle.i0 = 0; }, {},
                       refused("Передаточное отношение не может быть равно нулю.")}),
    kCaseName);

// ---- tab 9 ----------------------------------------------------------------------------------------

AccelerationInputs roundAcceleration()
{
    // δ = 1 + (2·10·10·0.98 + 10·6)/(18000·0.5·0.5) = 1.056889.
    return {{{10, 0.1}, {45, 0.01}, {50.5, 0.0145}, {60, -0.02}},
            RotatingMassInputs{roundVehicle(), 2, 10, 6},
            QStringLiteral("0.0")};
}

using AccelerationCase = TabCase<AccelerationInputs, std::vector<SeriesPoint>>;
using TrolleybusAccelerationTab = TabTest<AccelerationCase>;

TEST_P(TrolleybusAccelerationTab, GivesItsRows)
{
    const AccelerationCase& c = GetParam();
    const AccelerationSeries out = AccelerationTabSeries(c.inputs(roundAcceleration()));
    expectEnding(out.end, c.ending);
    expectPoints(out.rows, c.expected, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusAccelerationTab,
    ::testing::Values(
        // 0.09·9.81/1.056889 = 0.835 is stored 0.8; 0.042 and −0.278 are stored 0.0 and −0.3.
        AccelerationCase{"RoundVehicle", [](AccelerationInputs&) {}, {{10, 0.8}, {45, 0}, {50.5, 0}, {60, -0.3}},
                         kToItsEnd},
        // Without rows the factor is never computed, so nothing is refused.
        AccelerationCase{"NoRowsNoFactor",
                         [](AccelerationInputs& in) {
                             in.dynamic.clear();
                             in.rotating->vehicle.r = 0;
                         },
                         {}, kToItsEnd},
        AccelerationCase{"ZeroRadiusRefused", [](AccelerationInputs& in) { in.rotating->vehicle.r = 0; }, {},
                         refused("Радиус не может быть равен нулю.")},
        AccelerationCase{"ZeroMassRefused", [](AccelerationInputs& in) { in.rotating->vehicle.m = 0; }, {},
                         refused("Полная масса не может быть =0.")},
        // m·r·r underflows to 0: the factor faults before the first row.
        AccelerationCase{"FactorFaultLeavesNoRow", [](AccelerationInputs& in) { in.rotating->vehicle.r = 1e-200; }, {},
                         faulted(kDivisionByZero)}),
    kCaseName);

// Tab 9 is refused while both values that tab 7 sets are still 0, then by a wheel count of 0
// (however the edit shows it); the wheels are not read while tab 7 refuses.
TEST(TrolleybusAccelerationTab, RefusedUntilTabSevenWasShown)
{
    const struct {
        const char* name;
        double adhesionFactor;
        double frontalArea;
        double wheels;
        std::optional<QString> refusal;
    } cases[] = {
        {"neither", 0, 0, 6, QStringLiteral("Вы не открывали закладку №7.")},
        {"adhesion factor", 0.458, 0, 6, std::nullopt},
        {"frontal area", 0, 8.16, 6, std::nullopt},
        {"negative zero", -0.0, 0, 6, QStringLiteral("Вы не открывали закладку №7.")},
        {"tab 7 first, then the wheels", 0, 0, 0, QStringLiteral("Вы не открывали закладку №7.")},
        {"no wheels", 0.458, 8.16, 0, QStringLiteral("Количество колёс не может быть равен нулю.")},
        {"no wheels, negative zero", 0.458, 8.16, -0.0, QStringLiteral("Количество колёс не может быть равен нулю.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int reads = 0;
        const SeriesEnd end = AccelerationTabCheck(c.adhesionFactor, c.frontalArea, [&] {
            ++reads;
            return c.wheels;
        });
        EXPECT_EQ(end.refusal, c.refusal);
        EXPECT_FALSE(end.failure);
        EXPECT_EQ(reads, c.adhesionFactor == 0 && c.frontalArea == 0 ? 0 : 1);
    }
}

// The checks of tabs 6а and 7 in order: a value is read only once the checks before it pass, so a
// text that is no number raises where its check comes and not before an earlier refusal.
TEST(TrolleybusTabChecks, RefuseAtTheFirstFailingCheckAndReadNoFurther)
{
    QStringList read;
    auto value = [&read](const char* name, double v) -> CheckedValue {
        return [&read, name, v] {
            read << QString::fromLatin1(name);
            return v;
        };
    };
    auto expectEnd = [&read](const char* name, const SeriesEnd& end, const std::optional<QString>& refusal,
                             const QStringList& values) {
        EXPECT_EQ(end.refusal, refusal) << name;
        EXPECT_EQ(read, values) << name;
        read.clear();
    };
    // A tyre, an axle, a trolleybus, then the gross mass.
    auto traction = [&](bool tyre, bool axle, bool trolley, double mass) {
        return TractionTabCheck({tyre, axle, trolley, value("m", mass)});
    };
    expectEnd("no tyre", traction(false, false, false, 0), QStringLiteral("Вы не выбрали динамический радиум колёс."), {});
    expectEnd("no axle", traction(true, false, false, 0), QStringLiteral("Вы не выбрали мост."), {});
    expectEnd("no trolleybus", traction(true, true, false, 0), QStringLiteral("Вы не выбрали модель троллейбуса."), {});
    expectEnd("no mass", traction(true, true, true, 0), QStringLiteral("Полная масса не может быть =0."), {"m"});
    expectEnd("all given", traction(true, true, true, 18000), std::nullopt, {"m"});

    auto dynamic = [&](double kw, double A, double K) {
        return DynamicTabCheck({value("kw", kw), value("A", A), value("K", K)});
    };
    expectEnd("air", dynamic(0, 0, 0), QStringLiteral("Коэф. сопротивл. воздуха не может быть =0."), {"kw"});
    expectEnd("area", dynamic(0.5, 0, 0), QStringLiteral("Лобовая площадь не может быть =0."), {"kw", "A"});
    expectEnd("streamlining", dynamic(0.5, 8.16, 0), QStringLiteral("К-т обтекаемости не может быть =0."), {"kw", "A", "K"});
    expectEnd("all given", dynamic(0.5, 8.16, 0.9), std::nullopt, {"kw", "A", "K"});
}

// The memo line a stored row of the acceleration table gives, as the reader sees it.
TEST(TrolleybusAccelerationTab, MemoLineForEveryRowNotAboveZero)
{
    const struct {
        const char* name;
        double acceleration;
        const char* speed;
        std::optional<QString> line;
    } cases[] = {
        {"above zero", 0.8, "10", std::nullopt},
        {"smallest stored", 0.1, "45", std::nullopt},
        {"zero", 0, "45", QStringLiteral("Ускор-е при скорости 45км/ч равно НУЛЮ.")},
        {"below zero", -0.3, "60", QStringLiteral("Ускор-е при скорости 60км/ч равно НУЛЮ.")},
        {"speed as stored", 0, "50,5", QStringLiteral("Ускор-е при скорости 50,5км/ч равно НУЛЮ.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZeroAccelerationLine(c.acceleration, [&c] { return QString::fromLatin1(c.speed); }), c.line);
    }
}

// ---- tabs 10 and 11 -------------------------------------------------------------------------------

struct PairCase {
    const char* name;
    SeriesPoints source;
    std::vector<SeriesPoint> rows;
    int sourceRecord;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TrolleybusTimeTab : public ::testing::TestWithParam<PairCase> {};

// Over (V, D) rows with f 0.01; an arithmetic fault ends the series without a failure.
TEST_P(TrolleybusTimeTab, GivesItsRowsAndWhereItsSourceStands)
{
    const PairCase& c = GetParam();
    const PairSeries out = TimeTabSeries(c.source, 0.01);
    expectEnding(out.end, kToItsEnd);
    expectPoints(out.rows, c.rows, 1e-12);
    EXPECT_EQ(out.sourceRecord, c.sourceRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusTimeTab,
    ::testing::Values(
        // 3.3313 is kept as 3.33, and the next pair adds to it: 3.33 + 4.7194 = 8.05. The source is
        // left on the first row of the last pair.
        PairCase{"ThreeRows", {{10, 0.1}, {20, 0.08}, {30, 0.05}}, {{10, 3.33}, {20, 8.05}}, 2},
        // D is not above f where the third pair starts: that pair is the last read, and the rise at
        // the fifth speed does not restart the series.
        PairCase{"CannotAccelerate", {{10, 0.1}, {20, 0.08}, {30, 0.002}, {40, 0.001}, {50, 0.3}},
                 {{10, 3.33}, {20, 11.2}}, 3},
        // The pair into D = f is stored: 3.33 + 5.5556/(0.08·9.81) = 10.41; the next is not.
        PairCase{"FallsToRolling", {{10, 0.1}, {20, 0.08}, {30, 0.01}, {40, 0.005}}, {{10, 3.33}, {20, 10.41}}, 3},
        // A negative factor at a pair's upper speed counts by its magnitude: 3.33, + 5.5556/(0.12·9.81)
        // = 8.05; the vehicle gets no further than the −0.05.
        PairCase{"NegativeFactors", {{10, 0.1}, {20, 0.08}, {30, -0.05}, {40, -0.02}}, {{10, 3.33}, {20, 8.05}}, 3},
        // A dip of one speed: 3.33 + 5.5556/(0.075·9.81) = 10.88 into it, nothing past it.
        PairCase{"DipOfOneSpeed", {{10, 0.1}, {20, 0.08}, {30, 0.005}, {40, 0.3}, {50, 0.3}}, {{10, 3.33}, {20, 10.88}}, 3},
        // D at f at the first speed: no row, though the next speed accelerates.
        PairCase{"FirstSpeedAtRolling", {{10, 0.01}, {20, 0.3}, {30, 0.3}}, {}, 1},
        PairCase{"FirstSpeedNegative", {{10, -0.1}, {20, 0.08}, {30, 0.05}}, {}, 1},
        // 0.009 + 0.008 is above f, but neither factor is.
        PairCase{"BelowRollingAtBothSpeeds", {{10, 0.009}, {20, 0.008}, {30, 0.3}}, {}, 1},
        // 2·(1e308/3.6)/(0.0102·9.81) is beyond the largest double.
        PairCase{"OverflowAtTheFirstPair", {{10, 0.0101}, {1e308, 0.0101}}, {}, 1},
        PairCase{"OneRow", {{10, 0.1}}, {}, 1},
        PairCase{"NoRows", {}, {}, 0}),
    kCaseName);

class TrolleybusDistanceTab : public ::testing::TestWithParam<PairCase> {};

// Over (V, t) rows: s = (v₂ + v₁)/3.6 · 0.5 · t₁ per pair, not summed.
TEST_P(TrolleybusDistanceTab, GivesItsRowsAndWhereItsSourceStands)
{
    const PairCase& c = GetParam();
    const PairSeries out = DistanceTabSeries(c.source);
    expectEnding(out.end, kToItsEnd);
    expectPoints(out.rows, c.rows, 1e-12);
    EXPECT_EQ(out.sourceRecord, c.sourceRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusDistanceTab,
    ::testing::Values(PairCase{"ThreeRows",
                               {{10, 3.33}, {20, 8.05}, {30, 12}},
                               {{10, (20 / 3.6 + 10 / 3.6) * 0.5 * 3.33}, {20, (30 / 3.6 + 20 / 3.6) * 0.5 * 8.05}},
                               2},
                      // (1e308/3.6 + 20/3.6) · 0.5 · 100 is beyond the largest double.
                      PairCase{"OverflowAtTheSecondPair",
                               {{10, 3.33}, {20, 100}, {1e308, 120}},
                               {{10, (20 / 3.6 + 10 / 3.6) * 0.5 * 3.33}},
                               2},
                      PairCase{"OneRow", {{10, 3.33}}, {}, 1}, PairCase{"NoRows", {}, {}, 0}),
    kCaseName);

}  // namespace
