/*
 * Checks the suspension formulas by running each one against a Collected object whose sink records
 * every named result. A test can then compare the values within a tolerance and also check the
 * order in which they were handed on. Inputs that cannot be computed must throw ArithmeticError,
 * and the recorded order then shows how many steps finished before the fault. Baseline inputs such
 * as knuckle() are changed one field at a time by the tests that use them. The last test switches
 * the default QLocale to Russian to check decimal-comma messages, and restores the previous
 * default at its end.
 */
#include "formulas/checked_math.h"
#include "formulas/suspension.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

using namespace zvk;

namespace {

// What a calculation handed on, by name, and in which order.
struct Collected {
    // Keyed by result name: a name handed on twice keeps only its last value here, while order
    // lists it twice.
    std::map<QString, double> values;
    std::vector<QString> order;
    // The returned lambda captures this, so the Collected must stay alive and in place for as long
    // as the sink may be called.
    ResultSink sink()
    {
        return [this](const QString& name, double v) {
            values[name] = v;
            order.push_back(name);
        };
    }
    // A missing name records a non-fatal failure and returns NaN, so the EXPECT_NEAR that follows
    // fails as well instead of comparing against a default 0.
    double operator[](const char* name) const
    {
        const auto it = values.find(QString::fromLatin1(name));
        EXPECT_NE(it, values.end()) << name;
        return it == values.end() ? std::nan("") : it->second;
    }
};

struct Expected {
    const char* name;
    double value;
    // A tolerance of 0 makes EXPECT_NEAR demand exact equality, which is used for results that
    // must come out as exactly 0.
    double tolerance;
};

// caseName prefixes each failure message so that rows of a table test can be told apart.
void expectAll(const Collected& got, const std::vector<Expected>& rows, const char* caseName = "")
{
    for (const Expected& row : rows)
        EXPECT_NEAR(got[row.name], row.value, row.tolerance) << caseName << ": " << row.name;
}

KnuckleInputs knuckle()
{
    KnuckleInputs in;
    in.G1 = 10000;
    // 1.4 × 10000 × 9.81 / 2 = 68670, the same Rz the kingpin test writes out directly.
    in.Rz = 1.4 * 10000 * 9.81 / 2;  // 68670
    in.d = 0.05;
    in.c = 0.1;
    in.phi = 0.7;
    in.K = 0.7;
    in.h = 1;
    in.B = 2;
    in.Rk = 0.5;
    in.Kd = 2.5;
    return in;
}

}  // namespace

TEST(SuspensionFormulas, WheelLoadIsHalfTheAxleWeight)
{
    // 10000 × 9.81 / 2 = 49050: the axle weight in newtons, split between two wheels.
    EXPECT_DOUBLE_EQ(WheelLoad(10000), 49050.0);
    EXPECT_DOUBLE_EQ(WheelLoad(0), 0.0);
}

TEST(SuspensionFormulas, VerdictForms)
{
    struct Row {
        double allowed, stress;
        VerdictForm form;
        Verdict expected;
    } rows[] = {
        {300, 200, VerdictForm::OneTest, Verdict::Yes}, {300, 300, VerdictForm::OneTest, Verdict::No},
        {300, 400, VerdictForm::OneTest, Verdict::No},  {0, 0, VerdictForm::OneTest, Verdict::No},
        {300, 200, VerdictForm::TwoTest, Verdict::Yes}, {300, 300, VerdictForm::TwoTest, Verdict::Keep},
        {300, 400, VerdictForm::TwoTest, Verdict::No},  {0, 1, VerdictForm::TwoTest, Verdict::No},
    };
    // With OneTest a stress equal to the allowed value already fails; TwoTest reports that case as
    // Keep instead, and 0 against 0 still gives No.
    for (const Row& r : rows)
        EXPECT_EQ(strengthVerdict(r.allowed, r.stress, r.form), r.expected)
            << r.allowed << " vs " << r.stress << (r.form == VerdictForm::OneTest ? " one-test" : " two-test");
}

