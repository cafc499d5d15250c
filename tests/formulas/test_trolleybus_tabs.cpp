// The series of the trolleybus calculation tabs without a window: inputs in, the rows the tables
// are to hold, the adhesion values and how the tab ends.
#include "formulas/checked_math.h"
#include "formulas/trolleybus_tabs.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace zvk;
using namespace zvk::trolley;

namespace {

// The text of the fault that ended a series; empty when it ran to its end.
std::string faultText(const TabEnd& end)
{
    if (!end.failure)
        return {};
    try {
        std::rethrow_exception(end.failure);
    } catch (const ArithmeticError& e) {
        return e.what();
    } catch (...) {
        return "another fault";
    }
}

void expectPoints(const std::vector<SeriesPoint>& actual, const std::vector<SeriesPoint>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_DOUBLE_EQ(actual[k].x, expected[k].x) << "row " << k + 1;
        EXPECT_NEAR(actual[k].y, expected[k].y, tolerance) << "row " << k + 1;
    }
}

// Empty optionals are written as NaN in the expected rows.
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

class TrolleybusTabs : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::C)); }
};

// The round-number vehicle: r 0.5, i0 10, m 18000, f 0.01, 11000 kg on the driven axle, φ 0.75.
TractionInputs roundTraction()
{
    TractionInputs in;
    in.r = 0.5;
    in.i0 = 10;
    in.m = 18000;
    in.f = 0.01;
    in.motors = 2;
    in.takeOff = 20;
    // 20 kW at 500 rpm take 382 N·m: two motors of 150 N·m give nothing there.
    in.curve = {{1500, 800}, {500, 150}, {1200, 1000}};
    in.adhesion = {11000, 0, 0.75};
    in.speedPicture = QStringLiteral("0.0");
    return in;
}

const std::vector<NetTorqueRow> kRoundNetTorque{{1500, 1472.6666666666667}, {500, std::nullopt}, {1200, 1840.8333333333333}};

// ---- tab 6а ---------------------------------------------------------------------------------------

struct TractionCase {
    const char* name;
    std::function<void(TractionInputs&)> change;
    std::vector<NetTorqueRow> netTorque;  // n and the expected torque (empty: nullopt)
    std::vector<SeriesPoint> force;
    std::vector<std::pair<double, double>> grade;  // V, Uk (kEmpty: none)
    double adhesionForce;
    bool asks;
    QString refusal;
    std::string fault;
};

void PrintTo(const TractionCase& c, std::ostream* os) { *os << c.name; }

class TrolleybusTractionTab : public TrolleybusTabs, public ::testing::WithParamInterface<TractionCase> {};

TEST_P(TrolleybusTractionTab, GivesItsRows)
{
    const TractionCase& c = GetParam();
    TractionInputs in = roundTraction();
    c.change(in);
    const TractionSeries out = TractionTabSeries(in);

    EXPECT_EQ(out.end.refusal, c.refusal);
    EXPECT_EQ(faultText(out.end), c.fault);
    ASSERT_EQ(out.netTorque.size(), c.netTorque.size());
    for (std::size_t k = 0; k < c.netTorque.size(); ++k) {
        EXPECT_EQ(out.netTorque[k].n, c.netTorque[k].n);
        expectOptional(out.netTorque[k].M, c.netTorque[k].M.value_or(kEmpty), 1e-9, k);
    }
    expectPoints(out.force, c.force, 1e-9);
    ASSERT_EQ(out.grade.size(), c.grade.size());
    for (std::size_t k = 0; k < c.grade.size(); ++k) {
        EXPECT_DOUBLE_EQ(out.grade[k].V, c.grade[k].first);
        expectOptional(out.grade[k].Uk, c.grade[k].second, 1e-9, k);
    }
    EXPECT_NEAR(out.adhesionForce, c.adhesionForce, 1e-9);
    EXPECT_EQ(out.askAboutTakeOff, c.asks);
}

