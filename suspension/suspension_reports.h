#pragma once
// The Word reports of the suspension windows, as data for the shared report writer.
// Each prints what the window's record kept: the inputs as its buttons' calculations read them and
// their typed results, in the formats the window's fields show them.
#include "reports/report_contents.h"

namespace zvk {

struct SuspensionDescription;

ReportDefinition kingpinAssemblyReport(const SuspensionDescription& window);
ReportDefinition axleBeamReport(const SuspensionDescription& window);
ReportDefinition axleHousingReport(const SuspensionDescription& window);

}  // namespace zvk
