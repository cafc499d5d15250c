/*
 * Computes the traction formulas of a single-ratio electric drive as separate functions sharing
 * only the constants in the header. Every operation goes through the checked helpers, so a zero
 * divisor or a non-finite step throws ArithmeticError. NetTorque and ClimbableGrade have Stored
 * forms that turn a result not above zero into an empty optional. The windows store such points
 * without a value. Intermediate products are named and computed separately, keeping the operand
 * order fixed.
 */
#include "formulas/trolleybus.h"

#include "formulas/checked_math.h"

#include <cmath>

namespace zvk::trolley {

// Each step goes through the checked arithmetic in the order written, left to right: an overflow in
// any step is a fault even where a later division would bring the value back into range.

double NetTorque(double M, int motorCount, double takeOffPowerKw, int n)
{
    // The motor torque is summed before the take-off term is subtracted. E.g. M = 100, two motors,
    // 10 kW at n = 1000 give 200 − 95.5 = 104.5 N·m.
    const double motors = cmul(M, motorCount);
    return csub(motors, cdiv(cmul(takeOffPowerKw, 9550.0), static_cast<double>(n)));
}

std::optional<double> StoredNetTorque(double M, int motorCount, double takeOffPowerKw, int n)
{
    const double net = NetTorque(M, motorCount, takeOffPowerKw, n);
    // Zero, negative or NaN torque all yield nothing.
    if (net > 0.0)
        return net;
    return std::nullopt;
}

double VehicleSpeed(double n, double r, double ratio)
{
    return cdiv(cmul(cmul(n, r), 0.377), ratio);
}

double TractionForce(double M, double ratio, double r, double efficiency)
{
    return cdiv(cmul(cdiv(cmul(M, ratio), r), efficiency), 1000.0);
}

double ClimbableGrade(double M, double ratio, double efficiency, double m, double r, double f)
{
    const double drive = cmul(cmul(M, ratio), efficiency);
    // The weight term is its own checked product, so its overflow throws even if the quotient
    // would be small.
    const double weight = cmul(cmul(m, kGravity), r);
    return cmul(csub(cdiv(drive, weight), f), 100.0);
}

std::optional<double> StoredClimbableGrade(double M, double ratio, double efficiency, double m,
                                           double r, double f)
{
    const double grade = ClimbableGrade(M, ratio, efficiency, m, r, f);
    // A grade of exactly 0 is stored as empty, like a negative one.
    if (grade > 0.0)
        return grade;
    return std::nullopt;
}

double DynamicFactor(double M, double ratio, double r, double efficiency, double kw, double area,
                     double V, double streamlining, double m)
{
    const double force = cmul(cdiv(cmul(M, ratio), r), efficiency);
    const double kwA = cmul(kw, area);
    // The streamlining coefficient multiplies only the air term, after V is squared in km/h.
    const double air = cmul(cmul(kwA, cmul(V, V)), streamlining);
    const double difference = csub(force, air);
    return cdiv(difference, cmul(m, kGravity));
}

double ResistanceForce(double kw, double area, double V, double f, double m, double streamlining)
{
    const double kwA = cmul(kw, area);
    const double air = cmul(cdiv(cmul(kwA, cmul(V, V)), 1000.0), streamlining);
    const double rolling = cdiv(cmul(cmul(f, m), kGravity), 1000.0);
    return cadd(air, rolling);
}

double AdhesionForceLimit(double axleMass1, double axleMass2, double adhesion)
{
    const double onAxles = cmul(cmul(cadd(axleMass1, axleMass2), adhesion), kGravity);
    // cos 1° is taken from the fixed radian constant; both axle masses are summed first.
    return cdiv(cmul(onAxles, std::cos(kAdhesionSlopeRadians)), 1000.0);
}

double AdhesionDynamicFactor(double axleMass1, double axleMass2, double m, double adhesion)
{
    return cmul(cdiv(cadd(axleMass1, axleMass2), m), adhesion);
}

double RotatingMassFactor(double motorInertia, double ratio, double wheelInertia, double wheels,
                          double m, double r)
{
    // The ratio is applied twice, as i·i, to one motor's inertia.
    const double motor = cmul(cmul(cmul(motorInertia, ratio), ratio), kDrivelineEfficiency);
    const double rotating = cadd(motor, cmul(wheelInertia, wheels));
    const double body = cmul(cmul(m, r), r);
    // A zero m·r·r throws.
    return cadd(1.0, cdiv(rotating, body));
}

double Acceleration(double D, double f, double rotatingMassFactor)
{
    const double excess = csub(D, f);
    // A zero rotating-mass factor throws in the checked division.
    return cmul(excess, cdiv(kGravity, rotatingMassFactor));
}

}  // namespace zvk::trolley
