#pragma once
// A result family as data, and the one way every result tab of the checking windows moves its
// rows: each series names the data set its rows go to, the chart line that draws them and the
// family whose columns they fill. A tab reads its inputs, calls its series function in formulas/
// and hands the rows to these functions; nothing below knows which window it serves.
#include "formulas/net_torque.h"
#include "formulas/series_point.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace zvk {

class Chart;
class ChartSeries;
class CheckingWindow;
class DataSet;

// One series of a result family.
struct ResultSeries {
    ResultFamily family = ResultFamily::TractionForce;  // the columns its rows fill and its line draws
    QString dataSet;
    QString chart;  // the chart's object name
    QString line;   // the line's name on that chart

    const ResultFamilyColumns& columns() const { return resultFamilyColumns(family); }
};
using ResultSeriesList = std::vector<ResultSeries>;

// What a showing wipes and clears for a list of series, in list order.
QStringList dataSetsOf(const ResultSeriesList& series);
std::vector<ChartSeriesName> linesOf(const ResultSeriesList& series);
// The lines of the series, then further lines (a limit line the tab's code fills, another list's
// lines), as a showing clears them.
std::vector<ChartSeriesName> linesOf(const ResultSeriesList& series, const std::vector<ChartSeriesName>& codeFilled);

// Adds a line to the series' chart for each series, bound to its data set (x and y as the family
// draws them); returns the lines in list order.
std::vector<ChartSeries*> bindSeriesLines(CheckingWindow& window, Chart* chart, const ResultSeriesList& series);
// The same, each line on the chart its series names (a page with several charts).
std::vector<ChartSeries*> bindSeriesLines(CheckingWindow& window, const ResultSeriesList& series);

// ---- reading rows back ----------------------------------------------------------------------------

// Where a reader leaves the data set's current record: where it stood, on the last row read, or on
// the record given (1-based; nothing moves when the set has no such record).
class LeaveAt {
public:
    static LeaveAt unmoved() { return LeaveAt(Kind::Unmoved, 0); }
    static LeaveAt last() { return LeaveAt(Kind::Last, 0); }
    static LeaveAt record(int recNo) { return LeaveAt(Kind::Record, recNo); }
    void apply(DataSet& dataSet) const;

private:
    enum class Kind { Unmoved, Last, Record };
    LeaveAt(Kind kind, int recNo) : kind_(kind), recNo_(recNo) {}
    Kind kind_;
    int recNo_;
};

// Every record of a data set in stored order (the first `count`, when a caller counts before a
// pending row is posted), each read by `read` on the record made current; then the cursor goes
// where `leave` says.
template <class Row, class Read>
std::vector<Row> readRows(DataSet& dataSet, Read read, LeaveAt leave, int count = -1);

// ---- reading a catalogue curve --------------------------------------------------------------------

// A curve of the catalogue (an engine's or a motor's points against the speed n, a converter load
// curve against the pump speed) as every calculation walks it and its chart draws it: ascending by
// its key column, points of equal key in stored order. The table keeps the order of entry, so the
// same points entered in any order give the same results.
template <class Row, class Read>
std::vector<Row> readCurve(DataSet& dataSet, const QString& keyColumn, Read read, int count = -1);
// The record numbers (RecNo) of the curve's points in that order.
std::vector<int> curveRecords(DataSet& dataSet, const QString& keyColumn, int count = -1);
// Where a walk of the curve that ended on its point at `position` (1-based, in walking order)
// leaves the data set: on that point's record; nothing moves for a position the curve lacks.
LeaveAt leaveOnCurvePoint(DataSet& dataSet, const QString& keyColumn, int position);
// The same on the curve's last point in walking order (its highest key).
LeaveAt leaveOnLastCurvePoint(DataSet& dataSet, const QString& keyColumn);

// (first column, second column) of every record, as the chart draws a series' rows.
std::vector<SeriesPoint> readSeriesRows(DataSet& dataSet, const QString& x, const QString& y, LeaveAt leave);
// A series' rows as its family stores them: x its argument column, y its value column.
std::vector<SeriesPoint> readSeriesRows(const CheckingWindow& window, const ResultSeries& series, LeaveAt leave);

// ---- writing rows ---------------------------------------------------------------------------------

