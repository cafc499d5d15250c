/*
 * Builds the bus manual-gearbox window from its BusMeh configuration, then installs the shared
 * input tabs, the manual result tabs and the report tab.
 */
#include "manual_gearbox/bus_meh_window.h"

#include "manual_gearbox/manual_tabs.h"
#include "manual_gearbox/manual_report.h"
#include "traction_common/shared_tabs.h"

TForm_Bus_MEH::TForm_Bus_MEH(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::BusMeh), parent)
{
    zvk::installSharedInputTabs(*this);
    zvk::installManualGearboxTabs(*this);
    zvk::installManualReportTab(*this);
}
