/*
 * Computes how the result tabs walk their tables: which records a gear series visits, where the
 * cursor ends, and the pairwise acceleration time and distance series. The time walk's output
 * feeds the distance walk, whose result in turn gives DistanceClosingSpeed the speed the next gear
 * starts from. A pair walk catches any exception into its failure and returns the rows written so
 * far, so the caller decides through EndSeriesSilently whether that fault merely ends the series.
 */
#include "formulas/result_walks.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace zvk {

WalkExtent LimitedGearWalk(const std::vector<double>& speeds, std::optional<double> limit)
{
    // Empty speeds skip the loop and give {0, 0}. Example: speeds {10, 20, 30}, limit 25: p = 1
    // looks at 20, p = 2 looks at 30 > 25, so {2, 3}; the last record looks at itself, so a last
    // speed above the limit gives {n, n}.
    const int n = int(speeds.size());
    for (int p = 1; p <= n; ++p) {
        const int next = std::min(p + 1, n);
        if (limit && speeds[std::size_t(next - 1)] > *limit)
            return {p, next};
    }
    return {n, n};
}

WalkExtent FuelCurveWalk(const std::vector<double>& speeds, double limit, std::optional<int> bound)
{
    const int n = int(speeds.size());
    // speeds[i] is record i + 1, so the walk stops before that record. Example: speeds {10, 20,
    // 30, 40}, limit 25: i = 2 sees 30, giving {2, 3}; with no speed above the limit, {3, 4}. One
    // record gives last = 0 and {0, 0}.
    const int last = std::min(bound.value_or(n), n) - 1;  // the last record that can be a point
    for (int i = 1; i <= last; ++i) {
        if (i < n && speeds[std::size_t(i)] > limit)  // record i + 1, after Next
            return {i, i + 1};
    }
    return last >= 1 ? WalkExtent{last, last + 1} : WalkExtent{0, 0};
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
            // A pair the vehicle cannot accelerate through ends the series as a fault does: the
            // increment takes the factors by magnitude, so it would count time where the vehicle
            // no longer accelerates (forward, D not above f at the pair's first speed: the vehicle
            // never gets past it, whatever D does later) or even negative time. The reverse
            // series' factors are negative by sign, so only their sum counts there.
            if (!AcceleratesThrough(a, b, in.f, in.reverse))
                throw ArithmeticError(kDivisionByZero);
            const double t = AccelerationTime(tPrev, in.delta, speedOf(a.V, in.reverse), speedOf(b.V, in.reverse),
                                              std::fabs(a.D), std::fabs(b.D), in.f);
            tPrev = storedHundredths(t);
        } catch (...) {
            walk.failure = std::current_exception();
            return walk;
        }
        // A row is written only after its pair succeeded; a failing pair leaves rows and nextSpeed
        // as the previous pair set them.
        walk.rows.push_back({a.V, tPrev});
        walk.nextSpeed = b.V;
        // The limit is compared with the signed speed, not speedOf, so a reverse series with
        // negative speeds does not stop on a finite positive limit.
        if (b.V >= in.speedLimit) {
            walk.limitReached = true;
            return walk;
        }
    }
    return walk;
}

bool AcceleratesThrough(const SpeedFactorRow& a, const SpeedFactorRow& b, double f, bool reverse)
{
    // Example, f = 0.02: a.D = 0.015, b.D = 0.03 passes the sum test (0.025 > 0) but fails forward
    // because a.D ≤ f; on reverse it passes.
    return std::fabs(b.D) + std::fabs(a.D) - f > 0.0 && (reverse || a.D > f);
}

QString GearSeriesName(int gear)
{
    return gear <= 0 ? QStringLiteral("назад") : QStringLiteral("на %1-й передаче").arg(gear);
}

std::optional<double> NoAccelerationSpeed(const SeriesPoints& factorRows, double f, bool reverse)
{
    if (factorRows.size() < 2 ||
        AcceleratesThrough({factorRows[0].x, factorRows[0].y}, {factorRows[1].x, factorRows[1].y}, f, reverse))
        return std::nullopt;
    // Rows with fewer than two points have no pair to fail and give nothing.
    return std::fabs(factorRows[0].x);
}

