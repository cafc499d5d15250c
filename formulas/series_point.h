#pragma once
// One stored row of a two-column result table, for the pure series functions of every window.
namespace zvk {

struct SeriesPoint {
    double x;  // the table's first column
    double y;  // its second column
};

}  // namespace zvk
