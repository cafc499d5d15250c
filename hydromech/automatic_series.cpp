/*
 * Picks each result tab's series list for the automatic windows from the window kind's result
 * scheme, by result family and by the chart that draws the series, and writes tab memos from memo
 * lines. The traction-force family is selected twice: once for the traction chart of tab 9а and
 * once for the balance chart, so tab 11 draws the same rows. Grade is the one list built from two
 * families.
 */
#include "hydromech/automatic_series.h"

#include "hydromech/automatic_names.h"
#include "platform/data/dataset.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_scheme.h"

namespace zvk {

ResultSeriesList tractionForceSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::TractionForce, kForceChart);
}

ResultSeriesList turbineForceSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::ForceVsEngineSpeed, kRpmForceChart);
}

ResultSeriesList turbineSpeedSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::SpeedVsEngineSpeed, kSpeedRpmChart);
}

ResultSeriesList gradeSeries(CheckingKind window)
{
    ResultSeriesList out = schemeSeries(window, ResultFamily::Grade, kGearGradeChart);
    // The per-series top speeds are appended after the per-gear grade series, on the top-grade
    // chart. They come forward first, then reverse, in the order the header gives.
    for (const ResultSeries& top : schemeSeries(window, ResultFamily::GradePerSeries, kTopGradeChart, {QString(), QStringLiteral("R")}))
        out.push_back(top);
    return out;
}

ResultSeriesList dynamicFactorSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::DynamicFactor, kDynamicChart);
}

ResultSeriesList balanceTractionSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::TractionForce, kBalanceChart);
}

ResultSeriesList resistanceSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::Resistance, kBalanceChart);
}

ResultSeriesList accelerationSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::Acceleration, kAccelerationChart);
}

ResultSeriesList timeSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::AccelerationTime, kTimeChart);
}

ResultSeriesList distanceSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::AccelerationDistance, kDistanceChart);
}

ResultSeriesList fuelSeries(CheckingKind window)
{
    return schemeSeries(window, ResultFamily::Fuel, kFuelChart);
}

void addMemoLines(MemoWriter& memo, const std::vector<MemoLine>& lines, const QString& first, const QString& second,
                  const std::function<const DataSet&(const MemoLine&)>& rowOf)
{
    for (const MemoLine& line : lines) {
        // A line that quotes no row is added as its prefix alone, and rowOf is never called for
        // it.
        if (!line.quotesRow()) {
            memo.add(line.prefix);
            continue;
        }
        const DataSet& row = rowOf(line);
        // Columns first and second of the row are read as text and joined into the line by
        // MemoLineText.
        memo.add(MemoLineText(line, row.asString(first), row.asString(second)));
    }
}

}  // namespace zvk
