/*
 * Installs the tabs that only the automatic-transmission windows carry, by calling each tab's
 * installer on the same window in a fixed order.
 */
#include "hydromech/hydromech_tabs.h"

#include "hydromech/converter_tab.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/turbine_output_tab.h"
#include "traction_common/checking_window.h"

namespace zvk {

void installHydromechTabs(CheckingWindow& window)
{
    installConverterTab(window);
    installJointOperationTab(window);
    installTurbineOutputTab(window);
    // The result tabs follow the three converter tabs, one installer per tab, from traction
    // through fuel.
    installTractionTab(window);
    installSpeedVsRpmTab(window);
    installGradeTab(window);
    installDynamicTab(window);
    installBalanceTab(window);
    installAccelerationTab(window);
    installTimeTab(window);
    installDistanceTab(window);
    installFuelTab(window);
}

}  // namespace zvk
