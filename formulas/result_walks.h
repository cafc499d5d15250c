#pragma once
// The walks of the result tabs, one set for the automatic, manual-gearbox and trolleybus windows:
// which rows of a table a series visits, where the table's cursor stands afterwards, and the pair
// walks of the acceleration time and distance. Plain functions over the rows, tested without a
// database.
#include "formulas/series_point.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace zvk {

struct WalkExtent {
    int visited = 0;    // records 1 … visited are the series' points
    int endRecord = 0;  // 1-based record the table stands on afterwards; 0 when it has no rows
};

// A gear series up to its rpm limit over the net-torque speeds in stored order: the first record
// is always visited; after each one the walk looks at the next (the last looks at itself) and
// stops when that speed is above the limit. A speed equal to the limit is visited. Without a
// limit every record is visited and the table ends on its last one.
WalkExtent LimitedGearWalk(const std::vector<double>& speeds, std::optional<double> limit);
// The walk without a limit, from the record count alone.
inline WalkExtent FullGearWalk(int recordCount) { return {recordCount, recordCount}; }

// A gear series along the engine's fuel curve: records 1 … bound − 1 at most, ending before the
// first record from the second on whose speed is above the limit. bound is the record count
// (the last record is never a point) unless a window stops one record earlier. Nothing visited
// leaves the cursor alone (endRecord 0).
WalkExtent FuelCurveWalk(const std::vector<double>& speeds, double limit, std::optional<int> bound = std::nullopt);

// A row of a dynamic-factor table as the time walk reads it.
struct SpeedFactorRow {
    double V = 0.0;
    double D = 0.0;
};
// A row of a time table: the speed of the first row of a pair and the cumulative time at which
// the pair's second speed is reached, rounded to the hundredths it is stored with.
struct SpeedTimeRow {
    double V = 0.0;
    double t = 0.0;
};
struct SpeedDistanceRow {
    double V = 0.0;
    double s = 0.0;
};

template <class Row>
struct PairWalk {
    std::vector<Row> rows;      // one per pair, to be written in this order
    bool limitReached = false;  // the next speed of the last row reached the limit: nothing more runs
    double nextSpeed = 0.0;     // stored speed of the second row of the last pair written
    std::exception_ptr failure; // an arithmetic fault at the pair after the last row
};

inline constexpr double kNoSpeedLimit = std::numeric_limits<double>::infinity();

struct TimeWalkInputs {
    double t0 = 0.0;       // start time of the series
    double delta = 1.0;    // rotating mass factor of the series' ratio
    double f = 0.0;        // rolling resistance coefficient
    bool reverse = false;  // the speeds enter as absolute values
    double speedLimit = kNoSpeedLimit;
};
// Pairs of consecutive rows: t = AccelerationTime(previous stored t, δ, v_p, v_{p+1}, |D_p|,
// |D_{p+1}|, f), stored to hundredths, and the next pair continues from the stored time. The walk
// ends after the first row whose next speed, with its sign, is at or above the limit. A pair the
// vehicle cannot accelerate through ends the series as an arithmetic fault, not stored, so the
// stored times never decrease and time is counted only while the vehicle accelerates: on a
// forward series a pair that starts at a speed where D, with its sign, is not above f (the pair
// into the first such speed is the last stored; a series whose first speed has D ≤ f stores
// nothing); on any series a pair whose |D_p| + |D_{p+1}| − f is zero or negative.
PairWalk<SpeedTimeRow> AccelerationTimeWalk(const std::vector<SpeedFactorRow>& rows, const TimeWalkInputs& in);

// The time walk's rule for one pair: whether the vehicle accelerates from a's speed to b's.
bool AcceleratesThrough(const SpeedFactorRow& a, const SpeedFactorRow& b, double f, bool reverse);
// How a sentence names a gear's series: "на 2-й передаче", and "назад" for reverse (gear 0 or less).
QString GearSeriesName(int gear);
// A series whose walk ran and stored nothing because the vehicle does not accelerate from its first
// speed: its name (such as "на 1-й передаче", or empty where the window has one series) and that speed.
struct NoAccelerationStart {
    QString series;
    double speed = 0.0;
};
// That first speed, when the first pair of the series' dynamic-factor rows (x = V, y = D) fails the
// rule above; nothing when the rows have no pair or their first pair accelerates.
std::optional<double> NoAccelerationSpeed(const SeriesPoints& factorRows, double f, bool reverse);
// Series that never ran because an earlier one (`reachedIn`, named as a sentence names a series)
// reached the speed limit, which its edit shows as `limitText`.
struct LimitReachedBefore {
    QStringList series;
    QString reachedIn;
    QString limitText;
};
// One sentence saying why the series that do not accelerate are empty, every one named with its
// speed, then one naming the series the speed limit left empty; empty when there is neither.
QString NoAccelerationSentence(const std::vector<NoAccelerationStart>& starts,
                               const LimitReachedBefore& afterLimit = {});

// A series of an acceleration-time tab as the tab ran it; a series after the one that reached the
// limit did not run and stored nothing.
struct TimeSeriesRun {
    QString series;            // as a sentence names it
    SeriesPoints factorRows;   // the dynamic factors it walks (x = V, y = D)
    bool reverse = false;
    bool stored = false;       // it stored a row
    bool limitReached = false;  // it reached the speed limit
};
// What stands beside the time and the distance tables of those series: why each series that stored
// nothing is empty. One that does not accelerate from its first speed says so, whether it ran or
// not; one with a pair to walk that never ran because the limit was reached before it says that.
QString EmptySeriesSentence(const std::vector<TimeSeriesRun>& series, double f, const QString& limitText);

struct DistanceWalkInputs {
    double s0 = 0.0;
    bool reverse = false;
    double speedLimit = kNoSpeedLimit;
};
// Pairs of consecutive time rows: s = AccelerationDistance(s0, v_p, v_{p+1}, t_p); not summed.
PairWalk<SpeedDistanceRow> AccelerationDistanceWalk(const std::vector<SpeedTimeRow>& rows, const DistanceWalkInputs& in);

// The speed a distance series closes at, which the next gear's shift starts from: the first speed
// of the last pair the walk read (the failing one included); a series that ran through all its
// pairs closes at its last row's speed when closeOnLastRow. Nothing when no pair was read.
std::optional<double> DistanceClosingSpeed(const std::vector<SpeedTimeRow>& rows,
                                           const PairWalk<SpeedDistanceRow>& walk, bool closeOnLastRow);

// An arithmetic fault ends a series and nothing else; any other fault is thrown again.
void EndSeriesSilently(const std::exception_ptr& failure);

}  // namespace zvk
