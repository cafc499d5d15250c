#include "manual_gearbox/truck_meh_window.h"

#include "traction_common/gearbox_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/takeoff_tab.h"

TForm_Truck_MEH::TForm_Truck_MEH(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::TruckMeh), parent)
{
    zvk::installInputTabs(*this);
    zvk::installGearboxTab(*this);
    zvk::installTakeOffTab(*this);
    zvk::installEngineTab(*this);
}
