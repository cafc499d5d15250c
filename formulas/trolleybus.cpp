#include "formulas/trolleybus.h"

#include "formulas/checked_math.h"

#include <cmath>

namespace zvk::trolley {

double NetTorque(double M, int motorCount, double takeOffPowerKw, int n)
{
    return checked(M * motorCount - cdiv(takeOffPowerKw * 9550.0, static_cast<double>(n)));
}

std::optional<double> StoredNetTorque(double M, int motorCount, double takeOffPowerKw, int n)
{
    const double net = NetTorque(M, motorCount, takeOffPowerKw, n);
    if (net > 0.0)
        return net;
    return std::nullopt;
}

double VehicleSpeed(double n, double r, double ratio)
{
    return cdiv(n * r * 0.377, ratio);
}

double TractionForce(double M, double ratio, double r, double efficiency)
{
    return checked(cdiv(M * ratio, r) * efficiency / 1000.0);
}

double ClimbableGrade(double M, double ratio, double efficiency, double m, double r, double f)
{
    return checked((cdiv(M * ratio * efficiency, m * kGravity * r) - f) * 100.0);
}

std::optional<double> StoredClimbableGrade(double M, double ratio, double efficiency, double m,
                                           double r, double f)
{
    const double grade = ClimbableGrade(M, ratio, efficiency, m, r, f);
    if (grade > 0.0)
        return grade;
    return std::nullopt;
}

double DynamicFactor(double M, double ratio, double r, double efficiency, double kw, double area,
                     double V, double streamlining, double m)
{
    const double force = cdiv(M * ratio, r) * efficiency;
    const double air = kw * area * (V * V) * streamlining;
    return cdiv(force - air, m * kGravity);
}

double ResistanceForce(double kw, double area, double V, double f, double m, double streamlining)
{
    return checked((kw * area * (V * V) / 1000.0 + f * m * kGravity / 1000.0) * streamlining);
}

double AdhesionForceLimit(double axleMass1, double axleMass2, double adhesion)
{
    return checked((axleMass1 + axleMass2) * adhesion * kGravity * std::cos(kAdhesionSlopeRadians)
                   / 1000.0);
}

double AdhesionDynamicFactor(double axleMass1, double axleMass2, double m, double adhesion)
{
    return checked(cdiv(axleMass1 + axleMass2, m) * adhesion);
}

double RotatingMassFactor(double motorInertia, double ratio, double wheelInertia, double wheels,
                          double m, double r)
{
    const double rotating = motorInertia * ratio * ratio * kDrivelineEfficiency
                            + wheelInertia * wheels;
    return checked(1.0 + cdiv(rotating, m * r * r));
}

double Acceleration(double D, double f, double rotatingMassFactor)
{
    return checked((D - f) * cdiv(kGravity, rotatingMassFactor));
}

}  // namespace zvk::trolley
