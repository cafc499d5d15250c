// The series of the manual-gearbox result tabs from a snapshot of their inputs, without a window.
// Round inputs: n 1000 rpm, M 500 N·m, r 0.5 m, i0 6, ratios R1 5, 5, 4, 3, 2; m 10000 kg, A 6 m²,
// k_w 0.6, f 0.015. The expected numbers were worked out by hand from the engineering formulas.
#include "formulas/checked_math.h"
#include "formulas/manual_tab_series.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>

using namespace zvk;

namespace {

// Tolerance for computed values. The expectations carry full double digits, so the tolerance only
// absorbs rounding order.
constexpr double kTight = 1e-9;

// The expected texts use comma decimals. Each test runs under the Russian default locale and
// restores C afterward.
class ManualTabSeries : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Designated initialisers, so any member not named keeps its default.
VehicleInputs roundVehicle()
{
    return {.r = 0.5, .i0 = 6, .m = 10000, .A = 6, .kw = 0.6, .f = 0.015, .phi = 0.75, .ma = 7500};
}

// Indexed from reverse at 0: reverse has ratio 5 and gears 1 to 4 have 5, 4, 3 and 2. Later gears
// get no ratio.
PerGear<double> roundRatios() { return {5, 5, 4, 3, 2}; }
// Marks reverse (index 0) through last as present; later entries stay false from PerGear<bool>{}.
PerGear<bool> gearsUpTo(int last)
{
    PerGear<bool> gears{};
    for (int g = 0; g <= last; ++g)
        gears[std::size_t(g)] = true;
    return gears;
}

// Returns the gear numbers of the series in output order, so a test can see which gears were
// skipped.
std::vector<int> gearsOf(const std::vector<ManualGearSeries>& series)
{
    std::vector<int> gears;
    for (const ManualGearSeries& s : series)
        gears.push_back(s.gear);
    return gears;
}

// Returns true only when the stored failure is an ArithmeticError; any other type gives false. The
// pointer must hold an exception, because rethrow_exception needs a non-null one.
bool isArithmetic(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ArithmeticError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// ---- traction characteristic --------------------------------------------------------------------

ManualTractionInputs roundTraction()
{
    ManualTractionInputs in;
    in.engineTorque = {{1000, 500}};
    in.netTorqueLimit = 2000;
    in.vehicle = roundVehicle();
    // The window shows gears up to 6, but forceComputed covers only reverse to 4. So gears 5 and 6
    // get grade entries but no force series.
    in.lastGear = 6;
    in.ratio = roundRatios();
    in.forceComputed = gearsUpTo(4);
    // Gears 1 to 4 stop at 2000 rpm; reverse gets no forceLimit here.
    for (int g = 1; g <= 4; ++g)
        in.forceLimit[std::size_t(g)] = 2000;
    for (int g = 0; g <= 4; ++g)
        in.grade[std::size_t(g)] = ManualGradeUse::Computed;
    // Zeroed gears appear in grades with percent 0 and computed false.
    in.grade[5] = in.grade[6] = ManualGradeUse::Zeroed;
    // These are the grade edit values used when a gear's grade is Untouched. The untouched-gear-1
    // case expects 7·0.572 from them.
    in.gearOneGradeBefore = 7;
    in.reverseGradeBefore = 7;
    // Speeds are stored to one decimal, which is why the reverse speed below reads -6.3.
    in.speedPicture = QStringLiteral("0.0");
    in.topGear = 4;
    in.vmaxEngineSpeed = 2000;
    return in;
}

TEST_F(ManualTabSeries, TractionMainPath)
{
    const ManualTractionResult out = ManualTractionSeries(roundTraction());
    ASSERT_FALSE(out.end.failure);
    ASSERT_EQ(out.netTorque, (SeriesPoints{{1000, 500}}));

    ASSERT_EQ(gearsOf(out.force), (std::vector<int>{0, 1, 2, 3, 4}));
    const SeriesPoint reverse = out.force[0].rows.at(0);
    // Equals -0.377·1000·0.5/(6·5): one engine row and reverse ratio 5, negated for reverse.
    EXPECT_NEAR(reverse.x, -6.283333333333333, kTight);
    EXPECT_NEAR(reverse.y, 29.1, kTight);
    const SeriesPoint third = out.force[3].rows.at(0);
    // Gear 3 has ratio 3: 0.377·1000·0.5/(6·3) = 10.4722….
    EXPECT_NEAR(third.x, 10.472222222222221, kTight);
    EXPECT_NEAR(third.y, 17.46, kTight);
    // -6.2833 stored at picture "0.0" reads back as -6.3, so exact equality holds.
    EXPECT_EQ(out.reverseSpeed, -6.3) << "as the reverse row stores it";
    // The index in the net torque table where the walk stood, 0 for a one-row table. It is an
    // optional, as the no-rows case shows.
    EXPECT_EQ(out.netTorqueRow, 0);

    // Seven entries, reverse through lastGear 6, the Zeroed gears included.
    ASSERT_EQ(out.grades.size(), 7u);
    EXPECT_EQ(out.grades[0].gear, 0);
    EXPECT_NEAR(out.grades[0].percent, -28.163608562691127, kTight);
    EXPECT_NEAR(out.grades[2].percent, 22.230886850152903, kTight);
    EXPECT_EQ(out.grades[5].gear, 5);
    EXPECT_EQ(out.grades[5].percent, 0);
    EXPECT_FALSE(out.grades[5].computed) << "a gear without a ratio shows 0 and draws no bar";
    EXPECT_NEAR(*out.gearOneDegrees, 16.109584097859322, kTight);
    EXPECT_NEAR(*out.reverseDegrees, -16.109584097859322, kTight);
    // 0.377·2000·0.5/(6·2) = 31.4167 with gear 4's ratio 2.
    EXPECT_NEAR(*out.vmax, 31.416666666666668, kTight) << "gear 4 at 2000 rpm";
    EXPECT_FALSE(out.end.refusal);
}

TEST_F(ManualTabSeries, TractionCases)
{
    // change edits a copy of roundTraction(), and check inspects the result. Each case therefore
    // looks only at the fields it is about.
    struct Case {
        const char* name;
        std::function<void(ManualTractionInputs&)> change;
        std::function<void(const ManualTractionResult&)> check;
    };
    const std::vector<Case> cases{
        {"absent gear 2 has no series and its grade edit keeps its value",
         [](ManualTractionInputs& in) {
             // Gear 2 gets neither a force series nor a grade entry; Untouched leaves its grade
             // edit as it was.
             in.forceComputed[2] = false;
             in.grade[2] = ManualGradeUse::Untouched;
         },
         [](const ManualTractionResult& out) {
             EXPECT_EQ(gearsOf(out.force), (std::vector<int>{0, 1, 3, 4}));
             for (const ManualGradeValue& g : out.grades)
                 EXPECT_NE(g.gear, 2);
         }},
        {"untouched gear 1 grade: the angle from the edit's value",
         [](ManualTractionInputs& in) { in.grade[1] = ManualGradeUse::Untouched; },
         [](const ManualTractionResult& out) { EXPECT_NEAR(*out.gearOneDegrees, 7 * 0.572, kTight); }},
        {"limit reached: gear 1 stops before 1500 rpm, grades from the row it left",
         [](ManualTractionInputs& in) {
             // Gear 1's limit of 1400 falls between rows, so it stops after the 1000 rpm row. Gear
             // 2 keeps 2000 and all three rows.
             in.engineTorque = {{1000, 500}, {1500, 520}, {2000, 480}};
             in.forceLimit[1] = 1400;
         },
         [](const ManualTractionResult& out) {
             EXPECT_EQ(out.force[1].rows.size(), 1u);
             EXPECT_EQ(out.force[2].rows.size(), 3u);
             EXPECT_EQ(out.netTorqueRow, 2) << "the last gear ran through";
             EXPECT_NEAR(out.grades[1].percent, 26.977064220183482, kTight) << "M 480";
         }},
        {"no reverse ratio: the adhesion line starts at 0",
         [](ManualTractionInputs& in) { in.forceComputed[0] = false; },
         [](const ManualTractionResult& out) { EXPECT_EQ(out.reverseSpeed, 0); }},
        {"no net torque rows: grades at M = 0",
         [](ManualTractionInputs& in) { in.engineTorque.clear(); },
         [](const ManualTractionResult& out) {
             // With no rows, netTorqueRow stays empty and the grades are worked at M = 0, which
             // gives -1.5 for gear 1.
             EXPECT_FALSE(out.netTorqueRow);
             EXPECT_NEAR(out.grades[1].percent, -1.5, kTight);
         }},
        {"no gear for the maximum speed",
         [](ManualTractionInputs& in) { in.topGear = 0; },
         [](const ManualTractionResult& out) { EXPECT_EQ(*out.vmax, 0); }},
        {"zero radius ends the force series at the first row",
         [](ManualTractionInputs& in) { in.vehicle.r = 0; },
         [](const ManualTractionResult& out) {
             // r = 0 fails at reverse's first row. The result is one empty series and nothing
             // computed after it: no grades, angles or vmax.
             ASSERT_EQ(out.force.size(), 1u);
             EXPECT_TRUE(out.force[0].rows.empty());
             EXPECT_TRUE(isArithmetic(out.end.failure));
             EXPECT_TRUE(out.grades.empty());
             EXPECT_FALSE(out.gearOneDegrees);
             EXPECT_FALSE(out.vmax);
         }},
        {"a fault in a later force series leaves the net torque table where it stood",
         [](ManualTractionInputs& in) { in.ratio[2] = 0; },
         [](const ManualTractionResult& out) {
             // Gear 2's zero ratio fails it, so force holds reverse, gear 1 and the empty gear 2.
             ASSERT_EQ(out.force.size(), 3u);
             EXPECT_EQ(out.force[1].rows.size(), 1u);
             EXPECT_TRUE(isArithmetic(out.end.failure));
             EXPECT_FALSE(out.netTorqueRow) << "though gears 0 and 1 walked it";
         }},
        {"zero mass ends the tab at the first grade, the force series written",
         [](ManualTractionInputs& in) { in.vehicle.m = 0; },
         [](const ManualTractionResult& out) {
             // All five force series are written before zero mass fails the first grade;
             // netTorqueRow keeps 0.
             EXPECT_EQ(out.force.size(), 5u);
             EXPECT_EQ(out.force[4].rows.size(), 1u);
             EXPECT_EQ(out.netTorqueRow, 0);
             EXPECT_TRUE(out.grades.empty());
             EXPECT_FALSE(out.gearOneDegrees);
             EXPECT_TRUE(isArithmetic(out.end.failure));
         }},
        {"a zero engine speed ends the net torque curve",
         [](ManualTractionInputs& in) {
             // The 0 rpm second row, with a fan-pump take-off set, ends the curve after one row.
             // The check only needs some failure, not an arithmetic one, and no force series
             // follows.
             in.engineTorque = {{1000, 500}, {0, 500}};
             in.takeOffs.fanPump = 10;
         },
         [](const ManualTractionResult& out) {
             EXPECT_EQ(out.netTorque.size(), 1u);
             EXPECT_TRUE(out.end.failure);
             EXPECT_TRUE(out.force.empty());
             EXPECT_FALSE(out.gearOneDegrees);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh copy, so edits do not carry over.
        ManualTractionInputs in = roundTraction();
        c.change(in);
        c.check(ManualTractionSeries(in));
    }
}

TEST_F(ManualTabSeries, ChecksBeforeTheInputsAreRead)
{
    // The fields are tyre, axle, vehicle and gross mass, in the order the cases below use them.
    const ManualTractionChoices all{true, true, true, 10000};
    struct Case {
        const char* name;
        SeriesEnd end;
        std::optional<QString> refusal;
    };
    // The checks run in that order, so with all four missing the tyre message wins. Only a gross
    // mass of exactly 0 is refused; -1 passes.
    const std::vector<Case> cases{
        {"7а: everything there", ManualTractionRefusal(all), std::nullopt},
        {"7а: no tyre comes first", ManualTractionRefusal({false, false, false, 0}), kNoTyreMessage},
        {"7а: no axle", ManualTractionRefusal({true, false, false, 0}), kNoAxleMessage},
        {"7а: no vehicle", ManualTractionRefusal({true, true, false, 0}), kNoVehicleMessage},
        {"7а: no gross mass", ManualTractionRefusal({true, true, true, 0}), kZeroGrossMassMessage},
        {"7а: a negative mass is a mass", ManualTractionRefusal({true, true, true, -1}), std::nullopt},
        {"13: no engine", ManualFuelEngineRefusal(false), kNoEngineMessage},
        {"13: an engine", ManualFuelEngineRefusal(true), std::nullopt},
        {"13: no fuel curve", ManualFuelCurveRefusal(false), kNoFuelCurveMessage},
        {"13: a fuel curve", ManualFuelCurveRefusal(true), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.end.refusal, c.refusal);
        // A refusal is a message and never a failure.
        EXPECT_FALSE(c.end.failure);
    }
}

TEST_F(ManualTabSeries, TopGearForTheMaximumSpeed)
{
    PerGear<bool> present = gearsUpTo(4);
    PerGear<bool> filled{};
    // A requested gear of 6 moves down to 4, the highest present. With gear 4 gone the result is
    // 3, and with nothing present it is 0.
    EXPECT_EQ(TopGearPresent(6, std::nullopt, present), 4) << "6 moved down to the highest present";
    EXPECT_EQ(TopGearPresent(4, std::nullopt, present), 4);
    present[4] = false;
    EXPECT_EQ(TopGearPresent(4, std::nullopt, present), 3);
    EXPECT_EQ(TopGearPresent(4, std::nullopt, PerGear<bool>{}), 0);
    // HighestFilledGear looks no higher than its bound. With 7 and 9 filled, it gives 9 under 10
    // and 7 under 8; with nothing filled it gives nullopt.
    EXPECT_EQ(HighestFilledGear(filled, 10), std::nullopt);
    filled[7] = filled[9] = true;
    EXPECT_EQ(HighestFilledGear(filled, 10), 9);
    EXPECT_EQ(HighestFilledGear(filled, 8), 7);
}

// ---- speed, grade, dynamic factor, balance -----------------------------------------------------

TEST_F(ManualTabSeries, SpeedAgainstEngineSpeed)
{
    ManualSpeedRpmInputs in;
    in.netTorque = {{1000, 500}, {2000, 480}};
    in.r = 0.5;
    in.i0 = 6;
    in.ratio = roundRatios();
    in.computed = gearsUpTo(4);
    // Gear 3 is off, so the output jumps from gear 2 to gear 4.
    in.computed[3] = false;
    const ManualGearSeriesSet out = ManualSpeedRpmSeries(in);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(out.series[0].rows[1].x, 2000);
    // Reverse at 2000 rpm: -0.377·2000·0.5/(6·5) = -12.5667. series[3] is gear 4:
    // 0.377·1000·0.5/(6·2) = 15.7083.
    EXPECT_NEAR(out.series[0].rows[1].y, -12.566666666666666, kTight);
    EXPECT_NEAR(out.series[3].rows[0].y, 15.708333333333334, kTight);

    // i0 = 0 fails at reverse's first row, leaving one empty series and an ArithmeticError.
    in.i0 = 0;
    const ManualGearSeriesSet fault = ManualSpeedRpmSeries(in);
    EXPECT_EQ(fault.series.size(), 1u);
    EXPECT_TRUE(fault.series[0].rows.empty());
    EXPECT_TRUE(isArithmetic(fault.end.failure));
}

TEST_F(ManualTabSeries, GradeSeries)
{
    ManualGradeInputs in;
    in.netTorque = {{1000, 500}, {1500, 520}, {2000, 480}};
    in.r = 0.5;
    in.i0 = 6;
    in.ratio = roundRatios();
    in.computed = gearsUpTo(2);
    in.computed[0] = false;
    // grade is indexed by gear: reverse 0, gear 1 28.2 and gear 2 22.2. rowLimit caps gear 2 at
    // 1500 rpm.
    in.grade = {0, 28.2, 22.2};
    in.rowLimit[2] = 1500;
    const ManualGearSeriesSet out = ManualGradeSeries(in);
    EXPECT_FALSE(out.end.refusal);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{1, 2}));
    ASSERT_EQ(out.series[0].rows.size(), 3u);
    // 0.377·2000·0.5/(6·5) = 12.5667, and y is the gear's grade on every row.
    EXPECT_NEAR(out.series[0].rows[2].x, 12.566666666666666, kTight);
    EXPECT_EQ(out.series[0].rows[2].y, 28.2);
    ASSERT_EQ(out.series[1].rows.size(), 2u) << "1500 rpm is the limit itself";
    // 0.377·1500·0.5/(6·4) = 11.78125, and the row at the limit is kept.
    EXPECT_NEAR(out.series[1].rows[1].x, 11.78125, kTight);

    // A zero grade on a computed gear refuses the whole tab and leaves no series.
    in.grade[1] = 0;
    const ManualGearSeriesSet refused = ManualGradeSeries(in);
    EXPECT_EQ(refused.end.refusal, kZeroGradeMessage);
    EXPECT_TRUE(refused.series.empty());

    in.computed[1] = false;  // gear 1 absent: its grade of 0 refuses nothing
    const ManualGearSeriesSet withoutGearOne = ManualGradeSeries(in);
    EXPECT_FALSE(withoutGearOne.end.refusal);
    EXPECT_EQ(gearsOf(withoutGearOne.series), (std::vector<int>{2}));
}

ManualDynamicInputs roundDynamic()
{
    ManualDynamicInputs in;
    in.netTorque = {{1000, 500}};
    in.vehicle = roundVehicle();
    // Either of these being non-zero shows that tab 7а was run; the refusal cases clear both.
    in.adhesionForce = 40;
    in.gearOneGrade = 28;
    in.ratio = roundRatios();
    in.computed = gearsUpTo(4);
    in.speedPicture = QStringLiteral("0.0");
    return in;
}

TEST_F(ManualTabSeries, DynamicFactorFromTheStoredSpeed)
{
    const ManualDynamicResult out = ManualDynamicSeries(roundDynamic());
    ASSERT_FALSE(out.end.refusal);
    ASSERT_FALSE(out.end.failure);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{0, 1, 2, 3, 4}));
    // x is the exact speed 6.2833, while y is worked from the stored 6.3.
    EXPECT_NEAR(out.series[1].rows[0].x, 6.283333333333333, kTight);
    EXPECT_NEAR(out.series[1].rows[0].y, 0.2955437003058104, kTight) << "from V = 6.3";
    // Reverse shares ratio 5 with gear 1, so it gets the same factor.
    EXPECT_NEAR(out.series[0].rows[0].y, 0.2955437003058104, kTight);
    EXPECT_NEAR(out.series[2].rows[0].y, 0.2355911620795107, kTight) << "from V = 7.9";
    // 0.75·7500/10000 = 0.5625, from roundVehicle's phi, ma and m.
    EXPECT_EQ(*out.adhesionFactor, 0.5625);
    EXPECT_EQ(out.reverseSpeed, -6.3);
}

