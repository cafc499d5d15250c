#pragma once
// One stored row of a two-column result table, as the pure series functions of every window
// return it: x is the table's first column, y its second.
#include <vector>

namespace zvk {

struct SeriesPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const SeriesPoint&) const = default;
};

using SeriesPoints = std::vector<SeriesPoint>;

}  // namespace zvk
