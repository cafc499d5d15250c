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
    QString refusal;
    std::string fault;
};
const Ending kToItsEnd{};
Ending refused(const char* text) { return {QString::fromUtf8(text), {}}; }
Ending faulted(const char* text) { return {{}, text}; }

void expectEnding(const TabEnd& end, const Ending& expected)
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

// The round-number vehicle: r 0.5, i0 10, m 18000, f 0.01, 11000 kg on the driven axle, φ 0.75.
const std::vector<NetTorqueRow> kRoundNetTorque{{1500, 1472.6666666666667}, {500, 0.0, false}, {1200, 1840.8333333333333}};
const AdhesionInputs kRoundAdhesion{11000, 0, 0.75};

// ---- tab 6а ---------------------------------------------------------------------------------------

TractionInputs roundTraction()
{
    // 20 kW at 500 rpm take 382 N·m: two motors of 150 N·m give nothing there.
    return {0.5, 10, 18000, 0.01, 2, 20, {{1500, 800}, {500, 150}, {1200, 1000}}, kRoundAdhesion};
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
        EXPECT_DOUBLE_EQ(out.grade[k].V, e.grade[k].first);
        expectOptional(out.grade[k].Uk, e.grade[k].second, 1e-9, k);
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
                         in.adhesion = {6000, 5000, 0.75};
                     },
                     {{{1000, 1000}}, {{18.85, 19.6}}, {{18.85, 9.986521689885604}}, 80.92017358824464, true},
                     kToItsEnd},
        TractionCase{"ZeroRadiusRefused", [](TractionInputs& in) { in.r = 0; }, {},
                     refused("Радиус не может быть равен нулю.")},
        TractionCase{"ZeroRatioRefused", [](TractionInputs& in) { in.i0 = 0; }, {},
                     refused("Передаточное отношение не может быть равно нулю.")},
        TractionCase{"RadiusRefusedBeforeRatio",
                     [](TractionInputs& in) {
                         in.r = 0;
                         in.i0 = 0;
                     },
                     {}, refused("Радиус не может быть равен нулю.")},
        // A point at standstill has no take-off torque: the points before it stay, nothing after.
        TractionCase{"PointAtStandstillEndsTheTab",
                     [](TractionInputs& in) { in.curve = {{1500, 800}, {0, 900}, {1200, 1000}}; },
                     {{{1500, 1472.6666666666667}}}, faulted(kDivisionByZero)},
        // m·9.81·r underflows to 0: every force row stands, the grade has none.
        TractionCase{"GradeFaultKeepsTheForce",
                     [](TractionInputs& in) {
                         in.r = 1e-200;
                         in.m = 1e-200;
                         in.curve = {{1500, 800}};
                     },
                     {{{1500, 1472.6666666666667}}, {{5.655e-199, 1.4432133333333335e+201}}}, faulted(kDivisionByZero)}),
    kCaseName);

// ---- tabs 7 and 8 ---------------------------------------------------------------------------------

// The round vehicle's stored net torque (r 0.5, i0 10) and body (k_w 0.5, A 8.16, K_obt as given).
StoredTorqueInputs roundTorque() { return {0.5, 10, kRoundNetTorque, QStringLiteral("0.0")}; }
BodyInputs roundBody(double streamlining) { return {18000, 0.5, 8.16, streamlining}; }

struct DynamicExpected {
    double adhesionFactor = 0.0;
    std::vector<SeriesPoint> rows{};
};
using DynamicCase = TabCase<DynamicInputs, DynamicExpected>;
using TrolleybusDynamicTab = TabTest<DynamicCase>;

TEST_P(TrolleybusDynamicTab, GivesItsRows)
{
    const DynamicCase& c = GetParam();
    const DynamicSeries out = DynamicTabSeries(c.inputs({roundTorque(), roundBody(0.1), kRoundAdhesion}));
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
        DynamicCase{"ZeroRadiusRefused", [](DynamicInputs& in) { in.torque.r = 0; }, DynamicExpected{},
                    refused("Радиус не может быть равен нулю.")},
        DynamicCase{"ZeroRatioRefused", [](DynamicInputs& in) { in.torque.i0 = 0; }, DynamicExpected{},
                    refused("Передаточное отношение не может быть равно нулю.")},
        DynamicCase{"ZeroMassRefused", [](DynamicInputs& in) { in.body.m = 0; }, DynamicExpected{},
                    refused("Полная масса не может быть =0.")},
        // A torque whose force overflows ends the tab after the rows before it.
        DynamicCase{"OverflowEndsTheTab",
                    [](DynamicInputs& in) { in.torque.netTorque = {{1500, 1472.6666666666667}, {1200, 1e308}}; },
                    DynamicExpected{0, {{28.3, 0.16161232045909316}}}, faulted(kOverflow)}),
    kCaseName);

using ResistanceCase = TabCase<ResistanceInputs, std::vector<SeriesPoint>>;
using TrolleybusResistanceTab = TabTest<ResistanceCase>;

TEST_P(TrolleybusResistanceTab, GivesItsRows)
{
    const ResistanceCase& c = GetParam();
    const ResistanceSeries out = ResistanceTabSeries(c.inputs({roundTorque(), roundBody(0.5), 0.01}));
    expectEnding(out.end, c.ending);
    expectPoints(out.rows, c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusResistanceTab,
    ::testing::Values(
        // K_obt 0.5 halves both terms, the rolling one included: 0.5·(0.5·8.16·28.3²/1000 + 1.7658).
        ResistanceCase{"RoundVehicle", [](ResistanceInputs&) {},
                       {{28.3, 2.5167156000000004}, {9.4, 1.0631544000000002}, {22.6, 1.9248504000000004}}, kToItsEnd},
        // Without a radius every speed is 0 and only the rolling term is left; it is no fault.
        ResistanceCase{"ZeroRadiusLeavesTheRolling", [](ResistanceInputs& in) { in.torque.r = 0; },
                       {{0, 0.8829000000000001}, {0, 0.8829000000000001}, {0, 0.8829000000000001}}, kToItsEnd},
        ResistanceCase{"ZeroRatioRefused", [](ResistanceInputs& in) { in.torque.i0 = 0; }, {},
                       refused("Передаточное отношение не может быть равно нулю.")}),
    kCaseName);

// ---- tab 9 ----------------------------------------------------------------------------------------

AccelerationInputs roundAcceleration()
{
    // δ = 1 + (2·10·10·0.98 + 10·6)/(18000·0.5·0.5) = 1.056889.
    return {{{10, 0.1}, {45, 0.01}, {50.5, 0.0145}, {60, -0.02}},
            0.01,
            RotatingMassInputs{0.5, 18000, 2, 10, 10, 6},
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
                             in.rotating->r = 0;
                         },
                         {}, kToItsEnd},
        AccelerationCase{"ZeroRadiusRefused", [](AccelerationInputs& in) { in.rotating->r = 0; }, {},
                         refused("Радиус не может быть равен нулю.")},
        AccelerationCase{"ZeroMassRefused", [](AccelerationInputs& in) { in.rotating->m = 0; }, {},
                         refused("Полная масса не может быть =0.")},
        // m·r·r underflows to 0: the factor faults before the first row.
        AccelerationCase{"FactorFaultLeavesNoRow", [](AccelerationInputs& in) { in.rotating->r = 1e-200; }, {},
                         faulted(kDivisionByZero)}),
    kCaseName);

}  // namespace
