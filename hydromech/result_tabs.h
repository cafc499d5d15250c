#pragma once
// The result tabs 9а to 15 of the automatic-transmission windows. Each builds its controls on its
// page and recomputes on every showing.
#include "traction_common/result_controls.h"
#include "traction_common/tab_variants.h"

namespace zvk {

class CheckingWindow;

// The captions of the adhesion force (its plane the tab writes) and under the balance chart, as the
// tabs show them and the report prints them.
const LimitCaptions& automaticAdhesionForceCaptions();
BalanceCaptions automaticBalanceCaptions(const AutomaticResultTabsVariant& variant);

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
