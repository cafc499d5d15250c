/*
 * Checks that TurbineOutput scales each curve's joint operation point by that curve's converter
 * ratios into turbine torque, speed and power. It also checks that TurbineOutputCharts turns those
 * outputs into torque and power charts ordered by speed. The numbers are traced by hand: M_t is M
 * times the first ratio, n_t is n times the second, and P_t is M_t·0.105·n_t/1000.
 */
#include "formulas/turbine_output.h"

#include <gtest/gtest.h>

using namespace zvk;

TEST(TurbineOutput, TopCurvePoint)
{
    JointOperationPoints joint{};
    ConverterRatiosByCurve ratios{};
    // Speed 1500 and torque 600 with ratios 1.1 and 0.9 give M_t 600·1.1 = 660, n_t 1500·0.9 =
    // 1350 and P_t 660·0.105·1350/1000 = 93.555.
    joint[0] = {1500.0, 600.0};
    ratios[0] = {1.1, 0.9};
    const TurbineOutputs out = TurbineOutput(joint, ratios);
    EXPECT_NEAR(out[0].M_t, 660.0, 1e-9);
    EXPECT_NEAR(out[0].n_t, 1350.0, 1e-9);
    EXPECT_NEAR(out[0].P_t, 93.555, 1e-9);
    // The other curves were left with zero points and zero ratios, so all three of their outputs
    // stay exactly 0.
    for (int c = 1; c < kConverterCurveCount; ++c) {
        EXPECT_EQ(out[c].M_t, 0.0) << c;
        EXPECT_EQ(out[c].n_t, 0.0) << c;
        EXPECT_EQ(out[c].P_t, 0.0) << c;
    }
}

TEST(TurbineOutput, NothingComputedYetGivesZerosAndEmptyCharts)
{
    // A default intersection array with empty ratios, as before anything is computed, gives zeros
    // and charts with no points.
    const TurbineOutputs out = TurbineOutput(JointOperationPointsOf(TMasPointInterseption{}), {});
    for (const auto& t : out) {
        EXPECT_EQ(t.n_t, 0.0);
        EXPECT_EQ(t.M_t, 0.0);
        EXPECT_EQ(t.P_t, 0.0);
    }
    const TurbineCharts charts = TurbineOutputCharts(out);
    EXPECT_TRUE(charts.torque.empty());
    EXPECT_TRUE(charts.power.empty());
}

TEST(TurbineOutput, ZeroSpeedRatioKeepsTorqueButAddsNoChartPoint)
{
    JointOperationPoints joint{};
    ConverterRatiosByCurve ratios{};
    joint[3] = {1500.0, 600.0};
    // A zero speed ratio zeroes n_t and with it P_t, yet torque still scales to 660; a point at
    // zero speed goes into neither chart.
    ratios[3] = {1.1, 0.0};
    const TurbineOutputs out = TurbineOutput(joint, ratios);
    EXPECT_EQ(out[3].n_t, 0.0);
    EXPECT_EQ(out[3].P_t, 0.0);
    EXPECT_NEAR(out[3].M_t, 660.0, 1e-9);
    const TurbineCharts charts = TurbineOutputCharts(out);
    EXPECT_TRUE(charts.torque.empty());
    EXPECT_TRUE(charts.power.empty());
}

TEST(TurbineOutput, ChartsKeepEqualSpeedsAndOrderBySpeed)
{
    JointOperationPoints joint{};
    ConverterRatiosByCurve ratios{};
    joint[0] = {2000.0, 500.0};  // n_t 1800
    ratios[0] = {1.0, 0.9};
    joint[1] = {1500.0, 550.0};  // n_t 1200
    ratios[1] = {1.2, 0.8};
    // Curves 1 and 2 both reach 1200, so the charts keep both, in curve order, ahead of curve 0 at
    // 1800.
    joint[2] = {2000.0, 580.0};  // n_t 1200, same speed as the 0.8 curve
    ratios[2] = {1.5, 0.6};
    const TurbineOutputs out = TurbineOutput(joint, ratios);
    const TurbineCharts charts = TurbineOutputCharts(out);

    const std::vector<ChartPoint> torque{{out[1].n_t, out[1].M_t}, {out[2].n_t, out[2].M_t},
                                         {out[0].n_t, out[0].M_t}};
    const std::vector<ChartPoint> power{{out[1].n_t, out[1].P_t}, {out[2].n_t, out[2].P_t},
                                        {out[0].n_t, out[0].P_t}};
    EXPECT_EQ(charts.torque, torque);
    EXPECT_EQ(charts.power, power);
    // 870 is 580·1.5, at n_t 2000·0.6 = 1200.
    EXPECT_NEAR(out[2].P_t, 870.0 * 0.105 * 1200.0 / 1000.0, 1e-9);
}

TEST(TurbineOutput, JointPointsCarryTheIntersectionsAsTheEditsGetThem)
{
    TMasPointInterseption points{};
    points[0] = {1500, 600.25};
    // The -1 pair and the integer speed pass through unchanged as doubles, and a place never set
    // reads 0.
    points[4] = {-1, -1.0};
    const JointOperationPoints joint = JointOperationPointsOf(points);
    EXPECT_EQ(joint[0].n, 1500.0);
    EXPECT_EQ(joint[0].M, 600.25);
    EXPECT_EQ(joint[4].n, -1.0);
    EXPECT_EQ(joint[2].n, 0.0);
}
