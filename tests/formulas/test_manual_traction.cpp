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
    double expected;
    double tolerance;
};

}  // namespace

// n 1000 rpm, r 0.5 m, i 5, i0 6, M 500 N·m, m 10000 kg, f 0.015, k_w 0.6, A 6 m², φ 0.75,
// m_a 7500 kg: one point followed through every tab.
TEST(ManualTraction, FormulasOnOneWorkedPoint)
{
    const double Vs = 6.3;  // the stored speed of the point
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
        {"rotating masses", [] { return RotatingMassFactor(0.045, 0.055, 5); }, 2.42, 1e-12},
        {"acceleration", [] { return Acceleration(0.2955437, 0.015, 2.42); }, 1.13725, 1e-5},
        {"time step", [] { return AccelerationTimeStep(1.925, 10, 12, 0.2, 0.19, 0.015); }, 0.5814, 1e-4},
        {"distance", [] { return AccelerationDistance(0, 10, 12, 0.58); }, 1.7722, 1e-4},
        {"shift coast distance", [] { return ShiftCoastDistance(45, 0.015, 0.5); }, 22.4825, 1e-4},
        {"fuel", [] { return PathFuelConsumption(200, 100, 2, 50, true, false); }, 9.5901, 1e-4},
        {"fuel with the extra litre", [] { return PathFuelConsumption(200, 50, 2, 40, true, true); }, 17.79, 1e-2},
        {"reverse fuel against its resistance", [] { return PathFuelConsumption(200, 100, 2, -50, true, false); }, 0.0, 1e-12},
    };
    for (const FormulaCase& c : cases)
        EXPECT_NEAR(c.evaluate(), c.expected, c.tolerance) << c.name;
    // The unrounded speed gives another dynamic factor: the tabs must pass the stored one.
    EXPECT_GT(DynamicFactor(500, 5, 6, 0.5, 0.6, 6, VehicleSpeed(1000, 0.5, 5, 6), 10000, 9.81), 0.295549);
    EXPECT_LT(kFuelConstant, 834.2);
    EXPECT_EQ(std::nextafter(kFuelConstant, 1000.0), 834.2);
}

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
        {"D1 + D2 equal to f", [] { return AccelerationTimeStep(1.9, 10, 12, 0.01, 0.005, 0.015); }},
        {"fuel at a standstill", [] { return PathFuelConsumption(200, 100, 2, 0, true, false); }},
    };
    for (const auto& [name, evaluate] : cases)
        EXPECT_THROW(evaluate(), ArithmeticError) << name;
}

TEST(ManualTraction, StoredThroughPictureRoundsHalfAwayFromZero)
{
    EXPECT_EQ(StoredThroughPicture("0.0", 6.283333), 6.3);
    EXPECT_EQ(StoredThroughPicture("0.0", -8.65), -8.7);  // -8.65 is stored as -8.6500000000000003552
    EXPECT_EQ(StoredThroughPicture("0.000", 0.0004), 0.0);
    EXPECT_EQ(StoredThroughPicture("0.000", 0.0006), 0.001);
    EXPECT_EQ(StoredThroughPicture("0.00", 0.5814), 0.58);
    EXPECT_THROW(StoredThroughPicture("0.0", std::nan("")), ArithmeticError);
}

TEST(ManualTraction, LimitedRowWalk)
{
    struct Case {
        const char* name;
        std::vector<double> speeds;
        std::optional<double> limit;
        int taken;
        int leftOn;
    };
    std::vector<double> every100;
    for (int n = 1000; n <= 2000; n += 100)
        every100.push_back(n);
    const std::vector<Case> cases{
        {"gear 2 limit 1890 ends at 1800, left on 1900", every100, 1890, 9, 9},
        {"gear 4 limit 1500 ends at 1500, left on 1600", every100, 1500, 6, 6},
        {"limit at the last row takes all, left on it", every100, 2000, 11, 10},
        {"no limit takes all", every100, std::nullopt, 11, 10},
        {"limit below the first row takes one", every100, 900, 1, 1},
        {"limit 0 takes one", every100, 0, 1, 1},
        {"one row above the limit", {2600}, 2000, 1, 0},
        {"no rows", {}, 2000, 0, -1},
        {"a later lower row is not reached", {1000, 2100, 1500}, 2000, 1, 1},
    };
    for (const Case& c : cases) {
        const LimitedWalk walk = LimitedRowWalk(c.speeds, c.limit);
        EXPECT_EQ(walk.taken, c.taken) << c.name;
        EXPECT_EQ(walk.leftOn, c.leftOn) << c.name;
    }
}

