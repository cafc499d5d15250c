/*
 * Tests the automatic-transmission tab computations: the traction, speed-against-engine-speed,
 * grade, dynamic and balance series, plus the memo and critical-speed text builders. Each test
 * starts from the shared `vehicle()` and `driveline()` figures, calls one series function, and
 * checks its rows, its optional scalars, its notes, and its `end` (a refusal text or a captured
 * failure). The parameterised suites copy a tab's usual inputs, apply one case's `change`, and
 * hand the result to that case's `check`. Memo lines name a stored row by table and row index
 * rather than holding text, so `memoTexts` and `MemoLineText` turn them into strings for
 * comparison.
 */
#include "formulas/automatic_traction_tabs.h"
#include "formulas/checked_math.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

using namespace zvk;

namespace {

// The stored speeds are read with the locale's separator; the rows must not depend on it.
class RussianLocale {
public:
    // Sets the process-wide default locale, whose decimal separator is a comma (see "7,54" below),
    // and restores C on destruction. A test must keep the object alive across the series call for
    // the stored speeds to be read under this locale.
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() { QLocale::setDefault(QLocale(QLocale::C)); }
};

// r 0.5 m, i0 5, 18 t of which 11 t on the driven axle, 7 m², k_w 0.6, f 0.015, φ 0.7.
VehicleInputs vehicle()
{
    // Designated initialisers must follow the declaration order of `VehicleInputs`. `m` and `ma`
    // are in kilograms: 18000 gross and 11000 on the driven axle.
    return {.r = 0.5, .i0 = 5, .m = 18000, .A = 7, .kw = 0.6, .f = 0.015, .phi = 0.7, .ma = 11000};
}

// R1 4, gears 3 / 2 / 1.5 / 1.2 / 1.0 / 0.8; turbine points 600 … 1800 rpm; four net-torque rows
// from 800 to 1400 rpm.
AutomaticDriveline driveline()
{
    AutomaticDriveline d;
    // The reverse series exists only while this flag is set (see the AbsentSeries case).
    d.reversePresent = true;
    d.reverseRatio = 4;
    d.gearPresent = {true, true, true, true, true, true};
    d.gearRatio = {3, 2, 1.5, 1.2, 1.0, 0.8};
    // Five turbine points as speed and torque `M_t`; the cases zero single `M_t` values to drop
    // points.
    d.turbine = {{{600, 500}, {900, 480}, {1200, 450}, {1500, 400}, {1800, 360}}};
    // Net-torque records as x and y; the cases set `y` to 1e308 to force an overflow, so y is the
    // torque the gear rows take.
    d.netTorque = {{800, 600}, {1000, 650}, {1200, 700}, {1400, 680}};
    return d;
}

// Turns a captured failure into a comparable string: "none" for an empty pointer, otherwise the
// exception is rethrown and labelled. `ArithmeticError` is caught first so it gets the
// "arithmetic" label; any exception matching neither handler leaves this function.
std::string failureText(const std::exception_ptr& failure)
{
    if (!failure)
        return "none";
    try {
        std::rethrow_exception(failure);
    } catch (const ArithmeticError& e) {
        return std::string("arithmetic: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
}

// Collects each row's `place`, the position of the source point. A point that is skipped leaves a
// gap, e.g. {1, 2, 3, 4} when the first turbine point has no torque.
std::vector<int> places(const PlacedSeries& rows)
{
    std::vector<int> out;
    for (const PlacedPoint& p : rows)
        out.push_back(p.place);
    return out;
}

void expectRow(const PlacedSeries& rows, std::size_t i, double x, double y)
{
    // ASSERT returns from this void helper on failure, so the indexing below never runs out of
    // range.
    ASSERT_LT(i, rows.size());
    EXPECT_NEAR(rows[i].point.x, x, 1e-9) << "row " << i;
    EXPECT_NEAR(rows[i].point.y, y, 1e-9) << "row " << i;
}

// Renders memo lines without the stored numbers. A line with a negative table is fixed text and
// shows its prefix only. Any other line shows as prefix[table:row]middle…suffix, e.g. "1-я перед
// ГТ точ.1: [1:0] об/мин - … км/ч" for table 1, row 0.
std::vector<QString> memoTexts(const std::vector<MemoLine>& memo)
{
    std::vector<QString> out;
    for (const MemoLine& line : memo)
        out.push_back(line.table < 0 ? line.prefix
                                     : QStringLiteral("%1[%2:%3]%4…%5").arg(line.prefix).arg(line.table).arg(line.row).arg(line.middle, line.suffix));
    return out;
}

// A named case of a tab: a change to the tab's usual inputs and the checks of its result.
template <class Inputs, class Result>
struct TabCase {
    // Used as the gtest parameter name, so it must be unique within a suite and made only of
    // letters, digits and underscores.
    const char* name;
    // Edits a fresh copy of the tab's usual inputs before the series runs.
    std::function<void(Inputs&)> change;
    std::function<void(const Result&)> check;
};

template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // Feeds each case's `name` to INSTANTIATE_TEST_SUITE_P as the test's name suffix.
    return info.param.name;
}

// ---- Traction characteristic ----

TractionTabInputs tractionInputs()
{
    TractionTabInputs in;
    in.vehicle = vehicle();
    in.line = driveline();
    // All three selections are made, so the default case passes every refusal check.
    in.tyreChosen = in.axleChosen = in.vehicleChosen = true;
    // Per-gear engine-speed limits against the net-torque rows (800 … 1400 rpm). Gear 1 at 1200
    // and gear 6 at 1100 cut their series short; 5000 never cuts.
    in.gearLimit = {1200, 1500, 5000, 5000, 5000, 1100};
    // Engine speed for the top speed, which is taken with the highest present gear's ratio.
    in.vmaxEngineSpeed = 2100;
    // Format in which the last reverse speed is stored; one decimal turns −16.965 into −17.0.
    in.reverseSpeedPicture = QStringLiteral("0.0");
    return in;
}

TEST(TractionTabSeries, ConverterAndGearSeriesGradesAdhesionAndTopSpeed)
{
    // Kept for the whole test so that the stored values are parsed under a comma separator.
    const RussianLocale locale;
    const TractionTabResult out = TractionTabSeries(tractionInputs());
    EXPECT_EQ(failureText(out.end.failure), "none");
    EXPECT_TRUE(out.notes.isEmpty());
    EXPECT_FALSE(out.end.refusal);

    // Reverse: −(600·0.5·0.377 / (4·5)) = −5.655, F = 500·4·5 / 0.5 · 0.97 / 1000 = 19.4.
    const PlacedSeries& reverse = out.rows[kReverseSeriesIndex];
    // No turbine torque is zero, so all five points give a row, in order.
    EXPECT_EQ(places(reverse), (std::vector<int>{0, 1, 2, 3, 4}));
    expectRow(reverse, 0, -5.655, 19.4);
    // 1800 rpm: 1800·0.5·0.377 / 20 = 16.965 km/h, and 360·20 / 0.5 · 0.97 / 1000 = 13.968.
    expectRow(reverse, 4, -16.965, 13.968);
    // The forward converter series uses gear 1's ratio: 1200·0.5·0.377 / (3·5) = 15.08, and 450·15
    // / 0.5 · 0.97 / 1000 = 13.095.
    expectRow(out.rows[kForwardSeriesIndex], 2, 15.08, 13.095);
    // Gear 1 stops before 1400 rpm (limit 1200); gear 6 before 1200 rpm (limit 1100).
    EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(1))].size(), 3u);
    EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(2))].size(), 4u);
    const PlacedSeries& sixth = out.rows[std::size_t(gearSeriesIndex(6))];
    ASSERT_EQ(sixth.size(), 2u);
    // At 1000 rpm in gear 6: 1000·0.5·0.377 / 4 = 47.125 km/h and 650·4 / 0.5 · 0.97 / 1000 =
    // 5.044.
    expectRow(sixth, 1, 47.125, 5.044);
    // One-based record where the last walk (gear 6) stopped: the 1200 rpm record, number 3.
    EXPECT_EQ(out.netRecord, 3);

    EXPECT_NEAR(*out.grade02, 6.739891267414, 1e-9);
    EXPECT_NEAR(*out.degrees02, 3.855217804961, 1e-9);
    // Reverse grades come out negative.
    EXPECT_NEAR(*out.reverseGrade02, -9.486521689886, 1e-9);
    EXPECT_NEAR(*out.reverseDegrees02, -5.426290406615, 1e-9);
    EXPECT_NEAR(*out.grade09, 4.432721712538, 1e-9);
    EXPECT_NEAR(*out.reverseGrade09, -6.410295616718, 1e-9);
    // Every gear grade takes the torque of the record the gear-6 walk stopped at: 700 N·m.
    const double gearGrades[] = {10.035847774380, 6.190565182920, 4.267923887190,
                                 3.114339109752, 2.345282591460, 1.576226073168};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        EXPECT_NEAR(*out.gearGrade[std::size_t(g - 1)], gearGrades[g - 1], 1e-9) << g;

    // 0.7 · 11000 · 9.81 · cos(3.8552°) / 1000, and on a level road 75.537.
    EXPECT_NEAR(*out.adhesionForce, 75.366069937860, 1e-9);
    // Same product on a level road: 0.7·11000·9.81 / 1000.
    EXPECT_NEAR(*out.levelAdhesionForce, 75.537, 1e-9);
    // The last reverse row, −16.965, is stored −17.0.
    EXPECT_EQ(*out.adhesionLineStart, -17.0);
    // 2100 · 0.5 · 0.377 / (0.8 · 5).
    EXPECT_NEAR(*out.vmax, 98.9625, 1e-9);
}

