/*
 * Table-driven checks of the design formulas: masses, frontal area, grade angle, the four
 * resistance forces and their sum, ratios, engine torque and power. Each case wraps a call in a
 * lambda, so checkTable can evaluate it, compare it within that row's tolerance and name any
 * failing row. A tolerance of 0.0 demands identical bits. Two further tests require that zero
 * divisors, and an overflow in any intermediate step, raise ArithmeticError, the latter carrying
 * the kOverflow message.
 */
#include "formulas/checked_math.h"
#include "formulas/design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace zvk;

namespace {

// The tolerance is an absolute bound for EXPECT_NEAR, and 0.0 means exact equality.
struct Case {
    const char* name;
    std::function<double()> compute;
    double expected;
    double tolerance;
};

// EXPECT_NEAR does not stop the loop, so every mismatching row is reported, each tagged with its
// name.
void checkTable(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_NEAR(c.compute(), c.expected, c.tolerance) << c.name;
}

}  // namespace

TEST(DesignFormulas, MassesAreaAndGrade)
{
    // The gross-mass rows fix the rule as 75 kg for each seat, each standing place and the driver,
    // plus 5 kg for each seat and standing place. For 25 seats and 6 standing that is 15400 + 75 ×
    // 32 + 5 × 31 = 17955. Negative standing places are accepted and subtract.
    checkTable({
        {"kerb mass 140 kg x 110 persons", [] { return KerbMass(140.0, 110.0); }, 15400.0, 1e-9},
        {"gross mass with defaults", [] { return GrossMass(15400.0, 75.0, 25.0, 6.0, 5.0); }, 17955.0, 1e-9},
        {"gross mass with the untouched kerb mass", [] { return GrossMass(0.04, 75.0, 25.0, 6.0, 5.0); }, 2555.04, 1e-9},
        {"driver counted, without luggage", [] { return GrossMass(0.0, 75.0, 0.0, 0.0, 5.0); }, 75.0, 0.0},
        {"no seats, 6 standing", [] { return GrossMass(1000.0, 75.0, 0.0, 6.0, 5.0); }, 1000.0 + 75.0 * 7 + 5.0 * 6, 1e-9},
        {"negative standing places lower the mass", [] { return GrossMass(15400.0, 75.0, 25.0, -6.0, 5.0); },
         15400.0 + 75.0 * 20 + 5.0 * 19, 1e-9},
        {"driven-axle mass", [] { return DrivenAxleMass(17955.0, 0.70); }, 12568.5, 1e-9},
        {"frontal area", [] { return FrontalArea(2.75, 2.55); }, 7.0125, 1e-12},
        {"grade 10 % in degrees", [] { return GradeDegrees(10.0); }, 5.6, 1e-12},
        {"grade 0", [] { return GradeDegrees(0.0); }, 0.0, 0.0},
    });
}

TEST(DesignFormulas, ResistanceForces)
{
    // The gross mass from the first test, captured by value in the lambdas that need it.
    const double m = 17955.0;
    // Each force comes out divided by 1000. For example, rolling is 0.015 × 17955 × 9.81 / 1000 =
    // 2.6420783, acceleration is 17955 × 1.5 / 1000 = 26.9325, and air is 0.6 × 7.5 × 5² / 1000 =
    // 0.1125.
    checkTable({
        {"air at 5 km/h", [] { return AirResistanceForce(0.6, 7.5, 5.0); }, 0.1125, 1e-12},
        {"air squares the speed in km/h", [] { return AirResistanceForce(0.6, 7.5, 60.0); }, 3.6 * 0.6 * 7.5, 1e-9},
        // (k × A) × V²: the square formed first; ((k × A) × V) × V differs in the last bits here.
        {"air with V squared first at 61.3", [] { return AirResistanceForce(0.6, 7.5, 61.3); }, 16.909605, 0.0},
        {"air with V squared first at 99.9", [] { return AirResistanceForce(0.6, 7.5, 99.9); }, 44.91004500000001, 0.0},
        {"grade force on the level", [m] { return GradeResistanceForce(m, 0.0); }, 0.0, 0.0},
        {"rolling on the level", [m] { return RollingResistanceForce(0.015, m, 0.0); }, 2.6420783, 1e-6},
        {"acceleration", [m] { return AccelerationResistanceForce(m, 1.5); }, 26.9325, 1e-9},
        {"sum of the four", [] { return RequiredWheelForce(0.1125, 0.0, 2.6420783, 26.9325); }, 29.687, 1e-3},
        // 10 % is 5.6 degrees: sin 0.0976, cos 0.9952 of the weight.
        {"grade force at 10 %", [m] { return GradeResistanceForce(m, GradeDegrees(10.0)); },
         m * 9.81 * 0.097585 / 1000.0, 1e-3},
        {"rolling at 10 %", [m] { return RollingResistanceForce(0.015, m, GradeDegrees(10.0)); },
         0.015 * m * 9.81 * 0.995227 / 1000.0, 1e-5},
        {"downhill grade pulls", [m] { return GradeResistanceForce(m, GradeDegrees(-10.0)); },
         -m * 9.81 * 0.097585 / 1000.0, 1e-3},
    });
}

