#pragma once
// What the windows with a stepped gearbox compute beyond the shared traction quantities
// (traction.h): the reverse speed, their rotating-mass factor and time step, and the row walks
// the per-gear series take. Plain functions of their parameters;
// every division and result is checked, so a zero ratio, radius or mass raises ArithmeticError
// instead of writing inf or NaN.
#include "formulas/result_walks.h"
#include "formulas/traction.h"

#include <QString>

#include <optional>
#include <vector>

namespace zvk {

inline constexpr double kSpeedFactor = 0.377;  // rpm · m → km/h for one ratio
inline constexpr double kGravity = 9.81;

// The reverse gear drives backwards: −(n · r · 0.377 / (i · i0)).
double ReverseVehicleSpeed(double n, double r, double i, double i0);
// δ = 1 + σ1 + σ2 · i².
double RotatingMassFactor(double sigma1, double sigma2, double i);
// Time to go from W1 to W2 km/h: 2 · δ · (W2/3.6 − W1/3.6) / ((D2 + D1 − f) · 9.81), s.
double AccelerationTimeStep(double delta, double W1, double W2, double D1, double D2, double f);

// The number a value is stored as when written as the text of a picture ("0.0", "0.00",
// "0.000") and read back: rounded half away from zero to the picture's decimals.
double StoredThroughPicture(const QString& picture, double value);

// A series that takes rows while the next row's speed is not above a limit. The first row is
// always taken; after each row the walk moves on (the last row stays current) and stops when the
// current row's speed is above the limit. Without a limit every row is taken.
struct LimitedWalk {
    int taken = 0;    // rows 0 … taken−1
    int leftOn = -1;  // 0-based row the source is left on; −1 without rows
};
LimitedWalk LimitedRowWalk(const std::vector<double>& speeds, std::optional<double> limit);

// Rows of the engine's fuel curve a fuel series takes: row j (1-based) while j < bound, then the
// next row ends the series when its speed is above the limit. bound is the row count, or one less.
int FuelRowsTaken(const std::vector<double>& speeds, double limit, int bound);

// The gear whose ratio gives the maximum speed: the highest filled one of the gears 6 … 10 when
// the gearbox row has any (highestFilledGear), else 6 for six gears or more, 5 for five, else 4.
int VmaxGear(int gearCount, std::optional<int> highestFilledGear = std::nullopt);

// One stored row of an acceleration-time series: the pair's lower speed and the cumulative time
// at which its upper speed is reached, as stored (two decimals).
struct TimeRow {
    double V = 0.0;
    double t = 0.0;
};

struct TimeSeries {
    std::vector<TimeRow> rows;
    bool reachedLimit = false;  // the last pair's upper speed reached the limit: stop everything
    bool failed = false;        // an arithmetic fault ended the series early
};
// Walks consecutive pairs of a dynamic-factor series, chaining the time from t0. The reverse
// uses |V| in the time step. The walk stops after a pair whose upper speed (as stored) is at or
// above limitV; an arithmetic fault ends it silently with the rows before.
TimeSeries AccelerationTimeSeries(const std::vector<SpeedFactorRow>& rows, double delta, double f,
                                  double t0, bool reverse, double limitV);

struct DistanceRow {
    double V = 0.0;
    double s = 0.0;
};
struct DistanceSeries {
    std::vector<DistanceRow> rows;
    double lastUpperSpeed = 0.0;  // V2 of the last pair stored
    bool reachedLimit = false;
    bool failed = false;
    std::optional<double> closingSpeed;  // unchanged when empty
};
// Walks consecutive pairs of a time series from s0. Each lower speed read becomes the closing
// speed; a series that runs through all its pairs closes at its last row's speed when
// closeOnLastRow, at its last pair's lower speed otherwise.
DistanceSeries AccelerationDistanceSeries(const std::vector<TimeRow>& rows, double s0, bool reverse,
                                          double limitV, bool closeOnLastRow);

}  // namespace zvk
