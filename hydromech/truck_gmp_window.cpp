#include "hydromech/truck_gmp_window.h"

#include "hydromech/converter_tab.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/turbine_output_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/takeoff_tab.h"

TForm_Truck_GMP::TForm_Truck_GMP(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::TruckGmp), parent)
{
    zvk::installInputTabs(*this);
    zvk::installGearboxTab(*this);
    zvk::installTakeOffTab(*this);
    zvk::installEngineTab(*this);
    zvk::installConverterTab(*this);
    zvk::installJointOperationTab(*this);
    zvk::installTurbineOutputTab(*this);
}