const std::vector<SeriesPoint> kRoundForce{{28.3, 28.86426666666667}, {9.4, 0}, {22.6, 36.08033333333333}};

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusTractionTab,
    ::testing::Values(
        // 1500 rpm: 28.275 km/h is stored as 28.3; 1600 − 20·9550/1500 = 1472.667 N·m.
        TractionCase{"RoundVehicle", [](TractionInputs&) {}, kRoundNetTorque, kRoundForce,
                     {{28.3, 15.179484275304866}, {9.4, kEmpty}, {22.6, 19.22435534413108}}, 80.92017358824464, false,
                     {}, {}},
        // One motor without take-off keeps its torque, and the tab asks whether that is meant; both
        // driven axles count.
        TractionCase{"NoTakeOffAsks",
                     [](TractionInputs& in) {
                         in.motors = 1;
                         in.takeOff = 0;
                         in.curve = {{1000, 1000}};
                         in.adhesion = {6000, 5000, 0.75};
                     },
                     {{1000, 1000}}, {{18.9, 19.6}}, {{18.9, 9.986521689885604}}, 80.92017358824464, true, {}, {}},
        TractionCase{"ZeroRadiusRefused", [](TractionInputs& in) { in.r = 0; }, {}, {}, {}, 0, false,
                     QStringLiteral("Радиус не может быть равен нулю."), {}},
        TractionCase{"ZeroRatioRefused", [](TractionInputs& in) { in.i0 = 0; }, {}, {}, {}, 0, false,
                     QStringLiteral("Передаточное отношение не может быть равно нулю."), {}},
        TractionCase{"RadiusRefusedBeforeRatio",
                     [](TractionInputs& in) {
                         in.r = 0;
                         in.i0 = 0;
                     },
                     {}, {}, {}, 0, false, QStringLiteral("Радиус не может быть равен нулю."), {}},
        // A point at standstill has no take-off torque: the points before it stay, nothing after.
        TractionCase{"PointAtStandstillEndsTheTab",
                     [](TractionInputs& in) { in.curve = {{1500, 800}, {0, 900}, {1200, 1000}}; },
                     {{1500, 1472.6666666666667}}, {}, {}, 0, false, {}, kDivisionByZero},
        // m·9.81·r underflows to 0: every force row stands, the grade has none.
        TractionCase{"GradeFaultKeepsTheForce",
                     [](TractionInputs& in) {
                         in.r = 1e-200;
                         in.m = 1e-200;
                         in.curve = {{1500, 800}};
                     },
                     {{1500, 1472.6666666666667}}, {{0, 1.4432133333333335e+201}}, {}, 0, false,
                     {}, kDivisionByZero}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- tab 7 ----------------------------------------------------------------------------------------

DynamicInputs roundDynamic()
{
    DynamicInputs in;
    in.r = 0.5;
    in.i0 = 10;
    in.m = 18000;
    in.kw = 0.5;
    in.area = 8.16;
    in.streamlining = 0.1;
    in.netTorque = kRoundNetTorque;
    in.adhesion = {11000, 0, 0.75};
    in.speedPicture = QStringLiteral("0.0");
    return in;
}

struct DynamicCase {
    const char* name;
    std::function<void(DynamicInputs&)> change;
    std::vector<SeriesPoint> rows;
    double adhesionFactor;
    QString refusal;
    std::string fault;
};

void PrintTo(const DynamicCase& c, std::ostream* os) { *os << c.name; }

class TrolleybusDynamicTab : public TrolleybusTabs, public ::testing::WithParamInterface<DynamicCase> {};

TEST_P(TrolleybusDynamicTab, GivesItsRows)
{
    const DynamicCase& c = GetParam();
    DynamicInputs in = roundDynamic();
    c.change(in);
    const DynamicSeries out = DynamicTabSeries(in);
    EXPECT_EQ(out.end.refusal, c.refusal);
    EXPECT_EQ(faultText(out.end), c.fault);
    expectPoints(out.rows, c.rows, 1e-15);
    EXPECT_NEAR(out.adhesionFactor, c.adhesionFactor, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusDynamicTab,
    ::testing::Values(
        // The air term squares the stored 28.3, not 28.275; the empty torque reads as 0.
        DynamicCase{"RoundVehicle", [](DynamicInputs&) {},
                    {{28.3, 0.16161232045909316}, {9.4, -0.0002041617397213728}, {22.6, 0.20314839309850113}},
                    0.45833333333333337, {}, {}},
        DynamicCase{"NoTorqueRows", [](DynamicInputs& in) { in.netTorque.clear(); }, {}, 0.45833333333333337, {}, {}},
        DynamicCase{"ZeroRadiusRefused", [](DynamicInputs& in) { in.r = 0; }, {}, 0,
                    QStringLiteral("Радиус не может быть равен нулю."), {}},
        DynamicCase{"ZeroRatioRefused", [](DynamicInputs& in) { in.i0 = 0; }, {}, 0,
                    QStringLiteral("Передаточное отношение не может быть равно нулю."), {}},
        DynamicCase{"ZeroMassRefused", [](DynamicInputs& in) { in.m = 0; }, {}, 0,
                    QStringLiteral("Полная масса не может быть =0."), {}},
        // A torque whose force overflows ends the tab after the rows before it.
        DynamicCase{"OverflowEndsTheTab", [](DynamicInputs& in) { in.netTorque = {{1500, 1472.6666666666667}, {1200, 1e308}}; },
                    {{28.3, 0.16161232045909316}}, 0, {}, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- tab 8 ----------------------------------------------------------------------------------------

ResistanceInputs roundResistance()
{
    ResistanceInputs in;
    in.r = 0.5;
    in.i0 = 10;
    in.m = 18000;
    in.f = 0.01;
    in.kw = 0.5;
    in.area = 8.16;
    in.streamlining = 0.5;
    in.netTorque = kRoundNetTorque;
    in.speedPicture = QStringLiteral("0.0");
    return in;
}

struct ResistanceCase {
    const char* name;
    std::function<void(ResistanceInputs&)> change;
    std::vector<SeriesPoint> rows;
    QString refusal;
};

void PrintTo(const ResistanceCase& c, std::ostream* os) { *os << c.name; }

class TrolleybusResistanceTab : public TrolleybusTabs, public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(TrolleybusResistanceTab, GivesItsRows)
{
    const ResistanceCase& c = GetParam();
    ResistanceInputs in = roundResistance();
    c.change(in);
    const ResistanceSeries out = ResistanceTabSeries(in);
    EXPECT_EQ(out.end.refusal, c.refusal);
    EXPECT_EQ(faultText(out.end), "");
    expectPoints(out.rows, c.rows, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusResistanceTab,
    ::testing::Values(
        // K_obt 0.5 halves both terms, the rolling one included: 0.5·(0.5·8.16·28.3²/1000 + 1.7658).
        ResistanceCase{"RoundVehicle", [](ResistanceInputs&) {},
                       {{28.3, 2.5167156000000004}, {9.4, 1.0631544000000002}, {22.6, 1.9248504000000004}}, {}},
        // Without a radius every speed is 0 and only the rolling term is left; it is no fault.
        ResistanceCase{"ZeroRadiusLeavesTheRolling", [](ResistanceInputs& in) { in.r = 0; },
                       {{0, 0.8829000000000001}, {0, 0.8829000000000001}, {0, 0.8829000000000001}}, {}},
        ResistanceCase{"ZeroRatioRefused", [](ResistanceInputs& in) { in.i0 = 0; }, {},
                       QStringLiteral("Передаточное отношение не может быть равно нулю.")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- tab 9 ----------------------------------------------------------------------------------------

AccelerationInputs roundAcceleration()
{
    AccelerationInputs in;
    in.dynamic = {{10, 0.1}, {45, 0.01}, {50.5, 0.0145}, {60, -0.02}};
    in.f = 0.01;
    // δ = 1 + (2·10·10·0.98 + 10·6)/(18000·0.5·0.5) = 1.056889.
    in.rotating = RotatingMassInputs{0.5, 18000, 2, 10, 10, 6};
    in.accelerationPicture = QStringLiteral("0.0");
    return in;
}

struct AccelerationCase {
    const char* name;
    std::function<void(AccelerationInputs&)> change;
    std::vector<SeriesPoint> rows;
    QString refusal;
    std::string fault;
};

void PrintTo(const AccelerationCase& c, std::ostream* os) { *os << c.name; }

class TrolleybusAccelerationTab : public TrolleybusTabs, public ::testing::WithParamInterface<AccelerationCase> {};

TEST_P(TrolleybusAccelerationTab, GivesItsRows)
{
    const AccelerationCase& c = GetParam();
    AccelerationInputs in = roundAcceleration();
    c.change(in);
    const AccelerationSeries out = AccelerationTabSeries(in);
    EXPECT_EQ(out.end.refusal, c.refusal);
    EXPECT_EQ(faultText(out.end), c.fault);
    expectPoints(out.rows, c.rows, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusAccelerationTab,
    ::testing::Values(
        // 0.09·9.81/1.056889 = 0.835 is stored 0.8; 0.042 and −0.278 are stored 0.0 and −0.3.
        AccelerationCase{"RoundVehicle", [](AccelerationInputs&) {}, {{10, 0.8}, {45, 0}, {50.5, 0}, {60, -0.3}}, {}, {}},
        // Without rows the factor is never computed, so nothing is refused.
        AccelerationCase{"NoRowsNoFactor",
                         [](AccelerationInputs& in) {
                             in.dynamic.clear();
                             in.rotating->r = 0;
                         },
                         {}, {}, {}},
        AccelerationCase{"ZeroRadiusRefused", [](AccelerationInputs& in) { in.rotating->r = 0; }, {},
                         QStringLiteral("Радиус не может быть равен нулю."), {}},
        AccelerationCase{"ZeroMassRefused", [](AccelerationInputs& in) { in.rotating->m = 0; }, {},
                         QStringLiteral("Полная масса не может быть =0."), {}},
        // m·r·r underflows to 0: the factor faults before the first row.
        AccelerationCase{"FactorFaultLeavesNoRow", [](AccelerationInputs& in) { in.rotating->r = 1e-200; }, {}, {},
                         kDivisionByZero}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