TEST(SuspensionFormulas, KnuckleStressesInOrder)
{
    Collected got;
    knuckleStresses(knuckle(), got.sink());
    // Tolerances of 5e-4 accept the three-decimal rounding of the expected figures.
    expectAll(got, {{"sigma_t", 670.579, 5e-4}, {"sigma_naruj", 1667.700, 5e-4}, {"sigma_vnutr", 3001.860, 5e-4},
                    {"sigma_izgib", 981.000, 5e-4}});
    // Exact order check: the sink must be called once per stress, in this sequence.
    EXPECT_EQ(got.order, (std::vector<QString>{"sigma_t", "sigma_naruj", "sigma_vnutr", "sigma_izgib"}));
}

TEST(SuspensionFormulas, KnuckleOuterSkidStressVanishesWhenArmEqualsKRk)
{
    KnuckleInputs in = knuckle();
    // 0.7 × 0.5 = 0.35. The check below is exact, so the outer skid stress must be a true 0, not a
    // rounding residue.
    in.c = in.K * in.Rk;
    Collected got;
    knuckleStresses(in, got.sink());
    EXPECT_EQ(got["sigma_naruj"], 0.0);
}

TEST(SuspensionFormulas, KnuckleZeroTrackStopsAfterBrakingStress)
{
    KnuckleInputs in = knuckle();
    in.B = 0;
    Collected got;
    // sigma_t is handed on before the throw, so a failure keeps the earlier results in the sink
    // and the caller sees a partial sequence.
    EXPECT_THROW(knuckleStresses(in, got.sink()), ArithmeticError);
    EXPECT_EQ(got.order, std::vector<QString>{"sigma_t"});
}

TEST(SuspensionFormulas, KingpinForcesAndStresses)
{
    KingpinInputs in;
    in.G1 = 10000;
    in.Rz = 68670;
    in.phi = 0.7;
    in.K = 0.7;
    in.h = 1;
    in.B = 2;
    in.Kd = 2.5;
    in.Rk = 0.5;
    in.l = 0.1;
    in.m = 0.2;
    in.n = 0.3;
    in.aa = 0.1;
    in.bb = 0.15;
    in.C1 = 0.2;
    Collected got;
    kingpinForces(in, got.sink());
    // s = aa + bb = 0.1 + 0.15 = 0.25 is the span every force below is divided by; G equals
    // WheelLoad(10000), and Gs raises it by 1.7.
    const double s = 0.25, G = 49050, Gs = G * 1.7;
    const double F1 = 68670 * 0.1 / s, Q = 68670 * 0.7 * 0.1 / 0.2, F42 = Q * 0.2 / s, F32 = 68670 * 0.7 * 0.1 / s,
                 F2 = 68670 * 0.7 * 0.5 / s;
    const double Fn1 = Gs * (0.7 * 0.35 - 0.1) / s, Fn2 = Gs * (0.7 * 0.6 - 0.1) / s;
    const double Fv1 = Gs * (0.7 * 0.35 + 0.1) / s, Fv2 = Gs * (0.7 * 0.6 + 0.1) / s;
    // F combines F1 + F4_2 and F2 + F3_2 as a hypotenuse, and Fn and Fv are the sums of their two
    // parts.
    expectAll(got, {{"F1", F1, 1e-6},
                    {"Q", Q, 1e-6},
                    {"F4_1", Q * 0.3 / s, 1e-6},
                    {"F4_2", F42, 1e-6},
                    {"F3_1", 68670 * 0.7 * 0.15 / s, 1e-6},
                    {"F3_2", F32, 1e-6},
                    {"F2", F2, 1e-6},
                    {"F", std::hypot(F1 + F42, F2 + F32), 1e-6},
                    {"Fn_1", Fn1, 1e-6},
                    {"Fn_2", Fn2, 1e-6},
                    {"Fv_1", Fv1, 1e-6},
                    {"Fv_2", Fv2, 1e-6},
                    {"Fn", Fn1 + Fn2, 1e-6},
                    {"Fv", Fv1 + Fv2, 1e-6},
                    {"Fpp", G * 2.5 * 0.1 / s, 1e-6}});
    // Fifteen values with Fpp last, so nothing beyond the checked results is handed on.
    EXPECT_EQ(got.order.size(), 15u);
    EXPECT_EQ(got.order.back(), "Fpp");

    Collected st;
    // With second argument h = 1 and diameter 0.05, d³ = 1.25e-4, and the expected stresses are in
    // MPa after the division by 1e6.
    kingpinStresses(10000, 1, 0.05, st.sink());
    expectAll(st, {{"sigma_hkvor_iz", 10000.0 / (0.2 * 1.25e-4) / 1e6, 1e-9},
                   {"tau_hkvor_summ", 40000.0 / (std::numbers::pi * 0.0025) / 1e6, 1e-9},
                   {"sigma_hkvor_s", 10000.0 / 0.05 / 1e6, 1e-9}});

    // 4 × P / (π × d²) with the square formed first; 4 × P / ((π × d) × d) gives 3.143801345025093.
    Collected shear;
    kingpinStresses(5000, 1, 0.045, shear.sink());
    EXPECT_EQ(shear["tau_hkvor_summ"], 3.1438013450250932);
}

