#include "formulas/result_walks.h"

#include "formulas/number_format.h"
#include "formulas/traction.h"

#include <algorithm>
#include <cmath>

namespace zvk {

WalkExtent LimitedGearWalk(const std::vector<double>& speeds, double limit)
{
    const int n = int(speeds.size());
    for (int p = 1; p <= n; ++p) {
        const int next = std::min(p + 1, n);
        if (speeds[std::size_t(next - 1)] > limit)
            return {p, next};
    }
    return {n, n};
}

WalkExtent FullGearWalk(int recordCount) { return {recordCount, recordCount}; }

WalkExtent FuelCurveWalk(const std::vector<double>& speeds, double limit)
{
    const int n = int(speeds.size());
    int i = 1;
    while (i < n) {
        if (speeds[std::size_t(i)] > limit)  // record i + 1, after Next
            return {i, i + 1};
        ++i;
    }
    return n >= 2 ? WalkExtent{n - 1, n} : WalkExtent{0, 0};
}

namespace {

double speedOf(double V, bool reverse) { return reverse ? std::fabs(V) : V; }

// The value a "0.00" text of t holds once stored and read back.
double storedHundredths(double t) { return StrToFloat(FormatFloat(QStringLiteral("0.00"), t)); }

}  // namespace

PairWalk<SpeedTimeRow> AccelerationTimeWalk(const std::vector<SpeedFactorRow>& rows, const TimeWalkInputs& in)
{
    PairWalk<SpeedTimeRow> walk;
    double tPrev = in.t0;
    for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
        const SpeedFactorRow& a = rows[p];
        const SpeedFactorRow& b = rows[p + 1];
        try {
            const double t = AccelerationTime(tPrev, in.delta, speedOf(a.V, in.reverse), speedOf(b.V, in.reverse),
                                              std::fabs(a.D), std::fabs(b.D), in.f);
            tPrev = storedHundredths(t);
        } catch (...) {
            walk.failure = std::current_exception();
            return walk;
        }
        walk.rows.push_back({a.V, tPrev});
        walk.nextSpeed = b.V;
        if (b.V >= in.speedLimit) {
            walk.limitReached = true;
            return walk;
        }
    }
    return walk;
}

PairWalk<SpeedDistanceRow> AccelerationDistanceWalk(const std::vector<SpeedTimeRow>& rows, const DistanceWalkInputs& in)
{
    PairWalk<SpeedDistanceRow> walk;
    for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
        const SpeedTimeRow& a = rows[p];
        const SpeedTimeRow& b = rows[p + 1];
        try {
            const double s = AccelerationDistance(in.s0, speedOf(a.V, in.reverse), speedOf(b.V, in.reverse), a.t);
            walk.rows.push_back({a.V, s});
        } catch (...) {
            walk.failure = std::current_exception();
            return walk;
        }
        walk.nextSpeed = b.V;
        if (b.V >= in.speedLimit) {
            walk.limitReached = true;
            return walk;
        }
    }
    return walk;
}

}  // namespace zvk
