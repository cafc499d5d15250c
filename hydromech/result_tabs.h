#pragma once
// The result tabs 9а to 15 of the automatic-transmission windows. Each builds its controls on its
// page and recomputes on every showing. A tab that shows values beside its tables returns them as
// its typed result, which the record keeps; the fields below say which field shows which member,
// for the tab's show and for the report.
#include "formulas/automatic_run_tabs.h"
#include "formulas/automatic_traction_tabs.h"
#include "platform/record/result_field.h"
#include "traction_common/result_controls.h"
#include "traction_common/tab_variants.h"

#include <utility>
#include <vector>

namespace zvk {

class CheckingWindow;

// The captions of the adhesion force (its plane the tab writes) and under the balance chart, as the
// tabs show them and the report prints them.
const LimitCaptions& automaticAdhesionForceCaptions();
BalanceCaptions automaticBalanceCaptions(const AutomaticResultTabsVariant& variant);

// Tab 9а's result: the formulas' series, grades and forces, and the plane of the adhesion force as
// its caption names it (the angle as its edit shows it).
struct AutomaticTractionResult {
    TractionTabResult series;
    QString plane;  // empty: no adhesion force, the caption stays as it was
};
// The adhesion force its button computes again for the angle and coefficient as they stand.
struct AdhesionForceResult {
    double force = 0.0;
    QString plane;
};
// Tab 10's result: the adhesion factor, and each series' critical speed as its table gives it.
struct AutomaticDynamicResult {
    std::optional<double> adhesionFactor;
    std::optional<double> adhesionLineStart;
    // None where a fault ended the tab before them: the memo stays as it was.
    std::optional<std::vector<std::pair<CriticalSpeedLine, double>>> criticalSpeeds;
};
// Tab 12's result: the converter's transparency, its verdict and correction factor, and the memo
// lines on the stored speeds of a gear that does not accelerate.
struct AutomaticAccelerationResult {
    std::optional<double> transparency;
    std::optional<QString> verdict;
    // None where the correction edit held the factor already: it keeps its text.
    std::optional<double> correction;
    QStringList zeroAccelerationLines;
};
// Tab 13's or 14's result: the walks of its series (their result lines), and why the series that
// stored no time are empty.
template <class Row>
struct WalkTabResult {
    RunTabResult<Row> walks;
    QString emptySeries;
};
using TimeWalkResult = WalkTabResult<SpeedTimeRow>;
using DistanceWalkResult = WalkTabResult<SpeedDistanceRow>;

// The fields each result shows, in the order the tab shows them.
ResultFields<AutomaticTractionResult> tractionFields(const AutomaticResultTabsVariant& variant);
const ResultFields<AdhesionForceResult>& adhesionButtonFields();
const ResultFields<AutomaticDynamicResult>& dynamicFields();
const ResultFields<AutomaticAccelerationResult>& accelerationFields();
ResultFields<TimeWalkResult> timeFields(const AutomaticResultTabsVariant& variant);
const ResultFields<DistanceWalkResult>& distanceFields();

// The captions of tab 12's fields, as the page shows them and the report prints them.
const QString& transparencyCaption();
const QString& correctionCaption();

void installTractionTab(CheckingWindow& window);       // 9а
void installSpeedVsRpmTab(CheckingWindow& window);     // 9б
void installGradeTab(CheckingWindow& window);          // 9в
void installDynamicTab(CheckingWindow& window);        // 10
void installBalanceTab(CheckingWindow& window);        // 11
void installAccelerationTab(CheckingWindow& window);   // 12
void installTimeTab(CheckingWindow& window);           // 13
void installDistanceTab(CheckingWindow& window);       // 14
void installFuelTab(CheckingWindow& window);           // 15

}  // namespace zvk
