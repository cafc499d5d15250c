/*
 * Turns an engine torque curve into net torque rows: NetTorqueCurve walks the points in order,
 * advancing one TakeOffLoadStep per point, and subtracts the fan pump's and compressor's torque
 * through NetTorque. The fractions come from the key table by exact speed match, so each row uses
 * those of the latest key speed seen. A point whose torque cannot be computed ends the walk,
 * keeping the rows before it and the caught exception.
 */
#include "formulas/net_torque.h"

#include "formulas/checked_math.h"

#include <array>

namespace zvk {

namespace {

struct LoadFractionKey {
    int n;
    double fanPump;
    double compressor;
};

constexpr std::array<LoadFractionKey, 17> kLoadFractions{{
    {1000, 0.04, 0.05}, {1100, 0.06, 0.07}, {1200, 0.08, 0.09}, {1300, 0.11, 0.13},
    {1400, 0.14, 0.16}, {1500, 0.16, 0.18}, {1600, 0.17, 0.20}, {1700, 0.21, 0.23},
    {1800, 0.26, 0.28}, {1900, 0.31, 0.34}, {2000, 0.37, 0.40}, {2100, 0.44, 0.48},
    {2200, 0.50, 0.60}, {2300, 0.55, 0.66}, {2400, 0.65, 0.76}, {2500, 0.70, 0.84},
    {2600, 0.77, 0.90},
}};

const LoadFractionKey* keyAt(int n)
{
    for (const auto& key : kLoadFractions)
        if (key.n == n)
            return &key;
    return nullptr;
}

// The key a first point inherits from when it is not a key itself.
const LoadFractionKey& keyAtOrBelow(int n)
{
    // The front entry covers speeds below 1000, where no key is at or below.
    const LoadFractionKey* found = &kLoadFractions.front();
    for (const auto& key : kLoadFractions)
        if (key.n <= n)
            found = &key;
    return *found;
}

}  // namespace

void TakeOffLoadStep::advance(int n)
{
    const LoadFractionKey* key = keyAt(n);
    // Only the first point falls back to a lower key. For speeds 1050 then 1150, 1050 takes 1000's
    // (0.04, 0.05) and 1150 keeps them.
    if (!key && !started_)
        key = &keyAtOrBelow(n);
    if (key) {
        fanPump_ = key->fanPump;
        compressor_ = key->compressor;
    }
    started_ = true;
}

double NetTorque(double M, int n, const TakeOffPowers& powers, double fanPumpFraction,
                 double compressorFraction)
{
    const double speed = static_cast<double>(n);
    // 9550/n turns kW at rpm into N·m: 10 kW at fraction 0.04 and 1000 rpm gives 3.82 N·m.
    const double pump = cdiv(powers.fanPump * fanPumpFraction * 9550.0, speed);
    const double compressor = cdiv(powers.compressor * compressorFraction * 9550.0, speed);
    return checked(M - (pump + compressor));
}

NetTorqueCurveResult NetTorqueCurve(const std::vector<TorquePoint>& engineTorque,
                                    const TakeOffPowers& powers, double rpmLimit)
{
    NetTorqueCurveResult result;
    TakeOffLoadStep fractions;
    const std::size_t count = engineTorque.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TorquePoint& point = engineTorque[i];
        fractions.advance(point.n);
        try {
            result.rows.push_back({point.n, NetTorque(point.M, point.n, powers, fractions.fanPump(),
                                                      fractions.compressor())});
        } catch (...) {
            result.failure = std::current_exception();
            return result;
        }
        // A last point above the limit is still taken, since the check follows the push and looks
        // at that same point.
        const std::size_t next = i + 1 < count ? i + 1 : i;
        if (engineTorque[next].n > rpmLimit)
            break;
    }
    return result;
}

}  // namespace zvk
