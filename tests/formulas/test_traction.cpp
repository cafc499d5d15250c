/*
 * Checks the traction formulas as a table of named cases, each a lambda whose result must lie
 * within a tolerance of a value written out as explicit arithmetic. Further tests require
 * overflowing values and zero divisors to throw ArithmeticError carrying a specific message. The
 * case names become the generated test names, so each must be a unique identifier.
 */
#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zvk;

namespace {

struct Case {
    const char* name;
    // Held as a lambda so the formula runs inside its own test, and a throw there fails only that
    // case.
    std::function<double()> compute;
    double expected;
    double tolerance;
};

class TractionQuantity : public testing::TestWithParam<Case> {};

TEST_P(TractionQuantity, Computes)
{
    // A tolerance of 0 requires exact equality.
    EXPECT_NEAR(GetParam().compute(), GetParam().expected, GetParam().tolerance);
}

// Shared rolling coefficient, used by the grade, resistance, time and coasting cases.
const double f = 0.015;

INSTANTIATE_TEST_SUITE_P(
    Cases, TractionQuantity,
    testing::Values(
        Case{"SpeedOfReverseExample", [] { return VehicleSpeed(1200, 0.5, 4, 5); }, 1200 * 0.5 * 0.377 / 20, 1e-12},
        Case{"ForceKeepsDrivelineEfficiency", [] { return TractionForce(600, 3, 5, 0.5); }, 17.46, 1e-12},
        Case{"NegativeRatioGivesNegativeForce", [] { return TractionForce(600, -3, 5, 0.5); }, -17.46, 1e-12},
        Case{"GradeOfNoTorqueIsMinusRolling", [] { return ClimbableGrade(0, 3, 5, 0.5, 18000, f); }, -100 * f, 1e-12},
        Case{"GradeOfReverseNoTorqueNegatedIsPlusRolling", [] { return -ClimbableGrade(0, 4, 5, 0.5, 18000, f); }, 100 * f, 1e-12},
        Case{"Grade", [] { return ClimbableGrade(800, 3, 5, 0.5, 18000, f); }, (800.0 * 15 * 0.97 / (18000 * 9.81 * 0.5) - f) * 100, 1e-12},
        Case{"AngleOfNoTorqueGrade", [] { return GradeDegrees(ClimbableGrade(0, 3, 5, 0.5, 18000, f), kGradeAngleFactor); }, -57.2 * f, 1e-12},
        Case{"AdhesionOnLevelRoad", [] { return AdhesionForceLimit(0.7, 10000, 0); }, 68.67, 1e-12},
        Case{"AdhesionOnSixtyDegrees", [] { return AdhesionForceLimit(0.7, 10000, 60); }, 34.335, 1e-9},
        Case{"DynamicFactorUsesStoredSpeedSquared",
             [] { return DynamicFactor(600, 3, 5, 0.5, 0.6, 7, 12.3, 18000, 9.81); },
             (600.0 * 3 * 5 / 0.5 * 0.97 - 0.6 * 0.75 * 7 * 12.3 * 12.3) / (18000 * 9.81), 1e-15},
        Case{"DynamicFactorOfReverseSpeedIsPositive",
             [] { return DynamicFactor(600, 3, 5, 0.5, 0.6, 7, -12.3, 18000, 9.81); },
             (600.0 * 3 * 5 / 0.5 * 0.97 - 0.6 * 0.75 * 7 * 12.3 * 12.3) / (18000 * 9.81), 1e-15},
        Case{"AdhesionDynamicFactor", [] { return AdhesionDynamicFactor(0.7, 9000, 18000); }, 0.35, 1e-15},
        Case{"ResistanceAtSixty", [] { return ResistanceForce(0.6, 7, 60.0, f, 18000); }, 17.7687, 1e-9},
        Case{"ResistanceOfReverseSpeed", [] { return ResistanceForce(0.6, 7, -60.0, f, 18000); }, 17.7687, 1e-9},
        Case{"ResistanceAtStandstillIsRolling", [] { return ResistanceForce(0.6, 7, 0.0, f, 18000); }, 2.6487, 1e-9},
        Case{"MassFactorOfGear", [] { return EmpiricalRotatingMassFactor(2.0); }, 1.06, 1e-15},
        Case{"MassFactorOfConverterWithoutFactor", [] { return EmpiricalRotatingMassFactor(3.0, 0.0); }, 0.94, 1e-15},
        Case{"MassFactorOfConverter", [] { return EmpiricalRotatingMassFactor(3.0, 0.9); }, 0.94 + 0.03 * 9 * 0.9, 1e-15},
        Case{"MassFactorSigmaOfNegativeRatio", [] { return RotatingMassFactorSigma(0.035, 0.045, -2.0); }, 1.215, 1e-15},
        Case{"AccelerationAtRollingResistanceIsZero", [] { return Acceleration(f, f, 1.2); }, 0.0, 0.0},
        Case{"Acceleration", [] { return Acceleration(0.3, f, 1.2); }, (0.3 - f) * 9.81 / 1.2, 1e-15},
        Case{"TimeOfFirstPair", [] { return AccelerationTime(0, 1.2, 10, 20, 0.3, 0.3, f); },
             2.4 * (20 / 3.6 - 10 / 3.6) / ((0.3 + 0.3 - f) * 9.81), 1e-15},
        // Without rotating masses (δ = 1, the trolleybus).
        Case{"TimeWithoutRotatingMasses", [] { return AccelerationTime(0, 1, 10, 20, 0.1, 0.08, 0.01); }, 3.33127, 1e-5},
        // D1 + D2 below f: the formula gives a negative time, which the time walk does not store.
        Case{"TimeOfPairThatCannotAccelerate", [] { return AccelerationTime(0, 1, 10, 20, 0.002, 0.003, 0.01); },
             -113.2631, 1e-4},
        Case{"DistanceFromCumulativeTime", [] { return AccelerationDistance(0, 10, 20, 3.33); }, 13.875, 1e-12},
        Case{"DistanceOfPair", [] { return AccelerationDistance(0, 10, 20, 1.16); }, (20 / 3.6 + 10 / 3.6) * 0.5 * 1.16, 1e-15},
        Case{"DistanceOfReversePairWithAbsoluteSpeeds", [] { return AccelerationDistance(0, 2, 4, 0.5); }, 0.4166666666666667, 1e-12},
        Case{"CoastingWithoutShiftTime", [] { return ShiftCoastDistance(42.7, f, 0.0); }, 0.0, 0.0},
        Case{"BusGearFuel", [] { return PathFuelConsumption(200, 50, 2, 40, false, true); }, 17.7919, 1e-4},
        Case{"TruckForwardFuel", [] { return PathFuelConsumption(200, 50, 2, 40, false, false); }, 7.7919, 1e-4},
        Case{"ReverseFuelUsesAbsoluteSpeed", [] { return PathFuelConsumption(200, 50, 2, -40, true, true); },
             (200 * (50.0 - 80.0) / (40 * 834.2) + 1) * 10, 1e-9},
        Case{"FuelOfEmptyCurve", [] { return PathFuelConsumption(0, 50, 2, 40, false, true); }, 10.0, 0.0},
        Case{"ShaftPower", [] { return ShaftPower(955, 1000); }, 100.0, 1e-12}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

// kFuelConstant is the double just below 834.2, so the next double toward larger values is the
// literal 834.2 itself.
TEST(TractionQuantity, FuelConstantIsTheDoubleBelow834Point2)
{
    EXPECT_LT(kFuelConstant, 834.2);
    EXPECT_EQ(std::nextafter(kFuelConstant, 1000.0), 834.2);
}

TEST(TractionQuantity, StoredFuelTextsOfTheExample)
{
    // 17.7919 and 7.7919 round to 17.8 / 17.79 and 7.8 / 7.79; the bus flag adds exactly 10, the
    // value an empty curve returns on its own.
    const double bus = PathFuelConsumption(200, 50, 2, 40, false, true);
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), bus), QStringLiteral("17.8"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), bus), QStringLiteral("17.79"));
    const double truck = PathFuelConsumption(200, 50, 2, 40, false, false);
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), truck), QStringLiteral("7.8"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), truck), QStringLiteral("7.79"));
}