using TractionCase = TabCase<TractionTabInputs, TractionTabResult>;

class TractionTabCases : public testing::TestWithParam<TractionCase> {};

TEST_P(TractionTabCases, Result)
{
    // Every case starts again from the usual traction inputs, so no case's change leaks into
    // another.
    TractionTabInputs in = tractionInputs();
    GetParam().change(in);
    GetParam().check(TractionTabSeries(in));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TractionTabCases,
    testing::Values(
        TractionCase{"NoTyreRefusesBeforeTheTorqueNotes",
                     [](TractionTabInputs& in) {
                         // The zero torque is added to show that the tyre refusal is checked
                         // before any torque note is written.
                         in.tyreChosen = false;
                         in.line.turbine[3].M_t = 0;
                     },
                     [](const TractionTabResult& out) {
                         EXPECT_TRUE(out.notes.isEmpty());
                         EXPECT_EQ(out.end.refusal, QStringLiteral("Вы не выбрали динамический радиум колёс."));
                         // A refusal leaves every series empty and every optional unset.
                         EXPECT_TRUE(out.rows[kReverseSeriesIndex].empty());
                         EXPECT_FALSE(out.grade02);
                     }},
        TractionCase{"BothTorqueNotesThenTheAxleRefusal",
                     [](TractionTabInputs& in) {
                         in.line.turbine[3].M_t = 0;
                         in.line.turbine[4].M_t = 0;
                         // Both the axle and the vehicle are unselected, and only the axle refusal
                         // is reported, so the axle check comes first; the torque notes are still
                         // written before it.
                         in.axleChosen = false;
                         in.vehicleChosen = false;
                     },
                     [](const TractionTabResult& out) {
                         EXPECT_EQ(out.notes, (QStringList{QStringLiteral("Момент на турбинном колесе при i=0.8 равен 0."),
                                                           QStringLiteral("Момент на турбинном колесе при i=0.9 равен 0.")}));
                         EXPECT_EQ(out.end.refusal, QStringLiteral("Вы не выбрали модель моста."));
                     }},
        TractionCase{"NoVehicleRefuses",
                     [](TractionTabInputs& in) { in.vehicleChosen = false; },
                     [](const TractionTabResult& out) {
                         EXPECT_EQ(out.end.refusal, QStringLiteral("Вы не выбрали модель автобуса."));
                     }},
        TractionCase{"ZeroGrossMassRefuses",
                     [](TractionTabInputs& in) { in.vehicle.m = 0; },
                     [](const TractionTabResult& out) {
                         // A zero gross mass is refused rather than divided by.
                         EXPECT_EQ(out.end.refusal, QStringLiteral("Полная масса не может быть =0."));
                     }},
        TractionCase{"NoTorqueAnywhereLeavesTheRollingGrades",
                     [](TractionTabInputs& in) {
                         // Zeroing all five points gives only two notes, not five.
                         for (TurbinePoint& p : in.line.turbine)
                             p.M_t = 0;
                         in.line.netTorque.clear();
                     },
                     [](const TractionTabResult& out) {
                         EXPECT_EQ(out.notes.size(), 2);
                         for (const PlacedSeries& rows : out.rows)
                             EXPECT_TRUE(rows.empty());
                         // With no net-torque records, no walk advances past record 0.
                         EXPECT_EQ(out.netRecord, 0);
                         // −100 · f forward, +100 · f reverse, −57.2 · f as the angle.
                         EXPECT_NEAR(*out.grade02, -1.5, 1e-12);
                         EXPECT_NEAR(*out.reverseGrade09, 1.5, 1e-12);
                         EXPECT_NEAR(*out.degrees02, -0.858, 1e-12);
                         EXPECT_NEAR(*out.gearGrade[3], -1.5, 1e-12);
                         // With no reverse rows there is no last reverse speed, and the line
                         // starts at 0.
                         EXPECT_EQ(*out.adhesionLineStart, 0.0);
                     }},
        TractionCase{"AbsentSeriesGiveNoRowsAndZeroGrades",
                     [](TractionTabInputs& in) {
                         in.line.reversePresent = false;
                         // Index 5 is gear 6.
                         in.line.gearPresent[5] = false;
                     },
                     [](const TractionTabResult& out) {
                         EXPECT_TRUE(out.rows[kReverseSeriesIndex].empty());
                         EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(6))].empty());
                         // An absent series gives a grade of 0, not an unset optional.
                         EXPECT_EQ(*out.reverseGrade02, 0.0);
                         EXPECT_EQ(*out.reverseDegrees02, 0.0);
                         EXPECT_EQ(*out.gearGrade[5], 0.0);
                         // Gear 5 walks last, through every row: its grades take 680 N·m.
                         EXPECT_EQ(out.netRecord, 4);
                         EXPECT_NEAR(*out.gearGrade[0], 9.706252123683, 1e-9);
                         // With the reverse series absent the adhesion line starts at 0.
                         EXPECT_EQ(*out.adhesionLineStart, 0.0);
                         // The top speed comes from gear 5: 2100 · 0.5 · 0.377 / (1 · 5).
                         EXPECT_NEAR(*out.vmax, 79.17, 1e-9);
                     }},
        TractionCase{"BusOverflowInGearOneEndsBeforeGradesAndTopSpeed",
                     [](TractionTabInputs& in) { in.line.netTorque[1].y = 1e308; },
                     [](const TractionTabResult& out) {
                         EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point overflow");
                         // Both converter series are complete before the gears start, so the
                         // forward series keeps its five rows.
                         EXPECT_EQ(out.rows[kForwardSeriesIndex].size(), 5u);
                         // The row that overflows is not written: gear 1 keeps only its 800 rpm
                         // row, and later gears never run.
                         EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(1))].size(), 1u);
                         EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(2))].empty());
                         EXPECT_EQ(out.netRecord, 2);
                         // The failure ends the tab before the grades, the adhesion force and the
                         // top speed are set.
                         EXPECT_FALSE(out.grade02);
                         EXPECT_FALSE(out.adhesionForce);
                         EXPECT_FALSE(out.vmax);
                     }},
        TractionCase{"TruckTopSpeedComesRightAfterTheConverterSeries",
                     [](TractionTabInputs& in) {
                         // Moves the top-speed step to just after the converter series, ahead of
                         // the gear walk that overflows.
                         in.vmaxAfterConverterSeries = true;
                         in.line.netTorque[1].y = 1e308;
                     },
                     [](const TractionTabResult& out) {
                         EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point overflow");
                         // Still gear 6's ratio, although the gear-6 series is never built.
                         EXPECT_NEAR(*out.vmax, 98.9625, 1e-9);
                         EXPECT_FALSE(out.grade02);
                     }},
        TractionCase{"ZeroAxleRatioFailsAtTheFirstReversePoint",
                     [](TractionTabInputs& in) { in.vehicle.i0 = 0; },
                     [](const TractionTabResult& out) {
                         // The reverse series is computed first; its first speed divides by 4·0,
                         // and no row of any series is written.
                         EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point division by zero");
                         for (const PlacedSeries& rows : out.rows)
                             EXPECT_TRUE(rows.empty());
                         EXPECT_FALSE(out.vmax);
                     }}),
    caseName<TractionCase>);

