#include "formulas/manual_traction.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"

#include <cmath>
#include <numbers>

namespace zvk {

const double kFuelConsumptionDivisor = std::nextafter(834.2, 0.0);

double VehicleSpeed(double n, double r, double i, double i0)
{
    return cdiv(n * r * kSpeedFactor, i * i0);
}

double ReverseVehicleSpeed(double n, double r, double i, double i0)
{
    return -VehicleSpeed(n, r, i, i0);
}

double TractionForce(double M, double i, double i0, double r)
{
    return checked(cdiv(M * i * i0, r) * kDrivelineEfficiency / 1000.0);
}

double ClimbableGrade(double M, double i, double i0, double m, double r, double f)
{
    return checked((cdiv(M * i * i0 * kDrivelineEfficiency, m * kGravity * r) - f) * 100.0);
}

double GradeDegrees(double gradePercent, double degreesPerPercent)
{
    return checked(gradePercent * degreesPerPercent);
}

double AdhesionForceLimit(double phi, double drivenAxleMass, double g, double angleDegrees)
{
    return checked(phi * drivenAxleMass * g * std::cos(angleDegrees * std::numbers::pi / 180.0) / 1000.0);
}

double DynamicFactor(double M, double i, double i0, double r, double kw, double A, double V, double m, double g)
{
    return cdiv(cdiv(M * i * i0, r) * kDrivelineEfficiency - kw * 0.75 * A * V * V, m * g);
}

double AdhesionDynamicFactor(double phi, double drivenAxleMass, double m)
{
    return checked(phi * cdiv(drivenAxleMass, m));
}

double ResistanceForce(double kw, double A, double V, double f, double m)
{
    return checked(kw * A * V * V / 1000.0 + f * m * kGravity / 1000.0);
}

double RotatingMassFactor(double sigma1, double sigma2, double i)
{
    return checked(1.0 + sigma1 + sigma2 * (i * i));
}

double Acceleration(double D, double f, double delta)
{
    return checked((D - f) * cdiv(kGravity, delta));
}

double AccelerationTimeStep(double delta, double W1, double W2, double D1, double D2, double f)
{
    return cdiv(2.0 * delta * (W2 / 3.6 - W1 / 3.6), (D2 + D1 - f) * kGravity);
}

double AccelerationDistance(double s0, double W1, double W2, double t)
{
    return checked(s0 + (W2 / 3.6 + W1 / 3.6) * 0.5 * t);
}

double ShiftCoastDistance(double closingSpeed, double f, double shiftTime)
{
    return checked((closingSpeed - f * kGravity * shiftTime / 1.05 * 0.5) * shiftTime);
}

double PathFuelConsumption(double specificFuel, double P, double F, double V, bool plusOne)
{
    const double perDistance = cdiv(P + F * V, std::fabs(V) * kFuelConsumptionDivisor);
    return checked((specificFuel * perDistance + (plusOne ? 1.0 : 0.0)) * 10.0);
}

double StoredThroughPicture(const QString& picture, double value)
{
    return StrToFloat(FormatFloat(picture, checked(value)));
}

LimitedWalk LimitedRowWalk(const std::vector<double>& speeds, std::optional<double> limit)
{
    const int count = int(speeds.size());
    LimitedWalk walk;
    for (int i = 0; i < count; ++i) {
        walk.taken = i + 1;
        walk.leftOn = i + 1 < count ? i + 1 : i;
        if (limit && speeds[std::size_t(walk.leftOn)] > *limit)
            break;
    }
    return walk;
}

int FuelRowsTaken(const std::vector<double>& speeds, double limit, int bound)
{
    const int count = int(speeds.size());
    int taken = 0;
    for (int j = 1; j < bound && j <= count; ++j) {
        taken = j;
        // j < bound ≤ count, so the next row exists
        if (j < count && speeds[std::size_t(j)] > limit)
            break;
    }
    return taken;
}

int VmaxGear(int gearCount, std::optional<int> highestFilledGear)
{
    if (highestFilledGear)
        return *highestFilledGear;
    if (gearCount >= 6)
        return 6;
    return gearCount == 5 ? 5 : 4;
}

namespace {

// The speeds a pair step works with: as stored in a gear, their magnitudes in the reverse.
double stepSpeed(double V, bool reverse) { return reverse ? std::fabs(V) : V; }

}  // namespace

TimeSeries AccelerationTimeSeries(const std::vector<SpeedFactorRow>& rows, double delta, double f,
                                  double t0, bool reverse, double limitV)
{
    TimeSeries out;
    double t = t0;
    try {
        for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
            const SpeedFactorRow& lower = rows[p];
            const SpeedFactorRow& upper = rows[p + 1];
            const double dt = AccelerationTimeStep(delta, stepSpeed(lower.V, reverse), stepSpeed(upper.V, reverse),
                                                   std::fabs(lower.D), std::fabs(upper.D), f);
            t = StoredThroughPicture(QStringLiteral("0.00"), t + dt);
            out.rows.push_back({lower.V, t});
            if (upper.V >= limitV) {
                out.reachedLimit = true;
                return out;
            }
        }
    } catch (const ArithmeticError&) {
        out.failed = true;
    }
    return out;
}

DistanceSeries AccelerationDistanceSeries(const std::vector<TimeRow>& rows, double s0, bool reverse,
                                          double limitV, bool closeOnLastRow)
{
    DistanceSeries out;
    try {
        for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
            const TimeRow& lower = rows[p];
            const TimeRow& upper = rows[p + 1];
            out.closingSpeed = lower.V;
            out.rows.push_back(
                {lower.V, AccelerationDistance(s0, stepSpeed(lower.V, reverse), stepSpeed(upper.V, reverse), lower.t)});
            out.lastUpperSpeed = upper.V;
            if (upper.V >= limitV) {
                out.reachedLimit = true;
                return out;
            }
        }
    } catch (const ArithmeticError&) {
        out.failed = true;
        return out;
    }
    if (closeOnLastRow && !rows.empty())
        out.closingSpeed = rows.back().V;
    return out;
}

}  // namespace zvk
