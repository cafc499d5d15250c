#pragma once
// The report of the bus and truck windows with a manual gearbox: one description for both
// windows, their differences as data.
#include "reports/report_contents.h"
#include "traction_common/checking_window_config.h"

namespace zvk {

class CheckingWindow;

// Checks, title and contents of the window's report.
ReportDefinition manualReport(CheckingKind kind);

// The report tab "14.Отчёт." of the window, its button writing manualReport().
void installManualReportTab(CheckingWindow& window);

}  // namespace zvk
