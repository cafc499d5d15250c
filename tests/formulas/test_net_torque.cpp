/*
 * Tests NetTorqueCurve, which turns an engine torque curve into net torque after two take-off
 * powers, against an independent copy of the formula. Helpers build flat curves and read the
 * written speeds back out. Parameterised suites then pin which load fractions each point uses,
 * where the speed limit ends the curve, and how a zero speed stops it. The result carries rows
 * plus a failure exception_ptr, so a caller checks failure before relying on the rows.
 */
#include "formulas/checked_math.h"
#include "formulas/net_torque.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace zvk;

namespace {

// Every point gets the same torque M, so differences between rows come only from the speed and the
// fractions used.
std::vector<TorquePoint> curveAt(const std::vector<int>& speeds, double M = 800.0)
{
    std::vector<TorquePoint> curve;
    for (int n : speeds)
        curve.push_back({n, M});
    return curve;
}

std::vector<int> speedsOf(const std::vector<NetTorqueRow>& rows)
{
    std::vector<int> speeds;
    for (const auto& row : rows)
        speeds.push_back(row.n_otbor);
    return speeds;
}

// The take-off torque of one point, written out independently of the code under test.
double expectedNet(double M, double n, double Pp, double kp, double Pc, double kc)
{
    // Each power costs P·k·9550/n. For example, 10 with k 0.37 at n 2000 is 17.6675, the amount
    // PumpTakeOffAtAKeySpeed subtracts from 800.
    return M - (Pp * kp * 9550 / n + Pc * kc * 9550 / n);
}

}  // namespace

TEST(NetTorqueCurve, ZeroTakeOffsLeaveTheEngineTorque)
{
    std::vector<TorquePoint> curve;
    for (int n = 800; n <= 2700; n += 50)
        curve.push_back({n, 500.0 + n * 0.1});
    // With both powers zero, each row must equal the engine torque exactly. The 3000 limit lies
    // above every speed up to 2700, so every point is written.
    const auto result = NetTorqueCurve(curve, {0.0, 0.0}, 3000.0);
    ASSERT_FALSE(result.failure);
    ASSERT_EQ(result.rows.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(result.rows[i].n_otbor, curve[i].n) << i;
        EXPECT_EQ(result.rows[i].M_otbor, curve[i].M) << i;
    }
}

TEST(NetTorqueCurve, PumpTakeOffAtAKeySpeed)
{
    const auto result = NetTorqueCurve({{2000, 800.0}}, {10.0, 0.0}, 2600.0);
    ASSERT_EQ(result.rows.size(), 1u);
    // Only the pump draws power, so 800 − 10·k·9550/2000 = 782.3325 fixes the pump fraction at
    // 2000 to 0.37.
    EXPECT_NEAR(result.rows[0].M_otbor, 782.3325, 1e-9);
}

TEST(NetTorqueCurve, NetTorqueIsNotClippedAtZero)
{
    // At 1000 the fractions 0.04 and 0.05 take 38.2 and 47.75 from 50, so the row must hold −35.95
    // rather than stop at zero.
    const auto result = NetTorqueCurve({{1000, 50.0}}, {100.0, 100.0}, 2600.0);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(result.rows[0].M_otbor, expectedNet(50, 1000, 100, 0.04, 100, 0.05));
    EXPECT_LT(result.rows[0].M_otbor, 0.0);
}

// Which fractions each point of a curve uses, with both consumers drawing 10 kW.
struct FractionCase {
    const char* name;
    std::vector<int> speeds;
    // The one row whose fractions are checked; the earlier rows only set up what is carried from
    // point to point.
    int checkedIndex;
    double kp;
    double kc;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const FractionCase& c, std::ostream* os) { *os << c.name; }

class LoadFractionWalk : public ::testing::TestWithParam<FractionCase> {};

TEST_P(LoadFractionWalk, UsesTheExpectedFractions)
{
    const FractionCase& c = GetParam();
    const auto result = NetTorqueCurve(curveAt(c.speeds), {10.0, 10.0}, 5000.0);
    ASSERT_FALSE(result.failure);
    ASSERT_EQ(result.rows.size(), c.speeds.size());
    const double n = c.speeds[c.checkedIndex];
    EXPECT_DOUBLE_EQ(result.rows[c.checkedIndex].M_otbor, expectedNet(800, n, 10, c.kp, 10, c.kc));
}

