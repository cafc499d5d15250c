/*
 * Finds grids and charts below a given root widget at call time and acts on each match: hiding a
 * data set's field, applying one column setting to a named table view, or emptying a named series.
 */
#include "traction_common/checking_window_parts.h"

#include "platform/chart/chart.h"
#include "platform/data/data_grid.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window_config.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace zvk {

void hideFieldInGrids(QWidget* root, DataSet& dataSet, const QString& field)
{
    // Grids are matched by the identity of their data set, so a grid bound to another set with the
    // same fields keeps the field.
    for (DataGrid* grid : root->findChildren<DataGrid*>())
        if (grid->dataSet() == &dataSet)
            grid->setFieldVisible(field, false);
}

void applyGridColumnSetting(QWidget* root, const GridColumnSetting& setting)
{
    // Columns are numbered over the shown fields, as the grids number them.
    auto* grid = root->findChild<QTableView*>(setting.grid);
    if (!grid)
        return;
    // A visible setting never unhides a column.
    if (!setting.visible)
        grid->setColumnHidden(setting.column, true);
    // A negative width leaves the width unchanged.
    if (setting.width >= 0)
        grid->setColumnWidth(setting.column, setting.width);
    if (!setting.title.isEmpty()) {
        // A plain table view without a model drops the title.
        if (auto* dataGrid = qobject_cast<DataGrid*>(grid))
            dataGrid->setColumnTitle(setting.column, setting.title);
        else if (grid->model())
            grid->model()->setHeaderData(setting.column, Qt::Horizontal, setting.title);
    }
}

void clearChartSeries(QWidget* root, const QString& seriesName)
{
    for (Chart* chart : root->findChildren<Chart*>())
        if (ChartSeries* series = chart->series(seriesName))
            series->Clear();
}

}  // namespace zvk