TEST_F(ManualTabSeries, DynamicRefusalsAndFaults)
{
    struct Case {
        const char* name;
        std::function<void(ManualDynamicInputs&)> change;
        std::optional<QString> refusal;
    };
    // kw is checked before A, so with both zero the air resistance message comes. Either
    // adhesionForce or gearOneGrade being non-zero is enough to compute.
    const std::vector<Case> cases{
        {"air resistance 0", [](ManualDynamicInputs& in) { in.vehicle.kw = 0; }, kZeroAirResistanceMessage},
        {"air resistance first", [](ManualDynamicInputs& in) { in.vehicle.kw = 0; in.vehicle.A = 0; },
         kZeroAirResistanceMessage},
        {"tab 7а not shown",
         [](ManualDynamicInputs& in) {
             in.adhesionForce = 0;
             in.gearOneGrade = 0;
         },
         kTractionNotShownMessage},
        {"one of the two is enough", [](ManualDynamicInputs& in) { in.adhesionForce = 0; }, std::nullopt},
        // No gear 1 leaves its grade 0 by itself: with no adhesion force (φ 0) the tab computes.
        {"gear 1 absent",
         [](ManualDynamicInputs& in) {
             in.adhesionForce = 0;
             in.gearOneGrade = 0;
             in.ratio[1] = 0;
             in.computed[1] = false;
         },
         std::nullopt},
        {"frontal area 0", [](ManualDynamicInputs& in) { in.vehicle.A = 0; }, kZeroAreaMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualDynamicInputs in = roundDynamic();
        c.change(in);
        const ManualDynamicResult out = ManualDynamicSeries(in);
        EXPECT_EQ(out.end.refusal, c.refusal);
        // The series are empty exactly in the refused cases.
        EXPECT_EQ(out.series.empty(), c.refusal.has_value());
    }

    ManualDynamicInputs noRows = roundDynamic();
    noRows.netTorque.clear();
    // With no rows, the reverse speed is 0.
    EXPECT_EQ(ManualDynamicSeries(noRows).reverseSpeed, 0) << "the adhesion line starts at 0";

    ManualDynamicInputs zeroMass = roundDynamic();
    zeroMass.vehicle.m = 0;
    // Zero mass fails the first series, so the adhesion factor is never reached.
    const ManualDynamicResult fault = ManualDynamicSeries(zeroMass);
    EXPECT_EQ(fault.series.size(), 1u);
    EXPECT_TRUE(isArithmetic(fault.end.failure));
    EXPECT_FALSE(fault.adhesionFactor);

    ManualDynamicInputs noDrivenAxle = roundDynamic();
    // phi·ma = 1e400 exceeds the double range, so the adhesion factor overflows after all five
    // series are done.
    noDrivenAxle.vehicle.phi = 1e200;
    noDrivenAxle.vehicle.ma = 1e200;
    const ManualDynamicResult late = ManualDynamicSeries(noDrivenAxle);
    EXPECT_EQ(late.series.size(), 5u) << "every series computed before the adhesion factor";
    EXPECT_TRUE(isArithmetic(late.end.failure));
    EXPECT_FALSE(late.adhesionFactor);
}

TEST_F(ManualTabSeries, ResistanceFromTheStoredSpeed)
{
    ManualBalanceInputs in;
    in.netTorque = {{1000, 500}};
    in.vehicle = roundVehicle();
    in.ratio = roundRatios();
    in.computed = gearsUpTo(2);
    in.speedPicture = QStringLiteral("0.0");
    const ManualGearSeriesSet out = ManualBalanceSeries(in);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(out.series[0].rows[0].x, -6.283333333333333, kTight);
    // 1.614384 = (0.015·10000·9.81 + 0.6·6·6.3²)/1000. The square drops the reverse sign, and 7.9
    // in the same formula gives 1.696176.
    EXPECT_NEAR(out.series[0].rows[0].y, 1.614384, kTight) << "V = -6.3 as stored";
    EXPECT_NEAR(out.series[2].rows[0].y, 1.696176, kTight) << "V = 7.9 as stored";
}

// ---- accelerations -----------------------------------------------------------------------------

ManualAccelerationInputs busAcceleration()
{
    ManualAccelerationInputs in;
    // With ratio 4, δ = 1 + 0.045 + 0.055·4² = 1.925.
    in.sigma1 = 0.045;
    in.sigma2 = 0.055;
    in.adhesionFactor = 0.5;
    in.frontalArea = 6;
    in.f = 0.015;
    in.ratio = {4, 4};
    in.computed = gearsUpTo(1);
    // Each gear's dynamicRows hold (V, D) pairs.
    in.dynamicRows[0] = {{-10, 0.2}};
    in.dynamicRows[1] = {{10, 0.2}, {12, 0.01}};
    return in;
}

TEST_F(ManualTabSeries, Accelerations)
{
    const ManualGearSeriesSet out = ManualAccelerationSeries(busAcceleration());
    ASSERT_FALSE(out.end.refusal);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{0, 1}));
    EXPECT_EQ(out.series[0].rows[0].x, -10);
    // (0.2 − 0.015)·9.81/1.925 = 0.94278; reverse uses D as given.
    EXPECT_NEAR(out.series[0].rows[0].y, 0.9427792207792209, kTight);
    EXPECT_EQ(out.series[1].rows[1].x, 12);
    // (0.01 − 0.015)·9.81/1.925 = -0.02548, and the negative sign is kept.
    EXPECT_NEAR(out.series[1].rows[1].y, -0.025480519480519482, kTight) << "D below f";

    struct Case {
        const char* name;
        std::function<void(ManualAccelerationInputs&)> change;
        QString refusal;
    };
    // sigma1 is checked before sigma2. Tab 8 counts as not shown only when adhesionFactor and
    // frontalArea are both 0.
    const std::vector<Case> cases{
        {"both sigmas 0: sigma1 first",
         [](ManualAccelerationInputs& in) {
             in.sigma1 = 0;
             in.sigma2 = 0;
         },
         kZeroSigma1Message},
        {"sigma2 0", [](ManualAccelerationInputs& in) { in.sigma2 = 0; }, kZeroSigma2Message},
        {"tab 8 not shown",
         [](ManualAccelerationInputs& in) {
             in.adhesionFactor = 0;
             in.frontalArea = 0;
         },
         kDynamicNotShownMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualAccelerationInputs in = busAcceleration();
        c.change(in);
        const ManualGearSeriesSet refused = ManualAccelerationSeries(in);
        EXPECT_EQ(refused.end.refusal, c.refusal);
        // Every refusal leaves the series empty.
        EXPECT_TRUE(refused.series.empty());
    }
}

