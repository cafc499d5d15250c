#pragma once
// Traction quantities of a road vehicle, each a plain function of its inputs. Every window that
// computes traction (automatic transmission, manual gearbox, trolleybus) calls these; the window
// decides where the inputs come from. Operand order follows the engineering text exactly, and a
// division by zero or an invalid operation throws ArithmeticError (checked_math.h).
//
// Units: speed km/h, engine or turbine speed rpm, torque N·m, radius m, mass kg, force kN.
#include "formulas/gravity.h"

#include <QString>

namespace zvk {

// The refusal every traction window and report gives while no tyre, and so no dynamic radius, is
// chosen.
inline const QString kNoTyreMessage = QStringLiteral("Вы не выбрали динамический радиум колёс.");

// Share of the engine's work that reaches the wheels.
inline constexpr double kDrivelineEfficiency = 0.97;

// A gear whose ratio the gearbox record leaves empty or at 0 is absent: no tab computes it.
inline bool GearRatioPresent(const QString& storedText, double ratio) { return !storedText.isEmpty() && ratio != 0.0; }

// Road speed of engine or turbine speed n at gear ratio i_k: n·r·0.377 / (i_k·i0).
double VehicleSpeed(double n, double r, double i_k, double i0);

// Wheel force of torque M at gear ratio i_k: M·i_k·i0 / r · 0.97 / 1000.
double TractionForce(double M, double i_k, double i0, double r);

// Grade in percent that torque M at ratio i_k climbs: (M·i_k·i0·0.97 / (m·9.81·r) − f) · 100.
double ClimbableGrade(double M, double i_k, double i0, double r, double m, double f);

// Degrees per percent of grade with which the checking windows turn a grade into an angle.
inline constexpr double kGradeAngleFactor = 0.572;

// A grade in percent as degrees: gradePercent · degreesPerPercent.
double GradeDegrees(double gradePercent, double degreesPerPercent);

// Wheel force that adhesion allows on a grade of alphaDegrees: φ·m_a·g·cos(α·π/180) / 1000; g is
// 9.81 unless a window's own calculation takes 9.8.
double AdhesionForceLimit(double phi, double drivenAxleMass, double g, double alphaDegrees);
inline double AdhesionForceLimit(double phi, double drivenAxleMass, double alphaDegrees)
{
    return AdhesionForceLimit(phi, drivenAxleMass, kGravity, alphaDegrees);
}

// Dynamic factor of torque M at ratio i_k and stored speed V (km/h, not converted), with the
// gravity g each window uses: (M·i_k·i0 / r · 0.97 − k_w·0.75·A·V²) / (m·g).
double DynamicFactor(double M, double i_k, double i0, double r, double k_w, double A, double V, double m, double g);

// Dynamic factor that adhesion allows: φ · (m_a / m).
double AdhesionDynamicFactor(double phi, double drivenAxleMass, double m);

// Rolling plus air resistance at stored speed V, kN: k_w·A·V²/1000 + f·m·9.81/1000.
double ResistanceForce(double k_w, double A, double V, double f, double m);

// Empirical factor of the rotating masses of the accelerations tab: 0.94 + 0.03·i_k²·c, where c is
// the converter's correction factor; gears without the converter pass c = 1.
double EmpiricalRotatingMassFactor(double i_k, double correction = 1.0);

// Factor of the rotating masses of the automatic windows' acceleration-time tab: (σ1 + σ2·i_k²) + 1.
// The manual windows sum it in another order (RotatingMassFactorOnePlusSigma).
double RotatingMassFactorSigma(double sigma1, double sigma2, double i_k);

// Acceleration, m/s², of a point with dynamic factor D: (D − f) · (9.81 / δ).
double Acceleration(double D, double f, double delta);

// Cumulative time after accelerating from speed v0 to v1 (km/h, absolute values on reverse):
// t_prev + (δ·2)·(v1/3.6 − v0/3.6) / ((D1 + D0 − f)·9.81). One f for the pair, not two.
double AccelerationTime(double tPrev, double delta, double v0, double v1, double D0, double D1, double f);

// Distance of a pair from its mean speed and the cumulative time of its first row:
// s0 + (v1/3.6 + v0/3.6) · 0.5 · t0.
double AccelerationDistance(double s0, double v0, double v1, double t0);

// Distance coasted while shifting for tShift seconds at speed V: (V − f·9.81·t_sh/1.05·0.5)·t_sh.
double ShiftCoastDistance(double V, double f, double tShift);

// The fuel constant: the double just below 834.2, which stored results were computed with.
extern const double kFuelConstant;

// Fuel per 100 km at stored speed V with specific consumption g_e (g/kWh), power P (kW) and
// resistance F_res (kN): (g_e·((P + F_res·V) / (|V|·834.2)) + 1)·10. absoluteSpeed takes |V| in
// the divisor (reverse), plusOne adds the + 1 (the windows differ in where they add it).
double PathFuelConsumption(double g_e, double P, double F_res, double V, bool absoluteSpeed, bool plusOne);

// Power of a torque at a speed as the fuel calculation takes it: M·n / 9550.
double ShaftPower(double M, double n);

}  // namespace zvk
