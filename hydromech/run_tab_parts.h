#pragma once
// Pieces that the result tabs of the automatic-transmission windows build alike.
#include "platform/dataset.h"
#include "traction_common/control_names.h"

#include <QString>

#include <utility>
#include <vector>

namespace zvk {

class CheckingWindow;

// Every record of a data set in stored order (the first `count` of them, when a caller counts
// before a pending row is posted), read by `read` on the current record; the set is left on the
// record it stood on, so that the tab moves it afterwards as its walk would.
template <class Row, class Read>
std::vector<Row> readAllRows(DataSet& dataSet, Read read, int count = -1)
{
    std::vector<Row> rows;
    rows.reserve(std::size_t(dataSet.RecordCount()));
    dataSet.readRecords([&](const DataSet& record) { rows.push_back(read(record)); }, count);
    return rows;
}

// The rows (V, column) of a result data set, as readAllRows reads them.
template <class Row>
std::vector<Row> speedRows(DataSet& dataSet, const QString& column)
{
    return readAllRows<Row>(dataSet, [&column](const DataSet& d) { return Row{d.asFloat(kSpeedColumn), d.asFloat(column)}; });
}

}  // namespace zvk
