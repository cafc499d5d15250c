#pragma once
// The report of a design window: a title, then one paragraph per input, as the results read it,
// and per result, as its calculation computed it.
#include "design/design_variant.h"
#include "formulas/number_format.h"
#include "reports/report_contents.h"

#include <QStringList>

#include <functional>

namespace zvk {

struct DesignReportParts {
    ReportDefinition definition;
    // The result fields its lines print: the window stops the report while one of them, or one it
    // was computed from, does not stand.
    QStringList printedResults;
};

// `formatOf`: how the numeric edit of that name shows a number, so that every line prints what
// its field shows.
DesignReportParts designReport(const DesignVariant& variant, const std::function<NumberFormat(const QString&)>& formatOf);

}  // namespace zvk
