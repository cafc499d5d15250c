/*
 * Installs the nine manual-gearbox result tabs, traction through fuel, in this call order, each
 * handed the same manualTabs variant from the window's configuration.
 */
#include "manual_gearbox/manual_tabs.h"

#include "traction_common/checking_window.h"

namespace zvk {

void installManualGearboxTabs(CheckingWindow& window)
{
    const ManualResultTabsVariant& variant = window.config().manualTabs;
    installTractionTab(window, variant);
    installSpeedRpmTab(window, variant);
    installGradeTab(window, variant);
    installDynamicTab(window, variant);
    installBalanceTab(window, variant);
    installAccelerationTab(window, variant);
    installTimeTab(window, variant);
    installDistanceTab(window, variant);
    installFuelTab(window, variant);
}

}  // namespace zvk
