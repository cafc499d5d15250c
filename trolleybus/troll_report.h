#pragma once
// The trolleybus report: its checks, title and contents as data for the shared report writer.
#include "reports/report_contents.h"

namespace zvk {
class CheckingWindow;
}

namespace zvk::trolley {

ReportDefinition trolleybusReport();

// The report tab "12.Отчёт." with its button.
void installTrolleybusReport(CheckingWindow& window);

}  // namespace zvk::trolley
