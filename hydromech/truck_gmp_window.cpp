/*
 * Builds the window from the truck kind's configuration, then installs the shared input tabs,
 * hydromechanical tabs and report tab in turn.
 */
#include "hydromech/truck_gmp_window.h"

#include "hydromech/hydromech_tabs.h"
#include "hydromech/hydromech_report.h"
#include "traction_common/shared_tabs.h"

TForm_Truck_GMP::TForm_Truck_GMP(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::TruckGmp), parent)
{
    zvk::installSharedInputTabs(*this);
    zvk::installHydromechTabs(*this);
    zvk::installHydromechReportTab(*this);
}