// ---- Force and speed against engine speed ----

TEST(SpeedRpmTabSeries, ForceRowsLieAtNegativeRpmSpeedRowsAtPositiveSpeeds)
{
    // Takes only the vehicle and the driveline; there are no gear limits here.
    const SpeedRpmTabResult out = SpeedRpmTabSeries({vehicle(), driveline()});
    EXPECT_EQ(failureText(out.end.failure), "none");
    // Force rows lie at negative engine speed for reverse; its speed rows (below) lie at positive
    // speed.
    expectRow(out.force[kReverseSeriesIndex], 0, -600, 19.4);
    // 360·15 / 0.5 · 0.97 / 1000 = 10.476.
    expectRow(out.force[kForwardSeriesIndex], 4, 1800, 10.476);
    expectRow(out.speed[kReverseSeriesIndex], 0, 600, 5.655);
    // 600·0.5·0.377 / 15 = 7.54.
    expectRow(out.speed[kForwardSeriesIndex], 0, 600, 7.54);
    // Every gear takes every net-torque row, whatever its limit.
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        EXPECT_EQ(out.force[std::size_t(gearSeriesIndex(g))].size(), 4u) << g;
        EXPECT_EQ(out.speed[std::size_t(gearSeriesIndex(g))].size(), 4u) << g;
    }
    // 680·4 / 0.5 · 0.97 / 1000 = 5.2768.
    expectRow(out.force[std::size_t(gearSeriesIndex(6))], 3, 1400, 5.2768);
    // 1400·0.5·0.377 / 4 = 65.975.
    expectRow(out.speed[std::size_t(gearSeriesIndex(6))], 3, 1400, 65.975);
    // Every gear walks all four records, so the last walk ends at record 4.
    EXPECT_EQ(out.netRecord, 4);

    // 10 converter lines each followed by an empty one, gear 1's four rows, then an empty line
    // and four rows for each of gears 2 to 6.
    const std::vector<QString> memo = memoTexts(out.memo);
    // 20 converter lines, gear 1's 4 rows, and 5 lines each for gears 2 to 6: 20 + 4 + 25 = 49.
    ASSERT_EQ(memo.size(), 49u);
    // The forward converter (table 1) is listed before reverse (table 0).
    EXPECT_EQ(memo[0], QStringLiteral("1-я перед ГТ точ.1: [1:0] об/мин - … км/ч"));
    EXPECT_EQ(memo[1], QString());
    EXPECT_EQ(memo[10], QStringLiteral("Зад-я перед ГТ точ.1: [0:0] об/мин - … км/ч"));
    EXPECT_EQ(memo[20], QStringLiteral("1-я перед:[2:0]об/мин - … км/ч"));
    EXPECT_EQ(memo[24], QString());
    // Gear 2's middle text has two spaces after the dash, unlike the other gears.
    EXPECT_EQ(memo[25], QStringLiteral("2-я перед:[3:0]об/мин -  … км/ч"));
    EXPECT_EQ(memo[48], QStringLiteral("6-я перед:[7:3]об/мин - … км/ч"));
}

