/*
 * Checks the manual traction formulas against hand-worked values for one vehicle point. It then
 * checks the zero-divisor error paths, rounding through a display picture and the choice of gear
 * for maximum speed. Each formula sits in a FormulaCase lambda, so one loop can evaluate every
 * case and name the one that misses. The expected values chain: the speed stored through the "0.0"
 * picture feeds the dynamic factor and resistance, and that factor feeds the acceleration.
 */
#include "formulas/checked_math.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace zvk;

namespace {

// One formula evaluated on one point, against a value worked out by hand.
struct FormulaCase {
    const char* name;
    std::function<double()> evaluate;
    // expected and tolerance go straight to EXPECT_NEAR, so each case sets its own absolute
    // precision. This runs from 1e-12 for exact products to 1e-2 for the fuel case with the extra
    // litre.
    double expected;
    double tolerance;
};

}  // namespace

// n 1000 rpm, r 0.5 m, i 5, i0 6, M 500 N·m, m 10000 kg, f 0.015, k_w 0.6, A 6 m², φ 0.75,
// m_a 7500 kg: one point followed through every tab.
TEST(ManualTraction, FormulasOnOneWorkedPoint)
{
    // 6.3 is the 6.283333 from VehicleSpeed stored through the "0.0" picture, as the
    // StoredThroughPicture test checks; the cases that use it capture it by value with [=].
    const double Vs = 6.3;  // the stored speed of the point
    // Some expected values trace by hand. The level adhesion force is 0.75·7500·9.81 = 55181.25,
    // shown as 55.18125, and the adhesion factor is 0.75·7500/12000 = 0.46875. The rotating-mass
    // factor is 1 + 0.045 + 0.055·5² = 2.42, and the acceleration is (0.2955437 − 0.015)·9.81/2.42
    // ≈ 1.13725. The distance case takes the time step 0.5814 already stored as 0.58, and 1.7722
    // equals (10 + 12)/2·0.58/3.6. Reverse speed leaves the dynamic factor and resistance
    // unchanged.
    const std::vector<FormulaCase> cases{
        {"speed", [] { return VehicleSpeed(1000, 0.5, 5, 6); }, 6.283333, 1e-6},
        {"reverse speed", [] { return ReverseVehicleSpeed(1000, 0.5, 5, 6); }, -6.283333, 1e-6},
        {"traction force", [] { return TractionForce(500, 5, 6, 0.5); }, 29.1, 1e-12},
        {"climbable grade", [] { return ClimbableGrade(500, 5, 6, 0.5, 10000, 0.015); }, 28.1636, 1e-4},
        {"grade angle", [] { return GradeDegrees(ClimbableGrade(500, 5, 6, 0.5, 10000, 0.015), kGradeAngleFactor); }, 16.1096, 1e-4},
        {"adhesion force", [] { return AdhesionForceLimit(0.75, 7500, 9.81, 16.1096); }, 53.0144, 1e-4},
        {"adhesion force, g 9.8", [] { return AdhesionForceLimit(0.75, 7500, 9.8, 16.1096); }, 52.9604, 1e-4},
        {"adhesion force on the level", [] { return AdhesionForceLimit(0.75, 7500, 9.81, 0); }, 55.18125, 1e-9},
        {"dynamic factor from the stored speed", [=] { return DynamicFactor(500, 5, 6, 0.5, 0.6, 6, Vs, 10000, 9.81); },
         0.2955437, 1e-7},
        {"reverse dynamic factor", [=] { return DynamicFactor(500, 5, 6, 0.5, 0.6, 6, -Vs, 10000, 9.81); }, 0.2955437,
         1e-7},
        {"adhesion dynamic factor", [] { return AdhesionDynamicFactor(0.75, 7500, 12000); }, 0.46875, 1e-12},
        {"resistance", [=] { return ResistanceForce(0.6, 6, Vs, 0.015, 10000); }, 1.614384, 1e-9},
        {"reverse resistance", [=] { return ResistanceForce(0.6, 6, -Vs, 0.015, 10000); }, 1.614384, 1e-9},
        {"rotating masses", [] { return RotatingMassFactorOnePlusSigma(0.045, 0.055, 5); }, 2.42, 1e-12},
        {"acceleration", [] { return Acceleration(0.2955437, 0.015, 2.42); }, 1.13725, 1e-5},
        {"time step", [] { return AccelerationTime(0, 1.925, 10, 12, 0.2, 0.19, 0.015); }, 0.5814, 1e-4},
        {"distance", [] { return AccelerationDistance(0, 10, 12, 0.58); }, 1.7722, 1e-4},
        {"shift coast distance", [] { return ShiftCoastDistance(45, 0.015, 0.5); }, 22.4825, 1e-4},
        {"fuel", [] { return PathFuelConsumption(200, 100, 2, 50, true, false); }, 9.5901, 1e-4},
        {"fuel with the extra litre", [] { return PathFuelConsumption(200, 50, 2, 40, true, true); }, 17.79, 1e-2},
        {"reverse fuel against its resistance", [] { return PathFuelConsumption(200, 100, 2, -50, true, false); }, 0.0, 1e-12},
    };
    // EXPECT rather than ASSERT, so every case runs and a miss is named through the streamed
    // c.name.
    for (const FormulaCase& c : cases)
        EXPECT_NEAR(c.evaluate(), c.expected, c.tolerance) << c.name;
    // The unrounded speed gives another dynamic factor: the tabs must pass the stored one.
    EXPECT_GT(DynamicFactor(500, 5, 6, 0.5, 0.6, 6, VehicleSpeed(1000, 0.5, 5, 6), 10000, 9.81), 0.295549);
    // Together with the next check, kFuelConstant must be the double just below 834.2: a value
    // equal to 834.2 fails this check, and any lower one fails the next.
    EXPECT_LT(kFuelConstant, 834.2);
    EXPECT_EQ(std::nextafter(kFuelConstant, 1000.0), 834.2);
}

