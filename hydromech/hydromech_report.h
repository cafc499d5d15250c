#pragma once
// The report of the bus and truck windows with an automatic transmission: one description for
// both windows, their differences as data.
#include "reports/report_contents.h"
#include "traction_common/checking_window_config.h"

namespace zvk {

class CheckingWindow;

// Checks, title and contents of the window's report.
ReportDefinition hydromechReport(CheckingKind kind);

// The report tab "16.Отчёт." of the window, its button writing hydromechReport().
void installHydromechReportTab(CheckingWindow& window);

}  // namespace zvk