TEST(SuspensionFormulas, KingpinZeroDivisorsStopAtTheirStep)
{
    KingpinInputs in;
    in.Rz = 1000;
    in.l = 0.1;
    in.C1 = 0.1;  // aa + bb = 0
    Collected got;
    EXPECT_THROW(kingpinForces(in, got.sink()), ArithmeticError);
    // Nothing is handed on, so the very first force already divides by aa + bb.
    EXPECT_TRUE(got.order.empty());

    Collected st;  // h = 0 passes the bending and shear stresses, then the crushing stress divides by it
    EXPECT_THROW(kingpinStresses(1000, 0, 0.05, st.sink()), ArithmeticError);
    EXPECT_EQ(st.order, (std::vector<QString>{"sigma_hkvor_iz", "tau_hkvor_summ"}));
}

TEST(SuspensionFormulas, BearingReactionsAndForces)
{
    // Expected straight reactions: Rzpr = 44145 and Rypr = 0.07 × 44145 = 3090.15.
    BearingGeometry in{10000, 500, 0.07, 1, 2, 0.1, 0.04, 0.5};
    Collected got;
    bearingForces(in, got.sink());
    expectAll(got, {{"Rzpr", 44145, 1e-6},
                    {"Rypr", 3090.15, 1e-6},
                    {"Rzp_naruj", 50895, 1e-6},
                    {"Rzp_vnutr", 37395, 1e-6},
                    {"Ryp_naruj", 7782.110, 5e-4},
                    {"Ryp_vnutr", -5717.890, 5e-4},
                    {"Fr1n", -18552.550, 5e-4},
                    {"Fr2n", 69447.550, 5e-4},
                    {"Fa1n", 0, 0},
                    {"Fa2n", 7782.110, 5e-4},
                    {"Fr", (44145 * 0.04 - 3090.15 * 0.5) / 0.1, 1e-6},
                    {"Fa", 0, 0}});
    // The second straight mode mirrors the first; the right turn's radial forces are the left's.
    const double Ryr = got["Rypr"] * 0.5 / 0.1;
    EXPECT_NEAR(got["Fr1pr"] + Ryr, got["Fr1pr_2R"] - Ryr, 1e-6);
    EXPECT_NEAR(got["Fr2pr"] - Ryr, got["Fr2pr_2R"] + Ryr, 1e-6);
    // The straight axial load sits on the second bearing; the mirrored mode puts it, negated, on
    // the first.
    EXPECT_EQ(got["Fa2pr"], got["Rypr"]);
    EXPECT_EQ(got["Fa1pr_2R"], -got["Rypr"]);
    EXPECT_EQ(got["Fa1pr"], 0.0);
    EXPECT_EQ(got["Fa2pr_2R"], 0.0);
    // On the left turn the radial forces match the right turn, but the axial load Ryp_naruj moves
    // from the second bearing to the first.
    EXPECT_EQ(got["Fr1n_L"], got["Fr1n"]);
    EXPECT_EQ(got["Fr2n_L"], got["Fr2n"]);
    EXPECT_EQ(got["Fa1n_L"], got["Ryp_naruj"]);
    EXPECT_EQ(got["Fa2n_L"], 0.0);
    // The outer and inner turn reactions redistribute the straight load: 50895 + 37395 = 2 ×
    // 44145.
    EXPECT_NEAR(got["Rzp_naruj"] + got["Rzp_vnutr"], 2 * got["Rzpr"], 1e-6);
}