TEST(SpeedRpmTabSeries, ASkippedPointKeepsItsEmptyLineAndNothingLeavesFifteen)
{
    AutomaticDriveline line = driveline();
    // The first converter point now has no torque and is skipped.
    line.turbine[0].M_t = 0;
    std::vector<QString> memo = memoTexts(SpeedRpmTabSeries({vehicle(), line}).memo);
    EXPECT_EQ(memo[0], QString());
    // The row index is the position among stored rows (0), while the label keeps the point number
    // (2).
    EXPECT_EQ(memo[1], QStringLiteral("1-я перед ГТ точ.2: [1:0] об/мин - … км/ч"));

    for (TurbinePoint& p : line.turbine)
        p.M_t = 0;
    line.netTorque.clear();
    const SpeedRpmTabResult out = SpeedRpmTabSeries({vehicle(), line});
    memo = memoTexts(out.memo);
    // Every quoting line is gone: the 10 empty converter lines and the empty lines before gears 2
    // to 6 remain. Gear 1 has no empty line before it.
    EXPECT_EQ(memo, std::vector<QString>(15));
    EXPECT_EQ(out.netRecord, 0);
}

TEST(SpeedRpmTabSeries, AnOverflowingSpeedEndsTheMemoWhereItArises)
{
    AutomaticDriveline line = driveline();
    // A subnormal ratio: forces are multiplied by it and stay finite, while speeds are divided by
    // it and overflow.
    line.gearRatio[2] = 1e-310;  // the forces stay finite, gear 3's speeds do not
    const SpeedRpmTabResult out = SpeedRpmTabSeries({vehicle(), line});
    EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point overflow");
    // All force series are built before any speed series, so gear 6's forces survive the overflow
    // in gear 3's speeds.
    EXPECT_EQ(out.force[std::size_t(gearSeriesIndex(6))].size(), 4u);
    EXPECT_EQ(out.speed[std::size_t(gearSeriesIndex(2))].size(), 4u);
    EXPECT_TRUE(out.speed[std::size_t(gearSeriesIndex(3))].empty());
    // Gear 3's speed walk failed at its first record.
    EXPECT_EQ(out.netRecord, 1);
    // 20 converter lines, gear 1, gear 2 with its empty line, and the empty line before gear 3.
    ASSERT_EQ(out.memo.size(), 30u);
    EXPECT_EQ(out.memo.back().table, -1);
}

// ---- Grade characteristic ----

GradeTabInputs gradeInputs()
{
    GradeTabInputs in;
    in.vehicle = vehicle();
    in.line = driveline();
    // The converter grade given to both converter series.
    in.grade02 = 31.4;
    in.gearGrade = {10, 6, 4, 3, 2, 1.5};
    // Gear 2's limit of 1200 drops its 1400 rpm row; gear 6's limit of 900 is not applied here.
    in.gearLimit = {5000, 1200, 5000, 5000, 5000, 900};
    return in;
}

