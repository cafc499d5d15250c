/*
 * Builds the run sentence by concatenating fixed Russian fragments with the speed, the amount, the
 * unit the distance flag picks and the limit text as given.
 */
#include "formulas/run_sentence.h"

#include "formulas/number_format.h"

#include <QStringBuilder>

namespace zvk {

QString RunSentenceText(const RunSentence& s)
{
    const auto number = [&s](long long n) { return s.generalNumbers ? FloatToStr(double(n)) : QString::number(n); };
    return (s.reverse ? QStringLiteral("При движении назад до скорости ") : QStringLiteral("До скорости ")) % number(s.speed)
           % QStringLiteral(" км/ч разгон за ") % number(s.amount) % (s.distance ? QStringLiteral(" м.") : QStringLiteral(" с."))
           % QStringLiteral(" при ограничении в закладке 2 до V= ") % s.limitText % QStringLiteral(" км/ч.");
}

}  // namespace zvk
