/*
 * Connects the result series of a tab to its data sets and charts, and writes and reads their
 * rows. Series are bound to chart lines once. A recomputation then posts each series' rows through
 * ResultRow, which cancels a row that fails before it is posted. QuotedSeriesRows posts rows
 * lazily, so that a series can copy its argument text from the current record of another series'
 * data set. LeaveAt records where a data set should stand after reading, and readSeriesRows takes
 * it along.
 */
#include "traction_common/result_family.h"

#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"

#include <QComboBox>

namespace zvk {

QStringList dataSetsOf(const ResultSeriesList& series)
{
    QStringList names;
    for (const ResultSeries& s : series)
        names << s.dataSet;
    return names;
}

std::vector<ChartSeriesName> linesOf(const ResultSeriesList& series)
{
    std::vector<ChartSeriesName> names;
    for (const ResultSeries& s : series)
        names.push_back({s.chart, s.line});
    return names;
}

// The lines of the series come first, in series order, and the code-filled lines follow them.
std::vector<ChartSeriesName> linesOf(const ResultSeriesList& series, const std::vector<ChartSeriesName>& codeFilled)
{
    std::vector<ChartSeriesName> names = linesOf(series);
    names.insert(names.end(), codeFilled.begin(), codeFilled.end());
    return names;
}

// Adds one line per series to the given chart and feeds it from that series' data set through its
// chartX and chartY columns. The returned lines are in series order.
std::vector<ChartSeries*> bindSeriesLines(CheckingWindow& window, Chart* chart, const ResultSeriesList& series)
{
    std::vector<ChartSeries*> lines;
    for (const ResultSeries& s : series) {
        ChartSeries* line = chart->addLineSeries(s.line);
        line->setDataSource(&window.query(s.dataSet), s.columns().chartX, s.columns().chartY);
        lines.push_back(line);
    }
    return lines;
}

// Each series goes on the chart its own entry names, one at a time, so a list may span several
// charts. A missing chart is a fault reported by requireControl.
std::vector<ChartSeries*> bindSeriesLines(CheckingWindow& window, const ResultSeriesList& series)
{
    std::vector<ChartSeries*> lines;
    for (const ResultSeries& s : series) {
        const std::vector<ChartSeries*> line = bindSeriesLines(window, requireControl<Chart>(&window, s.chart), {s});
        lines.push_back(line.front());
    }
    return lines;
}

// RecNo is 1-based: a record number outside 1..RecordCount, or Last on an empty set, leaves the
// cursor where it is.
void LeaveAt::apply(DataSet& dataSet) const
{
    switch (kind_) {
    case Kind::Unmoved:
        return;
    case Kind::Last:
        if (dataSet.RecordCount() > 0)
            dataSet.Last();
        return;
    case Kind::Record:
        if (recNo_ >= 1 && recNo_ <= dataSet.RecordCount())
            dataSet.setRecNo(recNo_);
        return;
    }
}

void readRecordsOf(DataSet& dataSet, const std::function<void(const DataSet&)>& read, int count)
{
    dataSet.readRecords(read, count);
}

int requireCurveKey(const DataSet& dataSet, const QString& keyColumn) { return dataSet.requireField(keyColumn); }

double curveKey(const DataSet& record, int keyField) { return record.asFloatAt(keyField); }

std::vector<int> curveRecords(DataSet& dataSet, const QString& keyColumn, int count)
{
    return readCurve<int>(dataSet, keyColumn, [](const DataSet& record) { return record.RecNo(); }, count);
}

// Position is 1-based into the curve's record numbers. For example, position 3 on a curve of five
// records leaves the set on records[2]. Zero, negative or too large positions give unmoved.
LeaveAt leaveOnCurvePoint(DataSet& dataSet, const QString& keyColumn, int position)
{
    const std::vector<int> records = curveRecords(dataSet, keyColumn, dataSet.RecordCount());
    return position >= 1 && position <= int(records.size()) ? LeaveAt::record(records[std::size_t(position - 1)])
                                                            : LeaveAt::unmoved();
}

// The position is the set's record count, so this moves only when the curve yields a record for
// every record the set holds. Otherwise the set stays unmoved.
LeaveAt leaveOnLastCurvePoint(DataSet& dataSet, const QString& keyColumn)
{
    return leaveOnCurvePoint(dataSet, keyColumn, dataSet.RecordCount());
}

std::vector<SeriesPoint> readSeriesRows(DataSet& dataSet, const QString& x, const QString& y, LeaveAt leave)
{
    // Both fields are resolved before any row is read, so a missing column fails before the cursor
    // moves.
    const int xField = dataSet.requireField(x);
    const int yField = dataSet.requireField(y);
    return readRows<SeriesPoint>(
        dataSet, [xField, yField](const DataSet& row) { return SeriesPoint{row.asFloatAt(xField), row.asFloatAt(yField)}; },
        leave);
}

std::vector<SeriesPoint> readSeriesRows(const CheckingWindow& window, const ResultSeries& series, LeaveAt leave)
{
    return readSeriesRows(window.query(series.dataSet), series.columns().argument, series.columns().value, leave);
}

namespace {

// A row being added to a result data set: inserted at once, cancelled unless posted, so that a
// fault in its computation leaves no half-written row behind.
class ResultRow {
public:
    // The row is inserted at construction, so every set() and setText() call fills this pending
    // row.
    ResultRow(const CheckingWindow& window, DataSet& dataSet, int point = 0)
        : window_(window), dataSet_(dataSet), point_(point)
    {
        dataSet_.Insert();
    }
    ~ResultRow()
    {
        // A row left unposted, for example because a computation threw, is cancelled only while
        // the set is still inserting.
        if (!posted_ && dataSet_.state() == DataSet::State::Insert)
            dataSet_.Cancel();
    }
    ResultRow(const ResultRow&) = delete;
    ResultRow& operator=(const ResultRow&) = delete;