TEST(GradeTabSeries, SpreadsEachGradeOverItsSpeedsAndCollectsTheTopSpeeds)
{
    const GradeTabResult out = GradeTabSeries(gradeInputs());
    EXPECT_EQ(failureText(out.end.failure), "none");
    EXPECT_FALSE(out.end.refusal);
    // Both converter series carry the forward 0.2 grade.
    expectRow(out.rows[kForwardSeriesIndex], 0, 7.54, 31.4);
    // The reverse converter series also carries the forward grade02.
    expectRow(out.rows[kReverseSeriesIndex], 4, -16.965, 31.4);
    // Gear 2 stops after 1200 rpm; gear 6 takes every row although its limit is 900.
    EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(2))].size(), 3u);
    const PlacedSeries& sixth = out.rows[std::size_t(gearSeriesIndex(6))];
    ASSERT_EQ(sixth.size(), 4u);
    expectRow(sixth, 3, 65.975, 1.5);
    EXPECT_EQ(out.netRecord, 4);

    // One top speed for the forward converter and one for each of the six gears.
    ASSERT_EQ(out.topSpeed.size(), 7u);
    EXPECT_EQ(out.topSpeed[0].grade, 31.4);
    EXPECT_EQ(out.topSpeed[0].series, kForwardSeriesIndex);
    EXPECT_EQ(out.topSpeed[2].grade, 6.0);
    EXPECT_EQ(out.topSpeed[2].series, gearSeriesIndex(2));

    // Expected layout: a header, 20 converter lines, the gear rows, a separator, a second header,
    // then the top speeds in table 8 with an empty line between entries.
    const std::vector<QString> memo = memoTexts(out.memo);
    ASSERT_EQ(memo.size(), 65u);
    EXPECT_EQ(memo[0], QStringLiteral("График Uk от V на каждой передаче:"));
    EXPECT_EQ(memo[1], QStringLiteral("1-я перед ГТ точ.1: [1:0] % - … км/ч"));
    EXPECT_EQ(memo[11], QStringLiteral("Назад ГТ точ.1: [0:0] % - … км/ч"));
    EXPECT_EQ(memo[21], QStringLiteral("1-я перед: [2:0] % - … км/ч"));
    EXPECT_EQ(memo[50], QStringLiteral("-------------------------"));
    EXPECT_EQ(memo[51], QStringLiteral("График Uk от V max ВПЕРЁД:"));
    EXPECT_EQ(memo[52], QStringLiteral("1-я перед ГТ: [8:0] % - … км/ч"));
    EXPECT_EQ(memo[53], QString());
    EXPECT_EQ(memo[54], QStringLiteral("1-я перед: [8:1] % - … км/ч"));
    // A top speed's row is its index in `topSpeed`.
    EXPECT_EQ(memo[64], QStringLiteral("6-я перед: [8:6] % - … км/ч"));
}

using GradeCase = TabCase<GradeTabInputs, GradeTabResult>;

class GradeTabCases : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeTabCases, Result)
{
    // A fresh copy of the usual grade inputs for each case.
    GradeTabInputs in = gradeInputs();
    GetParam().change(in);
    GetParam().check(GradeTabSeries(in));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradeTabCases,
    testing::Values(
        GradeCase{"ZeroConverterGradeRefuses", [](GradeTabInputs& in) { in.grade02 = 0; },
                  [](const GradeTabResult& out) {
                      EXPECT_EQ(out.end.refusal, QStringLiteral("Уклон при ГТ_i=0 не может быть =0."));
                      // The refusal comes before anything is written, including the header.
                      EXPECT_TRUE(out.memo.empty());
                      EXPECT_TRUE(out.topSpeed.empty());
                  }},
        GradeCase{"ZeroFirstGearGradeRefuses", [](GradeTabInputs& in) { in.gearGrade[0] = 0; },
                  [](const GradeTabResult& out) {
                      // Only gear 1's grade is checked for zero; the next case shows a later
                      // gear's zero grade being written.
                      EXPECT_EQ(out.end.refusal, QStringLiteral("Уклон на 1 передаче не может быть =0."));
                  }},
        GradeCase{"ZeroGradeOfALaterGearIsWritten", [](GradeTabInputs& in) { in.gearGrade[3] = 0; },
                  [](const GradeTabResult& out) {
                      EXPECT_FALSE(out.end.refusal);
                      // 800 rpm in gear 4: 800·0.5·0.377 / (1.2·5) = 25.1333 km/h, at grade 0.
                      expectRow(out.rows[std::size_t(gearSeriesIndex(4))], 0, 25.133333333333, 0.0);
                  }},
        GradeCase{"AbsentGearHasNoRowsNoEmptyLineAndNoTopSpeed", [](GradeTabInputs& in) { in.line.gearPresent[3] = false; },
                  [](const GradeTabResult& out) {
                      EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(4))].empty());
                      EXPECT_EQ(out.topSpeed.size(), 6u);
                      // Gear 4 drops 7 lines: its 4 rows, the empty line before them, its
                      // top-speed line and that line's empty line (65 − 7 = 58).
                      EXPECT_EQ(out.memo.size(), 58u);
                  }},
        // Tab 9а leaves the grades of an absent gear 1 at 0; the present series still compute.
        GradeCase{"AbsentFirstGearSkipsBothChecks",
                  [](GradeTabInputs& in) {
                      // With gear 1 absent, neither the zero converter grade nor the zero gear-1
                      // grade is refused.
                      in.line.gearPresent[0] = false;
                      in.grade02 = 0;
                      in.gearGrade[0] = 0;
                  },
                  [](const GradeTabResult& out) {
                      EXPECT_FALSE(out.end.refusal);
                      EXPECT_EQ(failureText(out.end.failure), "none");
                      // The forward converter series depends on gear 1, so it is empty too.
                      EXPECT_TRUE(out.rows[kForwardSeriesIndex].empty());
                      EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(1))].empty());
                      // Reverse is still built, at the zero grade02.
                      expectRow(out.rows[kReverseSeriesIndex], 4, -16.965, 0.0);
                      EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(2))].size(), 3u);
                      // Gears 2 to 6 only.
                      ASSERT_EQ(out.topSpeed.size(), 5u);
                      EXPECT_EQ(out.topSpeed[0].series, gearSeriesIndex(2));
                      // The top-speed list opens with gear 2: the converter line left out with
                      // gear 1 leaves no empty line behind.
                      const std::vector<QString> memo = memoTexts(out.memo);
                      const auto header = std::find(memo.begin(), memo.end(), QStringLiteral("График Uk от V max ВПЕРЁД:"));
                      ASSERT_NE(header, memo.end());
                      // The header and 9 lines after it: five gear lines with four empty lines
                      // between them.
                      ASSERT_EQ(memo.end() - header, 10);
                      EXPECT_EQ(header[1], QStringLiteral("2-я перед: [8:0] % - … км/ч"));
                      EXPECT_EQ(memo.back(), QStringLiteral("6-я перед: [8:4] % - … км/ч"));
                  }},
        GradeCase{"NoTorqueAtTheFirstPointNumbersTheOthersByPlace", [](GradeTabInputs& in) { in.line.turbine[0].M_t = 0; },
                  [](const GradeTabResult& out) {
                      // The first point has no torque, so the stored rows take places 1 to 4.
                      EXPECT_EQ(places(out.rows[kForwardSeriesIndex]), (std::vector<int>{1, 2, 3, 4}));
                      const std::vector<QString> memo = memoTexts(out.memo);
                      // The skipped point's line is left empty, not removed.
                      EXPECT_EQ(memo[1], QString());
                      EXPECT_EQ(memo[2], QStringLiteral("1-я перед ГТ точ.2: [1:0] % - … км/ч"));
                      // No converter row among the top speeds.
                      EXPECT_EQ(out.topSpeed.size(), 6u);
                      EXPECT_EQ(out.topSpeed[0].series, gearSeriesIndex(1));
                  }},
        GradeCase{"NoNetTorqueStillGivesSixTopSpeedRows", [](GradeTabInputs& in) { in.line.netTorque.clear(); },
                  [](const GradeTabResult& out) {
                      // Gear rows come only from net-torque records.
                      EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(1))].empty());
                      EXPECT_EQ(out.netRecord, 0);
                      // The top-speed list keeps all seven entries even with no gear rows.
                      EXPECT_EQ(out.topSpeed.size(), 7u);
                  }},
        GradeCase{"ZeroAxleRatioFailsAtTheFirstForwardPoint", [](GradeTabInputs& in) { in.vehicle.i0 = 0; },
                  [](const GradeTabResult& out) {
                      // In this tab the forward series is computed first, and its first speed
                      // divides by zero.
                      EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point division by zero");
                      // Only the header: the top-speed part never runs.
                      EXPECT_EQ(out.memo.size(), 1u);
                      EXPECT_TRUE(out.topSpeed.empty());
                  }}),
    caseName<GradeCase>);

