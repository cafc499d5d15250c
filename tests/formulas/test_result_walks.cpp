/*
 * Tests for walks over tabulated speed records: gear and fuel-curve walks that report how many
 * records they visit and where they stop; acceleration time and distance walks that turn speed
 * rows into cumulative pairs, each row written for a pair of neighbouring speeds; and the
 * sentences that explain series left empty. Table cases go through three parameterized suites,
 * each with one assertion body, while named tests trace worked numbers by hand. The sentence tests
 * set a Russian default locale so that decimals print with a comma, then reset it to the C locale.
 */
#include "formulas/checked_math.h"
#include "formulas/result_walks.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace zvk;

namespace {

using Walk = std::function<WalkExtent(const std::vector<double>&)>;

// One row-walk case: the name also becomes the test's suffix, and expected holds the visit count
// and the end record the walk must report.
struct WalkCase {
    const char* name;
    Walk walk;
    std::vector<double> speeds;
    WalkExtent expected;
};

class RowWalk : public testing::TestWithParam<WalkCase> {};

// Only visited and endRecord are compared, so a walk may report anything else in its extent
// without failing these cases.
TEST_P(RowWalk, VisitsAndStops)
{
    const WalkExtent got = GetParam().walk(GetParam().speeds);
    EXPECT_EQ(got.visited, GetParam().expected.visited);
    EXPECT_EQ(got.endRecord, GetParam().expected.endRecord);
}

// Wraps LimitedGearWalk so that gear and fuel cases share one Walk signature. A missing limit
// takes every record, out of order or not, as GearWithoutLimitTakesAll shows.
Walk gear(std::optional<double> limit)
{
    return [limit](const std::vector<double>& speeds) { return LimitedGearWalk(speeds, limit); };
}
// The fuel curve's walk never takes the last record; some windows stop one record earlier.
Walk fuel(double limit, std::optional<int> bound = std::nullopt)
{
    // The optional bound is passed through unchanged; the cases with bound 4 over five records
    // stop one record earlier than the same limit without it.
    return [limit, bound](const std::vector<double>& speeds) { return FuelCurveWalk(speeds, limit, bound); };
}

// Eleven records, 1000 to 2000 in steps of 100. Limit 1890 visits 1000 through 1800 (9) and ends
// at record 10; limit 2000 takes all eleven.
std::vector<double> every100From1000To2000()
{
    std::vector<double> out;
    for (int n = 1000; n <= 2000; n += 100)
        out.push_back(n);
    return out;
}

// Five records. Fuel limit 1890 visits 1000 and 1500 (2), ending at 3; limit 2000 also takes 1900
// (3), ending at 4.
const std::vector<double> kFuelCurve{1000, 1500, 1900, 2100, 2300};

// Each case is named from its name field, so names must stay unique and made of letters and
// digits. In these cases a gear walk always visits the first record, even below the limit, and
// stops at the first record above the limit without looking further. A fuel walk never takes the
// last record and gives {0, 0} for fewer than two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowWalk,
    testing::Values(WalkCase{"GearLimitInside", gear(1200), {800, 1000, 1200, 1400}, {3, 4}},
                    WalkCase{"GearLimitAboveAll", gear(1500), {800, 1000, 1200, 1400}, {4, 4}},
                    WalkCase{"GearOutOfOrderStopsAtFirstAbove", gear(1500), {1000, 1600, 1200}, {1, 2}},
                    WalkCase{"GearLimitBelowFirst", gear(500), {800, 1000}, {1, 2}},
                    WalkCase{"GearLimitBelowTheOnlyRow", gear(500), {800}, {1, 1}},
                    WalkCase{"GearNoRows", gear(1500), {}, {0, 0}},
                    WalkCase{"GearLimit1890EndsAt1800", gear(1890), every100From1000To2000(), {9, 10}},
                    WalkCase{"GearLimitAtTheLastRowTakesAll", gear(2000), every100From1000To2000(), {11, 11}},
                    WalkCase{"GearLimitZeroTakesOne", gear(0), every100From1000To2000(), {1, 2}},
                    WalkCase{"GearWithoutLimitTakesAll", gear(std::nullopt), {1000, 2600, 1200}, {3, 3}},
                    WalkCase{"GearWithoutLimitNoRows", gear(std::nullopt), {}, {0, 0}},
                    WalkCase{"FuelSixRecordsBelowLimit", fuel(2600), {800, 1000, 1200, 1400, 1600, 1800}, {5, 6}},
                    WalkCase{"FuelLimitInside", fuel(1500), {1000, 1200, 1400, 1600, 1800}, {3, 4}},
                    WalkCase{"FuelLimitEqualIsAPoint", fuel(1400), {1000, 1200, 1400, 1600}, {3, 4}},
                    WalkCase{"FuelFirstAlwaysWithTwoRecords", fuel(500), {1000, 1200}, {1, 2}},
                    WalkCase{"FuelOneRecord", fuel(2000), {1000}, {0, 0}},
                    WalkCase{"FuelNoRecords", fuel(2000), {}, {0, 0}},
                    WalkCase{"FuelLimit1890", fuel(1890), kFuelCurve, {2, 3}},
                    WalkCase{"FuelLimit2000", fuel(2000), kFuelCurve, {3, 4}},
                    WalkCase{"FuelBoundOneLessDropsOneMore", fuel(2500, 4), kFuelCurve, {3, 4}},
                    WalkCase{"FuelBoundOneLessLimitZero", fuel(0, 4), kFuelCurve, {1, 2}},
                    WalkCase{"FuelBoundOneLessTwoRecords", fuel(2000, 1), {1000, 1500}, {0, 0}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace

// The full walk needs only a record count: n records give n visited and end record n, including
// zero.
TEST(GearWalk, FullWalkVisitsEveryRecord)
{
    EXPECT_EQ(FullGearWalk(4).visited, 4);
    EXPECT_EQ(FullGearWalk(4).endRecord, 4);
    EXPECT_EQ(FullGearWalk(0).endRecord, 0);
}

// δ 1.2, f 0.015. The pair 10→20 at D 0.3 and 0.3 gives 2.4·2.7778/(0.585·9.81) = 1.16. The pair
// 20→30 at 0.3 and 0.2 adds 6.6667/(0.485·9.81) = 1.40 to the stored 1.16, giving 2.56. Each row
// carries the pair's lower speed.
TEST(AccelerationTimeWalk, ContinuesFromTheStoredHundredths)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.30}, {20, 0.30}, {30, 0.20}}, {0.0, 1.2, 0.015, false, 62.0});
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[0].V, 10);
    EXPECT_DOUBLE_EQ(w.rows[0].t, 1.16);
    EXPECT_EQ(w.rows[1].V, 20);
    EXPECT_DOUBLE_EQ(w.rows[1].t, 2.56);
    EXPECT_FALSE(w.limitReached);
    EXPECT_FALSE(w.failure);
}

