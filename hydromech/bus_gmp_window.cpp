/*
 * Builds the bus window from the BusGmp configuration, then installs the shared input tabs, the
 * hydromechanical tabs and the report tab, in that order.
 */
#include "hydromech/bus_gmp_window.h"

#include "hydromech/hydromech_tabs.h"
#include "hydromech/hydromech_report.h"
#include "traction_common/shared_tabs.h"

TForm_Bus_GMP::TForm_Bus_GMP(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::BusGmp), parent)
{
    zvk::installSharedInputTabs(*this);
    zvk::installHydromechTabs(*this);
    zvk::installHydromechReportTab(*this);
}
