#pragma once
// The traction quantities of a vehicle with a stepped gearbox: speed, force, climbable grade,
// dynamic factor, resistance, acceleration, acceleration time and distance, path fuel
// consumption; and the row walks the per-gear series take. Plain functions of their parameters;
// every division and result is checked, so a zero ratio, radius or mass raises ArithmeticError
// instead of writing inf or NaN.
#include <QString>

#include <optional>
#include <vector>

namespace zvk {

inline constexpr double kSpeedFactor = 0.377;          // rpm · m → km/h for one ratio
inline constexpr double kDrivelineEfficiency = 0.97;
inline constexpr double kGravity = 9.81;
inline constexpr double kGradeAngleFactor = 0.572;  // degrees per percent of grade
// Fuel density and unit factor of the path fuel consumption: the double just below 834.2.
extern const double kFuelConsumptionDivisor;

// V = n · r · 0.377 / (i · i0), km/h.
double VehicleSpeed(double n, double r, double i, double i0);
// The reverse gear drives backwards: −(n · r · 0.377 / (i · i0)).
double ReverseVehicleSpeed(double n, double r, double i, double i0);
// F = M · i · i0 / r · 0.97 / 1000, kN.
double TractionForce(double M, double i, double i0, double r);
// ((M · i · i0 · 0.97) / (m · 9.81 · r) − f) · 100, %.
double ClimbableGrade(double M, double i, double i0, double m, double r, double f);
// The grade in % as degrees.
double GradeDegrees(double gradePercent, double degreesPerPercent);
// φ · m_a · g · cos(a · π / 180) / 1000, kN; g is 9.81 or 9.8 depending on who asks.
double AdhesionForceLimit(double phi, double drivenAxleMass, double g, double angleDegrees);
// (M · i · i0 / r · 0.97 − k_w · 0.75 · A · V² ) / (m · g); V is the stored (rounded) speed.
double DynamicFactor(double M, double i, double i0, double r, double kw, double A, double V, double m, double g);
// φ · (m_a / m).
double AdhesionDynamicFactor(double phi, double drivenAxleMass, double m);
// k_w · A · V² / 1000 + f · m · 9.81 / 1000, kN; V is the stored (rounded) speed.
double ResistanceForce(double kw, double A, double V, double f, double m);
// δ = 1 + σ1 + σ2 · i².
double RotatingMassFactor(double sigma1, double sigma2, double i);
// a = (D − f) · (9.81 / δ), m/s².
double Acceleration(double D, double f, double delta);
// Time to go from W1 to W2 km/h: 2 · δ · (W2/3.6 − W1/3.6) / ((D2 + D1 − f) · 9.81), s.
double AccelerationTimeStep(double delta, double W1, double W2, double D1, double D2, double f);
// s0 + (W2/3.6 + W1/3.6) · 0.5 · t, m; t is the cumulative time of the pair's lower row.
double AccelerationDistance(double s0, double W1, double W2, double t);
// Distance rolled while the driver shifts: (V − f · 9.81 · t_sh / 1.05 · 0.5) · t_sh, V in km/h.
double ShiftCoastDistance(double closingSpeed, double f, double shiftTime);
// (g_e · ((P + F · V) / (|V| · 834.2)) [+ 1]) · 10, l/100 km.
double PathFuelConsumption(double specificFuel, double P, double F, double V, bool plusOne);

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

// One stored row of a dynamic-factor series: speed as stored (negative in the reverse) and D.
struct SpeedFactorRow {
    double V = 0.0;
    double D = 0.0;
};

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
