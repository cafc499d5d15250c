#pragma once
// The series of the automatic windows' accelerations, acceleration time, acceleration distance
// and path fuel tabs: what a showing reads, once, goes in; the rows each table stores, the field
// values, the memo lines and how the showing ends come out. The tab writes the rows in order, then
// raises the fault, so that exactly the rows before it stay stored.
#include "formulas/automatic_traction_tabs.h"
#include "formulas/converter_series.h"
#include "formulas/result_walks.h"
#include "formulas/run_sentence.h"
#include "formulas/series_point.h"
#include "formulas/vehicle_inputs.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zvk {

// ---- accelerations ------------------------------------------------------------------------------

struct AccelerationSeriesInputs {
    SeriesPoints rows;       // the series' dynamic-factor table in stored order: x = V, y = D
    double ratio = 0.0;      // i_k
    bool converter = false;  // δ takes the converter's correction factor
    int gear = 0;            // 1 … 6 on a gear series, whose rows without acceleration are listed
    bool operator==(const AccelerationSeriesInputs&) const = default;
};

struct AccelerationTabInputs {
    VehicleInputs vehicle;  // f, and the frontal area
    double K08 = 0.0;       // K of the current 0.8 and 0.9 load-curve records
    double K09 = 0.0;
    double typedCorrection = 0.0;  // the correction-factor edit as the showing finds it
    double adhesionDynamic = 0.0;  // with the frontal area: was tab 10 opened at all
    QString accelerationPicture;  // how a gear row's `a` is stored; empty: as the number itself
    std::vector<AccelerationSeriesInputs> series;  // reverse, forward, gears 1 … 6
    bool operator==(const AccelerationTabInputs&) const = default;
};

struct AccelerationSeriesResult {
    SeriesPoints rows;  // x = V, y = a
    // Per row: a gear row whose stored acceleration is not positive gets a memo line.
    std::vector<bool> listed;
    int factorRecord = 0;  // 1-based record the dynamic factors are left on: the last one read
};
// The memo line of a listed row, speedText the speed as its row stores it.
QString AccelerationMemoLine(int gear, const QString& speedText);

struct TransparencyFields {
    double transparency = 0.0;
    std::optional<QString> verdict;  // nothing at exactly 1: the label keeps its text
    double correction = 0.0;         // the factor the converter rows use and the edit shows
};

struct AccelerationTabResult {
    std::optional<TransparencyFields> fields;  // nothing when a fault came before them
    SeriesEnd end;  // a refusal leaves no rows; a fault ends the showing after the rows below
    std::vector<AccelerationSeriesResult> series;  // every series computed, in order
};

AccelerationTabResult AccelerationTabSeries(const AccelerationTabInputs& in);

// ---- acceleration time and distance -------------------------------------------------------------

// The part of a series' result line that names the speed limit: as typed in the limit edit.
struct RunLimit {
    double value = kNoSpeedLimit;
    QString text;
    bool operator==(const RunLimit&) const = default;
};

struct TimeSeriesInputs {
    SeriesPoints rows;  // the series' dynamic-factor table: x = V, y = D
    double ratio = 0.0;
    bool reverse = false;
    bool converter = false;  // starts from 0 rather than from the gears' running time
    bool operator==(const TimeSeriesInputs&) const = default;
};

struct TimeTabInputs {
    VehicleInputs vehicle;  // f
    double sigma1 = 0.0;
    double sigma2 = 0.0;
    RunLimit limit;
    std::vector<TimeSeriesInputs> series;  // reverse, forward, gears 1 … 6
    bool operator==(const TimeTabInputs&) const = default;
};

template <class Row>
struct RunSeriesResult {
    PairWalk<Row> walk;
    SeriesPoints rows;                  // the walk's rows as the table stores them: x = V, y = t or s
    int sourceRecord = 0;               // 1-based record the source table is left on: the last one read
    std::optional<RunSentence> resultLine;  // what the result label reads once the series stored a row
};

