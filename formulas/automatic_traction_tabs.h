#pragma once
// The traction, speed-against-engine-speed, grade, dynamic-factor and traction-balance tabs of the
// automatic-transmission windows as plain functions. Each takes what a showing reads once at its
// start and returns what the tab writes: the rows of every series, the values of its fields and
// the lines of its memo.
//
// A fault (a division by zero, say) ends a showing where it arises: the result then holds what was
// computed before it and its end the error. The tab writes that much, in its usual order, and
// raises the error, so that the tables keep the rows posted before the fault, as they always have.
#include "formulas/converter_series.h"
#include "formulas/series_point.h"
#include "formulas/vehicle_inputs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zvk {

inline constexpr int kAutomaticGearCount = 6;

// The eight series of these tabs, in the order the tabs wipe and draw their tables: reverse and
// forward through the converter, then gears 1 to 6.
inline constexpr int kAutomaticSeriesCount = 2 + kAutomaticGearCount;
inline constexpr int kReverseSeriesIndex = 0;
inline constexpr int kForwardSeriesIndex = 1;
constexpr int gearSeriesIndex(int gear) { return 1 + gear; }

// A converter row's place is that of its converter point (0.2 … 0.9 as 0 … 4); a gear row's is 0.
using AutomaticSeriesRows = std::array<PlacedSeries, kAutomaticSeriesCount>;

// The drive line behind the axle as a showing finds it: gearbox, converter and net engine torque.
struct AutomaticDriveline {
    bool reversePresent = false;
    double reverseRatio = 0.0;  // R1
    // Columns 1 … 6 of the gearbox record; gear 1 also drives the forward converter series.
    std::array<bool, kAutomaticGearCount> gearPresent{};
    std::array<double, kAutomaticGearCount> gearRatio{};
    TurbinePoints turbine{};
    std::vector<SeriesPoint> netTorque;  // n_otbor, M_otbor of every net-torque row, in stored order

    bool present(int gear) const { return gearPresent[std::size_t(gear - 1)]; }
    double ratio(int gear) const { return gearRatio[std::size_t(gear - 1)]; }
    // The highest gear present, 0 when none is.
    int topGear() const;
    bool operator==(const AutomaticDriveline&) const = default;
};

// A memo line: a fixed text, or prefix + the text of one column of a written row + middle + the
// text of another + suffix. The tab reads the two texts back from the row as stored.
struct MemoLine {
    QString prefix;  // the whole line when table < 0
    QString middle;
    QString suffix;
    int table = -1;  // the tab's own numbering of the tables it writes
    int row = -1;    // 0-based, within that table

    bool quotesRow() const { return table >= 0; }
};
// The line as the memo shows it, first and second being the texts its row stores (unused by a
// fixed line).
QString MemoLineText(const MemoLine& line, const QString& first, const QString& second);

// ---- Traction characteristic ----

struct TractionTabInputs {
    VehicleInputs vehicle;
    AutomaticDriveline line;
    bool tyreChosen = false;
    bool axleChosen = false;
    bool vehicleChosen = false;
    std::array<double, kAutomaticGearCount> gearLimit{};  // max_n_1 … max_n_6
    double vmaxEngineSpeed = 0.0;                         // max_n_Vmax
    QString reverseSpeedPicture;    // of the V column of the reverse force table
    bool vmaxAfterConverterSeries = false;
    bool operator==(const TractionTabInputs&) const = default;
};

struct TractionTabResult {
    QStringList notes;  // shown one after the other before anything is written
    SeriesEnd end;      // a refusal ends the showing after the notes
    AutomaticSeriesRows rows;        // x = V, y = F
    int netRecord = 0;  // 1-based net-torque record the walks leave the table on; 0: where it stood
    std::optional<double> grade02, reverseGrade02, degrees02, reverseDegrees02, grade09, reverseGrade09;
    std::array<std::optional<double>, kAutomaticGearCount> gearGrade;
    std::optional<double> adhesionForce;       // at the angle of the forward 0.2 grade, kN
    std::optional<double> levelAdhesionForce;  // on a level road, kN
    std::optional<double> adhesionLineStart;   // X at which both adhesion lines begin
    std::optional<double> vmax;
};
TractionTabResult TractionTabSeries(const TractionTabInputs& in);

