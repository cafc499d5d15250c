/*
 * Checks the intersection of a net-torque segment with a load-curve segment, and the search that
 * runs it for each converter load curve. GetPointInterseption cases give two segments and the
 * expected point. X is a whole rpm, with halves going to the even neighbour. {-1, -1.0} marks
 * parallel or collinear segments, or a crossing off either segment. CalcInterseptions cases put
 * one load curve in one slot and check every slot, the walk flags and noIntersections. One case
 * expects ArithmeticError on overflow, and NeedsTopCurveWarning is checked on slot 0.
 */
#include "formulas/checked_math.h"
#include "formulas/joint_operation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <ostream>
#include <string>
#include <vector>

using namespace zvk;

namespace {

// One GetPointInterseption call: the endpoints in the order the call takes them, and the point it
// should return.
struct SegmentCase {
    const char* name;
    double X1, Y1, X2, Y2;  // net-torque segment
    double X3, Y3, X4, Y4;  // load-curve segment
    TPointInterseption expected;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

// Empty fixture that only binds SegmentCase as the parameter type of the TEST_P below.
class SegmentIntersection : public ::testing::TestWithParam<SegmentCase> {};

}  // namespace

TEST_P(SegmentIntersection, Finds)
{
    const SegmentCase& c = GetParam();
    const TPointInterseption p = GetPointInterseption(c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4);
    // X is an rpm the call has already rounded, so exact equality holds. Y is a computed double
    // and gets EXPECT_DOUBLE_EQ's few-ulp tolerance.
    EXPECT_EQ(p.X, c.expected.X);
    EXPECT_DOUBLE_EQ(p.Y, c.expected.Y);
}

// In CrossingInTheMiddle, 500 + 200u = 800 − 400u gives u = 0.5, so the point is (1500, 600). The
// HalfRpm cases cross at 1234.5 and 1235.5, which give 1234 and 1236. NonHalfRoundsToNearest
// crosses at 1000.7 and gives 1001. LinesMeetBeyondNetTorqueSegment meets at 1500 rpm, past that
// segment's 1400 end.
INSTANTIATE_TEST_SUITE_P(
    GetPointInterseption, SegmentIntersection,
    ::testing::Values(
        SegmentCase{"CrossingInTheMiddle", 1000, 500, 2000, 700, 1000, 800, 2000, 400, {1500, 600.0}},
        SegmentCase{"HalfRpmRoundsDownToEven", 1234, 0, 1235, 100, 1234, 100, 1235, 0, {1234, 50.0}},
        SegmentCase{"HalfRpmRoundsUpToEven", 1235, 0, 1236, 100, 1235, 100, 1236, 0, {1236, 50.0}},
        SegmentCase{"NonHalfRoundsToNearest", 1000, 0, 1001, 100, 1000, 70, 1001, 70, {1001, 70.0}},
        SegmentCase{"TouchAtEndPointsCounts", 1000, 500, 1500, 600, 1500, 600, 2000, 400, {1500, 600.0}},
        SegmentCase{"ParallelNeverMeet", 1000, 500, 2000, 700, 1000, 600, 2000, 800, {-1, -1.0}},
        SegmentCase{"CollinearOverlapIsNoIntersection", 1000, 500, 2000, 700, 1500, 600, 2500, 800, {-1, -1.0}},
        SegmentCase{"LinesMeetBeyondNetTorqueSegment", 1000, 500, 1400, 580, 1000, 800, 2000, 400, {-1, -1.0}},
        SegmentCase{"LinesMeetBeyondLoadCurveSegment", 1000, 500, 2000, 700, 1000, 800, 1400, 640, {-1, -1.0}},
        SegmentCase{"NegativeTorqueCrossing", 1000, -300, 2000, -100, 1000, -100, 2000, -300, {1500, -200.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Torques near 1e306 make the divisor overflow: the search would place the point at the net-torque
// segment's start (1000, 0) instead of where the segments cross (1000, 2.5).
TEST(SegmentIntersection, OverflowOfADivisorRaises)
{
    // The call sits inside try so that a missing throw reports the point it returned. An exception
    // of another type reaches gtest's own handler, which fails the test.
    try {
        const TPointInterseption p = GetPointInterseption(1000, 0, 2000, 1e306, 1000, 5, 2000, -1e306);
        ADD_FAILURE() << "no error: " << p.X << ", " << p.Y;
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), kOverflow);
    }
}

namespace {

// These turn braced lists into vectors, so the cases read as net({...}) and curve({...}). net({})
// gives the empty table of NoNetTorqueRows.
std::vector<NetTorqueRow> net(std::initializer_list<NetTorqueRow> rows) { return rows; }
std::vector<ConverterLoadPoint> curve(std::initializer_list<ConverterLoadPoint> points) { return points; }

// One load curve at a given position; the other four are empty.
struct SearchCase {
    const char* name;
    std::vector<NetTorqueRow> netTorque;
    std::vector<ConverterLoadPoint> loadCurve;
    int position;
    // The expected content of the slot at position; every other slot must stay {0, 0.0}.
    TPointInterseption expected;
    bool noIntersections;
    // Expected for both netTorqueWalked and curveWalked[position]. It is false in the cases where
    // the table or the curve has fewer than two points.
    bool walked;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class IntersectionSearch : public ::testing::TestWithParam<SearchCase> {};

}  // namespace

TEST_P(IntersectionSearch, FillsTheCurvesSlot)
{
    const SearchCase& c = GetParam();
    ConverterLoadCurves curves;
    // Only this slot gets points; the other curves stay default-constructed and empty.
    curves[c.position] = c.loadCurve;
    const InterseptionResult r = CalcInterseptions(c.netTorque, curves);
    for (int slot = 0; slot < kConverterCurveCount; ++slot) {
        // A slot without a stored crossing reads {0, 0.0}, not GetPointInterseption's {-1, -1.0}.
        // CurveLyingOnNetTorqueSegment, whose segments are collinear, still expects zeros.
        const TPointInterseption want = slot == c.position ? c.expected : TPointInterseption{0, 0.0};
        EXPECT_EQ(r.points[slot].X, want.X) << "slot " << slot;
        EXPECT_DOUBLE_EQ(r.points[slot].Y, want.Y) << "slot " << slot;
        EXPECT_EQ(r.curveWalked[slot], slot == c.position && c.walked) << "slot " << slot;
    }
    EXPECT_EQ(r.noIntersections, c.noIntersections);
    EXPECT_EQ(r.netTorqueWalked, c.walked);
}

// In LastNetTorqueSegmentWins, the level-600 curve crosses the net torque at 1250, 1750 and 2250
// rpm; the slot keeps 2250, the last one found. In LastLoadCurveSegmentWins, the net torque meets
// the curve at (1375, 550) and then at (1750, 700), and the second point stays.
INSTANTIATE_TEST_SUITE_P(
    CalcInterseptions, IntersectionSearch,
    ::testing::Values(
        SearchCase{"SingleCrossing", net({{1000, 500}, {2000, 700}}), curve({{1000, 800}, {2000, 400}}), 0,
                   {1500, 600.0}, false, true},
        // Both net-torque segments meet the curve at their shared point; the slot holds it once.
        SearchCase{"SharedEndPointOfTwoSegments", net({{1000, 500}, {1500, 600}, {2000, 500}}),
                   curve({{1000, 800}, {2000, 400}}), 1, {1500, 600.0}, false, true},
        SearchCase{"LastNetTorqueSegmentWins",
                   net({{1000, 500}, {1500, 700}, {2000, 500}, {2500, 700}}),
                   curve({{1000, 600}, {2500, 600}}), 2, {2250, 600.0}, false, true},
        SearchCase{"LastLoadCurveSegmentWins", net({{1000, 400}, {2000, 800}}),
                   curve({{1000, 700}, {1500, 500}, {2000, 900}}), 3, {1750, 700.0}, false, true},
        SearchCase{"CurveLyingOnNetTorqueSegment", net({{1000, 500}, {2000, 700}}),
                   curve({{1200, 540}, {1800, 660}}), 4, {0, 0.0}, true, true},
        SearchCase{"OneNetTorqueRow", net({{1500, 600}}), curve({{1000, 800}, {2000, 400}}), 0, {0, 0.0},
                   true, false},
        SearchCase{"OneLoadCurvePoint", net({{1000, 500}, {2000, 700}}), curve({{1500, 600}}), 0, {0, 0.0},
                   true, false},
        SearchCase{"NoNetTorqueRows", net({}), curve({{1000, 800}, {2000, 400}}), 0, {0, 0.0}, true, false},
        // A crossing at zero torque is kept in its slot but does not count as a joint point.
        SearchCase{"CrossingAtZeroTorqueIsNoJointPoint", net({{1000, -100}, {2000, 100}}),
                   curve({{1000, 100}, {2000, -100}}), 2, {1500, 0.0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcInterseptions, EachCurveFillsItsOwnSlot)
{
    const auto netTorque = net({{1000, 500}, {2000, 700}});
    ConverterLoadCurves curves;
    // Load curves over the same speeds, each falling by 500 N·m from its own height.
    const double tops[kConverterCurveCount] = {900, 800, 700, 600, 550};
    for (int c = 0; c < kConverterCurveCount; ++c)
        curves[c] = curve({{1000, tops[c]}, {2000, tops[c] - 500}});
    const InterseptionResult r = CalcInterseptions(netTorque, curves);
    for (int c = 0; c < kConverterCurveCount; ++c) {
        // 500 + 200·u = top − 500·u
        const double u = (tops[c] - 500) / 700;
        // With top 900, u = 400/700 and X = lround(1571.43…) = 1571. No top here puts the crossing
        // on a half rpm, so lround agrees with the call's rounding.
        EXPECT_EQ(r.points[c].X, std::lround(1000 + 1000 * u)) << c;
        // EXPECT_NEAR is used because the test works Y by a different formula than the call does.
        EXPECT_NEAR(r.points[c].Y, 500 + 200 * u, 1e-9) << c;
        EXPECT_TRUE(r.curveWalked[c]) << c;
    }
    EXPECT_FALSE(r.noIntersections);
}

TEST(JointOperationChecks, WarnsOnlyWhenTheTopCurveHasNoPoint)
{
    // Value-initialised, so every slot holds {0, 0.0}, the no-point state.
    TMasPointInterseption points{};
    points[1] = {1500, 600.0};
    // A point in slot 1 alone does not count, because slot 0 is the one checked.
    EXPECT_TRUE(NeedsTopCurveWarning(points));
    points[0] = {1800, 650.0};
    // Clearing slot 1 while slot 0 holds a point shows that the other slots play no part.
    points[1] = {};
    EXPECT_FALSE(NeedsTopCurveWarning(points));
}
