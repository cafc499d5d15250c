#pragma once
// The tyre, vehicle and drive-axle tabs of the four checking windows: their descriptions as
// component tabs, and the controls they put on the window's pages.
//
// Other component tabs (gearbox, engine, take-offs, converter) take their panel heights from
// entryPanelHeights() and install their own ComponentTab through componentTabHost().
#include "traction_common/checking_window_config.h"
#include "traction_common/component_tab.h"

#include <optional>

namespace zvk {

class CheckingWindow;

// Outer window heights set by the open and close buttons of the entry panels of a window.
struct EntryPanelHeights {
    std::optional<int> open;
    std::optional<int> close;
};
EntryPanelHeights entryPanelHeights(CheckingKind kind);

// Names of the vehicle tab that differ between bus and truck windows.
struct VehicleNames {
    QString list;
    QString query;
    QString table;
    QString modelColumn;
    QString heightColumn;
    QString widthColumn;
    QString massColumn;
    QString axleMassColumn;
};
VehicleNames vehicleNames(CheckingKind kind);

ComponentTab tyreTab(CheckingKind kind);
ComponentTab vehicleTab(CheckingKind kind);
ComponentTab axleTab(CheckingKind kind);

// Puts the controls of the three tabs on the window's pages and connects them.
void buildTyreVehicleAxleTabs(CheckingWindow& window);

// Everything of the input tabs that this file owns: the three tabs and the tab guards.
void installInputTabs(CheckingWindow& window);

}  // namespace zvk
