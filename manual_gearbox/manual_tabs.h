#pragma once
// The result tabs 7а to 13 of the manual-gearbox windows: each builds its controls on its page
// and recomputes its tables whenever its page is shown.
#include "manual_gearbox/manual_series.h"
#include "platform/record/result_field.h"
#include "traction_common/result_controls.h"

#include <QStringList>

#include <optional>

namespace zvk {

class CheckingWindow;

// The adhesion force for the gear-1 angle as its edit held it, and that angle as the edit showed it
// (the caption below the force states it): what tab 7а computes of the adhesion, and what
// «Пересчитать при изменении» computes again for an angle typed over.
struct ManualAdhesionForce {
    double force = 0.0;
    QString angleText;
};

// Tab 7а's result: the formulas' series and fields, the gear-1 angle as its edit holds it, and the
// adhesion force for that angle. A member is there as far as the computation got: a fault ends the
// tab after the fields that are there.
struct ManualTractionTabResult {
    ManualTractionResult series;
    std::optional<double> gearOneAngle;
    std::optional<ManualAdhesionForce> adhesion;
    std::optional<double> vmax;  // shown once the adhesion line is drawn
};

// Tab 8's result: its series with the adhesion factor, and the critical-speed memo's lines.
struct ManualDynamicTabResult {
    ManualDynamicResult series;
    QStringList criticalSpeedLines;
};

// Tab 10's result: its series, and the memo's lines on the stored speeds without acceleration.
struct ManualAccelerationTabResult {
    ManualGearSeriesSet series;
    QStringList noAccelerationLines;
};

// Tab 11's or 12's result: its run, the summary line it leaves on its label (the caption of the
// last row shown; none where the label reads as built) and the sentence on the gears that stored
// nothing.
struct ManualRunTabResult {
    ManualRunResult run;
    std::optional<RunSentence> summary;
    QString emptyGears;
};

// The fields the results show, each declared once for the tab's show and the report's lines. A
// member that is not there (a grade the tab leaves untouched, outside its rule; a field a fault kept
// the tab from reaching) leaves its field as it stands.
ResultFields<ManualTractionTabResult> manualTractionFields(const ManualResultTabsVariant& variant);
ResultField<ManualTractionTabResult> manualGradeField(const ManualResultTabsVariant& variant, int gear);
ResultField<ManualTractionTabResult> manualGradeAngleField(const ManualResultTabsVariant& variant);
ResultField<ManualTractionTabResult> manualVmaxField();
// The adhesion force, then the caption stating its angle, of «Пересчитать при изменении»; those of
// tab 7а are the same fields of its result's adhesion (ofTraction).
const ResultFields<ManualAdhesionForce>& manualAdhesionFields();
ResultField<ManualTractionTabResult> ofTraction(const ResultField<ManualAdhesionForce>& field);
// The adhesion factor, then the critical-speed memo.
const ResultFields<ManualDynamicTabResult>& manualDynamicFields();
const ResultFields<ManualAccelerationTabResult>& manualAccelerationFields();
// The summary line, then the sentence on the gears left empty, of the time tab and the distance tab.
const ResultFields<ManualRunTabResult>& manualTimeFields();
const ResultFields<ManualRunTabResult>& manualDistanceFields();

// The captions beside the gear-1 grade and its angle.
inline const QString kGradePercentCaption = QStringLiteral("% это");
inline const QString kGradeDegreesCaption = QStringLiteral("град.");

// The captions of the adhesion force (its plane the tab writes) and under the balance chart, as the
// tabs show them and the report prints them.
const LimitCaptions& manualAdhesionForceCaptions();
const BalanceCaptions& manualBalanceCaptions();

void installTractionTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installSpeedRpmTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installGradeTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installDynamicTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installBalanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installAccelerationTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installTimeTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installDistanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installFuelTab(CheckingWindow& window, const ManualResultTabsVariant& variant);

// Every result tab of the window, in page order.
void installManualGearboxTabs(CheckingWindow& window);

}  // namespace zvk
