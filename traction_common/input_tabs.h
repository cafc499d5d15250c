#pragma once
// The tyre, vehicle and drive-axle tabs of the four checking windows: their descriptions as
// component tabs, and the controls they put on the window's pages.
//
// Other component tabs (gearbox, engine, take-offs, converter) take their panel heights from
// CheckingWindowConfig::inputs and install their own ComponentTab through componentTabHost().
#include "formulas/vehicle_inputs.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

namespace zvk {

class CheckingWindow;

// What the tyre tab's caption shows of the chosen tyre (its dynamic radius), and the axle memo's
// lines of the chosen axle; the reports state them so.
TextTemplate tyreRadiusCaption();
std::vector<TextTemplate> axleMemoLines(const InputTabsVariant& variant);

// The vehicle tab's fields the calculations read, in the tab's order: the edit, the decimals it
// shows and the value of the vehicle it holds.
struct VehicleField {
    QString edit;
    int decimals = 0;
    double VehicleInputs::*value = nullptr;
};
const std::vector<VehicleField>& vehicleFields();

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
