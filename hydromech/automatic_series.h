#pragma once
// The result series of the automatic-transmission windows, selected from the window's result
// scheme: for each tab, the data set, chart line and family of every series, in the order the tab
// wipes and draws them (reverse and forward through the converter, then gears 1 to 6, at the
// series indices of the formulas). A tab binds its lines from its list when the page is built and
// wipes and clears by it when shown; a tab that reads another tab's rows takes the data sets from
// that tab's list.
#include "formulas/automatic_traction_tabs.h"
#include "traction_common/result_family.h"
#include "traction_common/window_id.h"

#include <QString>

#include <functional>
#include <vector>

namespace zvk {

class DataSet;
class MemoWriter;

ResultSeriesList tractionForceSeries(CheckingKind window);  // 9а
ResultSeriesList turbineForceSeries(CheckingKind window);   // 9б, force
ResultSeriesList turbineSpeedSeries(CheckingKind window);   // 9б, speed
ResultSeriesList gradeSeries(CheckingKind window);  // 9в: the eight series, then the forward and the reverse top speed
inline constexpr int kTopGradeSeries = kTopSpeedTable;
inline constexpr int kReverseTopGradeSeries = kTopSpeedTable + 1;
ResultSeriesList dynamicFactorSeries(CheckingKind window);    // 10
ResultSeriesList balanceTractionSeries(CheckingKind window);  // 11: the rows of 9а drawn again, not written
ResultSeriesList resistanceSeries(CheckingKind window);       // 11; no tab writes the forward series
ResultSeriesList accelerationSeries(CheckingKind window);     // 12
ResultSeriesList timeSeries(CheckingKind window);             // 13
ResultSeriesList distanceSeries(CheckingKind window);         // 14
ResultSeriesList fuelSeries(CheckingKind window);             // 15

// Adds a tab's memo lines: a fixed text as it is, a quoting line with the texts of columns first
// and second of the row that rowOf gives for it.
void addMemoLines(MemoWriter& memo, const std::vector<MemoLine>& lines, const QString& first, const QString& second,
                  const std::function<const DataSet&(const MemoLine&)>& rowOf);

}  // namespace zvk
