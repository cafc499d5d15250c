#include "formulas/manual_traction.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"

#include <cmath>
#include <numbers>

namespace zvk {

double ReverseVehicleSpeed(double n, double r, double i, double i0)
{
    return -VehicleSpeed(n, r, i, i0);
}

double RotatingMassFactor(double sigma1, double sigma2, double i)
{
    return checked(1.0 + sigma1 + sigma2 * (i * i));
}

double AccelerationTimeStep(double delta, double W1, double W2, double D1, double D2, double f)
{
    return cdiv(2.0 * delta * (W2 / 3.6 - W1 / 3.6), (D2 + D1 - f) * kGravity);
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
