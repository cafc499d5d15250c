// The design windows at the extremes: an overflow in any step shows the overflow box and writes
// nothing, and no value anywhere shows as "INF" or "NAN".
#include "design_window_fixture.h"

#include "design/design_edit_names.h"
#include "formulas/checked_math.h"
#include "reports/report_contents.h"
#include "support/extremes_sweep.h"
#include "support/report_fixture.h"

#include <QLineEdit>

using namespace zvk;
using namespace zvk::test;
using namespace zvk::design;

namespace {

class DesignOverflow : public ::testing::TestWithParam<DesignKind> {};

}  // namespace

// Each case expects exactly one message, the overflow one, an unchanged kept edit, and no "INF" or
// "NAN" text anywhere in the window.
TEST_P(DesignOverflow, ShowsTheBoxAndKeepsTheEdit)
{
    struct Case {
        const char* name;
        std::function<void(DesignTestWindow&)> steps;
        QString kept;  // the edit whose text the fault leaves as it was
    };
    const std::vector<Case> cases{
        {"speed 1e200, then the forces",
         [](DesignTestWindow& w) {
             w.clickEdit(kKerbMass);
             w.clickEdit(kGrossMass);
             w.chooseBus(kSampleBus);
             w.set(w.variant().designSpeedEdit, 1e200);
             // Clearing the messages here means the check below sees only what the final click
             // shows, not messages from the setup steps.
             w.ui->clear();
             w.click(QStringLiteral("SpeedButton6"));
         },
         QString()},
        // Air, grade, rolling, then acceleration: the fault in rolling leaves the last as it was.
        {"rolling coefficient 1e308, then the forces",
         [](DesignTestWindow& w) {
             w.clickEdit(kKerbMass);
             w.clickEdit(kGrossMass);
             w.chooseBus(kSampleBus);
             w.set(kRollingCoefficient, 1e308);
             w.ui->clear();
             w.click(QStringLiteral("SpeedButton6"));
         },
         kAccelerationForce},
        {"graph mass 1e308, then the kerb mass",
         [](DesignTestWindow& w) {
             w.set(kMassPerPerson, 1e308);
             w.ui->clear();
             w.clickEdit(kKerbMass);
         },
         kKerbMass},
    };
    // Each case builds a new window, so no result or message carries over from an earlier case.
    for (const Case& c : cases) {
        DesignTestWindow w(GetParam());
        // The variant depends on the window's kind, so the default kept edit, the air force, can
        // only be looked up once the window exists; the first case's empty name resolves to it.
        const QString kept = c.kept.isEmpty() ? w.variant().airForceEdit : c.kept;
        // The text is read before the steps run so the later check can prove that the fault wrote
        // nothing into it.
        const QString before = w.text(kept);
        c.steps(w);
        EXPECT_EQ(w.ui->texts(), QStringList{kOverflow}) << c.name;
        EXPECT_EQ(w.text(kept), before) << c.name;
        EXPECT_EQ(nonFiniteTexts(w.window.get()), QStringList{}) << c.name;
    }
}

INSTANTIATE_FOR_EVERY_DESIGN_WINDOW(DesignOverflow);

namespace {

class DesignSweep : public ::testing::TestWithParam<SweepCase<DesignKind>> {};

}  // namespace

TEST_P(DesignSweep, EveryInputEveryStep)
{
    DesignTestWindow w(GetParam().kind);
    ReportSession session;
    findControl<QLineEdit>(w.window.get(), kModelEdit)->setText(QStringLiteral("М-1"));
    // Computing masses, forces and the tyre first gives every step in the sweep the inputs it
    // reads.
    w.computeMassesAndForces();
    w.chooseTyre(kSampleTyre);
    std::vector<SweepCalculation> steps{
        {"kerb mass", [&w] { w.clickEdit(kKerbMass); }},
        {"gross mass", [&w] { w.clickEdit(kGrossMass); }},
        {"frontal area", [&w] { w.clickEdit(kArea); }},
        {"sample bus", [&w] { w.chooseBus(kSampleBus); }},
        {"tyre", [&w] { w.chooseTyre(kSampleTyre); }},
        {"forces", [&w] { w.click(QStringLiteral("SpeedButton6")); }},
        {"ratio", [&w] { w.click(QStringLiteral("SpeedButton1")); }},
        {"torque and power", [&w] { w.click(QStringLiteral("SpeedButton3")); }},
        reportRun(w.ui.service, session.target(), [&w] { w.click(QStringLiteral("SpeedButton_Word")); }),
    };
    // Index 7 is "torque and power", so the split lands after "ratio" and before the torque,
    // matching the order the window computes them.
    if (!w.variant().splitRatios.empty())
        steps.insert(steps.begin() + 7, {"split", [&w] { w.click(QStringLiteral("SpeedButton2")); }});
    sweepNumericEdits(w.window.get(), w.ui.service, GetParam().value.value, steps);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignSweep,
                         ::testing::ValuesIn(sweepCases({DesignKind::Hydromechanical, DesignKind::Gearbox, DesignKind::Trolleybus})), [](const auto& info) {
    // The test name joins the kind, numbered by its index, with the extreme value's name, so each
    // kind and value pair is told apart.
    return designKindName({info.param.kind, info.index}) + extremeValueName(info.param.value);
});