QString NoAccelerationSentence(const std::vector<NoAccelerationStart>& starts, const LimitReachedBefore& afterLimit)
{
    const auto speed = [](double v) { return FormatFloat(QStringLiteral("0.0"), v) + QStringLiteral(" км/ч"); };
    const auto notComputed = [](const QString& series, const QString& why) {
        return QStringLiteral("Разгон") + (series.isEmpty() ? QString() : QStringLiteral(" ") + series) +
               QStringLiteral(" не рассчитан: ") + why;
    };
    const QString reason = QStringLiteral(
        "не больше коэффициента сопротивления качению (D ≤ f), машина не разгоняется.");
    QStringList sentences;
    if (starts.size() == 1) {
        const NoAccelerationStart& s = starts.front();
        sentences << notComputed(s.series, QStringLiteral("при скорости ") + speed(s.speed) +
                                               QStringLiteral(" динамический фактор ") + reason);
    } else if (!starts.empty()) {
        // Several series in one sentence, so that the line stays short enough to read at a glance.
        QStringList named;
        for (const NoAccelerationStart& s : starts)
            named << s.series + QStringLiteral(" (при скорости ") + speed(s.speed) + QStringLiteral(")");
        sentences << notComputed(named.join(QStringLiteral(", ")),
                                 QStringLiteral("динамический фактор при этих скоростях ") + reason);
    }
    // The limit sentence comes after the no-acceleration one, and the two join with a single
    // space.
    if (!afterLimit.series.isEmpty())
        sentences << notComputed(afterLimit.series.join(QStringLiteral(", ")),
                                 QStringLiteral("ограничение в закладке 2 до V= ") + afterLimit.limitText +
                                     QStringLiteral(" км/ч достигнуто ") + afterLimit.reachedIn + QLatin1Char('.'));
    return sentences.join(QLatin1Char(' '));
}

QString EmptySeriesSentence(const std::vector<TimeSeriesRun>& series, double f, const QString& limitText)
{
    std::vector<NoAccelerationStart> starts;
    LimitReachedBefore afterLimit{{}, {}, limitText};
    for (const TimeSeriesRun& s : series) {
        if (!s.stored) {
            if (const auto speed = NoAccelerationSpeed(s.factorRows, f, s.reverse))
                starts.push_back({s.series, *speed});
            else if (!afterLimit.reachedIn.isEmpty() && s.factorRows.size() >= 2)
                afterLimit.series << s.series;
        }
        if (s.limitReached && afterLimit.reachedIn.isEmpty())
            afterLimit.reachedIn = s.series;
    }
    return NoAccelerationSentence(starts, afterLimit);
}

PairWalk<SpeedDistanceRow> AccelerationDistanceWalk(const std::vector<SpeedTimeRow>& rows, const DistanceWalkInputs& in)
{
    PairWalk<SpeedDistanceRow> walk;
    for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
        const SpeedTimeRow& a = rows[p];
        const SpeedTimeRow& b = rows[p + 1];
        try {
            // Each distance starts from s0 with the pair's first time a.t; rows are not summed
            // from the previous distance.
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

std::optional<double> DistanceClosingSpeed(const std::vector<SpeedTimeRow>& rows,
                                           const PairWalk<SpeedDistanceRow>& walk, bool closeOnLastRow)
{
    const bool ranThrough = !walk.limitReached && !walk.failure;
    if (ranThrough && closeOnLastRow && !rows.empty())
        return rows.back().V;
    // The failing pair counts as read, so read − 1 indexes the first row of the last pair read.
    // Example: two rows written, then a failure: read = 3 and rows[2].V; two rows and the limit:
    // rows[1].V.
    const std::size_t read = walk.rows.size() + (walk.failure ? 1 : 0);
    if (read == 0)
        return std::nullopt;
    return rows[read - 1].V;
}

void EndSeriesSilently(const std::exception_ptr& failure)
{
    if (!failure)
        return;
    try {
        // Only ArithmeticError is swallowed; any other exception the walk caught, such as
        // StrToFloat's HandlerError, leaves this function again.
        std::rethrow_exception(failure);
    } catch (const ArithmeticError&) {
    }
}

}  // namespace zvk
