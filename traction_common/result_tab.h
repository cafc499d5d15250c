#pragma once
// The recomputation of a result tab, written once for every calculation tab of the checking
// windows. A result tab keeps nothing between showings: every showing wipes what the tab wrote,
// clears its chart series and computes everything again from the inputs of that moment.
//
// Use it in the tab's OnShow handler (CheckingWindow::onPageShow):
//
//     ResultTabRecompute run(window, {"Query_Temp_F_ot_V1", "Query_Temp_F_ot_V2"},
//                            {{"DBChart_F_ot_V", "Series_F_ot_V1"}, {"DBChart_F_ot_V", "Series_F_ot_V2"}});
//     // the tables are wiped in the order given, the series cleared (bound and code-filled)
//     if (!inputsOk) RejectInput(text);          // the checks: tables stay wiped, series cleared
//     for (const Point& p : points)               // the series, in compute order
//         run.appendRow("Query_Temp_F_ot_V1", {{"V", p.v}, {"F", p.f}}, pointIndex);
//     edit->setValue(...); series->AddXY(...);   // results outside the tables
//     run.commit();                               // optional: reports a failing commit here
//
// Everything the showing writes is one WriteBatch that lives as long as `run`. An error anywhere
// ends the handler through its error box; the rows posted before it stay (the batch commits while
// unwinding) and a row begun but not posted is cancelled. Values are stored through
// setResultValue, so each column gets the format the result scheme gives it in this window.
#include "platform/db_connection.h"
#include "traction_common/window_id.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zvk {

class CheckingWindow;
class DataSet;

// A chart series by the chart's and the series' object names.
struct ChartSeriesName {
    QString chart;
    QString series;
};

struct ResultColumnValue {
    QString column;
    double value;
};

// A row being added to a result data set: inserted at once, cancelled unless posted, so that a
// fault in its computation leaves no half-written row behind. For rows whose later columns are
// computed from an earlier column as stored (a speed read back with its picture's decimals).
class ResultRow {
public:
    ResultRow(const CheckingWindow& window, DataSet& dataSet, int point = 0);
    ~ResultRow();
    ResultRow(const ResultRow&) = delete;
    ResultRow& operator=(const ResultRow&) = delete;

    // Stores the value as the scheme says for the column of this table in this window.
    ResultRow& set(const QString& column, double value);
    // Stores a text as it is (a value copied from another row; empty text stores NULL).
    ResultRow& setText(const QString& column, const QString& text);
    // The column as stored: a picture's text read back as a number, or as text.
    double read(const QString& column) const;
    QString text(const QString& column) const;
    void post();

private:
    const CheckingWindow& window_;
    DataSet& dataSet_;
    int point_;
    bool posted_ = false;
};

class ResultTabRecompute {
public:
    // Opens the batch, wipes the data sets (WorkTableWipe, in this order) and clears the series.
    // A data set or series the window does not have is a fault of the tab: HandlerError.
    ResultTabRecompute(CheckingWindow& window, const QStringList& wipedDataSets,
                       const std::vector<ChartSeriesName>& clearedSeries);
    ResultTabRecompute(const ResultTabRecompute&) = delete;
    ResultTabRecompute& operator=(const ResultTabRecompute&) = delete;

    // One point of a series: Insert, the columns in the order given, Post. point is the 0-based
    // index of the point within its series (a few series store single points in other formats).
    void appendRow(DataSet& dataSet, std::initializer_list<ResultColumnValue> values, int point);
    void appendRow(const QString& dataSet, std::initializer_list<ResultColumnValue> values, int point);
    // As appendRow, then one more column computed from the row as its values are stored (a speed
    // written through its picture and read back, for one).
    void appendRow(DataSet& dataSet, std::initializer_list<ResultColumnValue> values, int point,
                   const QString& derivedColumn, const std::function<double(const DataSet& row)>& derived);

    // Commits now and reports a failure as HandlerError; without it the batch commits when the
    // object goes.
    void commit() { batch_.commit(); }

    CheckingWindow& window() const { return window_; }

private:
    CheckingWindow& window_;
    WriteBatch batch_;
};

}  // namespace zvk