// Five points make four pairs, so four rows; the last row carries 20, the lower speed of the pair
// 20→25, and every time builds on the start time 3.5.
TEST(AccelerationTimeWalk, FivePointsGiveFourRowsFromTheStartTime)
{
    const PairWalk<SpeedTimeRow> w = AccelerationTimeWalk({{5, 0.4}, {10, 0.4}, {15, 0.35}, {20, 0.3}, {25, 0.25}},
                                                          {3.5, 1.1, 0.015, false, 62.0});
    ASSERT_EQ(w.rows.size(), 4u);
    EXPECT_GT(w.rows[0].t, 3.5);
    EXPECT_EQ(w.rows[3].V, 20);
}

// The limit 20 equals the first pair's upper speed: that pair is still written, and the walk then
// reports the limit and 20 as the next speed.
TEST(AccelerationTimeWalk, EndsAtTheLimitAfterWritingThePair)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.3}, {20, 0.3}, {30, 0.3}}, {0.0, 1.2, 0.015, false, 20.0});
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_TRUE(w.limitReached);
    EXPECT_EQ(w.nextSpeed, 20);
}

// With reverse speeds a limit of 0 is never met, so both pairs are stored; a limit of −5 leaves
// one row and sets limitReached.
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

// The first pair (0.3 + 0.01 − 0.015 = 0.295) is stored. The next starts at D 0.01, below f, so
// the walk stops and keeps an ArithmeticError in failure rather than throwing.
TEST(AccelerationTimeWalk, FactorsSummingToRollingEndTheSeriesKeepingEarlierRows)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{10, 0.3}, {20, 0.01}, {30, 0.005}, {40, 0.3}}, {0.0, 1.2, 0.015, false, 62.0});
    EXPECT_EQ(w.rows.size(), 1u);
    ASSERT_TRUE(w.failure);
    EXPECT_THROW(std::rethrow_exception(w.failure), ArithmeticError);
}

