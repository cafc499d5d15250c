/*
 * Installs, on one window, the tabs every checking window shares, calling each tab's installer
 * once, in a fixed sequence.
 */
#include "traction_common/shared_tabs.h"

#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/takeoff_tab.h"

namespace zvk {

void installSharedInputTabs(CheckingWindow& window)
{
    installInputTabs(window);
    installGearboxTab(window);
    installTakeOffTab(window);
    installEngineTab(window);
}

}  // namespace zvk