template <class Row>
struct RunTabResult {
    // Every series that ran, in order; one whose walk reached the limit is the last.
    std::vector<RunSeriesResult<Row>> series;
    // An arithmetic fault ends only its series. A result line that cannot be written (a number
    // beyond whole numbers), or any other fault, ends the showing after the last series' rows, the
    // label of a line not written shown with the text it had.
    SeriesEnd end;
};

RunTabResult<SpeedTimeRow> AccelerationTimeTabSeries(const TimeTabInputs& in);

struct DistanceSeriesInputs {
    SeriesPoints rows;  // the series' time table: x = V, y = t
    bool reverse = false;
    bool converter = false;  // starts from 0 rather than from a gear shift
    bool operator==(const DistanceSeriesInputs&) const = default;
};

struct DistanceTabInputs {
    VehicleInputs vehicle;  // f
    RunLimit limit;
    std::vector<DistanceSeriesInputs> series;  // reverse, forward, gears 1 … 6
    bool operator==(const DistanceTabInputs&) const = default;
};

RunTabResult<SpeedDistanceRow> AccelerationDistanceTabSeries(const DistanceTabInputs& in);

// The 1-based record a pair walk leaves its source on: the last record it read.
template <class Row>
int PairWalkSourceRecord(const PairWalk<Row>& walk, int sourceRows)
{
    const int written = int(walk.rows.size());
    return walk.limitReached ? written + 1 : walk.failure ? written + 2 : sourceRows;
}

// ---- path fuel consumption ----------------------------------------------------------------------

// How a row's two columns are stored: their pictures, empty for the number itself.
struct FuelRowStorage {
    QString speed;
    QString fuel;
    bool operator==(const FuelRowStorage&) const = default;
};

struct FuelConverterInputs {
    bool present = false;  // the series' ratio is filled in
    double ratio = 0.0;
    double resistance = 0.0;  // F of the row tab 11 wrote last in the series' resistance table
    std::array<FuelRowStorage, kConverterPointCount> storage;  // by point place
    bool operator==(const FuelConverterInputs&) const = default;
};

struct FuelGearInputs {
    bool present = false;
    double ratio = 0.0;
    double rpmLimit = 0.0;
    std::vector<double> resistance;  // F of the gear's resistance table, by record
    FuelRowStorage storage;
    bool operator==(const FuelGearInputs&) const = default;
};

struct FuelCurveRecord {
    double n = 0.0;
    double fuel = 0.0;  // g_e
    bool operator==(const FuelCurveRecord&) const = default;
};

struct FuelTabInputs {
    bool engineChosen = false;
    VehicleInputs vehicle;  // r and i0
    TurbinePoints points{};
    bool plusOneForward = false;  // + 1 in the forward formula too, not only on reverse
    bool numberedForwardLabels = false;  // the forward converter lines name their points as the reverse ones do
    double currentFuel = 0.0;     // g_e of the fuel-curve record chosen on the engine tab, for the converter points
    std::vector<FuelCurveRecord> fuelCurve;
    std::vector<double> power;  // P of the engine's power curve, by record
    FuelConverterInputs reverse;
    FuelConverterInputs forward;
    std::array<FuelGearInputs, 6> gears;
    bool operator==(const FuelTabInputs&) const = default;
};

struct FuelSeriesResult {
    bool computed = false;  // present and reached
};

struct FuelTabResult {
    // A refusal comes before anything is wiped; a fault ends the showing after the rows below, in
    // series failedSeries, on a converter series at the point place failedPlace.
    SeriesEnd end;
    int failedSeries = -1;
    int failedPlace = -1;
    // x = V, y = G; a converter row's place is its point's, a gear row's 0.
    AutomaticSeriesRows rows;
    std::array<FuelSeriesResult, kAutomaticSeriesCount> series;
    // Tables 0 … 7 are the series; each line quotes G, then V, and the memo ends where a fault
    // ended the showing.
    std::vector<MemoLine> memo;
};

FuelTabResult FuelTabSeries(const FuelTabInputs& in);

}  // namespace zvk
