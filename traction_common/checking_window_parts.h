#pragma once
// Small parts of the checking-window frame that touch other libraries' widgets (grids and charts),
// kept apart so the frame reads as the steps of its commands.
#include <QString>

class QWidget;

namespace zvk {

class DataSet;
struct GridColumnSetting;

// Hides a field of a data set from every grid below root that shows that data set.
void hideFieldInGrids(QWidget* root, DataSet& dataSet, const QString& field);

// Applies one column setting to the grid of that name below root; nothing if there is none.
void applyGridColumnSetting(QWidget* root, const GridColumnSetting& setting);

// Empties the chart series of that name below root; nothing if there is none.
void clearChartSeries(QWidget* root, const QString& seriesName);

}  // namespace zvk