// A point on a key speed uses that key's fractions. A point off the keys keeps the previous
// point's fractions, not the nearest key's: 1890 after 1000 still uses 0.04/0.05. A first point
// off the keys takes the key below it, the 1000 entry below the table or the 2600 entry above it.
// A low speed after a key keeps that key's fractions.
INSTANTIATE_TEST_SUITE_P(
    NetTorqueCurve, LoadFractionWalk,
    ::testing::Values(
        FractionCase{"KeySpeed2200", {2200}, 0, 0.50, 0.60},
        FractionCase{"BetweenKeysKeepsPrevious", {1800, 1900, 2050, 2100}, 2, 0.31, 0.34},
        FractionCase{"KeyAfterCarriedPoint", {1800, 1900, 2050, 2100}, 3, 0.44, 0.48},
        FractionCase{"AboveLastKeyKeepsPrevious", {2500, 2600, 2700}, 2, 0.77, 0.90},
        FractionCase{"CarryIsFromPreviousPointNotNearestKey", {1000, 1890}, 1, 0.04, 0.05},
        FractionCase{"FirstPointBelowTableUses1000", {800, 900, 1000}, 0, 0.04, 0.05},
        FractionCase{"SecondPointBelowTableUses1000", {800, 900, 1000}, 1, 0.04, 0.05},
        FractionCase{"FirstPointBetweenKeysUsesKeyBelow", {1450, 1500}, 0, 0.14, 0.16},
        FractionCase{"FirstPointAboveTableUses2600", {2700}, 0, 0.77, 0.90},
        FractionCase{"LowPointAfterKeyKeepsPrevious", {1500, 800}, 1, 0.16, 0.18}),
    [](const auto& info) { return std::string(info.param.name); });

// written lists, in order, the speeds expected in the rows once the limit is applied.
struct LimitCase {
    const char* name;
    std::vector<int> speeds;
    double limit;
    std::vector<int> written;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class NetTorqueLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NetTorqueLimit, WritesThePointsUpToTheLimit)
{
    const LimitCase& c = GetParam();
    const auto result = NetTorqueCurve(curveAt(c.speeds), {5.0, 5.0}, c.limit);
    ASSERT_FALSE(result.failure);
    EXPECT_EQ(speedsOf(result.rows), c.written);
}

// The first point is always written, whatever the limit. Later points are written up to one equal
// to the limit, and nothing from the first point above it, even if later speeds fall back below
// (1900 after 2200). The limit is compared unrounded, so 1100 exceeds 1099.6.
INSTANTIATE_TEST_SUITE_P(
    NetTorqueCurve, NetTorqueLimit,
    ::testing::Values(
        LimitCase{"FirstPointAboveLimitEndsTheCurve", {1800, 2000, 2200, 1900}, 2000, {1800, 2000}},
        LimitCase{"LimitBelowFirstPointKeepsOnlyIt", {1000, 1100, 1200}, 900, {1000}},
        LimitCase{"PointEqualToLimitIsWritten", {1000, 1100, 1200}, 1100, {1000, 1100}},
        LimitCase{"FractionalLimitComparedAsNumber", {1000, 1100, 1200}, 1099.6, {1000}},
        LimitCase{"AllBelowLimit", {1000, 1100, 1200}, 2600, {1000, 1100, 1200}},
        LimitCase{"SinglePointAboveLimit", {2600}, 2000, {2600}},
        LimitCase{"EmptyCurve", {}, 2000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// error is the exact what() text expected from the rethrown ArithmeticError.
struct ZeroSpeedCase {
    const char* name;
    TakeOffPowers powers;
    const char* error;
};

// Keeps the CTest names stable: a case prints as its name.
void PrintTo(const ZeroSpeedCase& c, std::ostream* os) { *os << c.name; }

class NetTorqueZeroSpeed : public ::testing::TestWithParam<ZeroSpeedCase> {};

TEST_P(NetTorqueZeroSpeed, KeepsRowsBeforeTheFailureAndRaises)
{
    const ZeroSpeedCase& c = GetParam();
    // The zero speed sits third, so rows for 1000 and 1100 must be kept and 1200 must never be
    // reached.
    const auto result = NetTorqueCurve(curveAt({1000, 1100, 0, 1200}), c.powers, 2600.0);
    EXPECT_EQ(speedsOf(result.rows), (std::vector<int>{1000, 1100}));
    ASSERT_TRUE(result.failure);
    try {
        // The failure is held as an exception_ptr, and rethrowing it is how its type and text are
        // inspected. FAIL() runs only if nothing is thrown.
        std::rethrow_exception(result.failure);
        FAIL() << "no exception";
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
}

// With a pump power, the zero speed puts a nonzero numerator over zero, giving division by zero.
// With no take-off it is 0/0, reported as an invalid operation, as in the CheckedMath cases.
INSTANTIATE_TEST_SUITE_P(
    NetTorqueCurve, NetTorqueZeroSpeed,
    ::testing::Values(ZeroSpeedCase{"WithTakeOff", {10.0, 0.0}, kDivisionByZero},
                      ZeroSpeedCase{"WithoutTakeOff", {0.0, 0.0}, kInvalidOperation}),
    [](const auto& info) { return std::string(info.param.name); });