    // Stores the value as the scheme says for the column of this table in this window.
    void set(const QString& column, double value) { window_.resultWriter().store(dataSet_, column, value, point_); }
    // Stores a text as it is (a value copied from another row; empty text stores NULL).
    void setText(const QString& column, const QString& text) { dataSet_.setField(column, text); }
    void post()
    {
        dataSet_.Post();
        posted_ = true;
    }

private:
    const CheckingWindow& window_;
    DataSet& dataSet_;
    int point_;
    bool posted_ = false;
};

// One row as the poster stores it: the argument, the value (none leaves its column empty) and the
// point whose formats it takes.
struct PostedRow {
    double x;
    std::optional<double> y;
    int place;
};

// Each element becomes one posted row. If one row throws, the rows before it stay posted and the
// failing row is cancelled. afterRow sees the set right after each post.
template <class Rows, class RowOf>
void postRows(ResultTabRecompute& run, const ResultSeries& series, const Rows& rows, RowOf rowOf, const AfterRow& afterRow)
{
    DataSet& out = run.window().query(series.dataSet);
    const ResultFamilyColumns& columns = series.columns();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const PostedRow posted = rowOf(rows[k], int(k));
        ResultRow row(run.window(), out, posted.place);
        row.set(columns.argument, posted.x);
        // A missing value leaves its column empty, while the argument is always stored.
        if (posted.y)
            row.set(columns.value, *posted.y);
        row.post();
        if (afterRow)
            afterRow(out);
    }
}

}  // namespace

void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const SeriesPoints& rows, const AfterRow& afterRow)
{
    postRows(run, series, rows, [](const SeriesPoint& p, int index) { return PostedRow{p.x, p.y, index}; }, afterRow);
}

void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const PlacedSeries& rows, const AfterRow& afterRow)
{
    postRows(
        run, series, rows, [](const PlacedPoint& p, int) { return PostedRow{p.point.x, p.point.y, p.place}; }, afterRow);
}

void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const OptionalPoints& rows, const AfterRow& afterRow)
{
    postRows(run, series, rows, [](const OptionalPoint& p, int index) { return PostedRow{p.x, p.y, index}; }, afterRow);
}

