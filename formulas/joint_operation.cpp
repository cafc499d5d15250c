/*
 * Intersects the net engine torque curve, segment by segment, with each converter load curve to
 * find the joint operating points, and builds the tab's rejection and warning texts.
 * CalcInterseptions runs GetPointInterseption over every segment pair. A curve without a hit keeps
 * the value-initialised {0, 0} slot, which is what NeedsTopCurveWarning tests.
 */
#include "formulas/joint_operation.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"

#include <QStringList>

namespace zvk {

TPointInterseption GetPointInterseption(double X1, double Y1, double X2, double Y2, double X3,
                                        double Y3, double X4, double Y4)
{
    TPointInterseption result{-1, -1.0};
    // a·b − c·d step by step: a divisor that overflowed would place the point at the segment's start.
    auto cross = [](double a, double b, double c, double d) { return csub(cmul(a, b), cmul(c, d)); };
    const double den = cross(csub(X2, X1), csub(Y3, Y4), csub(X3, X4), csub(Y2, Y1));
    // 10 lies outside [0, 1], so a zero divisor (parallel or collinear segments) leaves the result
    // at {-1, -1}.
    double ua = 10.0;
    double ub = 10.0;
    if (den != 0.0) {
        // ua is the position along the first segment and ub the position along the second. E.g.
        // (0,0)–(10,10) against (0,10)–(10,0): den 200, ua = 100/200 = 0.5, ub = 100/200 = 0.5, so
        // the point is (5, 5).
        ua = cdiv(cross(csub(X3, X1), csub(Y3, Y4), csub(Y3, Y1), csub(X3, X4)), den);
        ub = cdiv(cross(csub(X2, X1), csub(Y3, Y1), csub(X3, X1), csub(Y2, Y1)), den);
    }
    if (ub >= 0.0 && ub <= 1.0 && ua >= 0.0 && ua <= 1.0) {
        // Whole rpm, halves to the even neighbour; X lies between X1 and X2, so it fits.
        result.X = static_cast<std::int32_t>(RoundHalfEven(X1 * (1.0 - ua) + X2 * ua));
        result.Y = checked(Y1 * (1.0 - ua) + Y2 * ua);
    }
    return result;
}

InterseptionResult CalcInterseptions(const std::vector<NetTorqueRow>& netTorque,
                                     const ConverterLoadCurves& curves)
{
    InterseptionResult result;
    // Each hit overwrites the slot, so the last one in loop order stays.
    for (int c = 0; c < kConverterCurveCount; ++c) {
        const auto& curve = curves[c];
        for (std::size_t b = 1; b < netTorque.size(); ++b) {
            for (std::size_t d = 1; d < curve.size(); ++d) {
                const NetTorqueRow& e1 = netTorque[b - 1];
                const NetTorqueRow& e2 = netTorque[b];
                const ConverterLoadPoint& c1 = curve[d - 1];
                const ConverterLoadPoint& c2 = curve[d];
                const TPointInterseption p = GetPointInterseption(e1.n_otbor, e1.M_otbor, e2.n_otbor,
                                                                  e2.M_otbor, c1.n, c1.M, c2.n, c2.M);
                if (p.X > -1)
                    result.points[c] = p;
                // Set only when the net torque and this curve both have at least two points.
                result.curveWalked[c] = true;
                result.netTorqueWalked = true;
            }
        }
    }
    result.noIntersections = true;
    // X is whole rpm, so this means X ≥ 1 and Y above 0.0001.
    for (const auto& p : result.points)
        if (p.X > 0.0001 && p.Y > 0.0001)
            result.noIntersections = false;
    return result;
}

bool NeedsTopCurveWarning(const TMasPointInterseption& points)
{
    return static_cast<double>(points[0].X) == 0.0;
}

std::optional<QString> JointOperationRejection(bool converterChosen, bool engineChosen)
{
    if (!converterChosen)
        return kNoConverterChosenMessage;
    if (!engineChosen)
        return kNoEngineChosenMessage;
    return std::nullopt;
}

QString TopCurveWarning(const QString& topCurveRatio)
{
    // The first line ends in a blank and the rest begin with one, so every CR has a blank on each
    // side.
    const QString first = QStringLiteral("Кривая передаточного отношения гидротрансформатора = %1 ").arg(topCurveRatio);
    return QStringList{
        first,
        QStringLiteral(" не пересекается с кривой момента двигателя."),
        QStringLiteral(" Это приведёт к некорректным графикам."),
        QStringLiteral(" Подберите другую модель гидротрансформатора или нагрузите двигатель отборами мощностей."),
        QStringLiteral(" Или подберите более слабый двигатель."),
    }.join(QChar('\r'));
}

}  // namespace zvk