TEST(ManualTraction, FuelRowsTaken)
{
    const std::vector<double> rows{1000, 1500, 1900, 2100, 2300};
    const int all = int(rows.size());
    struct Case {
        const char* name;
        double limit;
        int bound;
        int taken;
    };
    const std::vector<Case> cases{
        {"limit 2000", 2000, all, 3},
        {"limit 1890", 1890, all, 2},
        {"limit 2500 never takes the last row", 2500, all, 4},
        {"limit 2500, bound one less", 2500, all - 1, 3},
        {"limit 0", 0, all, 1},
        {"limit 0, bound one less", 0, all - 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuelRowsTaken(rows, c.limit, c.bound), c.taken) << c.name;
    EXPECT_EQ(FuelRowsTaken({1000}, 2000, 1), 0) << "one row";
    EXPECT_EQ(FuelRowsTaken({}, 2000, 0), 0) << "no rows";
    EXPECT_EQ(FuelRowsTaken({1000, 1500}, 2000, 1), 0) << "two rows, bound one less";
}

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

TEST(ManualTraction, AccelerationTimeSeries)
{
    // δ 1.925, f 0.015: the first pair takes 0.5814 s.
    const std::vector<SpeedFactorRow> rows{{10, 0.2}, {12, 0.19}, {14, 0.18}};
    {
        const TimeSeries s = AccelerationTimeSeries(rows, 1.925, 0.015, 0.0, false, 62);
        ASSERT_EQ(s.rows.size(), 2u);
        EXPECT_EQ(s.rows[0].V, 10);
        EXPECT_EQ(s.rows[0].t, 0.58);
        // The second step adds to the stored 0.58, not to 0.5814.
        const double second = AccelerationTimeStep(1.925, 12, 14, 0.19, 0.18, 0.015);
        EXPECT_EQ(s.rows[1].t, StoredThroughPicture("0.00", 0.58 + second));
        EXPECT_FALSE(s.reachedLimit);
        EXPECT_FALSE(s.failed);
    }
    {
        const TimeSeries s = AccelerationTimeSeries(rows, 1.925, 0.015, 3.5, false, 62);
        EXPECT_EQ(s.rows[0].t, 4.08) << "a chained gear starts at t0";
    }
    {
        const TimeSeries s = AccelerationTimeSeries(rows, 1.925, 0.015, 0.0, false, 12);
        ASSERT_EQ(s.rows.size(), 1u) << "an upper speed equal to the limit stores its pair and stops";
        EXPECT_TRUE(s.reachedLimit);
    }
    {
        const std::vector<SpeedFactorRow> reverse{{-2, -0.2}, {-4, 0.19}, {-6, 0.18}};
        const TimeSeries s = AccelerationTimeSeries(reverse, 1.925, 0.015, 0.0, true, 2);
        EXPECT_EQ(s.rows.size(), 2u) << "negative speeds never reach a positive limit";
        EXPECT_FALSE(s.reachedLimit);
        EXPECT_EQ(s.rows[0].V, -2);
        EXPECT_NEAR(s.rows[0].t, AccelerationTimeStep(1.925, 2, 4, 0.2, 0.19, 0.015), 0.005);
    }
    {
        const std::vector<SpeedFactorRow> stuck{{10, 0.2}, {12, 0.19}, {14, 0.0}, {16, 0.2}};
        const TimeSeries s = AccelerationTimeSeries(stuck, 1.925, 0.19, 0.0, false, 62);
        EXPECT_TRUE(s.failed) << "D1 + D2 = f ends the series";
        EXPECT_EQ(s.rows.size(), 1u);
    }
    EXPECT_TRUE(AccelerationTimeSeries({{10, 0.2}}, 1.925, 0.015, 0, false, 62).rows.empty());
}

TEST(ManualTraction, AccelerationDistanceSeries)
{
    const std::vector<TimeRow> rows{{10, 0.58}, {12, 1.2}, {45, 5.0}};
    {
        const DistanceSeries s = AccelerationDistanceSeries(rows, 0.0, false, 62, true);
        ASSERT_EQ(s.rows.size(), 2u);
        EXPECT_EQ(s.rows[0].V, 10);
        EXPECT_NEAR(s.rows[0].s, 1.7722, 1e-4);
        EXPECT_EQ(s.lastUpperSpeed, 45);
        EXPECT_EQ(s.closingSpeed, 45) << "a full series closes at its last row";
    }
    {
        const DistanceSeries s = AccelerationDistanceSeries(rows, 22.4825, false, 62, false);
        EXPECT_NEAR(s.rows[0].s, 22.4825 + 1.7722, 1e-4) << "s0 is added to every row";
        EXPECT_EQ(s.closingSpeed, 12) << "closing at the last pair's lower speed";
    }
    {
        const DistanceSeries s = AccelerationDistanceSeries(rows, 0.0, false, 12, true);
        EXPECT_EQ(s.rows.size(), 1u);
        EXPECT_TRUE(s.reachedLimit);
    }
    {
        const DistanceSeries s = AccelerationDistanceSeries({{-2, 0.5}, {-4, 1.0}}, 0.0, true, 62, true);
        ASSERT_EQ(s.rows.size(), 1u);
        EXPECT_NEAR(s.rows[0].s, (4 / 3.6 + 2 / 3.6) * 0.5 * 0.5, 1e-12);
        EXPECT_EQ(s.rows[0].V, -2);
    }
    EXPECT_EQ(AccelerationDistanceSeries({{30, 1.0}}, 0, false, 62, true).closingSpeed, 30) << "one row";
    EXPECT_FALSE(AccelerationDistanceSeries({{30, 1.0}}, 0, false, 62, false).closingSpeed) << "one row, lower-speed rule";
    EXPECT_FALSE(AccelerationDistanceSeries({}, 0, false, 62, true).closingSpeed) << "no rows";
}