TEST(SuspensionFormulas, BearingZeroTrackStopsAfterStraightReactions)
{
    BearingGeometry in{10000, 500, 0.07, 1, 0, 0.1, 0.04, 0.5};
    Collected got;
    EXPECT_THROW(bearingForces(in, got.sink()), ArithmeticError);
    // With B = 0 the two straight reactions are handed on, and the step after them throws.
    EXPECT_EQ(got.order, (std::vector<QString>{"Rzpr", "Rypr"}));

    in.B = 2;
    in.l = 0;  // the turn reactions come first, then the first division by the span
    Collected spanless;
    EXPECT_THROW(bearingForces(in, spanless.sink()), ArithmeticError);
    EXPECT_EQ(spanless.order.size(), 6u);
}

TEST(SuspensionFormulas, BearingLoadRatios)
{
    Collected got;
    // Fa_Fr = 1000 / 10000 = 0.1. A zero first argument gives exact zeros, while a zero second
    // argument is a divisor and throws.
    bearingLoadRatios(1000, 10000, 235700, got.sink());
    expectAll(got, {{"Fa_Fr", 0.1, 1e-12}, {"Fa_Cor", 1000.0 / 235700, 1e-12}});
    Collected zero;
    bearingLoadRatios(0, 10000, 235700, zero.sink());
    expectAll(zero, {{"Fa_Fr", 0, 0}, {"Fa_Cor", 0, 0}});
    EXPECT_THROW(bearingLoadRatios(1000, 0, 235700, zero.sink()), ArithmeticError);
}

TEST(SuspensionFormulas, BearingLife)
{
    const BearingLifeInputs defaults{1, 10000, 1000, 0.4, 0.86, 1, 1.75, 1, 1, 188700, 3.33, 1, 0.5};
    struct Row {
        const char* name;
        BearingLifeInputs in;
        std::vector<Expected> expected;
    };
    BearingLifeInputs ratingAtLoad = defaults;
    ratingAtLoad.C = 8505;
    BearingLifeInputs geared = ratingAtLoad;
    geared.Upodh = 2;
    // For the defaults, Pr = 0.4 × 10000 + 0.86 × 1000 = 4860, Ppr = 4860 × 1.75 = 8505 and Li ≈
    // (188700 / 8505)^3.33 ≈ 30374, with Ls ≈ π × Li. Setting C to 8505 makes the ratio 1, so Li
    // is exactly 1; Upodh = 2 then halves Ls to π / 2.
    const Row rows[] = {
        {"defaults", defaults, {{"Pr", 4860, 1e-9}, {"Ppr", 8505, 1e-9}, {"Li", 30374.2, 0.05}, {"Ls", 95423.4, 0.05}}},
        {"rating equals load", ratingAtLoad, {{"Li", 1, 0}, {"Ls", std::numbers::pi, 1e-12}}},
        {"two bearing turns per wheel turn", geared, {{"Li", 1, 0}, {"Ls", std::numbers::pi / 2, 1e-12}}},
    };
    for (const Row& row : rows) {
        Collected got;
        bearingLife(row.in, got.sink());
        expectAll(got, row.expected, row.name);
    }
}