// Each distance is the pair's mean speed in m/s times the time of the row itself, which is
// cumulative: (15/3.6)·1.16 = 4.8333 and (25/3.6)·2.56 = 17.778. The first distance is never added
// to the second.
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
    // The mean of the magnitudes 2 and 4 is 3 km/h: (3/3.6)·0.5 = 0.41667, while the row keeps the
    // signed speed −2.
    const PairWalk<SpeedDistanceRow> reverse = AccelerationDistanceWalk({{-2, 0.5}, {-4, 0.9}}, {0.0, true, 62.0});
    ASSERT_EQ(reverse.rows.size(), 1u);
    EXPECT_NEAR(reverse.rows[0].s, 0.41667, 1e-5);
    EXPECT_EQ(reverse.rows[0].V, -2);
    const PairWalk<SpeedDistanceRow> cut =
        AccelerationDistanceWalk({{10, 1.16}, {20, 2.56}, {30, 4.00}}, {0.0, false, 15.0});
    EXPECT_EQ(cut.rows.size(), 1u);
    EXPECT_TRUE(cut.limitReached);
}

TEST(AccelerationTimeWalk, ChainsFromTheStoredTimeOfEachPair)
{
    // δ 1.925, f 0.015: the first pair takes 0.5814 s; the second adds 0.6142 s to the stored
    // 0.58 (1.19), not to 0.5814 (which would give 1.20).
    const std::vector<SpeedFactorRow> rows{{10, 0.2}, {12, 0.19}, {14, 0.18}};
    const PairWalk<SpeedTimeRow> fromRest = AccelerationTimeWalk(rows, {0.0, 1.925, 0.015, false, 62});
    ASSERT_EQ(fromRest.rows.size(), 2u);
    EXPECT_EQ(fromRest.rows[0].V, 10);
    EXPECT_EQ(fromRest.rows[0].t, 0.58);
    EXPECT_EQ(fromRest.rows[1].t, 1.19);
    EXPECT_EQ(AccelerationTimeWalk(rows, {3.5, 1.925, 0.015, false, 62}).rows[0].t, 4.08) << "a chained gear starts at t0";
    EXPECT_TRUE(AccelerationTimeWalk({{10, 0.2}}, {0.0, 1.925, 0.015, false, 62}).rows.empty()) << "one row, no pair";
}

TEST(AccelerationTimeWalk, ReverseTakesTheMagnitudesOfSpeedsAndFactors)
{
    const PairWalk<SpeedTimeRow> w =
        AccelerationTimeWalk({{-2, -0.2}, {-4, 0.19}, {-6, 0.18}}, {0.0, 1.925, 0.015, true, 2});
    ASSERT_EQ(w.rows.size(), 2u) << "negative speeds never reach a positive limit";
    EXPECT_EQ(w.rows[0].V, -2);
    EXPECT_EQ(w.rows[0].t, 0.58);
    EXPECT_EQ(w.rows[1].t, 1.19);
}

TEST(AccelerationTimeWalk, WithoutRotatingMassesOrLimit)
{
    // δ 1, f 0.01: (20/3.6 − 10/3.6)·2 / ((0.08 + 0.1 − 0.01)·9.81) = 3.33 s.
    const PairWalk<SpeedTimeRow> w = AccelerationTimeWalk({{10, 0.1}, {20, 0.08}, {1000, 0.3}}, {0.0, 1.0, 0.01});
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[0].t, 3.33);
    EXPECT_FALSE(w.limitReached);
}

