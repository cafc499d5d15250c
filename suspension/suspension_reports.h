#pragma once
// The Word reports of the suspension windows, as data for the shared report writer.
#include "reports/report_contents.h"

namespace zvk {

ReportDefinition kingpinAssemblyReport();
ReportDefinition axleBeamReport();
ReportDefinition axleHousingReport();

}  // namespace zvk