TEST(SuspensionFormulas, BearingLifeRefusesWhatItCannotCompute)
{
    const BearingLifeInputs defaults{1, 10000, 1000, 0.4, 0.86, 1, 1.75, 1, 1, 188700, 3.33, 1, 0.5};
    struct Row {
        const char* name;
        BearingLifeInputs in;
        // How many results are handed on before the throw, which shows the step that refused.
        size_t writtenBefore;
    };
    BearingLifeInputs noRadius = defaults, noRatio = defaults, noLoad = defaults, negativeLoad = defaults;
    noRadius.r = 0;
    noRatio.Upodh = 0;
    noLoad.Fr = 0;
    noLoad.Fa = 0;
    negativeLoad.Fr = -20000;
    // A zero radius or ratio lets three results through and fails at the fourth; zero or negative
    // loads let two through and fail at the third.
    const Row rows[] = {{"radius 0", noRadius, 3}, {"ratio 0", noRatio, 3}, {"load 0", noLoad, 2},
                        {"negative load", negativeLoad, 2}};
    for (const Row& row : rows) {
        Collected got;
        EXPECT_THROW(bearingLife(row.in, got.sink()), ArithmeticError) << row.name;
        EXPECT_EQ(got.order.size(), row.writtenBefore) << row.name;
    }
}

TEST(SuspensionFormulas, SectionModuli)
{
    EXPECT_NEAR(hollowSectionModulus(0.1, 0.076, 0.0345, 0.04), 9.142456e-5, 1e-11);
    EXPECT_NEAR(solidRectangleModulus(0.084, 0.068), 0.068 * 0.084 * 0.084 / 6, 1e-15);
    // H × B² / 6 with the square formed first; (H × B) × B / 6 gives 0.00013333333333333334 here.
    EXPECT_EQ(solidRectangleModulus(0.1, 0.08), 0.00013333333333333337);
    // A hollow square of side 0.12 with a 0.1 hole matches the general form with both sizes
    // repeated. Equal inner and outer sides leave no wall and give exactly 0.
    EXPECT_NEAR(hollowSquareModulus(0.12, 0.1), hollowSectionModulus(0.12, 0.12, 0.1, 0.1), 1e-15);
    EXPECT_EQ(hollowSquareModulus(0.1, 0.1), 0.0);
    // A zero second size throws instead of returning infinity.
    EXPECT_THROW(hollowSectionModulus(0.1, 0, 0.03, 0), ArithmeticError);
}

TEST(SuspensionFormulas, AxleSectionSteps)
{
    const AxleLoads loads{6500, 1.4, 0.7, 0.7, 1, 2.08, 2.5, 0.465};
    const double beamW = hollowSectionModulus(0.1, 0.076, 0.0345, 0.04);
    const double housingW = hollowSectionModulus(0.12, 0.12, 0.1, 0.1);
    struct Row {
        const char* name;
        AxleLoads loads;
        AxleSection section;
        std::vector<Expected> expected;
    };
    AxleLoads idle = loads;
    // Zeroing mp, phi, K and Kd must give exact zeros at every step, while all ten results are
    // still handed on.
    idle.mp = idle.phi = idle.K = idle.Kd = 0;
    AxleLoads steepSkid = loads;
    steepSkid.h = 2;  // 2·K·h/B > 1
    // Section I: Rzt = 6500 × 1.4 × 9.81 / 2 = 44635.5, sigma_izg_t = 44635.5 × 0.3 / 9.142456e-5
    // / 1e6 ≈ 146.467 and Rxt = 0.7 × Rzt. Ry_v = 0.7 × 31882.5 × (1 − 2 × 0.7 × 1 / 2.08) ≈
    // 7296.19, and Rzd = 2.5 × 31882.5. In the steep-skid row that bracket turns negative, so the
    // absolute value is expected.
    const Row rows[] = {
        {"beam section I",
         loads,
         {0.3, beamW, beamW, 0.076},
         {{"Rzt", 44635.50, 5e-3},
          {"sigma_izg_t", 146.467, 5e-4},
          {"Rxt", 31244.85, 5e-3},
          {"tau_kr_t", 159.121, 5e-4},
          {"Ry_n", 37339.31, 5e-3},
          {"Ry_v", 7296.19, 5e-3},
          {"sigma_izg_zanos_n", 122.525, 5e-4},
          {"sigma_izg_zanos_v", 23.942, 5e-4},
          {"Rzd", 79706.25, 5e-3},
          {"sigma_d", 261.548, 5e-4}}},
        {"housing, square section",
         loads,
         {0.449, hollowSquareModulus(0.12, 0.1), housingW, 0.12},
         {{"sigma_izg_t", 134.405, 5e-4},
          {"tau_kr_t", 40.423, 5e-4},
          {"sigma_izg_zanos_n", 112.435, 5e-4},
          {"sigma_d", 240.010, 5e-4}}},
        {"coefficients left at 0",
         idle,
         {0.3, beamW, beamW, 0.076},
         {{"Rzt", 0, 0},
          {"sigma_izg_t", 0, 0},
          {"Rxt", 0, 0},
          {"tau_kr_t", 0, 0},
          {"Ry_n", 0, 0},
          {"Ry_v", 0, 0},
          {"sigma_izg_zanos_n", 0, 0},
          {"sigma_izg_zanos_v", 0, 0},
          {"Rzd", 0, 0},
          {"sigma_d", 0, 0}}},
        {"zero arm: no bending, torsion kept",
         loads,
         {0, beamW, beamW, 0.076},
         {{"sigma_izg_t", 0, 0}, {"sigma_izg_zanos_n", 0, 0}, {"sigma_d", 0, 0}, {"tau_kr_t", 159.121, 5e-4}}},
        {"inner skid reaction never negative",
         steepSkid,
         {0.3, beamW, beamW, 0.076},
         {{"Ry_v", std::fabs(0.7 * 31882.5 * (1 - 2 * 0.7 * 2 / 2.08)), 1e-6}}},
    };
    for (const Row& row : rows) {
        Collected got;
        axleSectionSteps(row.loads, row.section, got.sink());
        expectAll(got, row.expected, row.name);
        // Every row, including the all-zero ones, must hand on all ten results.
        EXPECT_EQ(got.order.size(), 10u) << row.name;
    }
}

