#pragma once

namespace zvk {

// One stored row of a two-column result table: x is the table's first column, y its second.
struct SeriesPoint {
    double x;
    double y;
};

}  // namespace zvk