// A mass no vehicle has: m·g overflows, and the division after it must not bring the result
// back to a plausible D = 0 or a grade of −f.
TEST(TractionQuantity, OverflowOfTheWeightRaises)
{
    // A mass of 1e308 kg times 9.81 or 9.8 passes the largest double, about 1.8e308, so each
    // formula must throw kOverflow instead of dividing down to a small figure.
    const struct {
        const char* name;
        std::function<double()> compute;
    } faults[] = {
        {"grade", [] { return ClimbableGrade(600, 3, 5, 0.5, 1e308, f); }},
        {"dynamic factor", [] { return DynamicFactor(600, 3, 5, 0.5, 0.6, 7, 10, 1e308, 9.81); }},
        {"dynamic factor, g = 9.8", [] { return DynamicFactor(600, 3, 5, 0.5, 0.6, 7, 10, 1e308, 9.8); }},
    };
    for (const auto& fault : faults) {
        try {
            fault.compute();
            ADD_FAILURE() << fault.name << ": no error";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), kOverflow) << fault.name;
        }
    }
}

// A divisor that overflows would bring the figure back to a plausible one: a speed step taken in
// 0 s (factors near 1e307, as a gross mass of 1e-303 kg gives), fuel of 0 plus the 1 at a speed
// near 1e306 km/h.
TEST(TractionQuantity, OverflowOfADivisorRaises)
{
    // 1e307 + 1e307 = 2e307, and times 9.81 that is about 1.96e308, which overflows the time
    // divisor. For fuel, 1e306 × 834.2 ≈ 8.3e308 overflows in both directions and with or without
    // the + 1.
    const struct {
        const char* name;
        std::function<double()> compute;
    } faults[] = {
        {"time", [] { return AccelerationTime(3.5, 1.2, 10, 20, 1e307, 1e307, f); }},
        {"fuel", [] { return PathFuelConsumption(200, 50, 2, 1e306, false, true); }},
        {"fuel without the + 1", [] { return PathFuelConsumption(200, 50, 2, 1e306, false, false); }},
        {"reverse fuel", [] { return PathFuelConsumption(200, 50, 2, -1e306, true, true); }},
    };
    for (const auto& fault : faults) {
        try {
            // The result is printed on failure to show which plausible figure came back.
            const double result = fault.compute();
            ADD_FAILURE() << fault.name << ": no error, " << result;
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), kOverflow) << fault.name;
        }
    }
}