// Each case puts a zero where a divisor comes from and expects ArithmeticError instead of an
// infinite or NaN result. In the AccelerationTime case, 0.01 + 0.005 equals f = 0.015, and the
// fuel case is at speed 0.
TEST(ManualTraction, ZeroDivisorsRaise)
{
    const std::vector<std::pair<const char*, std::function<double()>>> cases{
        {"zero ratio", [] { return VehicleSpeed(1000, 0.5, 0, 6); }},
        {"zero axle ratio", [] { return ReverseVehicleSpeed(1000, 0.5, 5, 0); }},
        {"zero radius in the force", [] { return TractionForce(500, 5, 6, 0); }},
        {"zero mass in the grade", [] { return ClimbableGrade(500, 5, 6, 0.5, 0, 0.015); }},
        {"zero mass in the dynamic factor", [] { return DynamicFactor(500, 5, 6, 0.5, 0.6, 6, 6.3, 0, 9.81); }},
        {"zero mass in the adhesion factor", [] { return AdhesionDynamicFactor(0.75, 7500, 0); }},
        {"zero rotating-mass factor", [] { return Acceleration(0.3, 0.015, 0); }},
        {"D1 + D2 equal to f", [] { return AccelerationTime(0, 1.9, 10, 12, 0.01, 0.005, 0.015); }},
        {"fuel at a standstill", [] { return PathFuelConsumption(200, 100, 2, 0, true, false); }},
    };
    for (const auto& [name, evaluate] : cases)
        EXPECT_THROW(evaluate(), ArithmeticError) << name;
}

// The stored double decides the rounding, with halves going away from zero: 0.0006 reaches 0.001,
// 0.0004 falls to 0.0, and a NaN raises instead of giving a number.
TEST(ManualTraction, StoredThroughPictureRoundsHalfAwayFromZero)
{
    EXPECT_EQ(StoredThroughPicture("0.0", 6.283333), 6.3);
    EXPECT_EQ(StoredThroughPicture("0.0", -8.65), -8.7);  // -8.65 is stored as -8.6500000000000003552
    EXPECT_EQ(StoredThroughPicture("0.000", 0.0004), 0.0);
    EXPECT_EQ(StoredThroughPicture("0.000", 0.0006), 0.001);
    EXPECT_EQ(StoredThroughPicture("0.00", 0.5814), 0.58);
    EXPECT_THROW(StoredThroughPicture("0.0", std::nan("")), ArithmeticError);
}

// With one argument the gear is held between 4 and 6, so 3 gives 4 and 10 gives 6. With a second
// argument the tests expect that argument back, even above 6.
TEST(ManualTraction, VmaxGear)
{
    EXPECT_EQ(VmaxGear(4), 4);
    EXPECT_EQ(VmaxGear(3), 4);
    EXPECT_EQ(VmaxGear(5), 5);
    EXPECT_EQ(VmaxGear(6), 6);
    EXPECT_EQ(VmaxGear(10), 6);
    EXPECT_EQ(VmaxGear(5, 10), 10);
    EXPECT_EQ(VmaxGear(4, 7), 7);
}