TEST(SuspensionFormulas, AxleSectionZeroModulusStopsAfterTheReaction)
{
    const AxleLoads loads{6500, 1.4, 0.7, 0.7, 1, 2.08, 2.5, 0.465};
    // hollowSquareModulus(0.1, 0.1) is 0, so the step after Rzt divides by zero.
    Collected got;
    EXPECT_THROW(axleSectionSteps(loads, {0.449, hollowSquareModulus(0.1, 0.1), 1e-4, 0.1}, got.sink()),
                 ArithmeticError);
    EXPECT_EQ(got.order, std::vector<QString>{"Rzt"});
}

// An overflow in an intermediate step is a fault even where the division after it would bring
// the value back to a finite one: a diameter of 1e200 must not give stresses of 0 that pass.
TEST(SuspensionFormulas, OverflowInAnyStepStopsThere)
{
    // Each row runs one computation through the sink and lists what must have been handed on
    // before the overflow.
    struct Row {
        const char* name;
        std::function<void(const ResultSink&)> run;
        std::vector<QString> before;  // what was handed on before the fault
    };
    const std::vector<Row> rows{
        {"knuckle diameter cubed",
         [](const ResultSink& out) {
             KnuckleInputs in = knuckle();
             // 1e200 cubed is far beyond the double range, and nothing is handed on first, so the
             // first stress already uses the cube.
             in.d = 1e200;
             knuckleStresses(in, out);
         },
         {}},
        {"kingpin stress diameter cubed", [](const ResultSink& out) { kingpinStresses(1000, 1, 1e200, out); }, {}},
        {"kingpin squared sum of forces",
         [](const ResultSink& out) {
             KingpinInputs in;
             // The seven forces stay finite at Rz = 1e200, but squaring their sums for F
             // overflows.
             in.Rz = 1e200, in.phi = 0.7, in.l = 1, in.aa = 0.1, in.bb = 0.15, in.C1 = 0.2, in.m = 1, in.n = 1;
             kingpinForces(in, out);
         },
         {"F1", "Q", "F4_1", "F4_2", "F3_1", "F3_2", "F2"}},
        {"section modulus of a huge height",
         [](const ResultSink& out) {
             AxleLoads loads;
             loads.G1 = 6500, loads.mp = 1.4;
             // Wrapping the modulus in a std::function defers it into axleSectionSteps, so Rzt is
             // handed on before the overflow. Computing the modulus here would throw before the
             // call and leave nothing recorded.
             axleSectionSteps(loads, {0.3, std::function<double()>([] { return hollowSquareModulus(1e100, 0.1); }), 1.0, 0.1},
                              out);
         },
         {"Rzt"}},
        {"section III modulus: width squared",
         [](const ResultSink& out) {
             AxleLoads loads;
             loads.G1 = 6500, loads.mp = 1.4;
             // (1e160)² = 1e320 exceeds the largest double, about 1.8e308, although 1e-100 × 1e320
             // / 6 would be a finite 1.7e219.
             axleSectionSteps(loads, {0.3, std::function<double()>([] { return solidRectangleModulus(1e160, 1e-100); }), 1.0, 0.1},
                              out);
         },
         {"Rzt"}},
    };
    for (const Row& row : rows) {
        Collected got;
        try {
            row.run(got.sink());
            ADD_FAILURE() << row.name << ": no fault";
        } catch (const ArithmeticError& e) {
            // The message is compared as text, so a division-by-zero or invalid-operation fault
            // here would also fail the row.
            EXPECT_STREQ(e.what(), kOverflow) << row.name;
        }
        EXPECT_EQ(got.order, row.before) << row.name;
    }
}

