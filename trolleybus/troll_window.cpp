/*
 * Sets up the Troll checking window by passing the Troll configuration to the base window, then
 * attaches its catalogue, result and report tabs.
 */
#include "trolleybus/troll_window.h"

#include "trolleybus/troll_catalogue_pages.h"
#include "trolleybus/troll_report.h"
#include "trolleybus/troll_result_tabs.h"

TForm_Troll::TForm_Troll(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::Troll), parent)
{
    // The base constructor has already built the frame here, so these calls add to existing pages.
    zvk::trolley::installCatalogueTabs(*this);
    zvk::trolley::installResultTabs(*this);
    zvk::trolley::installTrolleybusReport(*this);
}
