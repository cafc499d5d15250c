/*
 * Checks each trolleybus formula against hand-worked numbers. A parameterised suite runs every
 * ValueCase's callback and compares the result with its expected value within that case's
 * tolerance. Plain tests cover three more things: which net torques and grades are stored, that
 * the streamlining coefficient touches only the air term, and that zero divisors and overflowing
 * intermediate steps raise ArithmeticError. Every raising case goes through expectRaises, which
 * fails when the callback returns instead of throwing and also checks the error text.
 */
#include "formulas/checked_math.h"
#include "formulas/trolleybus.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace zvk;
using namespace zvk::trolley;

namespace {

// compute runs only inside the test body, so a throw is reported against that case. A tolerance of
// 0 makes EXPECT_NEAR demand an exact match.
struct ValueCase {
    const char* name;
    std::function<double()> compute;
    double expected;
    double tolerance;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// The instantiation below adds the Trolleybus prefix, so these cases run as
// Trolleybus/TrolleybusFormula, apart from the plain TESTs sharing the name.
class TrolleybusFormula : public ::testing::TestWithParam<ValueCase> {};

// Only ArithmeticError is caught. Any other exception escapes and gtest reports it as unexpected.
// EXPECT_STREQ compares the texts, not the pointers.
void expectRaises(const char* name, const std::function<double()>& compute, const char* error)
{
    // The rows run in one loop, so the trace is what tells a maintainer which row failed.
    SCOPED_TRACE(name);
    try {
        // The value is bound first so that the failure message can print what came back instead of
        // a throw.
        const double value = compute();
        ADD_FAILURE() << "no exception, got " << value;
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), error);
    }
}

}  // namespace

TEST_P(TrolleybusFormula, GivesTheWorkedValue)
{
    const ValueCase& c = GetParam();
    // Every ValueCase in the list below feeds this single check.
    EXPECT_NEAR(c.compute(), c.expected, c.tolerance);
}

