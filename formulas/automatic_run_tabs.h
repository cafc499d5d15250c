#pragma once
// The series of the automatic windows' accelerations, acceleration time, acceleration distance
// and path fuel tabs: what a showing reads, once, goes in; the rows each table stores, the field
// values and the fault that ends the showing come out. The tab writes the rows in order, then
// raises the fault, so that exactly the rows before it stay stored.
#include "formulas/converter_series.h"
#include "formulas/result_walks.h"

#include <QString>

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace zvk {

// ---- accelerations ------------------------------------------------------------------------------

struct AccelerationSeriesInputs {
    std::vector<SpeedFactorRow> rows;  // the series' dynamic-factor table in stored order
    double ratio = 0.0;                // i_k
    bool converter = false;            // δ takes the converter's correction factor
    int gear = 0;                      // 1 … 6 on a gear series, whose rows without acceleration are listed
};

struct AccelerationTabInputs {
    double K08 = 0.0;  // K of the current 0.8 and 0.9 load-curve records
    double K09 = 0.0;
    double typedCorrection = 0.0;  // the correction-factor edit as the showing finds it
    double f = 0.0;
    double adhesionDynamic = 0.0;  // with the frontal area: was tab 10 opened at all
    double frontalArea = 0.0;
    QString accelerationPicture;  // how a gear row's `a` is stored; empty: as the number itself
    std::vector<AccelerationSeriesInputs> series;  // reverse, forward, gears 1 … 6
};

struct AccelerationRow {
    double V = 0.0;
    double a = 0.0;
    bool listed = false;  // a gear row whose stored acceleration is not positive: it gets a memo line
};

struct TransparencyFields {
    double transparency = 0.0;
    std::optional<QString> verdict;  // nothing at exactly 1: the label keeps its text
    double correction = 0.0;         // the factor the converter rows use and the edit shows
};

struct AccelerationTabResult {
    std::optional<TransparencyFields> fields;  // nothing when a fault came before them
    std::optional<QString> refusal;            // the check's message: no rows
    std::vector<std::vector<AccelerationRow>> series;  // the rows of every series computed, in order
    std::exception_ptr failure;  // ends the showing after the rows above
};

AccelerationTabResult AccelerationTabSeries(const AccelerationTabInputs& in);

// ---- acceleration time and distance -------------------------------------------------------------

// The part of a series' result line that names the speed limit: as typed in the limit edit.
struct RunLimit {
    double value = kNoSpeedLimit;
    QString text;
};

struct TimeSeriesInputs {
    std::vector<SpeedFactorRow> rows;  // the series' dynamic-factor table
    double ratio = 0.0;
    bool reverse = false;
    bool converter = false;  // starts from 0 rather than from the gears' running time
};

struct TimeTabInputs {
    double sigma1 = 0.0;
    double sigma2 = 0.0;
    double f = 0.0;
    RunLimit limit;
    std::vector<TimeSeriesInputs> series;  // reverse, forward, gears 1 … 6
};

template <class Row>
struct RunSeriesResult {
    PairWalk<Row> walk;
    std::optional<QString> resultLine;  // what the result label reads once the series stored a row
};

template <class Row>
struct RunTabResult {
    // Every series that ran, in order; one whose walk reached the limit is the last.
    std::vector<RunSeriesResult<Row>> series;
    // A result line that cannot be written (a number beyond whole numbers) ends the showing after
    // the last series' rows, its label shown with the text it had.
    std::exception_ptr failure;
};

RunTabResult<SpeedTimeRow> AccelerationTimeTabSeries(const TimeTabInputs& in);

struct DistanceSeriesInputs {
    std::vector<SpeedTimeRow> rows;  // the series' time table
    bool reverse = false;
    bool converter = false;  // starts from 0 rather than from a gear shift
};

struct DistanceTabInputs {
    double f = 0.0;
    RunLimit limit;
    std::vector<DistanceSeriesInputs> series;  // reverse, forward, gears 1 … 6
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
};

struct FuelConverterInputs {
    bool present = false;  // the series' ratio is filled in
    double ratio = 0.0;
    double resistance = 0.0;  // F of the current record of the series' resistance table
    std::array<FuelRowStorage, kConverterPointCount> storage;  // by point place
};

struct FuelGearInputs {
    bool present = false;
    double ratio = 0.0;
    double rpmLimit = 0.0;
    std::vector<double> resistance;  // F of the gear's resistance table, by record
    FuelRowStorage storage;
};

struct FuelCurveRecord {
    double n = 0.0;
    double fuel = 0.0;  // g_e
};

struct FuelTabInputs {
    bool engineChosen = false;
    TurbinePoints points{};
    double radius = 0.0;
    double axleRatio = 0.0;
    bool plusOneForward = false;  // + 1 in the forward formula too, not only on reverse
    double currentFuel = 0.0;     // g_e of the current fuel-curve record, for the converter points
    std::vector<FuelCurveRecord> fuelCurve;
    std::vector<double> power;  // P of the engine's power curve, by record
    FuelConverterInputs reverse;
    FuelConverterInputs forward;
    std::array<FuelGearInputs, 6> gears;
};

struct FuelRow {
    int place = 0;  // converter: the point's place 0 … 4; gear: the 1-based fuel-curve record
    double V = 0.0;
    double G = 0.0;
};

struct FuelSeriesResult {
    bool computed = false;  // present and reached
    std::vector<FuelRow> rows;
    // Gears only: where the fuel curve and where the power curve and the gear's resistance table
    // stand afterwards (1-based; 0 leaves them where they were).
    int fuelRecord = 0;
    int pairedRecord = 0;
};

struct FuelTabResult {
    std::optional<QString> refusal;  // before anything is wiped
    FuelSeriesResult reverse;
    FuelSeriesResult forward;
    std::array<FuelSeriesResult, 6> gears;
    // The fault that ends the showing after the rows above: in series failedSeries (0 reverse,
    // 1 forward, 2 … 7 gears 1 … 6), on a converter series at the point place failedPlace.
    std::exception_ptr failure;
    int failedSeries = -1;
    int failedPlace = -1;
};

FuelTabResult FuelTabSeries(const FuelTabInputs& in);

}  // namespace zvk