// ---- acceleration time and distance ------------------------------------------------------------

ManualTimeInputs busTime()
{
    ManualTimeInputs in;
    in.shiftTime = 1;
    in.sigma1 = 0.045;
    in.sigma2 = 0.055;
    in.f = 0.015;
    // The limit of 100 is not reached here; limitText is the text the caption quotes.
    in.speedLimit = 100;
    in.limitText = QStringLiteral("100,00");
    in.ratio = {4, 4, 3};
    in.computed = gearsUpTo(2);
    in.dynamicRows[0] = {{-10, 0.2}};
    // Gear 1 has the pairs 10→12 and 12→15, and gear 2 has 15→20. Reverse has one row and so no
    // pair.
    in.dynamicRows[1] = {{10, 0.2}, {12, 0.19}, {15, 0.18}};
    in.dynamicRows[2] = {{15, 0.16}, {20, 0.15}};
    return in;
}

TEST_F(ManualTabSeries, TimeThroughTheGears)
{
    const ManualRunResult out = ManualTimeSeries(busTime());
    ASSERT_FALSE(out.end.refusal);
    const std::vector<ManualRunSeries>& s = out.series;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].rows.empty()) << "one row has no pair";
    EXPECT_FALSE(s[0].captionShown);
    ASSERT_EQ(s[1].rows.size(), 2u);
    EXPECT_EQ(s[1].rows[0].x, 10);
    // 2·1.925·(2/3.6)/((0.2 + 0.19 − 0.015)·9.81) = 0.5814, stored at the pair's lower speed of
    // 10.
    EXPECT_EQ(s[1].rows[0].y, 0.58) << "0.5814 stored to hundredths";
    // 0.58 plus 0.9213 for the pair 12→15, whose D values are 0.19 and 0.18.
    EXPECT_EQ(s[1].rows[1].y, 1.5);
    ASSERT_EQ(s[2].rows.size(), 1u);
    // Gear 2's pair adds 1.478, so 1.5 + 1 + 1.478 = 3.978 is stored as 3.98.
    EXPECT_EQ(s[2].rows[0].y, 3.98) << "from 1.5 plus the 1 s shift";
    // The caption quotes the last speed, 15, and the whole part of 3.98.
    EXPECT_EQ(RunSentenceText(*s[2].caption),
              QStringLiteral("До скорости 15 км/ч разгон за 3 с. при ограничении в закладке 2 до V= 100,00 км/ч."));
    EXPECT_FALSE(out.end.failure);
}

