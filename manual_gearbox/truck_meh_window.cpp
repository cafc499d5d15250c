/*
 * Builds the manual-gearbox truck checking window by installing the shared input tabs, then the
 * manual gearbox tabs, then the report tab.
 */
#include "manual_gearbox/truck_meh_window.h"

#include "manual_gearbox/manual_tabs.h"
#include "manual_gearbox/manual_report.h"
#include "traction_common/shared_tabs.h"

TForm_Truck_MEH::TForm_Truck_MEH(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::TruckMeh), parent)
{
    zvk::installSharedInputTabs(*this);
    zvk::installManualGearboxTabs(*this);
    zvk::installManualReportTab(*this);
}
