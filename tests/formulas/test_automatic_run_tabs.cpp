// The series of the automatic windows' accelerations, acceleration time, acceleration distance and
// path fuel tabs, from the inputs a showing reads to the rows it stores. Expected values are worked
// by hand from the formulas, in their evaluation order.
#include "formulas/automatic_run_tabs.h"
#include "formulas/checked_math.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <string>

using namespace zvk;

namespace {

// A series' result line as its label reads it; none while it has none.
template <class Row>
std::optional<QString> lineText(const RunSeriesResult<Row>& series)
{
    return series.resultLine ? std::optional<QString>(RunSentenceText(*series.resultLine)) : std::nullopt;
}

class AutomaticRunTabs : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

std::string messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// ---- accelerations ------------------------------------------------------------------------------

// The reverse and forward converter series, then gears 1 … 6, each with its rows.
AccelerationTabInputs accelerationInputs(double K08, double K09, double typedCorrection)
{
    AccelerationTabInputs in;
    in.K08 = K08;
    in.K09 = K09;
    in.typedCorrection = typedCorrection;
    in.vehicle.f = 0.015;
    in.adhesionDynamic = 0.4;
    in.accelerationPicture = QStringLiteral("0.000");
    in.series.push_back({{{-11.3, 0.3}}, 2.5, true, 0});
    in.series.push_back({{{10.0, 0.3}}, 3.0, true, 0});
    for (int g = 1; g <= 6; ++g)
        in.series.push_back({{}, 2.0, false, g});
    return in;
}

TEST_F(AutomaticRunTabs, AccelerationsTakeTheCorrectionOnTheConverterRowsOnly)
{
    AccelerationTabInputs in = accelerationInputs(1.2, 1.0, 0.5);
    // D = f gives 0; D just above f gives 0.00037, stored as 0.000: both listed, like a negative one.
    in.series[3].rows = {{12.3, 0.3}, {40.5, 0.015}, {45.0, 0.01504}, {50.0, 0.01}};
    const AccelerationTabResult r = AccelerationTabSeries(in);
    ASSERT_TRUE(r.fields);
    EXPECT_EQ(r.fields->transparency, 1.2);
    EXPECT_EQ(r.fields->verdict, QStringLiteral("значит ГТ - прозрачный."));
    EXPECT_EQ(r.fields->correction, 0.9);
    EXPECT_FALSE(r.end.refusal);
    EXPECT_FALSE(r.end.failure);
    ASSERT_EQ(r.series.size(), 8u);
    // δ = 2.5²·0.03·0.9 + 0.94 = 1.10875 on reverse, 3²·0.03·0.9 + 0.94 = 1.183 forward, 2²·0.03 + 0.94 = 1.06 on gear 2
    ASSERT_EQ(r.series[0].rows.size(), 1u);
    EXPECT_EQ(r.series[0].rows[0].x, -11.3);
    EXPECT_DOUBLE_EQ(r.series[0].rows[0].y, 2.5216234498308907);
    EXPECT_EQ(r.series[0].listed, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(r.series[1].rows[0].y, 2.363355874894336);
    ASSERT_EQ(r.series[3].rows.size(), 4u);
    EXPECT_DOUBLE_EQ(r.series[3].rows[0].y, 2.637594339622641);
    EXPECT_EQ(r.series[3].rows[1].y, 0.0);
    EXPECT_DOUBLE_EQ(r.series[3].rows[2].y, 0.00037018867924528396);
    EXPECT_DOUBLE_EQ(r.series[3].rows[3].y, -0.04627358490566037);
    EXPECT_EQ(r.series[3].listed, (std::vector<bool>{false, true, true, true}));
    // Each walk reads its whole table and leaves it on the last record: none in an empty one.
    EXPECT_EQ(r.series[3].factorRecord, 4);
    EXPECT_TRUE(r.series[2].rows.empty());
    EXPECT_EQ(r.series[2].factorRecord, 0);
}

TEST_F(AutomaticRunTabs, AccelerationMemoLineQuotesTheStoredSpeed)
{
    EXPECT_EQ(AccelerationMemoLine(2, QStringLiteral("40,5")), QStringLiteral("Ускор-е на 2-й передаче при скорости 40,5 =0."));
    EXPECT_EQ(AccelerationMemoLine(6, QString()), QStringLiteral("Ускор-е на 6-й передаче при скорости  =0."));
}

TEST_F(AutomaticRunTabs, TransparencyVerdictsAndCorrectionRanges)
{
    const struct {
        double K08;
        const char* verdict;  // nullptr: the label keeps its text
        double correction;    // after a typed 0.5
        double forwardA;
    } cases[] = {
        {2.0, "значит ГТ - прозрачный.", 0.6, 2.537068965517242},    // δ = 1.102
        {1.45, "значит ГТ - прозрачный.", 0.5, 2.6007906976744186},  // between the ranges: δ = 1.075
        {0.8, "значит ГТ - не прозрачный.", 0.5, 2.6007906976744186},
        {1.0, nullptr, 0.5, 2.6007906976744186},
    };
    for (const auto& c : cases) {
        const AccelerationTabResult r = AccelerationTabSeries(accelerationInputs(c.K08, 1.0, 0.5));
        ASSERT_TRUE(r.fields) << c.K08;
        EXPECT_EQ(r.fields->verdict, c.verdict ? std::optional<QString>(QString::fromUtf8(c.verdict)) : std::nullopt) << c.K08;
        EXPECT_EQ(r.fields->correction, c.correction) << c.K08;
        EXPECT_DOUBLE_EQ(r.series[1].rows[0].y, c.forwardA) << c.K08;
    }
}

TEST_F(AutomaticRunTabs, AccelerationsRefusedOrEndedByAFault)
{
    {
        AccelerationTabInputs in = accelerationInputs(1.2, 1.0, 0.0);
        in.adhesionDynamic = 0;
        const AccelerationTabResult r = AccelerationTabSeries(in);
        EXPECT_EQ(r.end.refusal, QStringLiteral("Вы не открывали закладку №10."));
        ASSERT_TRUE(r.fields);  // the transparency comes before the check
        EXPECT_EQ(r.fields->correction, 0.9);
        EXPECT_TRUE(r.series.empty());
    }
    {
        const AccelerationTabResult r = AccelerationTabSeries(accelerationInputs(1.2, 0.0, 0.0));
        EXPECT_FALSE(r.fields);
        EXPECT_FALSE(r.end.refusal);
        EXPECT_EQ(messageOf(r.end.failure), kDivisionByZero);
        EXPECT_TRUE(r.series.empty());
    }
    {
        // An acceleration beyond the doubles ends the showing at its row; later gears are not computed.
        AccelerationTabInputs in = accelerationInputs(3.0, 1.0, 0.0);
        in.series[4].rows = {{20.0, 0.3}, {30.0, 1e308}, {40.0, 0.3}};
        const AccelerationTabResult r = AccelerationTabSeries(in);
        EXPECT_EQ(messageOf(r.end.failure), kOverflow);
        ASSERT_EQ(r.series.size(), 5u);
        ASSERT_EQ(r.series[4].rows.size(), 1u);
        EXPECT_DOUBLE_EQ(r.series[4].rows[0].y, 2.637594339622641);
        EXPECT_EQ(r.series[4].factorRecord, 2);  // the table stands on the record that failed
        EXPECT_DOUBLE_EQ(r.series[0].rows[0].y, 2.974308510638298);  // T = 3 keeps c = 0: δ = 0.94
    }
}

// ---- acceleration time --------------------------------------------------------------------------

using TimeRows = std::vector<SpeedTimeRow>;

// δ = (0.2 + 0·i²) + 1 = 1.2 whatever the ratio; f = 0.015; limit 62.
TimeTabInputs timeInputs()
{
    TimeTabInputs in;
    in.sigma1 = 0.2;
    in.sigma2 = 0.0;
    in.vehicle.f = 0.015;
    in.limit = {62.0, QStringLiteral("62")};
    in.series.push_back({{{-2, 0.3}, {-4, -0.3}, {-6, 0.3}}, 2.5, true, true});
    in.series.push_back({{{10, 0.30}, {20, 0.30}, {30, 0.20}}, 3.0, false, true});
    in.series.push_back({{{30, 0.2}, {40, 0.2}}, 2.0, false, false});
    in.series.push_back({{{40, 0.1}, {50, 0.1}}, 1.5, false, false});
    for (int g = 3; g <= 6; ++g)
        in.series.push_back({{}, 1.0, false, false});
    return in;
}

void expectTimes(const PairWalk<SpeedTimeRow>& walk, const TimeRows& expected, const char* what)
{
    ASSERT_EQ(walk.rows.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(walk.rows[i].V, expected[i].V) << what << " row " << i;
        EXPECT_DOUBLE_EQ(walk.rows[i].t, expected[i].t) << what << " row " << i;
    }
}

TEST_F(AutomaticRunTabs, TimesChainTheGearsFromTheStoredTimes)
{
    const RunTabResult<SpeedTimeRow> r = AccelerationTimeTabSeries(timeInputs());
    EXPECT_FALSE(r.end.failure);
    ASSERT_EQ(r.series.size(), 8u);
    // reverse on absolute speeds: 2.4·(4/3.6 − 2/3.6) / (0.585·9.81) = 0.232 → 0.23; + the same → 0.46
    expectTimes(r.series[0].walk, {{-2, 0.23}, {-4, 0.46}}, "reverse");
    EXPECT_EQ(r.series[0].rows, (SeriesPoints{{-2, 0.23}, {-4, 0.46}}));
    EXPECT_EQ(r.series[0].sourceRecord, 3);
    EXPECT_EQ(lineText(r.series[0]),
              QStringLiteral("При движении назад до скорости -4 км/ч разгон за 0 с. при ограничении в закладке 2 до V= 62 км/ч."));
    expectTimes(r.series[1].walk, {{10, 1.16}, {20, 2.56}}, "forward");
    // gear 1 from 2.56: + 2.4·(40/3.6 − 30/3.6) / (0.385·9.81) = 4.325 → 4.33; gear 2 from 4.33 → 8.003 → 8.00
    expectTimes(r.series[2].walk, {{30, 4.33}}, "gear 1");
    expectTimes(r.series[3].walk, {{40, 8.0}}, "gear 2");
    EXPECT_EQ(lineText(r.series[3]),
              QStringLiteral("До скорости 40 км/ч разгон за 8 с. при ограничении в закладке 2 до V= 62 км/ч."));
    EXPECT_TRUE(r.series[4].walk.rows.empty());  // an absent gear: tab 10 wrote no rows
    EXPECT_FALSE(r.series[4].resultLine);
}

TEST_F(AutomaticRunTabs, TimesEndAtTheLimitOrAtAPairThatCannotAccelerate)
{
    {
        TimeTabInputs in = timeInputs();
        in.limit = {15.0, QStringLiteral("15")};
        const RunTabResult<SpeedTimeRow> r = AccelerationTimeTabSeries(in);
        ASSERT_EQ(r.series.size(), 2u);  // nothing after the forward converter series
        EXPECT_EQ(r.series[0].walk.rows.size(), 2u);
        expectTimes(r.series[1].walk, {{10, 1.16}}, "forward");
        EXPECT_TRUE(r.series[1].walk.limitReached);
        EXPECT_EQ(lineText(r.series[1]),
                  QStringLiteral("До скорости 10 км/ч разгон за 1 с. при ограничении в закладке 2 до V= 15 км/ч."));
    }
    {
        // 0.01 + 0.005 − f = 0: the forward series ends silently after its first row,
        // 2.4·(20/3.6 − 10/3.6) / (0.295·9.81) = 2.304 → 2.30, and gear 1 continues from it:
        // + 2.4·(40/3.6 − 30/3.6) / (0.385·9.81) = 4.065 → 4.07.
        TimeTabInputs in = timeInputs();
        in.series[1].rows = {{10, 0.30}, {20, 0.01}, {30, 0.005}, {40, 0.3}};
        const RunTabResult<SpeedTimeRow> r = AccelerationTimeTabSeries(in);
        EXPECT_FALSE(r.end.failure);
        expectTimes(r.series[1].walk, {{10, 2.30}}, "forward");
        EXPECT_EQ(messageOf(r.series[1].walk.failure), kDivisionByZero);
        EXPECT_EQ(r.series[1].sourceRecord, 3);  // the pair that failed
        expectTimes(r.series[2].walk, {{30, 4.07}}, "gear 1");
    }
}

// A forward series ends at the first pair that starts where D is not above f; the next
// gear starts from the last time a forward series stored. Over timeInputs(), whose full run stores
// reverse (−2, 0.23) (−4, 0.46), forward (10, 1.16) (20, 2.56), gear 1 (30, 4.33), gear 2 (40, 8.00);
// δ 1.2 and f 0.015 throughout, 10 km/h a pair: t += 6.6667 / ((|D_p| + |D_{p+1}| − 0.015)·9.81),
// so 1.77 for gear 1 (0.2 and 0.2) and 3.67 for gear 2 (0.1 and 0.1).
TEST_F(AutomaticRunTabs, TimesOnlyWhereTheVehicleAccelerates)
{
    struct Case {
        const char* name;
        std::size_t series;  // whose dynamic-factor rows the case replaces
        SeriesPoints rows;
        std::vector<TimeRows> expected;  // reverse, forward, gear 1, gear 2
    };
    const std::vector<Case> cases{
        // The pair into D = f is stored: 1.16 + 6.6667/(0.3·9.81) = 3.43; gear 1 5.20, gear 2 8.87.
        {"forward falls to f, then below", 1, {{10, 0.3}, {20, 0.3}, {30, 0.015}, {40, 0.01}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 1.16}, {20, 3.43}}, {{30, 5.2}}, {{40, 8.87}}}},
        // 6.6667/(0.295·9.81) = 2.30, then 0.01 and 0.014 end it though their sum is above f;
        // gear 1 4.07, gear 2 7.74.
        {"forward below f at both speeds of its second pair", 1, {{10, 0.3}, {20, 0.01}, {30, 0.014}, {40, 0.3}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 2.3}}, {{30, 4.07}}, {{40, 7.74}}}},
        // gear 2 from the forward series' 2.56: 6.23.
        {"gear 1 below f at its first two speeds", 2, {{30, 0.01}, {40, 0.01}, {50, 0.2}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 1.16}, {20, 2.56}}, {}, {{40, 6.23}}}},
        // 4.33 + 6.6667/(0.197·9.81) = 7.78, then 0.012 and 0.01 end gear 1 before D rises again;
        // gear 2 from 7.78: 11.45.
        {"gear 1 rising again later", 2, {{30, 0.2}, {40, 0.2}, {50, 0.012}, {60, 0.01}, {70, 0.2}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 1.16}, {20, 2.56}}, {{30, 4.33}, {40, 7.78}}, {{40, 11.45}}}},
        // A dip of one speed: 1.16 + 6.6667/(0.295·9.81) = 3.46 into it, nothing past it; gear 1
        // 5.23, gear 2 8.90.
        {"forward dip of one speed", 1, {{10, 0.3}, {20, 0.3}, {30, 0.01}, {40, 0.3}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 1.16}, {20, 3.46}}, {{30, 5.23}}, {{40, 8.9}}}},
        // 6.6667/(0.3·9.81) = 2.27 into D = f, then the rise is never reached; gear 1 4.04, gear 2 7.71.
        {"forward dips to f and rises", 1, {{10, 0.3}, {20, 0.015}, {30, 0.3}, {40, 0.3}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 2.27}}, {{30, 4.04}}, {{40, 7.71}}}},
        // No forward row at all: gear 1 starts from the start, 1.77, gear 2 5.44.
        {"forward below f at its first speed", 1, {{10, 0.01}, {20, 0.3}, {30, 0.3}},
         {{{-2, 0.23}, {-4, 0.46}}, {}, {{30, 1.77}}, {{40, 5.44}}}},
        {"reverse factors negative by sign", 0, {{-2, -0.3}, {-4, -0.3}, {-6, -0.3}},
         {{{-2, 0.23}, {-4, 0.46}}, {{10, 1.16}, {20, 2.56}}, {{30, 4.33}}, {{40, 8.0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeTabInputs in = timeInputs();
        in.series[c.series].rows = c.rows;
        const RunTabResult<SpeedTimeRow> r = AccelerationTimeTabSeries(in);
        EXPECT_FALSE(r.end.failure);
        ASSERT_EQ(r.series.size(), 8u);
        const char* names[] = {"reverse", "forward", "gear 1", "gear 2"};
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            expectTimes(r.series[k].walk, c.expected[k], names[k]);
    }
}

TEST_F(AutomaticRunTabs, ATimeBeyondWholeNumbersEndsTheShowingAtItsResultLine)
{
    TimeTabInputs in = timeInputs();
    in.vehicle.f = 0;
    // 2.4·(20/3.6 − 10/3.6) / (2e-300·9.81) ≈ 3.4e299 s is stored, but has no whole number of seconds.
    in.series[1].rows = {{10, 1e-300}, {20, 1e-300}};
    const RunTabResult<SpeedTimeRow> r = AccelerationTimeTabSeries(in);
    EXPECT_EQ(messageOf(r.end.failure), kInvalidOperation);
    ASSERT_EQ(r.series.size(), 2u);
    ASSERT_EQ(r.series[1].walk.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(r.series[1].walk.rows[0].t, 3.397893306150187e+299);
    EXPECT_FALSE(r.series[1].resultLine);
}

// ---- acceleration distance ----------------------------------------------------------------------

DistanceTabInputs distanceInputs()
{
    DistanceTabInputs in;
    in.vehicle.f = 0.015;
    in.limit = {62.0, QStringLiteral("62")};
    in.series.push_back({{{-2, 0.5}, {-4, 0.9}}, true, true});
    in.series.push_back({{}, false, true});
    in.series.push_back({{}, false, false});
    in.series.push_back({{{10, 1.16}, {20, 2.56}, {30, 4.00}}, false, false});
    for (int g = 3; g <= 6; ++g)
        in.series.push_back({{}, false, false});
    return in;
}

TEST_F(AutomaticRunTabs, DistancesAreMeanSpeedTimesCumulativeTimeNotSummed)
{
    const RunTabResult<SpeedDistanceRow> r = AccelerationDistanceTabSeries(distanceInputs());
    EXPECT_FALSE(r.end.failure);
    ASSERT_EQ(r.series.size(), 8u);
    // (4/3.6 + 2/3.6)·0.5·0.5 on the absolute reverse speeds
    ASSERT_EQ(r.series[0].walk.rows.size(), 1u);
    EXPECT_EQ(r.series[0].walk.rows[0].V, -2);
    EXPECT_DOUBLE_EQ(r.series[0].walk.rows[0].s, 0.4166666666666667);
    EXPECT_EQ(lineText(r.series[0]),
              QStringLiteral("До скорости -4 км/ч разгон за 0 м. при ограничении в закладке 2 до V= 62 км/ч."));
    // (20/3.6 + 10/3.6)·0.5·1.16 and (30/3.6 + 20/3.6)·0.5·2.56
    const auto& gear2 = r.series[3].walk.rows;
    ASSERT_EQ(gear2.size(), 2u);
    EXPECT_DOUBLE_EQ(gear2[0].s, 4.833333333333332);
    EXPECT_DOUBLE_EQ(gear2[1].s, 17.77777777777778);
    EXPECT_EQ(gear2[1].V, 20);
    EXPECT_EQ(lineText(r.series[3]),
              QStringLiteral("До скорости 30 км/ч разгон за 17 м. при ограничении в закладке 2 до V= 62 км/ч."));
}

TEST_F(AutomaticRunTabs, DistancesEndAtTheLimit)
{
    DistanceTabInputs in = distanceInputs();
    in.limit = {20.0, QStringLiteral("20,0")};
    const RunTabResult<SpeedDistanceRow> r = AccelerationDistanceTabSeries(in);
    ASSERT_EQ(r.series.size(), 4u);
    EXPECT_TRUE(r.series[3].walk.limitReached);
    EXPECT_EQ(r.series[3].walk.rows.size(), 1u);
    EXPECT_EQ(r.series[3].sourceRecord, 2);  // the time table stands on the row that reached it
    EXPECT_EQ(lineText(r.series[3]),
              QStringLiteral("До скорости 20 км/ч разгон за 4 м. при ограничении в закладке 2 до V= 20,0 км/ч."));
}

// ---- path fuel consumption ----------------------------------------------------------------------

// r = 0.5 m, i0 = 1; gear 1 at i = 4.7125 runs 40 km/h at 1000 rpm, gear 3 at half that ratio twice as fast.
FuelTabInputs fuelInputs(bool plusOneForward)
{
    FuelTabInputs in;
    in.engineChosen = true;
    // 477.5 N·m at 1000 rpm is 50 kW; the 0.4 point without a speed is skipped.
    in.points = {TurbinePoint{1000, 477.5}, TurbinePoint{0, 400}, TurbinePoint{}, TurbinePoint{}, TurbinePoint{}};
    in.vehicle.r = 0.5;
    in.vehicle.i0 = 1.0;
    in.plusOneForward = plusOneForward;
    in.numberedForwardLabels = plusOneForward;  // as the bus window has both
    in.currentFuel = 200;
    in.fuelCurve = {{1000, 200}, {1200, 210}, {1400, 220}, {1600, 230}, {1800, 240}};
    in.power = {50, 60, 70, 80, 90};
    const FuelRowStorage converterStorage[5] = {{"0.000", "0.00"}, {"0.0", "0.00"}, {"0.0", "0.0"}, {"0.0", "0.00"}, {"0.0", "0.00"}};
    in.reverse = {true, 4.7125, 4.0, {}};
    in.forward = {true, 4.7125, 2.0, {}};
    for (int p = 0; p < 5; ++p) {
        in.reverse.storage[std::size_t(p)] = {QStringLiteral("0.000"), QStringLiteral("0.00")};
        in.forward.storage[std::size_t(p)] = converterStorage[p];
    }
    const FuelRowStorage gearStorage{QStringLiteral("0.0"), QStringLiteral("0.0")};
    in.gears[0] = {true, 4.7125, 1500, {2, 2.5, 3, 3.5}, gearStorage};
    in.gears[2] = {true, 2.35625, 5000, {1, 1.5}, gearStorage};  // tab 11 wrote two rows only
    return in;
}

struct FuelCase {
    const char* name;
    bool plusOneForward;
    double forwardG;  // G of the one forward converter point, V = 40
    double gear1G[3];  // G at 1000, 1200, 1400 rpm: V 40, 48, 56 as stored
    double gear3G[2];  // at 1000, 1200 rpm: V 80, 96
};

class FuelSeries : public testing::TestWithParam<FuelCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(FuelSeries, ConverterPointsAndGearsAlongTheFuelCurve)
{
    const FuelCase& c = GetParam();
    const FuelTabResult r = FuelTabSeries(fuelInputs(c.plusOneForward));
    EXPECT_FALSE(r.end.refusal);
    EXPECT_FALSE(r.end.failure);

    // Reverse: V = −40, F·V = −80 lowers the numerator, |V| divides, + 1 in both windows:
    // (200·(50 − 80)/(40·834.2) + 1)·10
    const PlacedSeries& reverse = r.rows[kReverseSeriesIndex];
    ASSERT_EQ(reverse.size(), 1u);
    EXPECT_EQ(reverse[0].place, 0);
    EXPECT_DOUBLE_EQ(reverse[0].point.x, -40.0);
    EXPECT_DOUBLE_EQ(reverse[0].point.y, 3.4068568688563894);
    // Forward: (200·(50 + 80)/(40·834.2) [+ 1])·10
    ASSERT_EQ(r.rows[kForwardSeriesIndex].size(), 1u);
    EXPECT_DOUBLE_EQ(r.rows[kForwardSeriesIndex][0].point.y, c.forwardG);

    // Gear 1 up to 1500 rpm: records 1 … 3 at 40, 48 and 56 km/h; G from the speed as stored
    // (47.99999999999999 is 48.0). A gear row takes the formats of a first point.
    const FuelSeriesResult& gear1 = r.series[std::size_t(gearSeriesIndex(1))];
    const PlacedSeries& gear1Rows = r.rows[std::size_t(gearSeriesIndex(1))];
    EXPECT_TRUE(gear1.computed);
    ASSERT_EQ(gear1Rows.size(), 3u);
    const double gear1V[] = {40.0, 47.99999999999999, 55.99999999999999};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gear1Rows[std::size_t(i)].place, 0);
        EXPECT_DOUBLE_EQ(gear1Rows[std::size_t(i)].point.x, gear1V[i]) << i;
        EXPECT_DOUBLE_EQ(gear1Rows[std::size_t(i)].point.y, c.gear1G[i]) << i;
    }

    EXPECT_FALSE(r.series[std::size_t(gearSeriesIndex(2))].computed);  // an absent gear
    EXPECT_TRUE(r.rows[std::size_t(gearSeriesIndex(2))].empty());

    // Gear 3 would take records 1 … 4 but has two resistance rows.
    const PlacedSeries& gear3Rows = r.rows[std::size_t(gearSeriesIndex(3))];
    ASSERT_EQ(gear3Rows.size(), 2u);
    EXPECT_DOUBLE_EQ(gear3Rows[0].point.y, c.gear3G[0]);
    EXPECT_DOUBLE_EQ(gear3Rows[1].point.y, c.gear3G[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FuelSeries,
    testing::Values(FuelCase{"Bus", true, 17.791896427715173, {17.791896427715173, 19.440182210501078, 21.20834332294414},
                             {13.895948213857586, 15.349436585950613}},
                    FuelCase{"Truck", false, 7.791896427715176, {7.791896427715176, 9.44018221050108, 11.208343322944138},
                             {3.895948213857588, 5.349436585950612}}),
    [](const testing::TestParamInfo<FuelCase>& info) { return std::string(info.param.name); });

TEST_F(AutomaticRunTabs, FuelRefusedOrEndedByAFault)
{
    {
        FuelTabInputs in = fuelInputs(true);
        in.engineChosen = false;
        const FuelTabResult r = FuelTabSeries(in);
        EXPECT_EQ(r.end.refusal, QStringLiteral("Вы не выбрали двигатель."));
        EXPECT_FALSE(r.series[kReverseSeriesIndex].computed);
        EXPECT_TRUE(r.memo.empty());
    }
    {
        // A record at standstill: V = 0 divides by zero at gear 1's first row, after the converter rows.
        FuelTabInputs in = fuelInputs(true);
        in.fuelCurve[0].n = 0;
        const FuelTabResult r = FuelTabSeries(in);
        EXPECT_EQ(messageOf(r.end.failure), kDivisionByZero);
        EXPECT_EQ(r.failedSeries, gearSeriesIndex(1));
        EXPECT_EQ(r.rows[kForwardSeriesIndex].size(), 1u);
        EXPECT_TRUE(r.rows[std::size_t(gearSeriesIndex(1))].empty());
        EXPECT_FALSE(r.series[std::size_t(gearSeriesIndex(3))].computed);
    }
    {
        // No radius: the reverse point stands still and divides by zero there.
        FuelTabInputs in = fuelInputs(true);
        in.vehicle.r = 0;
        const FuelTabResult r = FuelTabSeries(in);
        EXPECT_EQ(messageOf(r.end.failure), kDivisionByZero);
        EXPECT_EQ(r.failedSeries, kReverseSeriesIndex);
        EXPECT_EQ(r.failedPlace, 0);
        EXPECT_TRUE(r.rows[kReverseSeriesIndex].empty());
        EXPECT_FALSE(r.series[kForwardSeriesIndex].computed);
    }
}

// The fuel memo as the reader sees it, G and V quoted with the pictures of the gear tables.
std::vector<QString> shownFuelMemo(const FuelTabResult& r)
{
    std::vector<QString> shown;
    for (const MemoLine& line : r.memo) {
        QString G, V;
        if (line.quotesRow()) {
            const SeriesPoint& p = r.rows[std::size_t(line.table)][std::size_t(line.row)].point;
            G = QString::number(p.y, 'f', 1);
            V = QString::number(p.x, 'f', 1);
        }
        shown.push_back(MemoLineText(line, G, V));
    }
    return shown;
}

const QString kFuelHead = QStringLiteral("Расход топлива на передачах:");
const QString kFuelRule = QString(41, QLatin1Char('-'));
const QString kFuelUnderline = QString(20, QLatin1Char('_'));

struct FuelMemoCase {
    const char* name;
    std::function<void(FuelTabInputs&)> change;
    std::vector<QString> shown;
};

class FuelMemo : public testing::TestWithParam<FuelMemoCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(FuelMemo, LineByLine)
{
    FuelTabInputs in = fuelInputs(true);
    GetParam().change(in);
    EXPECT_EQ(shownFuelMemo(FuelTabSeries(in)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelMemo,
    testing::Values(
        // Every converter place gets an empty line; gear 2 is absent.
        FuelMemoCase{"NumberedConverterPoints", [](FuelTabInputs&) {},
                     {kFuelHead, kFuelRule, QStringLiteral("1-я перед ГТ назад точка 1: 3.4л/100км - -40.0 км/ч"), "", "", "", "",
                      "", kFuelUnderline, QStringLiteral("1-я перед ГТ вперёд точка 1: 17.8л/100км - 40.0 км/ч"), "", "", "",
                      "", "", kFuelUnderline, "", QStringLiteral("Движение без ГТ:"), "",
                      QStringLiteral("1-я перед:17.8л/100км - 40.0 км/ч"), QStringLiteral("1-я перед:19.4л/100км - 48.0 км/ч"),
                      QStringLiteral("1-я перед:21.2л/100км - 56.0 км/ч"), "", QStringLiteral("3-я перед:13.9л/100км - 80.0 км/ч"),
                      QStringLiteral("3-я перед:15.3л/100км - 96.0 км/ч")}},
        // Without numbers the forward points share one label and one empty line after the last place.
        FuelMemoCase{"UnnumberedForwardPoints",
                     [](FuelTabInputs& in) {
                         in.numberedForwardLabels = false;
                         in.gears[0].present = false;
                         in.gears[2].present = false;
                     },
                     {kFuelHead, kFuelRule, QStringLiteral("1-я перед ГТ назад точка 1: 3.4л/100км - -40.0 км/ч"), "", "", "", "",
                      "", kFuelUnderline, QStringLiteral("1-я перед ГТ:17.8л/100км - 40.0 км/ч"), "", kFuelUnderline, "",
                      QStringLiteral("Движение без ГТ:"), ""}},
        FuelMemoCase{"NoConverterSeries",
                     [](FuelTabInputs& in) {
                         in.reverse.present = false;
                         in.forward.present = false;
                         in.gears[0].present = false;
                     },
                     {kFuelHead, kFuelRule, kFuelUnderline, kFuelUnderline, "", QStringLiteral("Движение без ГТ:"), "",
                      QStringLiteral("3-я перед:13.9л/100км - 80.0 км/ч"), QStringLiteral("3-я перед:15.3л/100км - 96.0 км/ч")}},
        // A fault ends the memo where it ends the showing.
        FuelMemoCase{"FaultAtTheFirstReversePoint", [](FuelTabInputs& in) { in.vehicle.r = 0; }, {kFuelHead, kFuelRule}},
        FuelMemoCase{"FaultAtTheFirstRowOfGearOne", [](FuelTabInputs& in) { in.fuelCurve[0].n = 0; },
                     {kFuelHead, kFuelRule, QStringLiteral("1-я перед ГТ назад точка 1: 3.4л/100км - -40.0 км/ч"), "", "", "", "",
                      "", kFuelUnderline, QStringLiteral("1-я перед ГТ вперёд точка 1: 17.8л/100км - 40.0 км/ч"), "", "", "",
                      "", "", kFuelUnderline, "", QStringLiteral("Движение без ГТ:"), ""}}),
    [](const testing::TestParamInfo<FuelMemoCase>& info) { return std::string(info.param.name); });

}  // namespace

// The line of a run: the wording of the series, the unit of the amount, the limit as typed; the
// manual gearbox prints its numbers in the general format, which turns to an exponent at 10^15.
TEST(RunSentenceText, WordsTheLineOfEachRun)
{
    struct Case {
        const char* name;
        RunSentence sentence;
        const char* expected;
    };
    const Case cases[] = {
        {"time", {false, 40, 8, false, "62", false}, "До скорости 40 км/ч разгон за 8 с. при ограничении в закладке 2 до V= 62 км/ч."},
        {"reverse", {true, -4, 0, false, "62", false},
         "При движении назад до скорости -4 км/ч разгон за 0 с. при ограничении в закладке 2 до V= 62 км/ч."},
        {"distance, limit as typed", {false, 60, 412, true, "60,5", false},
         "До скорости 60 км/ч разгон за 412 м. при ограничении в закладке 2 до V= 60,5 км/ч."},
        {"whole numbers", {false, 1000000000000000, 2, false, "90", false},
         "До скорости 1000000000000000 км/ч разгон за 2 с. при ограничении в закладке 2 до V= 90 км/ч."},
        {"general numbers", {false, 1000000000000000, 2, false, "90", true},
         "До скорости 1E15 км/ч разгон за 2 с. при ограничении в закладке 2 до V= 90 км/ч."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunSentenceText(c.sentence), QString::fromUtf8(c.expected));
    }
}