TEST_F(ManualTabSeries, TimeCases)
{
    struct Case {
        const char* name;
        std::function<void(ManualTimeInputs&)> change;
        std::function<void(const ManualRunResult&)> check;
    };
    const std::vector<Case> cases{
        {"no shift time", [](ManualTimeInputs& in) { in.shiftTime = 0; },
         [](const ManualRunResult& out) {
             // Without a shift time the tab is refused before any series is made.
             EXPECT_EQ(out.end.refusal, kNoShiftTimeMessage);
             EXPECT_TRUE(out.series.empty());
         }},
        {"the limit ends the run at the pair that reaches it", [](ManualTimeInputs& in) { in.speedLimit = 12; },
         [](const ManualRunResult& out) {
             // Reaching 12 at the end of gear 1's first pair ends the run: one row, limitReached,
             // and no gear 2 series.
             ASSERT_EQ(out.series.size(), 2u);
             EXPECT_EQ(out.series[1].rows.size(), 1u);
             EXPECT_TRUE(out.series[1].limitReached);
         }},
        {"a pair that cannot be accelerated through ends its series only",
         [](ManualTimeInputs& in) { in.dynamicRows[1] = {{10, 0.005}, {12, -0.005}, {15, 0.18}}; },
         [](const ManualRunResult& out) {
             // The failure is stored on gear 1's series only. Gear 2 still runs, starting from 1 +
             // 1.478 = 2.48.
             ASSERT_EQ(out.series.size(), 3u);
             EXPECT_TRUE(out.series[1].rows.empty());
             EXPECT_TRUE(isArithmetic(out.series[1].failure));
             EXPECT_EQ(out.series[2].rows.size(), 1u) << "gear 2 starts from the shift alone";
             EXPECT_NEAR(out.series[2].rows[0].y, 2.48, kTight);
         }},
        {"absent gear 1: gear 2 starts at the shift time",
         [](ManualTimeInputs& in) { in.computed[1] = false; },
         [](const ManualRunResult& out) {
             ASSERT_EQ(out.series.size(), 2u);
             // With gear 1 absent, the list holds reverse and gear 2, and gear 2 starts from the
             // shift time alone.
             EXPECT_NEAR(out.series[1].rows[0].y, 2.48, kTight);
         }},
        {"a speed without a whole number ends the series at its row, the caption before kept",
         [](ManualTimeInputs& in) { in.dynamicRows[1] = {{10, 0.2}, {12, 0.19}, {1e300, 0.18}, {2e300, 0.18}}; },
         [](const ManualRunResult& out) {
             // 1e300 has no whole number for the caption, so gear 1 stops at that row. It keeps
             // its two rows and the caption written before them.
             const ManualRunSeries& s = out.series[1];
             ASSERT_EQ(s.rows.size(), 2u);
             EXPECT_TRUE(s.captionShown);
             EXPECT_EQ(RunSentenceText(*s.caption),
                       QStringLiteral("До скорости 10 км/ч разгон за 0 с. при ограничении в закладке 2 до V= 100,00 км/ч."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeInputs in = busTime();
        c.change(in);
        c.check(ManualTimeSeries(in));
    }
}

// A forward gear ends at the first pair that starts where D is not above f; the next
// gear starts from the last time a forward gear stored, plus the 1 s shift. Over busTime(), whose
// full run stores gear 1 (10, 0.58) (12, 1.50) and gear 2 (15, 3.98); f 0.015, δ 1.925 in gear 1
// and 1.54 in gear 2: t += 2δ·ΔV/3.6 / ((|D_p| + |D_{p+1}| − 0.015)·9.81), gear 2's pair 1.478.
TEST_F(ManualTabSeries, TimesOnlyWhereTheVehicleAccelerates)
{
    struct Case {
        const char* name;
        int gear;  // whose dynamic-factor rows the case replaces
        SeriesPoints rows;
        std::vector<SeriesPoints> expected;  // reverse, gear 1, gear 2
    };
    // In the reverse case the factors match gear 1's in magnitude, so reverse stores gear 1's
    // times at negative speeds.
    const std::vector<Case> cases{
        // The pair into D = f is stored: 0.58 + 3.85·(3/3.6)/(0.19·9.81) = 2.30; gear 2 from
        // 2.30 + 1: 4.78.
        {"gear 1 falls to f, then below", 1, {{10, 0.2}, {12, 0.19}, {15, 0.015}, {18, 0.01}},
         {{}, {{10, 0.58}, {12, 2.3}}, {{15, 4.78}}}},
        // 3.85·(2/3.6)/(0.195·9.81) = 1.12, then 0.01 and 0.01 end gear 1 before D rises again;
        // gear 2 from 1.12 + 1: 3.60.
        {"gear 1 rising again later", 1, {{10, 0.2}, {12, 0.01}, {15, 0.01}, {18, 0.2}, {20, 0.2}},
         {{}, {{10, 1.12}}, {{15, 3.6}}}},
        // The vehicle does not get past its first speed: gear 2 from the shift alone, 2.48.
        {"gear 1 negative at its first speed", 1, {{10, -0.2}, {12, 0.19}, {15, 0.18}}, {{}, {}, {{15, 2.48}}}},
        {"gear 1 at f at its first speed", 1, {{10, 0.015}, {12, 0.19}, {15, 0.18}}, {{}, {}, {{15, 2.48}}}},
        // A dip of one speed: 0.58 + 3.85·(3/3.6)/(0.185·9.81) = 2.35 into it, nothing past it;
        // gear 2 from 2.35 + 1: 4.83.
        {"gear 1 dip of one speed", 1, {{10, 0.2}, {12, 0.19}, {15, 0.01}, {18, 0.2}, {20, 0.2}},
         {{}, {{10, 0.58}, {12, 2.35}}, {{15, 4.83}}}},
        // gear 2 from the shift alone: 2.48.
        {"gear 1 negative at its first two speeds", 1, {{10, -0.2}, {12, -0.19}, {15, 0.18}}, {{}, {}, {{15, 2.48}}}},
        {"reverse factors negative by sign", kReverse, {{-10, -0.2}, {-12, -0.19}, {-15, -0.18}},
         {{{-10, 0.58}, {-12, 1.5}}, {{10, 0.58}, {12, 1.5}}, {{15, 3.98}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimeInputs in = busTime();
        // Only the chosen gear's dynamic-factor rows change; the others stay as in busTime().
        in.dynamicRows[std::size_t(c.gear)] = c.rows;
        const ManualRunResult out = ManualTimeSeries(in);
        EXPECT_FALSE(out.end.failure);
        ASSERT_EQ(out.series.size(), c.expected.size());
        // Whole rows are compared, so both x and the stored hundredths count.
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(out.series[k].rows, c.expected[k]) << "series " << k;
    }
}

ManualDistanceInputs busDistance()
{
    ManualDistanceInputs in;
    // A 0.5 s shift. timeRows hold (V, t) pairs as the time tab stores them.
    in.shiftTime = 0.5;
    in.f = 0.015;
    in.speedLimit = 100;
    in.limitText = QStringLiteral("100,00");
    in.computed = gearsUpTo(2);
    in.timeRows[1] = {{10, 0.58}, {12, 1.5}, {45, 3.0}};
    in.timeRows[2] = {{45, 4.0}, {50, 5.0}};
    return in;
}

TEST_F(ManualTabSeries, DistanceThroughTheGears)
{
    const ManualRunResult out = ManualDistanceSeries(busDistance());
    ASSERT_EQ(out.series.size(), 3u);
    EXPECT_TRUE(out.series[0].rows.empty());
    ASSERT_EQ(out.series[1].rows.size(), 2u);
    EXPECT_EQ(out.series[1].rows[0].x, 10);
    // (10/3.6 + 12/3.6)·0.5·0.58 = 1.7722: the pair's mean speed in m/s times the time stored at
    // its lower speed.
    EXPECT_NEAR(out.series[1].rows[0].y, 1.772222222222222, kTight);
    EXPECT_EQ(RunSentenceText(*out.series[1].caption),
              QStringLiteral("До скорости 45 км/ч разгон за 11 м. при ограничении в закладке 2 до V= 100,00 км/ч."));
    ASSERT_EQ(out.series[2].rows.size(), 1u);
    EXPECT_NEAR(out.series[2].rows[0].y, 75.26025992063492, kTight) << "from the 22.4825 m of the shift at 45 km/h";
}

TEST_F(ManualTabSeries, DistanceCases)
{
    struct Case {
        const char* name;
        std::function<void(ManualDistanceInputs&)> change;
        std::function<void(const ManualRunResult&)> check;
    };
    const std::vector<Case> cases{
        {"the shift after gear 1 closing at its lower speed",
         [](ManualDistanceInputs& in) { in.closesAtLowerSpeed[1] = true; },
         [](const ManualRunResult& out) {
             // (12 − 0.015·9.81·0.5/1.05·0.5)·0.5 = 5.982482…, + (50/3.6 + 45/3.6)·0.5·4
             EXPECT_NEAR(out.series[2].rows[0].y, 58.76025992063492, kTight);
         }},
        {"the limit ends the run", [](ManualDistanceInputs& in) { in.speedLimit = 12; },
         [](const ManualRunResult& out) {
             // The limit of 12 is reached in gear 1's first pair: one row, limitReached, and no
             // gear 2.
             ASSERT_EQ(out.series.size(), 2u);
             EXPECT_EQ(out.series[1].rows.size(), 1u);
             EXPECT_TRUE(out.series[1].limitReached);
         }},
        {"an overflowing pair ends its series only, the shift from its lower speed",
         [](ManualDistanceInputs& in) { in.timeRows[1] = {{10, 1e308}, {12, 2}, {45, 3}}; },
         [](const ManualRunResult& out) {
             // (10 + 12)/3.6·0.5·1e308 exceeds the double range. The failure ends and is stored on
             // gear 1's series only, and gear 2 still runs.
             ASSERT_EQ(out.series.size(), 3u);
             EXPECT_TRUE(out.series[1].rows.empty());
             EXPECT_TRUE(isArithmetic(out.series[1].failure));
             EXPECT_NEAR(out.series[2].rows[0].y, 57.76025992063492, kTight);
         }},
        {"an overflowing shift ends the run", [](ManualDistanceInputs& in) { in.shiftTime = 1e307; },
         [](const ManualRunResult& out) {
             // A shift failure ends the whole run, unlike a pair failure. Gear 1 keeps both rows,
             // no gear 2 follows, and the error lands in end.failure.
             ASSERT_EQ(out.series.size(), 2u);
             EXPECT_EQ(out.series[1].rows.size(), 2u);
             EXPECT_TRUE(isArithmetic(out.end.failure));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualDistanceInputs in = busDistance();
        c.change(in);
        c.check(ManualDistanceSeries(in));
    }
}

// ---- fuel --------------------------------------------------------------------------------------

ManualFuelInputs busFuel()
{
    ManualFuelInputs in;
    // Three curve rows, with one power value per row. rpmLimit 2500 and rowBound 3 leave each gear
    // the whole curve.
    in.fuelCurve = {{1000, 200}, {1500, 210}, {2000, 220}};
    in.power = {100, 150, 180};
    in.resistance[0] = {{-6.3, 1.614384}, {-9.4, 2.0}};
    in.resistance[1] = {{6.3, 1.614384}, {9.4, 2.0}};
    in.r = 0.5;
    in.i0 = 6;
    in.ratio = roundRatios();
    in.computed = gearsUpTo(1);
    in.rpmLimit = {2500, 2500};
    in.rowBound = {3, 3};
    in.speedPicture = QStringLiteral("0.0");
    return in;
}

TEST_F(ManualTabSeries, FuelAlongTheCurve)
{
    const ManualGearSeriesSet out = ManualFuelSeries(busFuel());
    ASSERT_FALSE(out.end.refusal);
    ASSERT_EQ(gearsOf(out.series), (std::vector<int>{0, 1}));
    ASSERT_EQ(out.series[1].rows.size(), 2u) << "the last curve row is never a point";
    EXPECT_NEAR(out.series[0].rows[0].y, 34.185163924756345, 1e-9) << "|V| in the divisor";
    EXPECT_NEAR(out.series[1].rows[0].y, 41.92615649248591, 1e-9);
    // 0.377·1500·0.5/(6·5) = 9.425 at the second curve row.
    EXPECT_NEAR(out.series[1].rows[1].x, 9.425, kTight);
    EXPECT_NEAR(out.series[1].rows[1].y, 45.2057519753924, 1e-9) << "from V = 9.4";

    ManualFuelInputs limited = busFuel();
    // An rpm limit of 1200 keeps only the 1000 rpm row.
    limited.rpmLimit[1] = 1200;
    EXPECT_EQ(ManualFuelSeries(limited).series[1].rows.size(), 1u);

    ManualFuelInputs short_ = busFuel();
    // Gear 1 has one resistance row for two curve points, so its second point is missing. The
    // result is a refusal, not a failure, and unlike the other refusals it keeps the rows already
    // made.
    short_.resistance[1] = {{6.3, 1.614384}};
    const ManualGearSeriesSet missing = ManualFuelSeries(short_);
    EXPECT_EQ(missing.end.refusal, kMissingFuelInputsMessage);
    EXPECT_FALSE(missing.end.failure);
    ASSERT_EQ(missing.series.size(), 2u);
    EXPECT_EQ(missing.series[1].rows.size(), 1u) << "the rows before the missing one stay";

    ManualFuelInputs zeroRatio = busFuel();
    // A zero ratio fails gear 1 before its first row.
    zeroRatio.ratio[1] = 0;
    const ManualGearSeriesSet fault = ManualFuelSeries(zeroRatio);
    EXPECT_TRUE(isArithmetic(fault.end.failure));
    EXPECT_TRUE(fault.series[1].rows.empty());
}

}  // namespace
