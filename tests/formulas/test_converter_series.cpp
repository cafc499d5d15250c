/*
 * Checks the converter helpers. ConverterSeries keeps the turbine points that carry torque, each
 * with its place index, and PoweredConverterSeries also drops points with no speed.
 * ConverterSpeed's last flag sets the sign. ConverterTransparency gives a ratio that both
 * TransparencyVerdict and ConverterCorrectionFactor take as input.
 */
#include "formulas/converter_series.h"
#include "formulas/number_format.h"

#include <gtest/gtest.h>

#include <string>

using namespace zvk;

TEST(ConverterSeries, SkipsZeroTorqueKeepsPlaces)
{
    // Value-initialised, so every place not set below is an all-zero pair, and the series skips it
    // just like place 0.
    TurbinePoints points{};
    points[0] = {1000, 0};    // no torque: skipped
    points[1] = {0, 300};     // no speed: a row at V = 0
    points[4] = {1800, 250};
    const std::vector<ConverterPoint> series = ConverterSeries(points);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].place, 1);
    EXPECT_EQ(series[1].place, 4);
    // Place 1 stays in the plain series at zero speed, but the powered series drops it, leaving
    // only place 4.
    const std::vector<ConverterPoint> powered = PoweredConverterSeries(points);
    ASSERT_EQ(powered.size(), 1u);
    EXPECT_EQ(powered[0].place, 4);
    EXPECT_TRUE(ConverterSeries(TurbinePoints{}).empty());
}

TEST(ConverterSeries, ReverseSpeedIsNegatedAndStoredToOneDecimal)
{
    // With the flag true the result is exactly the negation of the flag-false result, and the
    // "0.0" format shows it as -11.3.
    const double V = ConverterSpeed(1200, 0.5, 4, 5, true);
    EXPECT_LT(V, 0);
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), V), QStringLiteral("-11.3"));
    EXPECT_EQ(ConverterSpeed(1200, 0.5, 4, 5, false), -V);
}

namespace {

// One row per parameterised case: the two inputs to ConverterTransparency, the expected verdict
// text, and the factor expected back from a typed 0.777.
struct TransparencyCase {
    const char* name;
    double K08;
    double K09;
    const char* verdict;  // nullptr: unchanged
    double factor;        // expected with a typed factor of 0.777
};

class Transparency : public testing::TestWithParam<TransparencyCase> {};

TEST_P(Transparency, VerdictAndFactor)
{
    const TransparencyCase& c = GetParam();
    const double T = ConverterTransparency(c.K08, c.K09);
    const std::optional<QString> verdict = TransparencyVerdict(T);
    if (c.verdict)
        EXPECT_EQ(verdict, QString::fromUtf8(c.verdict));
    else
        EXPECT_FALSE(verdict);
    // Per the table, only the 1.2 and 2.0 rows replace the typed factor, with 0.9 and 0.6. Rows at
    // 1.4, 1.45, 1.5, 2.5 and 3 keep 0.777 even though they get the same verdict.
    EXPECT_EQ(ConverterCorrectionFactor(T, 0.777), c.factor);
}

const char* const clear = "значит ГТ - прозрачный.";

INSTANTIATE_TEST_SUITE_P(
    Cases, Transparency,
    testing::Values(TransparencyCase{"OnePointTwo", 1.2, 1.0, clear, 0.9},
                    TransparencyCase{"Two", 2.0, 1.0, clear, 0.6},
                    TransparencyCase{"BelowOne", 0.8, 1.0, "значит ГТ - не прозрачный.", 0.777},
                    TransparencyCase{"ExactlyOne", 1.3, 1.3, nullptr, 0.777},
                    TransparencyCase{"OnePointFour", 1.4, 1.0, clear, 0.777},
                    TransparencyCase{"BetweenRanges", 1.45, 1.0, clear, 0.777},
                    TransparencyCase{"OnePointFive", 1.5, 1.0, clear, 0.777},
                    TransparencyCase{"TwoPointFive", 2.5, 1.0, clear, 0.777},
                    TransparencyCase{"Three", 3.0, 1.0, clear, 0.777}),
    [](const testing::TestParamInfo<TransparencyCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(Transparency, ZeroTopCurveRatioRaises)
{
    // A zero second argument must raise std::runtime_error instead of returning an infinite ratio.
    EXPECT_THROW(ConverterTransparency(1.2, 0.0), std::runtime_error);
}