// Posts the rows of one series in order, x into its family's argument column and y into its value
// column, each value in the format the scheme gives the row's point (its index in the series, or
// its own place); afterRow sees the data set standing on each row as stored.
using AfterRow = std::function<void(const DataSet& row)>;
void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const SeriesPoints& rows,
                    const AfterRow& afterRow = {});
void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const PlacedSeries& rows,
                    const AfterRow& afterRow = {});
// Rows whose value may be missing leave the value column empty there.
void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const OptionalPoints& rows,
                    const AfterRow& afterRow = {});
// Net-torque rows: n_otbor as the argument, M_otbor as the value where it is stored.
void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const std::vector<NetTorqueRow>& rows,
                    const AfterRow& afterRow = {});

// Posts one row whose argument is the text another row stores, copied as it stands (an empty text
// leaves it empty), and whose value is stored as the scheme says; returns the data set standing on
// the row.
const DataSet& postRowCopyingArgument(ResultTabRecompute& run, const ResultSeries& series, const QString& argumentText,
                                      double value);

// A row whose argument is the text of the row the data set of another series (`source`, its
// index in the poster's list) stands on when the row is posted, and whose value is its own.
struct CopiedArgumentRow {
    int source = 0;
    double value = 0.0;
};

// Posts the rows of a tab's series as the memo lines that quote them come to them, so that each
// line reads its row as stored and a fault while posting leaves the lines before it; each series'
// rows go in order, as postSeriesRows and postRowCopyingArgument post them. rows[k] are the rows
// of series[k]; a series past them may take copied rows instead. Lists and rows must outlive the
// poster.
class QuotedSeriesRows {
public:
    QuotedSeriesRows(ResultTabRecompute& run, const ResultSeriesList& series, std::span<const PlacedSeries> rows);
    // Series k's rows are copied rows (k is not one of `rows`).
    void copyArguments(std::size_t k, std::vector<CopiedArgumentRow> rows);
    // Posts the rows of series k up to and including `row`; its data set then stands on that row.
    const DataSet& upTo(std::size_t k, int row);
    // Posts every row not posted yet, series by series.
    void rest();

private:
    int rowCount(std::size_t k) const;

    ResultTabRecompute& run_;
    const ResultSeriesList& series_;
    std::span<const PlacedSeries> rows_;
    std::vector<std::vector<CopiedArgumentRow>> copied_;  // by series index
    std::vector<int> posted_;                              // by series index
};

// ---- how a showing ends ---------------------------------------------------------------------------

// Ends the handler with the series' refusal (RejectInput); nothing when it was not refused.
void refuseIfRefused(const SeriesEnd& end);
// Raises the fault that stopped the series, once the rows before it are written.
void raiseFailure(const std::exception_ptr& failure);
inline void raiseFailure(const SeriesEnd& end) { raiseFailure(end.failure); }

// Whether a component list of the window has an item chosen (a missing list has none).
bool componentChosen(const CheckingWindow& window, const QString& list);
// A calculation reads the record its list shows: with nothing shown there (a fresh window, a window
// whose showing emptied the list), it refuses with the message that sends the user to that list.
void requireChosen(const CheckingWindow& window, const QString& list);

// ---- template definitions ---------------------------------------------------------------------------

void readRecordsOf(DataSet& dataSet, const std::function<void(const DataSet&)>& read, int count);
int requireCurveKey(const DataSet& dataSet, const QString& keyColumn);
double curveKey(const DataSet& record, int keyField);

template <class Row, class Read>
std::vector<Row> readRows(DataSet& dataSet, Read read, LeaveAt leave, int count)
{
    std::vector<Row> rows;
    readRecordsOf(dataSet, [&](const DataSet& record) { rows.push_back(read(record)); }, count);
    leave.apply(dataSet);
    return rows;
}

template <class Row, class Read>
std::vector<Row> readCurve(DataSet& dataSet, const QString& keyColumn, Read read, int count)
{
    const int key = requireCurveKey(dataSet, keyColumn);
    std::vector<std::pair<double, Row>> points;
    readRecordsOf(dataSet, [&](const DataSet& record) { points.emplace_back(curveKey(record, key), read(record)); }, count);
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> rows;
    rows.reserve(points.size());
    for (auto& point : points)
        rows.push_back(std::move(point.second));
    return rows;
}

}  // namespace zvk
