#pragma once
// The result tabs 7а to 13 of the manual-gearbox windows: each builds its controls on its page
// and recomputes its tables whenever its page is shown.
#include "manual_gearbox/manual_series.h"
#include "traction_common/result_controls.h"

namespace zvk {

class CheckingWindow;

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