TEST(TractionQuantity, ZeroDivisorsRaise)
{
    struct Fault {
        const char* name;
        std::function<double()> compute;
        const char* message;
    };
    // 0 / 0 cases expect kInvalidOperation and nonzero over zero kDivisionByZero. A pair at 10 and
    // 10 km/h whose factors 0.25 + 0.25 equal f = 0.5 has no speed change over a zero divisor.
    const Fault faults[] = {
        {"zero radius in force", [] { return TractionForce(600, 3, 5, 0); }, kDivisionByZero},
        {"zero axle ratio in speed", [] { return VehicleSpeed(1200, 0.5, 3, 0); }, kDivisionByZero},
        {"zero ratio in speed", [] { return VehicleSpeed(1200, 0.5, 0, 5); }, kDivisionByZero},
        {"zero speed and ratio", [] { return VehicleSpeed(0, 0.5, 0, 5); }, kInvalidOperation},
        {"zero mass in grade", [] { return ClimbableGrade(600, 3, 5, 0.5, 0, f); }, kDivisionByZero},
        {"zero mass in dynamic factor", [] { return DynamicFactor(600, 3, 5, 0.5, 0.6, 7, 10, 0, 9.81); }, kDivisionByZero},
        {"zero gross mass in adhesion factor", [] { return AdhesionDynamicFactor(0.7, 9000, 0); }, kDivisionByZero},
        {"pair whose factors sum to f", [] { return AccelerationTime(0, 1.2, 10, 20, 0.01, 0.005, f); }, kDivisionByZero},
        {"pair at one speed whose factors sum to f", [] { return AccelerationTime(0, 1, 10, 10, 0.25, 0.25, 0.5); },
         kInvalidOperation},
        {"fuel at standstill", [] { return PathFuelConsumption(200, 50, 2, 0, false, true); }, kDivisionByZero},
    };
    for (const Fault& fault : faults) {
        try {
            fault.compute();
            ADD_FAILURE() << fault.name << ": no error";
        } catch (const ArithmeticError& e) {
            // Each fault names the message it must carry, so a fault of the wrong kind fails the
            // case.
            EXPECT_STREQ(e.what(), fault.message) << fault.name;
        }
    }
}