// ---- Force and speed against engine speed ----

struct SpeedRpmTabInputs {
    VehicleInputs vehicle;
    AutomaticDriveline line;
    bool operator==(const SpeedRpmTabInputs&) const = default;
};

struct SpeedRpmTabResult {
    SeriesEnd end;
    AutomaticSeriesRows force;  // x = nt, y = F
    AutomaticSeriesRows speed;  // x = nt, y = V
    // Tables 0 … 7 are the speed series; each line quotes nt, then V.
    std::vector<MemoLine> memo;
    int netRecord = 0;
};
SpeedRpmTabResult SpeedRpmTabSeries(const SpeedRpmTabInputs& in);

// ---- Grade characteristic ----

struct GradeTabInputs {
    VehicleInputs vehicle;
    AutomaticDriveline line;
    double grade02 = 0.0;                                 // forward 0.2 grade of the traction tab
    std::array<double, kAutomaticGearCount> gearGrade{};  // spSkinNumericEdit_uklon_1 … 6
    std::array<double, kAutomaticGearCount> gearLimit{};  // max_n_1 … max_n_6 (the last is not read)
    bool operator==(const GradeTabInputs&) const = default;
};

// A row of the top-speed table: a series' grade beside the speed of that series' last row.
struct TopSpeedRow {
    double grade = 0.0;
    int series = 0;
};

struct GradeTabResult {
    SeriesEnd end;
    AutomaticSeriesRows rows;  // x = V, y = Uk
    std::vector<TopSpeedRow> topSpeed;
    // Tables 0 … 7 are the series, kTopSpeedTable the top-speed table; each line quotes Uk, then V.
    std::vector<MemoLine> memo;
    int netRecord = 0;
};
inline constexpr int kTopSpeedTable = kAutomaticSeriesCount;
GradeTabResult GradeTabSeries(const GradeTabInputs& in);

// ---- Dynamic characteristic ----

struct DynamicTabInputs {
    VehicleInputs vehicle;
    AutomaticDriveline line;
    double tractionAdhesionForce = 0.0;  // what the traction tab left in its adhesion force edit
    double tractionGrade09 = 0.0;        // and in its forward 0.9 grade edit
    double forwardGravity = 0.0;         // g of the forward converter series and the gears
    QString speedPicture;                // of the V column of the dynamic-factor tables
    bool reverseCriticalSpeed = false;   // the memo lists the reverse series too
    bool operator==(const DynamicTabInputs&) const = default;
};

// A critical-speed line of the memo: its label and the series whose table it asks.
struct CriticalSpeedLine {
    QString label;
    int series = 0;
};
// The line with the speed that series' table gives, in whole km/h truncated toward zero.
QString CriticalSpeedMemoLine(const CriticalSpeedLine& line, double speed);

struct DynamicTabResult {
    SeriesEnd end;
    AutomaticSeriesRows rows;  // x = V, y = D
    int netRecord = 0;
    std::optional<double> adhesionFactor;
    std::optional<double> adhesionLineStart;
    std::vector<CriticalSpeedLine> criticalSpeeds;  // present series only, in memo order
};
DynamicTabResult DynamicTabSeries(const DynamicTabInputs& in);

// ---- Traction balance ----

struct BalanceTabInputs {
    VehicleInputs vehicle;
    AutomaticDriveline line;
    // Of the V column of each series' resistance table (the forward series writes none).
    std::array<QString, kAutomaticSeriesCount> speedPicture;
    bool operator==(const BalanceTabInputs&) const = default;
};

struct BalanceTabResult {
    SeriesEnd end;
    AutomaticSeriesRows rows;  // x = V, y = F; the forward series stays empty
    int netRecord = 0;
};
BalanceTabResult BalanceTabSeries(const BalanceTabInputs& in);

}  // namespace zvk
