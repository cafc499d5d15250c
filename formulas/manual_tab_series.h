#pragma once
// The arithmetic of the result tabs 7а to 13 of the manual-gearbox windows, without a window: each
// tab reads its inputs once into one of the snapshots below, and the function of the tab returns
// the rows of every series, the values of its fields and the fault that ends it. The tab writes
// the rows in the order given, then the fields that are there, and raises the fault after the
// last of them: a fault leaves exactly the rows and fields computed before it.
#include "formulas/net_torque.h"
#include "formulas/result_walks.h"
#include "formulas/series_point.h"

#include <QString>

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace zvk {

inline constexpr int kReverse = 0;  // the reverse gear's place among the series (gear 0)
inline constexpr int kMaxGears = 10;

template <class T>
using PerGear = std::array<T, kMaxGears + 1>;  // [0] = the reverse, [k] = gear k

// What the tabs read from the chosen tyre, axle and vehicle and from the input edits.
struct ManualVehicle {
    double r = 0;    // dynamic radius of the tyre
    double i0 = 0;   // axle ratio
    double m = 0;    // gross mass
    double A = 0;    // frontal area
    double kw = 0;   // air resistance coefficient
    double f = 0;    // rolling resistance coefficient
    double phi = 0;  // adhesion coefficient
    double ma = 0;   // mass on the driven axle
};

// One series of a gear, its rows in stored order.
struct ManualGearSeries {
    int gear = 0;
    std::vector<SeriesPoint> rows;
};

// Rows of the series a tab computes, in order; a fault computing a row ends them all, the rows
// before it kept.
struct ManualGearSeriesSet {
    std::vector<ManualGearSeries> series;
    std::exception_ptr failure;
};

// Speed of a gear series at engine speed n (negative on the reverse).
double GearSpeed(int gear, double n, double r, double ratio, double i0);

// ---- 7а traction characteristic -----------------------------------------------------------------

// What becomes of a gear's climbable-grade edit.
enum class ManualGradeUse {
    Untouched,  // outside the tab's rule: the edit keeps its value
    Zeroed,     // inside the rule but without a ratio: 0
    Computed,
};

struct ManualTractionInputs {
    std::vector<TorquePoint> engineTorque;
    TakeOffPowers takeOffs;
    double netTorqueLimit = 0;  // gear 1's rpm limit ends the net torque curve
    ManualVehicle vehicle;
    int lastGear = 6;
    PerGear<double> ratio{};
    PerGear<bool> forceComputed{};
    PerGear<std::optional<double>> forceLimit{};  // rpm limit of a force series; none: every row
    PerGear<ManualGradeUse> grade{};
    double gearOneGradeBefore = 0;  // the grade edits as the showing finds them
    double reverseGradeBefore = 0;
    QString speedPicture;        // how a force series stores its speed
    int topGear = 0;             // the gear of the maximum speed; below 1: none
    double vmaxEngineSpeed = 0;
};

struct ManualGradeValue {
    int gear = 0;
    double percent = 0;
    bool computed = false;  // also drawn as a bar; else the edit only shows 0
};

struct ManualTractionResult {
    NetTorqueCurveResult netTorque;
    ManualGearSeriesSet force;  // runs only when the net torque curve ended without a fault
    // 0-based net torque row the last force series left the table on; none: no series ran.
    std::optional<int> netTorqueRow;
    std::vector<ManualGradeValue> grades;  // in edit order
    std::optional<double> gearOneDegrees;
    std::optional<double> reverseDegrees;
    double reverseSpeed = 0;  // the last reverse row's speed as stored; 0 without one
    std::optional<double> vmax;
    // A fault after the force series: ends the tab after the last field that is there.
    std::exception_ptr failure;
};
ManualTractionResult ManualTractionSeries(const ManualTractionInputs& in);

// The highest of gears 6 … lastGear whose ratio shows a text, for the gear of the maximum speed.
std::optional<int> HighestFilledGear(const PerGear<bool>& hasText, int lastGear);
// The gear of the maximum speed as VmaxGear gives it, moved down to the highest forward gear
// present; 0 when none is.
int TopGearPresent(int gearCount, std::optional<int> highestFilled, const PerGear<bool>& present);

// ---- 7б speed against engine speed --------------------------------------------------------------

struct ManualSpeedRpmInputs {
    std::vector<double> engineSpeeds;  // n of the net torque rows
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
};
// Rows (n, V) of every computed gear.
ManualGearSeriesSet ManualSpeedRpmSeries(const ManualSpeedRpmInputs& in);

// ---- 7в grade characteristic --------------------------------------------------------------------

struct ManualGradeInputs {
    std::vector<double> engineSpeeds;
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<double> grade{};                      // the grade edits of tab 7а
    PerGear<std::optional<double>> rowLimit{};    // none: every row
};
struct ManualGradeResult {
    bool zeroGradeRefused = false;  // gear 1's grade is 0: nothing is computed
    ManualGearSeriesSet series;           // rows (V, grade) of gears 1 … lastGear
};
ManualGradeResult ManualGradeSeries(const ManualGradeInputs& in);

// ---- 8 dynamic characteristic -------------------------------------------------------------------

struct ManualDynamicInputs {
    std::vector<SeriesPoint> netTorque;  // n_otbor as x, M_otbor as y
    ManualVehicle vehicle;
    double adhesionForce = 0;  // the edits tab 7а fills
    double gearOneGrade = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    QString speedPicture;  // how a series stores its speed; D is computed from the stored speed
};

enum class ManualDynamicRefusal { None, ZeroAirResistance, TractionNotShown, ZeroArea };

struct ManualDynamicResult {
    ManualDynamicRefusal refusal = ManualDynamicRefusal::None;
    ManualGearSeriesSet series;  // rows (V, D)
    std::optional<double> adhesionFactor;
    // Where the adhesion line starts: the last reverse row's speed as stored, 0 without one.
    double reverseSpeed = 0;
    std::exception_ptr failure;  // computing the adhesion factor
};
ManualDynamicResult ManualDynamicSeries(const ManualDynamicInputs& in);

// ---- 9 traction balance -------------------------------------------------------------------------

struct ManualBalanceInputs {
    std::vector<double> engineSpeeds;
    ManualVehicle vehicle;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    QString speedPicture;
};
// Rows (V, F) of the resistance at each speed as stored.
ManualGearSeriesSet ManualBalanceSeries(const ManualBalanceInputs& in);

// ---- 10 accelerations ---------------------------------------------------------------------------

struct ManualAccelerationInputs {
    double sigma1 = 0;
    double sigma2 = 0;
    double adhesionFactor = 0;  // tab 8 fills it
    double frontalArea = 0;
    double f = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<std::vector<SeriesPoint>> dynamicRows{};  // (V, D) as tab 8 stored them
};

enum class ManualAccelerationRefusal { None, ZeroSigma1, ZeroSigma2, DynamicNotShown };

struct ManualAccelerationResult {
    ManualAccelerationRefusal refusal = ManualAccelerationRefusal::None;
    ManualGearSeriesSet series;  // rows (V, a)
};
ManualAccelerationResult ManualAccelerationSeries(const ManualAccelerationInputs& in);

// ---- 11 and 12 acceleration runs ----------------------------------------------------------------

// One series of an acceleration run and its summary caption.
struct ManualRunSeries {
    int gear = 0;
    std::vector<SeriesPoint> rows;
    // Each row shows its caption in turn: shown once a row is there; the caption of the last row
    // whose caption could be written, none when no row's could.
    bool captionShown = false;
    std::optional<QString> caption;
    bool limitReached = false;   // nothing runs after this series
    std::exception_ptr failure;  // an arithmetic fault ends this series only
};

struct ManualRunResult {
    std::vector<ManualRunSeries> series;
    std::exception_ptr failure;  // ends the run after the series that are there
};

struct ManualTimeInputs {
    double shiftTime = 0;
    double sigma1 = 0;
    double sigma2 = 0;
    double f = 0;
    double speedLimit = 0;
    QString limitText;  // the limit as its edit shows it
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<std::vector<SeriesPoint>> dynamicRows{};  // (V, D) as tab 8 stored them
};
struct ManualTimeResult {
    bool noShiftTimeRefused = false;
    ManualRunResult run;  // rows (V, t)
};
ManualTimeResult ManualTimeSeries(const ManualTimeInputs& in);

struct ManualDistanceInputs {
    double shiftTime = 0;
    double f = 0;
    double speedLimit = 0;
    QString limitText;
    PerGear<bool> computed{};
    PerGear<bool> closesAtLowerSpeed{};  // the next gear's shift starts from the last pair's lower speed
    PerGear<std::vector<SeriesPoint>> timeRows{};  // (V, t) as tab 11 stored them
};
// Rows (V, s); the caption names the upper speed of each pair.
ManualRunResult ManualDistanceSeries(const ManualDistanceInputs& in);

// ---- 13 path fuel consumption -------------------------------------------------------------------

struct ManualFuelCurveRow {
    double n = 0;
    double ge = 0;  // specific consumption, g/kWh
};

struct ManualFuelInputs {
    std::vector<ManualFuelCurveRow> fuelCurve;
    std::vector<double> power;  // P of the engine's power rows
    // F of the resistance rows of tab 9 each gear reads (the reverse reads gear 1's).
    PerGear<std::vector<double>> resistance{};
    double r = 0;
    double i0 = 0;
    PerGear<double> ratio{};
    PerGear<bool> computed{};
    PerGear<double> rpmLimit{};
    PerGear<int> rowBound{};  // the fuel rows a gear's walk may take: all, or one less
    QString speedPicture;
};
struct ManualFuelResult {
    ManualGearSeriesSet series;      // rows (V, G)
    bool missingRows = false;  // a power or resistance row the series needs is not there: ends it
};
ManualFuelResult ManualFuelSeries(const ManualFuelInputs& in);

}  // namespace zvk
