#pragma once
// The recomputation of a result tab, written once for every calculation tab of the checking
// windows. A result tab keeps nothing between showings: every showing wipes what the tab wrote,
// clears its chart series and computes everything again from the inputs of that moment.
//
// Use it in the tab's OnShow handler (CheckingWindow::onPageShow), with the tab's series list
// (result_family.h, selected from the window's result scheme, result_scheme.h) and the series
// function of formulas/ that computes its rows:
//
//     const ResultSeriesList series = schemeSeries(window.kind(), family, chart);
//     ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
//     // the tables are wiped in the order given, the series cleared (bound and code-filled)
//     const TabResult out = TabSeries(readInputs(window));
//     refuseIfRefused(out.end);                     // the checks: tables stay wiped, series cleared
//     for (std::size_t k = 0; k < series.size(); ++k)
//         postSeriesRows(run, series[k], out.rows[k]);  // the rows, in compute order
//     edit->setValue(...); line->AddXY(...);        // results outside the tables
//     raiseFailure(out.end);                        // a fault that stopped the series, after its rows
//     run.commit();
//
// Everything the showing writes is one WriteBatch that lives as long as `run`. An error anywhere
// ends the handler through its error box; the rows posted before it stay (the batch commits while
// unwinding) and a row begun but not posted is cancelled. Values are stored through the window's
// result writer, so each column gets the format the result scheme gives it in this window.
#include "platform/data/db_connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zvk {

class CheckingWindow;

// A chart series by the chart's and the series' object names.
struct ChartSeriesName {
    QString chart;
    QString series;
};

class ResultTabRecompute {
public:
    // Opens the batch, wipes the data sets (WorkTableWipe, in this order) and clears the series.
    // A data set or series the window does not have is a fault of the tab: HandlerError.
    ResultTabRecompute(CheckingWindow& window, const QStringList& wipedDataSets,
                       const std::vector<ChartSeriesName>& clearedSeries);
    ResultTabRecompute(const ResultTabRecompute&) = delete;
    ResultTabRecompute& operator=(const ResultTabRecompute&) = delete;

    // Commits now and reports a failure as HandlerError; without it the batch commits when the
    // object goes.
    void commit() { batch_.commit(); }

    CheckingWindow& window() const { return window_; }

private:
    CheckingWindow& window_;
    WriteBatch batch_;
};

}  // namespace zvk
