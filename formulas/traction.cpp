/*
 * Evaluates the traction formulas one by one with checked arithmetic, so a zero divisor or a
 * non-finite value throws ArithmeticError. Most functions check every operation in turn.
 * GradeDegrees, EmpiricalRotatingMassFactor, RotatingMassFactorSigma, AccelerationDistance,
 * ShiftCoastDistance and ShaftPower compute in plain doubles and check only the final result.
 * AdhesionForceLimit leaves its cosine unchecked. The functions share no state.
 */
#include "formulas/traction.h"

#include "formulas/checked_math.h"

#include <cmath>
#include <numbers>

namespace zvk {

// E.g. n = 2000, r = 0.5, i_k = 2, i0 = 5 gives 2000·0.5·0.377/10 = 37.7 km/h; a zero ratio
// product throws.
double VehicleSpeed(double n, double r, double i_k, double i0) { return cdiv(cmul(cmul(n, r), 0.377), cmul(i_k, i0)); }

double TractionForce(double M, double i_k, double i0, double r)
{
    return cdiv(cmul(cdiv(cmul(cmul(M, i_k), i0), r), kDrivelineEfficiency), 1000.0);
}

double ClimbableGrade(double M, double i_k, double i0, double r, double m, double f)
{
    // The weight is checked on its own: an overflowed m·g would make the grade −f.
    const double drive = cmul(cmul(cmul(M, i_k), i0), kDrivelineEfficiency);
    return cmul(csub(cdiv(drive, cmul(cmul(m, kGravity), r)), f), 100.0);
}

double GradeDegrees(double gradePercent, double degreesPerPercent) { return checked(gradePercent * degreesPerPercent); }

double AdhesionForceLimit(double phi, double drivenAxleMass, double g, double alphaDegrees)
{
    // The angle is converted from degrees to radians for std::cos.
    return cdiv(cmul(cmul(cmul(phi, drivenAxleMass), g), std::cos(alphaDegrees * std::numbers::pi / 180.0)), 1000.0);
}

double DynamicFactor(double M, double i_k, double i0, double r, double k_w, double A, double V, double m, double g)
{
    const double wheelForce = cmul(cdiv(cmul(cmul(M, i_k), i0), r), kDrivelineEfficiency);
    const double air = cmul(cmul(cmul(k_w, 0.75), A), cmul(V, V));
    // An overflowed m·g would bring D back to 0.
    return cdiv(csub(wheelForce, air), cmul(m, g));
}

double AdhesionDynamicFactor(double phi, double drivenAxleMass, double m)
{
    // Only the division is checked step-wise; the product with phi is checked as a result.
    return checked(cdiv(drivenAxleMass, m) * phi);
}

double ResistanceForce(double k_w, double A, double V, double f, double m)
{
    return cadd(cdiv(cmul(cmul(k_w, A), cmul(V, V)), 1000.0), cdiv(cmul(cmul(f, m), kGravity), 1000.0));
}

double EmpiricalRotatingMassFactor(double i_k, double correction)
{
    // E.g. i_k = 2 and c = 1 give 0.03·4 + 0.94 = 1.06.
    return checked(std::pow(i_k, 2) * 0.03 * correction + 0.94);
}

double RotatingMassFactorSigma(double sigma1, double sigma2, double i_k)
{
    return checked((sigma1 + sigma2 * std::pow(i_k, 2)) + 1.0);
}

// A zero delta throws in the checked division, before D − f is used.
double Acceleration(double D, double f, double delta) { return checked((D - f) * cdiv(kGravity, delta)); }

double AccelerationTime(double tPrev, double delta, double v0, double v1, double D0, double D1, double f)
{
    // Step by step: a divisor that overflowed would give a step of 0 s.
    const double rise = cmul(cmul(delta, 2.0), csub(cdiv(v1, 3.6), cdiv(v0, 3.6)));
    // E.g. D0 = 0.2, D1 = 0.3, f = 0.02 give the divisor 0.48·9.81; D1 + D0 = f throws.
    return cadd(tPrev, cdiv(rise, cmul(csub(cadd(D1, D0), f), kGravity)));
}

double AccelerationDistance(double s0, double v0, double v1, double t0)
{
    // The step adds the mean of the two speeds in m/s times t0.
    return checked(s0 + (v1 / 3.6 + v0 / 3.6) * 0.5 * t0);
}

double ShiftCoastDistance(double V, double f, double tShift)
{
    return checked((V - f * kGravity * tShift / 1.05 * 0.5) * tShift);
}

const double kFuelConstant = std::nextafter(834.2, 0.0);

double PathFuelConsumption(double g_e, double P, double F_res, double V, bool absoluteSpeed, bool plusOne)
{
    // Only the divisor takes |V|; the numerator's F_res·V keeps the sign.
    const double speed = absoluteSpeed ? std::fabs(V) : V;
    // Step by step: a divisor that overflowed would leave no fuel but the + 1.
    const double perKm = cmul(g_e, cdiv(cadd(P, cmul(F_res, V)), cmul(speed, kFuelConstant)));
    // The + 1 is added before the ×10, so it contributes 10 to the result.
    return cmul(plusOne ? cadd(perKm, 1.0) : perKm, 10.0);
}

double ShaftPower(double M, double n) { return checked(M * n / 9550.0); }

}  // namespace zvk
