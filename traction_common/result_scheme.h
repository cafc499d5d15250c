#pragma once
// The result scheme of each calculation window, one table per window: every result data set, the
// table it is bound to, the chart line that draws it (a row per line; a data set that several
// charts draw has several rows) and whether the connect wipes it. The data sets a window opens,
// the connect's wipe list and each tab's series list are selections from its table; a name that
// does not follow the naming rule is a row of its own here, and nowhere else.
#include "traction_common/result_family.h"
#include "traction_common/result_tables.h"
#include "traction_common/window_id.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace zvk {

struct SchemeRow {
    ResultFamily family = ResultFamily::NetTorque;
    // The table's series: "1" … "10" (gears), "1_100" / "1_100_R" (converter forward / reverse; the
    // manual windows' reverse gear), "0" / "0_R", "R", "" (see ResultTable).
    QString series;
    QString dataSet;
    QString table;
    QString chart;  // the chart that draws the data set, by object name
    QString line;   // the line on that chart
    bool wipedAtConnect = false;

    ResultSeries resultSeries() const { return {family, dataSet, chart, line}; }
};

// The window's rows, in the order its connect opens the data sets.
const std::vector<SchemeRow>& resultScheme(CheckingKind window);

// The window's result data sets in the order its connect opens them (net torque first).
const QVector<ResultBinding>& resultBindings(CheckingKind window);
// The table a data set of the window is bound to; empty when the window has no such data set.
QString boundResultTable(CheckingKind window, const QString& dataSet);
// Data sets the connect command wipes, in its order: net torque, traction force, dynamic factor,
// resistance, acceleration, time, distance and fuel, each family's forward converter series before
// its gears.
QStringList connectWipeList(CheckingKind window);

// The data set of the family's series (as SchemeRow names the series); a series the window does
// not have is a programming error (std::logic_error).
QString schemeDataSet(CheckingKind window, ResultFamily family, const QString& series);

// The engine torque left after the take-offs, which the window draws on its torque chart and every
// later tab reads.
ResultSeries netTorqueSeries(CheckingKind window);

// The family's lines on the chart: reverse, forward (converter), then the gears in ascending order.
ResultSeriesList schemeSeries(CheckingKind window, ResultFamily family, const QString& chart);
// The family's lines on the chart for the series given, in that order; a series the scheme does
// not have on that chart is a programming error (std::logic_error).
ResultSeriesList schemeSeries(CheckingKind window, ResultFamily family, const QString& chart, const QStringList& series);

}  // namespace zvk
