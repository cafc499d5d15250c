#pragma once
// The report of a design window: a title, then one paragraph per input, as the results read it,
// and per result.
#include "design/design_variant.h"
#include "reports/report_contents.h"

namespace zvk {

ReportDefinition designReport(const DesignVariant& variant);

}  // namespace zvk
