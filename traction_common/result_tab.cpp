#include "traction_common/result_tab.h"

#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/result_tables.h"

namespace zvk {

ResultTabRecompute::ResultTabRecompute(CheckingWindow& window, const QStringList& wipedDataSets,
                                       const std::vector<ChartSeriesName>& clearedSeries)
    : window_(window), batch_(window.connection())
{
    for (const QString& name : wipedDataSets)
        WorkTableWipe(window_.query(name));
    for (const ChartSeriesName& name : clearedSeries) {
        ChartSeries* series = requireControl<Chart>(&window_, name.chart)->series(name.series);
        if (!series)
            throw HandlerError(QStringLiteral("%1: no series '%2'").arg(name.chart, name.series));
        series->Clear();
    }
}

ResultRow::ResultRow(const CheckingWindow& window, DataSet& dataSet, int point)
    : window_(window), dataSet_(dataSet), point_(point)
{
    dataSet_.Insert();
}

ResultRow::~ResultRow()
{
    if (!posted_ && dataSet_.state() == DataSet::State::Insert)
        dataSet_.Cancel();
}

ResultRow& ResultRow::set(const QString& column, double value)
{
    window_.resultWriter().store(dataSet_, column, value, point_);
    return *this;
}

ResultRow& ResultRow::setText(const QString& column, const QString& text)
{
    dataSet_.setField(column, text);
    return *this;
}

double ResultRow::read(const QString& column) const { return dataSet_.asFloat(column); }
QString ResultRow::text(const QString& column) const { return dataSet_.asString(column); }

void ResultRow::post()
{
    dataSet_.Post();
    posted_ = true;
}

void ResultTabRecompute::appendRow(DataSet& dataSet, std::initializer_list<ResultColumnValue> values, int point)
{
    appendRow(dataSet, values, point, {}, {});
}

void ResultTabRecompute::appendRow(DataSet& dataSet, std::initializer_list<ResultColumnValue> values, int point,
                                   const QString& derivedColumn,
                                   const std::function<double(const DataSet& row)>& derived)
{
    ResultRow row(window_, dataSet, point);
    for (const ResultColumnValue& v : values)
        row.set(v.column, v.value);
    if (derived)
        row.set(derivedColumn, derived(dataSet));
    row.post();
}

void ResultTabRecompute::appendRow(const QString& dataSet, std::initializer_list<ResultColumnValue> values, int point)
{
    appendRow(window_.query(dataSet), values, point);
}

}  // namespace zvk