// (11/3.6)·0.58 = 1.7722 and (28.5/3.6)·1.2 = 9.5; the 45 km/h row only closes the second pair.
TEST(AccelerationDistanceWalk, ClosingSpeedOfTheSeries)
{
    const std::vector<SpeedTimeRow> rows{{10, 0.58}, {12, 1.2}, {45, 5.0}};
    const PairWalk<SpeedDistanceRow> whole = AccelerationDistanceWalk(rows, {0.0, false, 62});
    ASSERT_EQ(whole.rows.size(), 2u);
    EXPECT_NEAR(whole.rows[0].s, 1.7722, 1e-4);
    EXPECT_NEAR(whole.rows[1].s, 9.5, 1e-12);
    EXPECT_EQ(whole.nextSpeed, 45);
    EXPECT_EQ(DistanceClosingSpeed(rows, whole, true), 45) << "a full series closes at its last row";
    EXPECT_EQ(DistanceClosingSpeed(rows, whole, false), 12) << "or at its last pair's lower speed";

    // s0 is an offset added to each computed distance, not a distance of its own: 22.4825 + 1.7722
    // here.
    const PairWalk<SpeedDistanceRow> shifted = AccelerationDistanceWalk(rows, {22.4825, false, 62});
    EXPECT_NEAR(shifted.rows[0].s, 22.4825 + 1.7722, 1e-4) << "s0 is added to every row";

    const PairWalk<SpeedDistanceRow> cut = AccelerationDistanceWalk(rows, {0.0, false, 12});
    EXPECT_EQ(DistanceClosingSpeed(rows, cut, true), 10) << "a limit closes at the last pair's lower speed";

    // A single row has no pair. It still closes at its own speed when the full-series rule is
    // asked for, but gives nothing under the lower-speed rule.
    const std::vector<SpeedTimeRow> one{{30, 1.0}};
    EXPECT_EQ(DistanceClosingSpeed(one, AccelerationDistanceWalk(one, {}), true), 30) << "one row";
    EXPECT_FALSE(DistanceClosingSpeed(one, AccelerationDistanceWalk(one, {}), false)) << "one row, lower-speed rule";
    EXPECT_FALSE(DistanceClosingSpeed({}, AccelerationDistanceWalk({}, {}), true)) << "no rows";
}

// (13/3.6)·1e308 overflows in the second pair, so only the first row is kept, and the series
// closes at 12, the failing pair's lower speed. EndSeriesSilently accepts the stored failure
// without throwing.
TEST(AccelerationDistanceWalk, AFaultClosesAtTheFailingPairsLowerSpeed)
{
    const std::vector<SpeedTimeRow> rows{{10, 0.58}, {12, 1e308}, {14, 1.0}};
    const PairWalk<SpeedDistanceRow> w = AccelerationDistanceWalk(rows, {});
    ASSERT_EQ(w.rows.size(), 1u);
    ASSERT_TRUE(w.failure);
    EXPECT_EQ(DistanceClosingSpeed(rows, w, true), 12);
    EXPECT_NO_THROW(EndSeriesSilently(w.failure));
}

