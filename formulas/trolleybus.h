#pragma once
// Traction dynamics of a vehicle with electric traction motors and one overall ratio between motor
// and wheel: per torque point, per pair of rows and per vehicle. The constants and the operand
// order are the ones the stored results and earlier reports were computed with.
//
// Every function throws ArithmeticError where a divisor is zero (or the result is not finite),
// so that a handler ends as it would on a platform that raises on such an operation.
#include "formulas/gravity.h"

#include <optional>

namespace zvk::trolley {

// Driveline efficiency in the traction force, the dynamic factor and the rotating-mass factor.
inline constexpr double kDrivelineEfficiency = 0.98;
// The climbable grade is computed with this efficiency instead.
inline constexpr double kGradeEfficiency = 0.97;
// The adhesion force is taken on a fixed 1° slope.
inline constexpr double kAdhesionSlopeRadians = 0.017453292519943295;

// Torque of c motors after the auxiliaries: M·c − P_o·9550/n (N·m). The take-off torque is the
// whole take-off power at that speed, taken once whatever the number of motors. Throws at n = 0.
double NetTorque(double M, int motorCount, double takeOffPowerKw, int n);
// The value stored for a point: the net torque when it is above zero, nothing otherwise.
std::optional<double> StoredNetTorque(double M, int motorCount, double takeOffPowerKw, int n);

// n·r·0.377/i (km/h).
double VehicleSpeed(double n, double r, double ratio);

// M·i/r·η/1000 (kN).
double TractionForce(double M, double ratio, double r, double efficiency);

// (M·i·η/(m·9.81·r) − f)·100 (%).
double ClimbableGrade(double M, double ratio, double efficiency, double m, double r, double f);
// The value stored for a point: the grade when it is above zero, nothing otherwise.
std::optional<double> StoredClimbableGrade(double M, double ratio, double efficiency, double m,
                                           double r, double f);

// (M·i/r·η − k_w·A·V²·K_obt)/(m·9.81), with V in km/h as stored (not converted to m/s) and the
// streamlining coefficient on the air term only.
double DynamicFactor(double M, double ratio, double r, double efficiency, double kw, double area,
                     double V, double streamlining, double m);

// k_w·A·V²/1000·K_obt + f·m·9.81/1000 (kN): the streamlining coefficient on the air term only, as
// in the dynamic factor.
double ResistanceForce(double kw, double area, double V, double f, double m, double streamlining);

// (m1 + m2)·φ·9.81·cos 1°/1000 (kN), both driven axles counted.
double AdhesionForceLimit(double axleMass1, double axleMass2, double adhesion);

// (m1 + m2)/m·φ.
double AdhesionDynamicFactor(double axleMass1, double axleMass2, double m, double adhesion);

// 1 + (J·i·i·0.98 + J_w·z)/(m·r·r), J the inertia of one motor whatever the number of motors,
// J_w that of one wheel, z the number of wheels.
double RotatingMassFactor(double motorInertia, double ratio, double wheelInertia, double wheels,
                          double m, double r);

// (D − f)·(9.81/δ) (m/s²).
double Acceleration(double D, double f, double rotatingMassFactor);

}  // namespace zvk::trolley