TEST(DesignFormulas, RatiosTorqueAndPower)
{
    // Traced from the rows: OverallRatio(3300, 0.5, 60) = 3300 × 0.5 × 0.377 / 60 = 10.3675.
    // Torque is 30 × 0.5 × 1000 / (4 × 1.8 × 3.4 × 0.96) = 638.2761. Power is 638.2761 × 650 /
    // 9550 = 43.4429.
    checkTable({
        {"trolleybus axle ratio with the defaults", [] { return OverallRatio(3300.0, 0.5, 60.0); }, 10.3675, 1e-12},
        {"bus overall ratio", [] { return OverallRatio(650.0, 0.497, 5.0); }, 650.0 * 0.497 * 0.377 / 5.0, 1e-12},
        {"gearbox split", [] { return SplitAxleRatio(24.5, {6.5}); }, 3.7692308, 1e-6},
        {"converter and gear split", [] { return SplitAxleRatio(24.5, {1.8, 3.4}); }, 24.5 / (1.8 * 3.4), 1e-12},
        {"torque through axle, converter and gear",
         [] { return RequiredEngineTorque(30.0, 0.5, {4.0, 1.8, 3.4}, 0.96); }, 638.2761, 1e-4},
        {"torque through the axle alone", [] { return RequiredEngineTorque(30.0, 0.5, {10.0}, 0.97); },
         15000.0 / 9.7, 1e-9},
        {"power at the design rpm", [] { return RequiredEnginePower(638.2761, 650.0); }, 43.4429, 1e-4},
        {"negative wheel force gives negative torque",
         [] { return RequiredEngineTorque(-30.0, 0.5, {4.0, 6.5}, 0.96); }, -15000.0 / (26.0 * 0.96), 1e-9},
        {"wheel torque", [] { return WheelTorque(29.7, 0.497); }, 14760.9, 1e-9},
    });
}

TEST(DesignFormulas, UncheckedZeroDivisorsRaise)
{
    // Each call divides by a zero speed or ratio, and even 0 / 0 must raise ArithmeticError
    // instead of giving NaN or an infinity.
    const std::vector<std::pair<const char*, std::function<double()>>> cases = {
        {"ratio at zero speed", [] { return OverallRatio(650.0, 0.5, 0.0); }},
        {"split by a zero gear ratio", [] { return SplitAxleRatio(24.5, {0.0}); }},
        {"split of zero by zero", [] { return SplitAxleRatio(0.0, {1.8, 0.0}); }},
        {"torque with a zero axle ratio", [] { return RequiredEngineTorque(30.0, 0.5, {0.0}, 0.97); }},
    };
    for (const auto& [name, compute] : cases)
        EXPECT_THROW(compute(), ArithmeticError) << name;
}

// Every step is checked: an overflow anywhere, even one a later division would bring back, raises
// the overflow fault instead of yielding an infinite or a finite but wrong value.
TEST(DesignFormulas, OverflowInAnyStepRaises)
{
    // Some rows overflow only in an intermediate product. For example, 1e308 × 10 overflows before
    // the division by 1e10, and V² overflows even when the area is 0.
    const std::vector<std::pair<const char*, std::function<double()>>> cases = {
        {"kerb mass", [] { return KerbMass(1e308, 110); }},
        {"gross mass: places", [] { return GrossMass(1, 75, 1e308, 1e308, 5); }},
        {"gross mass: persons", [] { return GrossMass(1, 1e308, 25, 6, 5); }},
        {"gross mass: sum", [] { return GrossMass(1.5e308, 75, 25, 6, 1e307); }},
        {"axle mass", [] { return DrivenAxleMass(1e308, 10); }},
        {"frontal area", [] { return FrontalArea(1e200, 1e200); }},
        {"air force: V squared", [] { return AirResistanceForce(0.6, 7.5, 1e200); }},
        {"air force: V squared with no area", [] { return AirResistanceForce(0.6, 0, 1e200); }},
        {"grade force: angle in radians", [] { return GradeResistanceForce(17955, 1e308); }},
        {"grade force: weight", [] { return GradeResistanceForce(1e308, 10); }},
        {"rolling force", [] { return RollingResistanceForce(1e300, 1e10, 0); }},
        {"acceleration force", [] { return AccelerationResistanceForce(1.5e308, 1.5); }},
        {"wheel force sum", [] { return RequiredWheelForce(1e308, 1e308, 0, 0); }},
        {"ratio: rpm × radius, back in range after the division", [] { return OverallRatio(1e308, 10, 1e10); }},
        {"torque: wheel force × 1000", [] { return RequiredEngineTorque(1e306, 0.5, {4, 1.8}, 0.96); }},
        {"torque: ratio product", [] { return RequiredEngineTorque(30, 0.5, {1e200, 1e200}, 0.96); }},
        {"power", [] { return RequiredEnginePower(1e308, 650); }},
        {"wheel torque", [] { return WheelTorque(1e306, 0.5); }},
    };
    // A try/catch is used instead of EXPECT_THROW so the message can be compared. A call that
    // returns normally is recorded as a failure, and an exception of another type escapes and
    // fails the test.
    for (const auto& [name, compute] : cases) {
        try {
            compute();
            ADD_FAILURE() << name << ": no fault";
        } catch (const ArithmeticError& e) {
            // EXPECT_STREQ compares the characters of the two C strings, not their addresses.
            EXPECT_STREQ(e.what(), kOverflow) << name;
        }
    }
}
