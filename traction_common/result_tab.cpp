/*
 * Prepares a result tab's recompute by emptying what its previous showing left: the constructor
 * wipes the data sets it is given and clears the chart lines it is given.
 */
#include "traction_common/result_tab.h"

#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/result_tables.h"

namespace zvk {

ResultTabRecompute::ResultTabRecompute(CheckingWindow& window, const QStringList& wipedDataSets,
                                       const std::vector<ChartSeriesName>& clearedSeries)
    : window_(window), batch_(window.connection())
{
    // Data sets are wiped before any line is cleared. A missing line throws HandlerError after all
    // wipes and the earlier clears are already done.
    for (const QString& name : wipedDataSets)
        WorkTableWipe(window_.query(name));
    for (const ChartSeriesName& name : clearedSeries) {
        ChartSeries* series = requireControl<Chart>(&window_, name.chart)->series(name.series);
        if (!series)
            throw HandlerError(QStringLiteral("%1: no series '%2'").arg(name.chart, name.series));
        series->Clear();
    }
}

}  // namespace zvk
