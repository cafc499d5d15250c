#pragma once
// Pieces that the result tabs of the automatic-transmission windows build alike.
#include "platform/dataset.h"
#include "traction_common/control_names.h"

#include <QString>

#include <utility>
#include <vector>

class QLabel;
class QRect;
class QWidget;

namespace zvk {

class CheckingWindow;

// The red bold note kReverseNote under a chart that draws reverse series.
QLabel* addAutomaticReverseNote(QWidget* page, const QRect& geometry);

// Every record of a data set in stored order, read by `read` on the current record; the set is
// left on the record it stood on, so that the tab moves it afterwards as its walk would.
template <class Row, class Read>
std::vector<Row> readAllRows(DataSet& dataSet, Read read)
{
    const int at = dataSet.RecNo();
    std::vector<Row> rows;
    rows.reserve(std::size_t(dataSet.RecordCount()));
    for (int p = 1; p <= dataSet.RecordCount(); ++p) {
        dataSet.setRecNo(p);
        rows.push_back(read(std::as_const(dataSet)));
    }
    if (at >= 1)
        dataSet.setRecNo(at);
    return rows;
}

// The rows (V, column) of a result data set, as readAllRows reads them.
template <class Row>
std::vector<Row> speedRows(DataSet& dataSet, const QString& column)
{
    return readAllRows<Row>(dataSet, [&column](const DataSet& d) { return Row{d.asFloat(kSpeedColumn), d.asFloat(column)}; });
}

}  // namespace zvk
