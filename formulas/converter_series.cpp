/*
 * Picks which of the five turbine points give a converter row, turns a point's turbine speed into
 * a signed road speed, and judges the converter's transparency and its correction factor. Both
 * series filters share one walk, so the two differ only in what they keep.
 */
#include "formulas/converter_series.h"

#include "formulas/checked_math.h"
#include "formulas/traction.h"

namespace zvk {

namespace {

// Walks the points in place order and records each kept point's index as its place, not its
// position in the result: with the 0.4 point at M_t = 0, the places are 0, 2, 3, 4.
template <class Keep>
std::vector<ConverterPoint> pointsWhere(const TurbinePoints& points, Keep keep)
{
    std::vector<ConverterPoint> out;
    for (int p = 0; p < kConverterPointCount; ++p) {
        const TurbinePoint& t = points[std::size_t(p)];
        if (keep(t))
            out.push_back({p, t.n_t, t.M_t});
    }
    return out;
}

}  // namespace

std::vector<ConverterPoint> ConverterSeries(const TurbinePoints& points)
{
    return pointsWhere(points, [](const TurbinePoint& t) { return t.M_t != 0.0; });
}

std::vector<ConverterPoint> PoweredConverterSeries(const TurbinePoints& points)
{
    return pointsWhere(points, [](const TurbinePoint& t) { return t.M_t != 0.0 && t.n_t != 0.0; });
}

double ConverterSpeed(double n_t, double r, double ratio, double i0, bool reverse)
{
    const double V = VehicleSpeed(n_t, r, ratio, i0);
    return reverse ? -V : V;
}

// A K09 of exactly 0 raises ArithmeticError through cdiv.
double ConverterTransparency(double K08, double K09) { return cdiv(K08, K09); }

std::optional<QString> TransparencyVerdict(double transparency)
{
    if (transparency > 1.0)
        return QStringLiteral("значит ГТ - прозрачный.");
    if (transparency < 1.0)
        return QStringLiteral("значит ГТ - не прозрачный.");
    return std::nullopt;
}

// The two ranges never overlap, so at most one applies; 1.4, 1.5, 2.5 and anything at or below 1
// keep the current factor, e.g. T = 2.0 gives 0.6, T = 1.45 keeps it.
double ConverterCorrectionFactor(double transparency, double current)
{
    double c = current;
    if (transparency > 1.5 && transparency < 2.5)
        c = 0.6;
    if (transparency > 1.0 && transparency < 1.4)
        c = 0.9;
    return c;
}

}  // namespace zvk