void postSeriesRows(ResultTabRecompute& run, const ResultSeries& series, const std::vector<NetTorqueRow>& rows,
                    const AfterRow& afterRow)
{
    postRows(
        run, series, rows,
        [](const NetTorqueRow& r, int index) {
            // The torque is stored only where the row says it was stored; otherwise the value
            // column stays empty.
            return PostedRow{double(r.n_otbor), r.torqueStored ? std::optional<double>(r.M_otbor) : std::nullopt, index};
        },
        afterRow);
}

// Only the value goes through the storage scheme, at point 0. The argument is copied as text, so
// it keeps exactly the form it had in its source row.
const DataSet& postRowCopyingArgument(ResultTabRecompute& run, const ResultSeries& series, const QString& argumentText,
                                      double value)
{
    DataSet& out = run.window().query(series.dataSet);
    ResultRow row(run.window(), out);
    row.set(series.columns().value, value);
    row.setText(series.columns().argument, argumentText);
    row.post();
    return out;
}

// Every series gets a slot for copied rows and a posted count of zero. The series with index below
// rows.size() post placed points, and the rest post copied rows.
QuotedSeriesRows::QuotedSeriesRows(ResultTabRecompute& run, const ResultSeriesList& series,
                                   std::span<const PlacedSeries> rows)
    : run_(run), series_(series), rows_(rows), copied_(series.size()), posted_(series.size(), 0)
{
}

void QuotedSeriesRows::copyArguments(std::size_t k, std::vector<CopiedArgumentRow> rows) { copied_[k] = std::move(rows); }

int QuotedSeriesRows::rowCount(std::size_t k) const
{
    return k < rows_.size() ? int(rows_[k].size()) : int(copied_[k].size());
}

// Posts series k's rows up to index row, inclusive, and only those not yet posted. For example,
// with 2 posted, upTo(k, 4) posts rows 2, 3 and 4 and leaves 5 posted, and a later upTo(k, 3)
// posts nothing. For a placed series the first branch posts everything, so the loop below is
// skipped.
const DataSet& QuotedSeriesRows::upTo(std::size_t k, int row)
{
    int& posted = posted_[k];
    if (posted <= row && k < rows_.size()) {
        const PlacedSeries& rows = rows_[k];
        const std::span<const PlacedPoint> next(rows.begin() + posted, rows.begin() + row + 1);
        postRows(
            run_, series_[k], next, [](const PlacedPoint& p, int) { return PostedRow{p.point.x, p.point.y, p.place}; }, {});
        posted = row + 1;
    }
    for (; posted <= row; ++posted) {
        const CopiedArgumentRow& copied = copied_[k][std::size_t(posted)];
        const ResultSeries& source = series_[std::size_t(copied.source)];
        // The argument is read from wherever the source data set currently stands, so the source
        // must already be on the matching row, for example by calling upTo on it first.
        postRowCopyingArgument(run_, series_[k], run_.window().query(source.dataSet).asString(source.columns().argument),
                               copied.value);
    }
    return run_.window().query(series_[k].dataSet);
}

// Posts every series' remaining rows, in series order. Series without rows are skipped.
void QuotedSeriesRows::rest()
{
    for (std::size_t k = 0; k < series_.size(); ++k) {
        if (rowCount(k) > 0)
            upTo(k, rowCount(k) - 1);
    }
}

void refuseIfRefused(const SeriesEnd& end)
{
    if (end.refusal)
        RejectInput(*end.refusal);
}

// An empty pointer means no failure and returns normally.
void raiseFailure(const std::exception_ptr& failure)
{
    if (failure)
        std::rethrow_exception(failure);
}

bool componentChosen(const CheckingWindow& window, const QString& list)
{
    // A window without this combo counts as nothing chosen, as does a combo whose index is -1.
    const QComboBox* combo = window.componentCombo(list);
    return combo && combo->currentIndex() != -1;
}

void requireChosen(const CheckingWindow& window, const QString& list)
{
    if (componentChosen(window, list))
        return;
    // The refusal message comes from the guard configured for this list. A list that no guard
    // names is a configuration fault, hence std::logic_error.
    for (const TabGuard& guard : window.config().guards.guards)
        if (guard.list == list)
            RejectInput(guard.message);
    throw std::logic_error(("no message names the list " + list).toStdString());
}

}  // namespace zvk
