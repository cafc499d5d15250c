#pragma once
// The tyre, vehicle and drive-axle tabs of the four checking windows: their descriptions as
// component tabs, and the controls they put on the window's pages.
//
// Other component tabs (gearbox, engine, take-offs, converter) take their panel heights from
// CheckingWindowConfig::inputs and install their own ComponentTab through componentTabHost().
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

namespace zvk {

class CheckingWindow;

// Their differences between windows are CheckingWindowConfig::inputs (InputTabsVariant).
ComponentTab tyreTab(const InputTabsVariant& variant);
ComponentTab vehicleTab(const InputTabsVariant& variant);
ComponentTab axleTab(const InputTabsVariant& variant);

// Puts the controls of the three tabs on the window's pages and connects them.
void buildTyreVehicleAxleTabs(CheckingWindow& window);
// The controls of the tyre and the axle tab alone, on the window's Tyre and Axle pages.
void buildTyreControls(CheckingWindow& window, const InputTabsVariant& variant);
void buildAxleControls(CheckingWindow& window);

// Everything of the input tabs that this file owns: the three tabs and the tab guards.
void installInputTabs(CheckingWindow& window);

}  // namespace zvk