// ---- Dynamic characteristic ----

DynamicTabInputs dynamicInputs(double forwardGravity, bool reverseCriticalSpeed)
{
    DynamicTabInputs in;
    in.vehicle = vehicle();
    in.line = driveline();
    // Figures normally taken from the traction tab's result; the refusal case shows that both
    // being zero is refused.
    in.tractionAdhesionForce = 75.4;
    in.tractionGrade09 = 4.4;
    in.forwardGravity = forwardGravity;
    // One-decimal format in which each speed is stored before it enters the factor.
    in.speedPicture = QStringLiteral("0.0");
    // Whether the reverse series gets a critical-speed line.
    in.reverseCriticalSpeed = reverseCriticalSpeed;
    return in;
}

// Joins each label with its series index, so both can be checked in one list.
std::vector<QString> criticalLabels(const DynamicTabResult& out)
{
    std::vector<QString> labels;
    for (const CriticalSpeedLine& line : out.criticalSpeeds)
        labels.push_back(line.label + QString::number(line.series));
    return labels;
}

TEST(DynamicTabSeries, FactorsTakeTheStoredSpeed)
{
    const RussianLocale locale;
    // Gravity of 9.81 for the forward series; the reverse series uses 9.81 in the next test as
    // well.
    const DynamicTabResult out = DynamicTabSeries(dynamicInputs(9.81, true));
    EXPECT_EQ(failureText(out.end.failure), "none");
    // 7.54 km/h is stored 7.5: (14550 − 0.6·0.75·7·7.5²) / (18000·9.81).
    expectRow(out.rows[kForwardSeriesIndex], 0, 7.54, 0.081395472307);
    // −5.655 is stored −5.7 and squared.
    expectRow(out.rows[kReverseSeriesIndex], 0, -5.655, 0.109285629743);
    // 10.0533 km/h at 800 rpm in gear 1 is stored 10.1.
    expectRow(out.rows[std::size_t(gearSeriesIndex(1))], 0, 10.053333333333, 0.097058944954);
    EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(6))].size(), 4u);
    EXPECT_EQ(out.netRecord, 4);
    // Equals φ·m_a / m = 0.7·11000 / 18000.
    EXPECT_NEAR(*out.adhesionFactor, 0.427777777778, 1e-9);
    // The last reverse speed, −16.965, stored with `speedPicture` as −17.0.
    EXPECT_EQ(*out.adhesionLineStart, -17.0);
    // One line per present series, in series order: reverse 0, forward converter 1, gears 2 to 7.
    EXPECT_EQ(criticalLabels(out), (std::vector<QString>{"Задний ход с ГТ: 0", "1-я ГТ: 1", "1-я: 2", "2-я: 3", "3-я: 4",
                                                         "4-я: 5", "5-я: 6", "6-я: 7"}));
}

