#pragma once
// One stored row of a two-column result table, as the pure series functions of every window
// return it: x is the table's first column, y its second.
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace zvk {

struct SeriesPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const SeriesPoint&) const = default;
};

using SeriesPoints = std::vector<SeriesPoint>;

// A row whose value may be missing: the table leaves its second column empty there.
struct OptionalPoint {
    double x = 0.0;
    std::optional<double> y;
    bool operator==(const OptionalPoint&) const = default;
};
using OptionalPoints = std::vector<OptionalPoint>;

// A row of a result series and the point whose text formats it takes (a few series store some
// points in other formats): its index in the series, or a fixed place of its own.
struct PlacedPoint {
    SeriesPoint point;
    int place = 0;
};
using PlacedSeries = std::vector<PlacedPoint>;

// How the computation of a tab's series ended: refused before any row, with the message the user
// is shown, or stopped by a fault after the rows it returned. The tab writes those rows first and
// then raises the fault, so that what is stored is the same as when each row is written as it is
// computed.
struct SeriesEnd {
    std::optional<QString> refusal;
    std::exception_ptr failure;
};

}  // namespace zvk
