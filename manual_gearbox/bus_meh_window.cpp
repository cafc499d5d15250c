#include "manual_gearbox/bus_meh_window.h"

#include "traction_common/gearbox_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/takeoff_tab.h"

TForm_Bus_MEH::TForm_Bus_MEH(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::BusMeh), parent)
{
    zvk::installInputTabs(*this);
    zvk::installGearboxTab(*this);
    zvk::installTakeOffTab(*this);
    zvk::installEngineTab(*this);
}