TEST(DynamicTabSeries, TruckForwardSeriesTakeTheRounderGravity)
{
    DynamicTabInputs in = dynamicInputs(9.8, false);
    // With ratio 3 the reverse speeds mirror the forward series, so the factors differ only by
    // gravity.
    in.line.reverseRatio = 3;  // the reverse twin of the forward series
    in.line.gearPresent[3] = false;
    const DynamicTabResult out = DynamicTabSeries(in);
    // The forward series at 9.8 gives a larger factor than 0.081395, the value that 9.81 gave
    // above.
    expectRow(out.rows[kForwardSeriesIndex], 0, 7.54, 0.081478528912);
    // Reverse keeps 9.81: its factor equals the forward factor of the previous test.
    expectRow(out.rows[kReverseSeriesIndex], 0, -7.54, 0.081395472307);
    EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(4))].empty());
    EXPECT_EQ(criticalLabels(out),
              (std::vector<QString>{"1-я ГТ: 1", "1-я: 2", "2-я: 3", "3-я: 4", "5-я: 6", "6-я: 7"}));
}

struct DynamicCase {
    const char* name;
    std::function<void(DynamicTabInputs&)> change;
    // Expected refusal text, or nullopt when none is expected.
    std::optional<QString> refusal;
    // Expected `failureText` of the result.
    std::string failure;
};

class DynamicTabCases : public testing::TestWithParam<DynamicCase> {};