// The final lambda names each instance after ValueCase::name, so every name must be unique and a
// valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Trolleybus, TrolleybusFormula,
    ::testing::Values(
        // Two motors double the motor torque, not the take-off torque: 2000 − 95.5.
        ValueCase{"NetTorqueTwoMotorsTakeOffOnce", [] { return NetTorque(1000, 2, 10, 1000); },
                  1904.5, 1e-9},
        ValueCase{"NetTorqueOneMotor", [] { return NetTorque(1000, 1, 10, 1000); }, 904.5, 1e-9},
        ValueCase{"NetTorqueWithoutTakeOff", [] { return NetTorque(640, 1, 0, 1200); }, 640, 0},
        ValueCase{"VehicleSpeed", [] { return VehicleSpeed(1500, 0.5, 10); }, 28.275, 1e-12},
        ValueCase{"TractionForce",
                  [] { return TractionForce(1904.5, 10, 0.5, kDrivelineEfficiency); },
                  1904.5 * 10 / 0.5 * 0.98 / 1000, 1e-12},
        ValueCase{"ClimbableGradeUsesItsOwnEfficiency",
                  [] { return ClimbableGrade(1904.5, 10, kGradeEfficiency, 18000, 0.5, 0.01); },
                  (18473.65 / 88290.0 - 0.01) * 100, 1e-9},
        ValueCase{"AdhesionForceLimitOnOneDegree",
                  [] { return AdhesionForceLimit(11000, 0, 0.75); },
                  11000 * 0.75 * 9.81 * 0.99984769515639 / 1000, 1e-9},
        ValueCase{"AdhesionForceLimitCountsBothAxles",
                  [] { return AdhesionForceLimit(6000, 5000, 0.75); },
                  11000 * 0.75 * 9.81 * 0.99984769515639 / 1000, 1e-9},
        ValueCase{"AdhesionDynamicFactor", [] { return AdhesionDynamicFactor(11000, 0, 18000, 0.75); },
                  0.4583333333, 1e-9},
        // 1 + (2·10·10·0.98 + 10·6)/(18000·0.5·0.5) = 1 + 256/4500.
        ValueCase{"RotatingMassFactorOneMotorsInertia",
                  [] { return RotatingMassFactor(2, 10, 10, 6, 18000, 0.5); }, 1.0568888889, 1e-9},
        ValueCase{"Acceleration",
                  [] { return Acceleration(0.1, 0.01, RotatingMassFactor(2, 10, 10, 6, 18000, 0.5)); },
                  0.835376, 1e-6},
        // V in km/h as stored, squared; K_obt on the air term only.
        ValueCase{"DynamicFactorStreamliningOnAirOnly",
                  [] {
                      // Numerator: 38090·0.98 = 37328.2, less half of 0.6·8.16·800.89 ≈ 1960.6,
                      // giving about 35367.6. Divided by 176580 this is about 0.2003.
                      return DynamicFactor(1904.5, 10, 0.5, kDrivelineEfficiency, 0.6, 8.16, 28.3, 0.5,
                                           18000);
                  },
                  (1904.5 * 10 / 0.5 * 0.98 - 0.6 * 8.16 * 28.3 * 28.3 * 0.5) / (18000 * 9.81), 1e-12},
        ValueCase{"ResistanceForceStreamliningOnAirOnly",
                  [] { return ResistanceForce(0.6, 8.16, 28.3, 0.01, 18000, 0.5); },
                  0.6 * 8.16 * 28.3 * 28.3 / 1000 * 0.5 + 0.01 * 18000 * 9.81 / 1000, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrolleybusFormula, NetTorqueAndGradeAreStoredOnlyAboveZero)
{
    // The fields follow the argument order of StoredNetTorque: torque, motor count, take-off
    // power, speed.
    struct Row {
        const char* name;
        double M;
        int c;
        double Po;
        int n;
        bool stored;
    };
    // 20 kW at 500 rpm take 382 N·m.
    const Row rows[] = {
        {"BelowTakeOff", 150, 2, 20, 500, false},
        {"EqualToTakeOff", 191, 2, 20, 500, false},
        {"AboveTakeOff", 400, 1, 20, 500, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // EqualToTakeOff gives 2·191 − 382 = 0 exactly, so zero is not stored. AboveTakeOff leaves
        // 400 − 382 = 18.
        const std::optional<double> net = StoredNetTorque(row.M, row.c, row.Po, row.n);
        EXPECT_EQ(net.has_value(), row.stored);
    }
    // With no torque the grade is 0 − 0.01, below zero, so nothing is stored.
    EXPECT_FALSE(StoredClimbableGrade(0, 10, kGradeEfficiency, 18000, 0.5, 0.01));
    EXPECT_TRUE(StoredClimbableGrade(1904.5, 10, kGradeEfficiency, 18000, 0.5, 0.01));
}

// The streamlining coefficient scales the air term only, as in the dynamic factor: an 18-t
// trolleybus with f 0.014 keeps its 2.47 kN of rolling resistance whatever K_obt.
TEST(TrolleybusFormula, StreamliningScalesOnlyTheAir)
{
    // Being constexpr, rolling and every expected row are fixed at compile time.
    constexpr double rolling = 0.014 * 18000 * 9.81 / 1000;
    struct Row {
        double streamlining;
        double V;
        double expected;
    };
    // The V 0 rows pin the rolling term alone at both K_obt values. At 3.9 and 61.7 km/h only the
    // air part changes with K_obt.
    const Row rows[] = {
        {0.1, 0.0, rolling},
        {1.0, 0.0, rolling},
        {0.1, 3.9, 0.6 * 8.16 * 3.9 * 3.9 / 1000 * 0.1 + rolling},
        {1.0, 3.9, 0.6 * 8.16 * 3.9 * 3.9 / 1000 + rolling},
        {0.1, 61.7, 0.6 * 8.16 * 61.7 * 61.7 / 1000 * 0.1 + rolling},
        {1.0, 61.7, 0.6 * 8.16 * 61.7 * 61.7 / 1000 + rolling},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "K_obt " << row.streamlining << ", V " << row.V);
        // The arguments are: air coefficient 0.6, area 8.16, speed, f 0.014, mass 18000, then
        // K_obt.
        EXPECT_NEAR(ResistanceForce(0.6, 8.16, row.V, 0.014, 18000, row.streamlining), row.expected, 1e-12);
    }
}

TEST(TrolleybusFormula, ZeroDivisorsRaise)
{
    struct Row {
        const char* name;
        std::function<double()> compute;
        const char* error;
    };
    // NetTorque at n 0 is checked twice. With take-off power, Po/0 gives kDivisionByZero. With Po
    // 0, 0/0 gives kInvalidOperation instead.
    const Row rows[] = {
        {"PointAtZeroSpeedWithTakeOff", [] { return NetTorque(1000, 1, 10, 0); }, kDivisionByZero},
        {"PointAtZeroSpeedWithoutTakeOff", [] { return NetTorque(1000, 1, 0, 0); }, kInvalidOperation},
        {"SpeedZeroRatio", [] { return VehicleSpeed(1500, 0.5, 0); }, kDivisionByZero},
        {"ForceZeroRadius", [] { return TractionForce(1000, 10, 0, kDrivelineEfficiency); },
         kDivisionByZero},
        {"GradeZeroMass", [] { return ClimbableGrade(1000, 10, kGradeEfficiency, 0, 0.5, 0.01); },
         kDivisionByZero},
        {"DynamicFactorZeroMass",
         [] { return DynamicFactor(1000, 10, 0.5, kDrivelineEfficiency, 0.6, 8, 20, 0.1, 0); },
         kDivisionByZero},
        {"AdhesionFactorZeroMass", [] { return AdhesionDynamicFactor(11000, 0, 0, 0.75); },
         kDivisionByZero},
        {"RotatingMassZeroRadius", [] { return RotatingMassFactor(2, 10, 10, 6, 18000, 0); },
         kDivisionByZero},
        {"AccelerationZeroFactor", [] { return Acceleration(0.1, 0.01, 0); }, kDivisionByZero},
    };
    for (const Row& row : rows)
        expectRaises(row.name, row.compute, row.error);
}

// A gross mass of 1.7e308 (or a speed of 1e200) overflows an intermediate step; the fault stands
// even where a later division, or a zero factor, would bring the result back to a finite number.
TEST(TrolleybusFormula, OverflowInAnyStepRaises)
{
    // 1.7e308 sits just under the largest double (about 1.8e308), so doubling it or multiplying it
    // by 9.81 overflows.
    constexpr double huge = 1.7e308;
    struct Row {
        const char* name;
        std::function<double()> compute;
    };
    // Several rows would come back finite if the overflow were dropped. TractionForce with
    // efficiency 0, and the adhesion rows whose axle sum huge + huge is multiplied by 0, are
    // examples. Acceleration overflows on the difference huge − (−huge).
    const Row rows[] = {
        {"NetTorqueBothTermsOverflow", [] { return NetTorque(huge, 2, huge, 1); }},
        {"SpeedRpmTimesRadius", [] { return VehicleSpeed(huge, 10, 1e10); }},
        {"ForceTorqueTimesRatioWithZeroEfficiency", [] { return TractionForce(huge, 10, 0.5, 0); }},
        {"GradeWeightOfTheMass", [] { return ClimbableGrade(1904.5, 10, kGradeEfficiency, huge, 0.5, 0.01); }},
        {"DynamicFactorWeightOfTheMass",
         [] { return DynamicFactor(1904.5, 10, 0.5, kDrivelineEfficiency, 0.6, 8.16, 28.3, 0.5, huge); }},
        {"DynamicFactorSpeedSquaredWithZeroArea",
         [] { return DynamicFactor(1904.5, 10, 0.5, kDrivelineEfficiency, 0.6, 0, 1e200, 0.5, 18000); }},
        {"ResistanceSpeedSquaredWithZeroArea", [] { return ResistanceForce(0.6, 0, 1e200, 0.01, 18000, 0.5); }},
        {"ResistanceWeightOfTheMass", [] { return ResistanceForce(0.6, 8.16, 28.3, 1, huge, 0.5); }},
        {"AdhesionForceAxleSumWithZeroAdhesion", [] { return AdhesionForceLimit(huge, huge, 0); }},
        {"AdhesionFactorAxleSumWithZeroAdhesion", [] { return AdhesionDynamicFactor(huge, huge, huge, 0); }},
        {"RotatingMassOfTheBody", [] { return RotatingMassFactor(2, 10, 10, 6, huge, 2); }},
        {"RotatingMassOfTheMotor", [] { return RotatingMassFactor(huge, 10, 10, 6, 18000, 0.5); }},
        {"AccelerationExcessFactor", [] { return Acceleration(huge, -huge, 1.05); }},
    };
    // Every row here expects the same kOverflow text, whichever step overflows.
    for (const Row& row : rows)
        expectRaises(row.name, row.compute, kOverflow);
}