namespace {

// δ 1.2, f 0.015: a pair of 10 km/h at D = 0.3 takes 1.16 s (2.4 · 2.7778 / (0.585 · 9.81)).
struct StuckCase {
    const char* name;
    std::vector<SpeedFactorRow> rows;
    // Times as stored, rounded to hundredths, which is why exact equality is used in the test
    // body.
    std::vector<double> times;  // the stored times
};

class TimeWalkDenominator : public testing::TestWithParam<StuckCase> {};

// The limit 500 lies above every speed here, so only a factor problem can end a series. A series
// ran through when it stored one row fewer than it has points, and failure must be set exactly
// when it did not.
TEST_P(TimeWalkDenominator, EndsTheSeriesWhereTheVehicleCannotAccelerate)
{
    const PairWalk<SpeedTimeRow> w = AccelerationTimeWalk(GetParam().rows, {0.0, 1.2, 0.015, false, 500.0});
    std::vector<double> times;
    for (const SpeedTimeRow& r : w.rows)
        times.push_back(r.t);
    EXPECT_EQ(times, GetParam().times);
    const bool ranThrough = w.rows.size() + 1 == GetParam().rows.size();
    EXPECT_EQ(bool(w.failure), !ranThrough);
    EXPECT_NO_THROW(EndSeriesSilently(w.failure)) << "ends like an arithmetic fault";
}

// ZeroAtTheStart gives 0.0075 + 0.0075 − 0.015 = 0 as the divisor. NegativeInTheMiddle adds
// 6.6667/(0.287·9.81) = 2.37 to the stored 1.16, giving 3.53. OverflowedDivisor adds an almost
// zero step, so 1.16 repeats.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeWalkDenominator,
    testing::Values(StuckCase{"AllPositive", {{10, 0.3}, {20, 0.3}, {30, 0.3}, {40, 0.3}}, {1.16, 2.32, 3.48}},
                    StuckCase{"ZeroAtTheStart", {{10, 0.0075}, {20, 0.0075}, {30, 0.3}}, {}},
                    StuckCase{"NegativeAtTheStart", {{10, 0.002}, {20, 0.003}, {30, 0.3}}, {}},
                    StuckCase{"ZeroInTheMiddle", {{10, 0.3}, {20, 0.3}, {30, 0.0075}, {40, 0.0075}, {50, 0.3}}, {1.16, 3.48}},
                    StuckCase{"NegativeInTheMiddle", {{10, 0.3}, {20, 0.3}, {30, 0.002}, {40, 0.003}, {50, 0.3}}, {1.16, 3.53}},
                    // A negative factor at a pair's upper speed counts by its magnitude: 0.3 and −0.3
                    // give 1.16; the vehicle gets no further than the −0.3.
                    StuckCase{"NegativeFactorCountsByMagnitude", {{10, 0.3}, {20, -0.3}, {30, 0.3}}, {1.16}},
                    StuckCase{"ZeroAtTheEnd", {{10, 0.3}, {20, 0.3}, {30, 0.0075}, {40, 0.0075}}, {1.16, 3.48}},
                    StuckCase{"NegativeAtTheEnd", {{10, 0.3}, {20, 0.3}, {30, 0.004}, {40, 0.001}}, {1.16, 3.51}},
                    // Factors near 1e307 make the pair's divisor overflow: no speed step in 0 s.
                    // (Into the first such factor the step is real, if below a hundredth.)
                    StuckCase{"OverflowedDivisor", {{10, 0.3}, {20, 0.3}, {30, 1e307}, {40, 1e307}}, {1.16, 1.16}}),
    [](const testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

// A forward series ends at the first pair that starts at a speed where the dynamic factor, with its
// sign, is not above f: the vehicle never gets past that speed, so the pair into it is the last
// stored, its factors by magnitude in the increment. The reverse series takes the factors by magnitude. δ 1.2, f 0.015, 10 km/h a pair:
// t += 2.4·(10/3.6) / ((|D_p| + |D_{p+1}| − 0.015)·9.81), and 1.16 for a pair at D 0.3 and 0.3.
struct FactorCase {
    // A factor case; ended tells whether failure must be set, and the rule in the comment above
    // gives each expected time.
    const char* name;
    std::vector<SpeedFactorRow> rows;
    bool reverse;
    std::vector<double> times;  // the stored times
    bool ended;                 // by a pair the vehicle cannot accelerate through
};

// Lets googletest print a case by its name alone in failure messages, instead of dumping the
// struct's bytes.
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class TimeWalkFactor : public testing::TestWithParam<FactorCase> {};

TEST_P(TimeWalkFactor, StoresOnlyPairsTheVehicleAcceleratesThrough)
{
    const FactorCase& c = GetParam();
    // The limit 500 again rules out the speed limit, so stored rows and the failure flag depend
    // only on the factors.
    const PairWalk<SpeedTimeRow> w = AccelerationTimeWalk(c.rows, {0.0, 1.2, 0.015, c.reverse, 500.0});
    std::vector<double> times;
    for (const SpeedTimeRow& r : w.rows)
        times.push_back(r.t);
    EXPECT_EQ(times, c.times);
    EXPECT_EQ(bool(w.failure), c.ended);
    EXPECT_NO_THROW(EndSeriesSilently(w.failure)) << "ends like an arithmetic fault";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeWalkFactor,
    testing::Values(
        // The pair into the speed where D = f is stored: 1.16 + 6.6667/(0.3·9.81) = 3.43; the next
        // pair, at f and below, is not.
        FactorCase{"FallsToRolling", {{10, 0.3}, {20, 0.3}, {30, 0.015}, {40, 0.01}}, false, {1.16, 3.43}, true},
        // 1.16 + 6.6667/(0.299·9.81) = 3.43; then 0.014 and 0.012, both below f, end the series
        // though their sum is above it.
        FactorCase{"BelowRollingAtBothSpeedsThoughTheSumIsAbove",
                   {{10, 0.3}, {20, 0.3}, {30, 0.014}, {40, 0.012}, {50, 0.3}}, false, {1.16, 3.43}, true},
        // 6.6667/(0.295·9.81) = 2.30; the series ends at 0.01 and 0.01 and does not start again
        // where D rises above f.
        FactorCase{"RisingAgainDoesNotRestart", {{10, 0.3}, {20, 0.01}, {30, 0.01}, {40, 0.3}, {50, 0.3}}, false,
                   {2.30}, true},
        // A dip of one speed ends the series there: 1.16 + 6.6667/(0.295·9.81) = 3.46, and the
        // speeds past the dip are never reached.
        FactorCase{"DipOfOneSpeed", {{10, 0.3}, {20, 0.3}, {30, 0.01}, {40, 0.3}, {50, 0.3}}, false, {1.16, 3.46},
                   true},
        // 6.6667/(0.3·9.81) = 2.27 into D = f; the rise after it is never reached.
        FactorCase{"DipToRollingAndRise", {{10, 0.3}, {20, 0.015}, {30, 0.3}, {40, 0.3}}, false, {2.27}, true},
        FactorCase{"FirstSpeedBelowRolling", {{10, 0.01}, {20, 0.3}, {30, 0.3}}, false, {}, true},
        FactorCase{"FirstSpeedAtRolling", {{10, 0.015}, {20, 0.3}}, false, {}, true},
        // 6.6667/((0.3 + 0.1 − 0.015)·9.81) = 1.77 with the magnitudes; −0.1 and −0.2 end the series.
        FactorCase{"NegativeBesideAboveRolling", {{10, 0.3}, {20, -0.1}, {30, -0.2}}, false, {1.77}, true},
        FactorCase{"AtRollingAtBothSpeeds", {{10, 0.015}, {20, 0.015}, {30, 0.3}}, false, {}, true},
        // 6.6667/(0.0151·9.81) = 45.01 s: slow, but accelerating.
        FactorCase{"JustAboveRollingAtTheFirstSpeed", {{10, 0.0151}, {20, 0.015}}, false, {45.01}, false},
        FactorCase{"AlwaysAboveRolling", {{10, 0.3}, {20, 0.3}, {30, 0.3}}, false, {1.16, 2.32}, false},
        FactorCase{"ReverseNegativeFactors", {{-10, -0.3}, {-20, -0.3}, {-30, -0.2}}, true, {1.16, 2.56}, false},
        // 6.6667/((0.3 + 0.005 − 0.015)·9.81) = 2.34 twice: the magnitudes, not the signs, count.
        FactorCase{"ReverseFactorBelowRolling", {{-10, -0.3}, {-20, -0.005}, {-30, -0.3}}, true, {2.34, 4.68}, false}),
    [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

// With no starts the result is an empty string. A start with an empty label gives the plain
// sentence. 12.25 prints as 12,3, one decimal with the half rounded up. Several starts merge into
// one sentence that lists each label with its speed.
TEST(NoAccelerationSentence, OneSentenceForEverySeriesLeftEmpty)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString reason = QStringLiteral("не больше коэффициента сопротивления качению (D ≤ f), машина не разгоняется.");
    struct Case {
        const char* name;
        std::vector<NoAccelerationStart> starts;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"the only series", {{{}, 4.0}},
         QStringLiteral("Разгон не рассчитан: при скорости 4,0 км/ч динамический фактор ") + reason},
        {"one gear", {{QStringLiteral("на 2-й передаче"), 12.25}},
         QStringLiteral("Разгон на 2-й передаче не рассчитан: при скорости 12,3 км/ч динамический фактор ") + reason},
        {"several gears",
         {{QStringLiteral("назад"), 3.0}, {QStringLiteral("на 1-й передаче"), 5.0}, {QStringLiteral("на 2-й передаче"), 9.5}},
         QStringLiteral("Разгон назад (при скорости 3,0 км/ч), на 1-й передаче (при скорости 5,0 км/ч), на 2-й передаче "
                        "(при скорости 9,5 км/ч) не рассчитан: динамический фактор при этих скоростях ") + reason},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoAccelerationSentence(c.starts), c.expected) << c.name;
    // The locale is reset to C rather than to the one in effect before, so later tests in this
    // binary see C.
    QLocale::setDefault(QLocale::c());
}

// Why each series of a time walk stored nothing: those without acceleration from their first speed,
// whether or not they ran, in one sentence; those with a pair that never ran because an earlier
// series reached the speed limit, in one more.
TEST(EmptySeriesSentence, OneSentenceForEachCause)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const double f = 0.015;
    const SeriesPoints accelerates{{30, 0.2}, {40, 0.2}};
    // Starts at D 0.01, below f 0.015, so the first pair of this series never accelerates and the
    // sentence names 40,0 km/h.
    const SeriesPoints stays{{40, 0.01}, {50, 0.2}};
    const QString stays2 = QStringLiteral("Разгон на 2-й передаче не рассчитан: при скорости 40,0 км/ч динамический "
                                          "фактор не больше коэффициента сопротивления качению (D ≤ f), машина не "
                                          "разгоняется.");
    struct Case {
        const char* name;
        std::vector<TimeSeriesRun> series;
        QString expected;
    };
    // In the last two limit cases the series that stays gets its no-acceleration sentence instead
    // of the limit one, and the single-point series, which has no pair, is not named at all. The
    // two sentences are joined by one space.
    const std::vector<Case> cases = {
        {"every series stored", {{"на 1-й передаче", accelerates, false, true, false}}, {}},
        {"ran and stayed", {{"на 1-й передаче", accelerates, false, true, false}, {"на 2-й передаче", stays, false, false, false}},
         stays2},
        {"after the limit",
         {{"на 1-й передаче", accelerates, false, true, true}, {"на 2-й передаче", accelerates, false, false, false},
          {"на 3-й передаче", accelerates, false, false, false}},
         QStringLiteral("Разгон на 2-й передаче, на 3-й передаче не рассчитан: ограничение в закладке 2 до V= 62 км/ч "
                        "достигнуто на 1-й передаче.")},
        {"after the limit, staying and without a pair",
         {{"на 1-й передаче", accelerates, false, true, true}, {"на 2-й передаче", stays, false, false, false},
          {"на 3-й передаче", accelerates, false, false, false}, {"на 4-й передаче", {{60, 0.2}}, false, false, false}},
         stays2 + QStringLiteral(" Разгон на 3-й передаче не рассчитан: ограничение в закладке 2 до V= 62 км/ч "
                                 "достигнуто на 1-й передаче.")},
        // A series that ran into a fault at its first pair, and the series after it: nothing to say.
        {"ran without rows, no limit",
         {{"на 1-й передаче", accelerates, false, false, false}, {"на 2-й передаче", accelerates, false, false, false}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmptySeriesSentence(c.series, f, QStringLiteral("62")), c.expected) << c.name;
    QLocale::setDefault(QLocale::c());
}

// A speed is returned only when the first pair cannot start: 10 at D 0.015 equal to f. The series
// that stores one pair, and the single row with no pair, both give nullopt. In reverse the
// magnitude 6 is returned for −6.
TEST(NoAccelerationSpeed, TheFirstSpeedOnlyWhereTheFirstPairDoesNotAccelerate)
{
    const double f = 0.015;
    EXPECT_EQ(NoAccelerationSpeed({{10, 0.015}, {20, 0.3}}, f, false), std::optional<double>(10.0));
    EXPECT_EQ(NoAccelerationSpeed({{10, 0.3}, {20, 0.01}}, f, false), std::nullopt);  // stored one pair
    EXPECT_EQ(NoAccelerationSpeed({{10, 0.01}}, f, false), std::nullopt);               // no pair
    EXPECT_EQ(NoAccelerationSpeed({{-6, 0.0}, {-8, 0.0}}, f, true), std::optional<double>(6.0));
}

}  // namespace