// A hollow section exists only while each inner size lies between 0 and its outer one.
TEST(SuspensionFormulas, ImpossibleSectionIsNamedWithItsSizes)
{
    // The expected texts use the Russian decimal comma, so the current default is kept here and
    // put back after the loop.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const struct {
        const char* name;
        double B, H, b, h;
        const char* text;  // nullptr: a section
    } cases[] = {
        {"inside", 0.12, 0.12, 0.1, 0.1, nullptr},
        {"thin walls", 0.12, 0.12, 0.1199, 0.1199, nullptr},
        {"no cut-out", 0.12, 0.1, 0, 0, nullptr},
        {"inner width equal", 0.12, 0.12, 0.12, 0.1,
         "Сечение I-I невозможно: внутренние размеры должны быть меньше наружных (b = 0,12, B = 0,12; h = 0,1, H = 0,12)."},
        {"inner height equal", 0.12, 0.1, 0.1, 0.1,
         "Сечение I-I невозможно: внутренние размеры должны быть меньше наружных (b = 0,1, B = 0,12; h = 0,1, H = 0,1)."},
        {"inner width above", 0.08, 0.1, 0.09, 0.05,
         "Сечение I-I невозможно: внутренние размеры должны быть меньше наружных (b = 0,09, B = 0,08; h = 0,05, H = 0,1)."},
        {"both above", 0.1, 0.1, 0.2, 0.3,
         "Сечение I-I невозможно: внутренние размеры должны быть меньше наружных (b = 0,2, B = 0,1; h = 0,3, H = 0,1)."},
        {"negative inner width", 0.12, 0.12, -0.2, 0.05,
         "Сечение I-I невозможно: внутренние размеры не могут быть отрицательными (b = -0,2, B = 0,12; h = 0,05, H = 0,12)."},
        {"negative outer, inner more negative", -0.1, 0.12, -0.2, 0.05,
         "Сечение I-I невозможно: внутренние размеры не могут быть отрицательными (b = -0,2, B = -0,1; h = 0,05, H = 0,12)."},
        {"negative inner height", 0.12, 0.12, 0, -0.01,
         "Сечение I-I невозможно: внутренние размеры не могут быть отрицательными (b = 0, B = 0,12; h = -0,01, H = 0,12)."},
    };
    // Negative inner sizes get their own wording, checked before the size comparison, even where
    // the inner value lies below a negative outer one. An inner size equal to the outer one is
    // impossible, while inner sizes of 0 are a valid solid section.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> text = zvk::impossibleSectionText(QStringLiteral("I-I"), c.B, c.H, c.b, c.h);
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        } else {
            EXPECT_FALSE(text.has_value());
        }
    }
    QLocale::setDefault(before);
}