TEST_P(DynamicTabCases, ChecksAndFaults)
{
    DynamicTabInputs in = dynamicInputs(9.81, true);
    GetParam().change(in);
    const DynamicTabResult out = DynamicTabSeries(in);
    EXPECT_EQ(out.end.refusal, GetParam().refusal);
    EXPECT_EQ(failureText(out.end.failure), GetParam().failure);
    // A refused or failed tab leaves no adhesion factor and no critical speeds.
    if (out.end.refusal || out.end.failure) {
        EXPECT_FALSE(out.adhesionFactor);
        EXPECT_TRUE(out.criticalSpeeds.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicTabCases,
    testing::Values(
        DynamicCase{"ZeroAirCoefficient", [](DynamicTabInputs& in) { in.vehicle.kw = 0; },
                    QStringLiteral("Коэф. сопротивл. воздуха не может быть =0."), "none"},
        DynamicCase{"TractionTabNeverShown",
                    [](DynamicTabInputs& in) {
                        // Only both being zero counts as never having shown the traction tab.
                        in.tractionAdhesionForce = 0;
                        in.tractionGrade09 = 0;
                    },
                    QStringLiteral("Вы не открывали закладку №9."), "none"},
        DynamicCase{"ZeroGradeWithAnAdhesionForcePasses", [](DynamicTabInputs& in) { in.tractionGrade09 = 0; }, std::nullopt,
                    "none"},
        DynamicCase{"ZeroFrontalArea", [](DynamicTabInputs& in) { in.vehicle.A = 0; },
                    QStringLiteral("Лобовая площадь не может быть =0."), "none"},
        DynamicCase{"ZeroGrossMassDividesByZero", [](DynamicTabInputs& in) { in.vehicle.m = 0; }, std::nullopt,
                    "arithmetic: Floating point division by zero"}),
    caseName<DynamicCase>);

// ---- Traction balance ----

// One reverse point at −60.0032 km/h; gears 1 and 2 at 0 and 800 rpm with the same ratio, gear 1
// stored with three decimals as the bus window does.
BalanceTabInputs balanceInputs()
{
    BalanceTabInputs in;
    in.vehicle = vehicle();
    in.line.reversePresent = true;
    // 1000·0.5·0.377 / (0.6283·5) = 60.0032 km/h.
    in.line.reverseRatio = 0.6283;
    in.line.gearPresent = {true, true, false, false, false, false};
    in.line.gearRatio = {3, 3, 0, 0, 0, 0};
    // Only the first point has torque, so reverse gets a single row.
    in.line.turbine = {{{1000, 500}, {1200, 0}, {1400, 0}, {1600, 0}, {1800, 0}}};
    // The 0 rpm record gives a row at 0 km/h, where only the rolling term remains.
    in.line.netTorque = {{0, 500}, {800, 600}};
    in.speedPicture.fill(QStringLiteral("0.0"));
    // Gear 1 stores its speeds with three decimals; the other series use one.
    in.speedPicture[std::size_t(gearSeriesIndex(1))] = QStringLiteral("0.000");
    return in;
}

TEST(BalanceTabSeries, ResistanceOfTheStoredSpeed)
{
    const RussianLocale locale;
    const BalanceTabResult out = BalanceTabSeries(balanceInputs());
    EXPECT_EQ(failureText(out.end.failure), "none");
    // −60.0 km/h: 0.6·7·3600 / 1000 + 0.015·18000·9.81 / 1000 = 15.12 + 2.6487.
    const PlacedSeries& reverse = out.rows[kReverseSeriesIndex];
    ASSERT_EQ(reverse.size(), 1u);
    // The row keeps the exact speed as x; only the resistance uses the stored −60.0.
    expectRow(reverse, 0, -60.003183192742, 17.7687);
    // The forward converter series gives no rows in this tab.
    EXPECT_TRUE(out.rows[kForwardSeriesIndex].empty());
    // At 0 km/h only the rolling term; 10.0533 km/h enters as 10.053 in gear 1, as 10.1 in gear 2.
    const PlacedSeries& first = out.rows[std::size_t(gearSeriesIndex(1))];
    expectRow(first, 0, 0.0, 2.6487);
    // 2.6487 + 0.6·7·10.053² / 1000 = 3.0731638.
    expectRow(first, 1, 10.053333333333, 3.0731637978);
    // Gear 2 stores 10.1: 2.6487 + 0.6·7·10.1² / 1000 = 3.077142.
    expectRow(out.rows[std::size_t(gearSeriesIndex(2))], 1, 10.053333333333, 3.077142);
    // Gear 2, the last walk, passes both records.
    EXPECT_EQ(out.netRecord, 2);
}

TEST(BalanceTabSeries, AnOverflowingGearKeepsTheRowsBeforeIt)
{
    BalanceTabInputs in = balanceInputs();
    // The subnormal ratio makes gear 2's first speed overflow.
    in.line.gearRatio[1] = 1e-310;
    // Both records are above 0 rpm, so gear 1's two rows are built before gear 2 fails.
    in.line.netTorque = {{800, 600}, {1000, 650}};
    const BalanceTabResult out = BalanceTabSeries(in);
    EXPECT_EQ(failureText(out.end.failure), "arithmetic: Floating point overflow");
    EXPECT_EQ(out.rows[kReverseSeriesIndex].size(), 1u);
    EXPECT_EQ(out.rows[std::size_t(gearSeriesIndex(1))].size(), 2u);
    EXPECT_TRUE(out.rows[std::size_t(gearSeriesIndex(2))].empty());
    // Gear 2 failed at its first record.
    EXPECT_EQ(out.netRecord, 1);
}

// ---- Memo lines as the reader sees them ----

TEST(AutomaticMemoLines, QuotingLinesTakeTheStoredTextsAndFixedLinesStandAlone)
{
    const struct {
        const char* name;
        // Aggregate order: prefix, middle, suffix, table, row; a table of −1 marks a fixed line.
        MemoLine line;
        QString first;
        QString second;
        QString shown;
    } cases[] = {
        {"fixed", {QStringLiteral("График Uk от V на каждой передаче:"), {}, {}, -1, -1}, QStringLiteral("1"),
         QStringLiteral("2"), QStringLiteral("График Uk от V на каждой передаче:")},
        {"empty", {QString(), {}, {}, -1, -1}, QStringLiteral("1"), QStringLiteral("2"), QString()},
        {"converter point", {QStringLiteral("1-я перед ГТ точ.1: "), QStringLiteral(" об/мин - "), QStringLiteral(" км/ч"), 1, 0},
         QStringLiteral("600"), QStringLiteral("7,54"), QStringLiteral("1-я перед ГТ точ.1: 600 об/мин - 7,54 км/ч")},
        {"second gear's wider gap", {QStringLiteral("2-я перед:"), QStringLiteral("об/мин -  "), QStringLiteral(" км/ч"), 3, 2},
         QStringLiteral("1200"), QStringLiteral("22,6"), QStringLiteral("2-я перед:1200об/мин -  22,6 км/ч")},
        {"row not written", {QStringLiteral("1-я перед: "), QStringLiteral(" % - "), QStringLiteral(" км/ч"), 8, 1},
         QStringLiteral("10,0"), QString(), QStringLiteral("1-я перед: 10,0 % -  км/ч")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoLineText(c.line, c.first, c.second), c.shown) << c.name;
}

TEST(AutomaticMemoLines, SpeedRpmMemoListsEveryRowAsStored)
{
    const SpeedRpmTabResult out = SpeedRpmTabSeries({vehicle(), driveline()});
    std::vector<QString> shown;
    for (const MemoLine& line : out.memo) {
        QString nt, V;
        // Only quoting lines index the speed table; fixed and empty lines get empty texts.
        if (line.quotesRow()) {
            // `table` indexes `out.speed` directly, and `row` indexes the stored rows of that
            // series.
            const SeriesPoint& p = out.speed[std::size_t(line.table)][std::size_t(line.row)].point;
            nt = QString::number(p.x);
            // One decimal: 7.54 shows as 7.5, 5.655 as 5.7, and 65.975 as 66.0. `QString::number`
            // ignores the default locale, so a dot appears.
            V = QString::number(p.y, 'f', 1);
        }
        shown.push_back(MemoLineText(line, nt, V));
    }
    ASSERT_EQ(shown.size(), 49u);
    // The second line is the empty line that follows each converter point.
    const std::vector<QString> head(shown.begin(), shown.begin() + 3);
    EXPECT_EQ(head, (std::vector<QString>{QStringLiteral("1-я перед ГТ точ.1: 600 об/мин - 7.5 км/ч"), QString(),
                                          QStringLiteral("1-я перед ГТ точ.2: 900 об/мин - 11.3 км/ч")}));
    EXPECT_EQ(shown[10], QStringLiteral("Зад-я перед ГТ точ.1: 600 об/мин - 5.7 км/ч"));
    EXPECT_EQ(shown[20], QStringLiteral("1-я перед:800об/мин - 10.1 км/ч"));
    EXPECT_EQ(shown[25], QStringLiteral("2-я перед:800об/мин -  15.1 км/ч"));
    EXPECT_EQ(shown[48], QStringLiteral("6-я перед:1400об/мин - 66.0 км/ч"));
}

TEST(AutomaticMemoLines, CriticalSpeedsInWholeKilometresTruncated)
{
    const struct {
        CriticalSpeedLine line;
        double speed;
        QString shown;
    } cases[] = {
        {{QStringLiteral("Задний ход с ГТ: "), 0}, -7.9, QStringLiteral("Задний ход с ГТ: -7 км/ч.")},
        {{QStringLiteral("1-я ГТ: "), 1}, 12.99, QStringLiteral("1-я ГТ: 12 км/ч.")},
        {{QStringLiteral("3-я: "), 4}, 45.0, QStringLiteral("3-я: 45 км/ч.")},
        {{QStringLiteral("6-я: "), 7}, 0.0, QStringLiteral("6-я: 0 км/ч.")},
    };
    // The label is followed by the whole speed and " км/ч.".
    for (const auto& c : cases)
        EXPECT_EQ(CriticalSpeedMemoLine(c.line, c.speed), c.shown) << c.speed;
}

}  // namespace
