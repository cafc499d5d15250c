#include "formulas/checked_math.h"
#include "formulas/result_walks.h"

#include <gtest/gtest.h>

#include <string>

using namespace zvk;

namespace {

struct WalkCase {
    const char* name;
    WalkExtent (*walk)(const std::vector<double>&, double);
    std::vector<double> speeds;
    double limit;
    WalkExtent expected;
};

class LimitedWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(LimitedWalk, VisitsAndStops)
{
    const WalkExtent got = GetParam().walk(GetParam().speeds, GetParam().limit);
    EXPECT_EQ(got.visited, GetParam().expected.visited);
    EXPECT_EQ(got.endRecord, GetParam().expected.endRecord);
}

const auto gear = LimitedGearWalk;
// The fuel curve's walk never takes the last record.
const auto fuel = FuelCurveWalk;

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitedWalk,
    testing::Values(WalkCase{"GearLimitInside", gear, {800, 1000, 1200, 1400}, 1200, {3, 4}},
                    WalkCase{"GearLimitAboveAll", gear, {800, 1000, 1200, 1400}, 1500, {4, 4}},
                    WalkCase{"GearOutOfOrderStopsAtFirstAbove", gear, {1000, 1600, 1200}, 1500, {1, 2}},
                    WalkCase{"GearLimitBelowFirst", gear, {800, 1000}, 500, {1, 2}},
                    WalkCase{"GearLimitBelowTheOnlyRow", gear, {800}, 500, {1, 1}},
                    WalkCase{"GearNoRows", gear, {}, 1500, {0, 0}},
                    WalkCase{"FuelSixRecordsBelowLimit", fuel, {800, 1000, 1200, 1400, 1600, 1800}, 2600, {5, 6}},
                    WalkCase{"FuelLimitInside", fuel, {1000, 1200, 1400, 1600, 1800}, 1500, {3, 4}},
                    WalkCase{"FuelLimitEqualIsAPoint", fuel, {1000, 1200, 1400, 1600}, 1400, {3, 4}},
                    WalkCase{"FuelFirstAlwaysWithTwoRecords", fuel, {1000, 1200}, 500, {1, 2}},
                    WalkCase{"FuelOneRecord", fuel, {1000}, 2000, {0, 0}},
                    WalkCase{"FuelNoRecords", fuel, {}, 2000, {0, 0}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(GearWalk, FullWalkVisitsEveryRecord)
{
    EXPECT_EQ(FullGearWalk(4).visited, 4);
    EXPECT_EQ(FullGearWalk(4).endRecord, 4);
    EXPECT_EQ(FullGearWalk(0).endRecord, 0);
}

TEST(AccelerationTimeWalk, ContinuesFromTheStoredHundredths)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.30}, {20, -0.30}, {30, 0.20}}, {0.0, 1.2, 0.015, false, 62.0});
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[0].V, 10);
    EXPECT_DOUBLE_EQ(w.rows[0].t, 1.16);
    EXPECT_EQ(w.rows[1].V, 20);
    EXPECT_DOUBLE_EQ(w.rows[1].t, 2.56);
    EXPECT_FALSE(w.limitReached);
    EXPECT_FALSE(w.failure);
}

TEST(AccelerationTimeWalk, FivePointsGiveFourRowsFromTheStartTime)
{
    const PairWalk<SpeedTimeRow> w = AccelerationTimeWalk({{5, 0.4}, {10, 0.4}, {15, 0.35}, {20, 0.3}, {25, 0.25}},
                                                          {3.5, 1.1, 0.015, false, 62.0});
    ASSERT_EQ(w.rows.size(), 4u);
    EXPECT_GT(w.rows[0].t, 3.5);
    EXPECT_EQ(w.rows[3].V, 20);
}

TEST(AccelerationTimeWalk, EndsAtTheLimitAfterWritingThePair)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.3}, {20, 0.3}, {30, 0.3}}, {0.0, 1.2, 0.015, false, 20.0});
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_TRUE(w.limitReached);
    EXPECT_EQ(w.nextSpeed, 20);
}

TEST(AccelerationTimeWalk, ReverseSpeedsAreAbsoluteAndMeetOnlyANegativeLimit)
{
    const std::vector<SpeedFactorRow> reverse{{-2, 0.3}, {-4, 0.3}, {-6, 0.3}};
    const PairWalk<SpeedTimeRow> whole = AccelerationTimeWalk(reverse, {0.0, 1.2, 0.015, true, 0.0});
    ASSERT_EQ(whole.rows.size(), 2u);
    EXPECT_FALSE(whole.limitReached);
    EXPECT_GT(whole.rows[0].t, 0.0);
    const PairWalk<SpeedTimeRow> cut = AccelerationTimeWalk(reverse, {0.0, 1.2, 0.015, true, -5.0});
    EXPECT_EQ(cut.rows.size(), 1u);
    EXPECT_TRUE(cut.limitReached);
}

TEST(AccelerationTimeWalk, FactorsSummingToRollingEndTheSeriesKeepingEarlierRows)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.3}, {20, 0.01}, {30, 0.005}, {40, 0.3}}, {0.0, 1.2, 0.015, false, 62.0});
    EXPECT_EQ(w.rows.size(), 1u);
    ASSERT_TRUE(w.failure);
    EXPECT_THROW(std::rethrow_exception(w.failure), ArithmeticError);
}

TEST(AccelerationDistanceWalk, MeanSpeedTimesCumulativeTimeNotSummed)
{
    const PairWalk<SpeedDistanceRow> w =
        AccelerationDistanceWalk({{10, 1.16}, {20, 2.56}, {30, 4.00}}, {0.0, false, 62.0});
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_NEAR(w.rows[0].s, 4.8333, 1e-4);
    EXPECT_NEAR(w.rows[1].s, 17.778, 1e-3);
    EXPECT_EQ(w.rows[1].V, 20);
    EXPECT_EQ(w.nextSpeed, 30);
}

TEST(AccelerationDistanceWalk, ReverseAndLimit)
{
    const PairWalk<SpeedDistanceRow> reverse = AccelerationDistanceWalk({{-2, 0.5}, {-4, 0.9}}, {0.0, true, 62.0});
    ASSERT_EQ(reverse.rows.size(), 1u);
    EXPECT_NEAR(reverse.rows[0].s, 0.41667, 1e-5);
    EXPECT_EQ(reverse.rows[0].V, -2);
    const PairWalk<SpeedDistanceRow> cut =
        AccelerationDistanceWalk({{10, 1.16}, {20, 2.56}, {30, 4.00}}, {0.0, false, 15.0});
    EXPECT_EQ(cut.rows.size(), 1u);
    EXPECT_TRUE(cut.limitReached);
}
