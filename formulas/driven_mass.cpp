/*
 * Sums the driven-axle masses and, only when that sum exceeds a nonzero gross mass, builds a
 * refusal naming the masses, their sum and the gross mass.
 */
#include "formulas/driven_mass.h"

#include "formulas/number_format.h"

#include <QStringList>

namespace zvk {

std::optional<QString> DrivenMassRefusal(double grossMass, const std::vector<double>& drivenAxleMasses)
{
    QStringList axles;
    double driven = 0.0;
    for (const double mass : drivenAxleMasses) {
        // Every mass counts toward the sum, but only the first is listed when zero.
        driven += mass;
        // A second axle of 0 is a vehicle with one driven axle.
        if (mass != 0.0 || axles.isEmpty())
            axles << FloatToStr(mass);
    }
    // An equal sum passes; only a strictly larger one is refused.
    if (grossMass == 0.0 || !(driven > grossMass))
        return std::nullopt;
    const QString gross = FloatToStr(grossMass);
    // A single listed mass takes the one-axle wording without a sum.
    if (axles.size() < 2)
        return QStringLiteral("Масса на ведущем мосту (%1 кг) не может быть больше полной массы (%2 кг).")
            .arg(FloatToStr(driven), gross);
    return QStringLiteral("Масса на ведущих мостах (%1 = %2 кг) не может быть больше полной массы (%3 кг).")
        .arg(axles.join(QStringLiteral(" + ")), FloatToStr(driven), gross);
}

}  // namespace zvk
