#include "hydromech/hydromech_tabs.h"

#include "hydromech/converter_tab.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/turbine_output_tab.h"

namespace zvk {

void installHydromechTabs(CheckingWindow& window)
{
    installConverterTab(window);
    installJointOperationTab(window);
    installTurbineOutputTab(window);
}

}  // namespace zvk
