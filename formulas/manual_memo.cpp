/*
 * Builds the memo lines of the manual-gearbox result tabs from texts the caller has already
 * formatted, plus the blank separators a per-gear layout asks for. Most lines start with the
 * gear's prefix. A separator comes back as a list of zero or one empty string, so a caller can
 * append it to its lines as it is.
 */
#include "formulas/manual_memo.h"

#include "formulas/manual_tab_series.h"
#include "formulas/number_format.h"

#include <QStringBuilder>

namespace zvk {

namespace {

bool blankHolds(Blank blank, bool computed, bool column7NonZero)
{
    switch (blank) {
    case Blank::Never:
        return false;
    case Blank::Always:
        return true;
    case Blank::WhenComputed:
        return computed;
    case Blank::WhenColumn7NonZero:
        return column7NonZero;
    }
    // Reached only for a value outside the four enumerators, and it adds no blank.
    return false;
}

MemoLayout layoutOf(const std::vector<MemoLayout>& layout, int gear)
{
    // A negative gear, or one past the layout's end, gets the default layout: Never before and
    // Never after, so no blank.
    return gear >= 0 && gear < int(layout.size()) ? layout[std::size_t(gear)] : MemoLayout{};
}

QStringList blankIf(bool holds) { return holds ? QStringList{QString()} : QStringList{}; }

// "R перед:" for the reverse, "2-я перед:" for gear 2.
QString gearPrefix(int gear)
{
    return gear == kReverse ? QStringLiteral("R перед:") : QStringLiteral("%1-я перед:").arg(gear);
}

}  // namespace

QStringList MemoBlanksBefore(const std::vector<MemoLayout>& layout, int gear, bool computed, bool column7NonZero)
{
    return blankIf(blankHolds(layoutOf(layout, gear).before, computed, column7NonZero));
}

QStringList MemoBlanksAfter(const std::vector<MemoLayout>& layout, int gear, bool computed, bool column7NonZero)
{
    return blankIf(blankHolds(layoutOf(layout, gear).after, computed, column7NonZero));
}

QString SpeedRpmMemoLine(int gear, const QString& engineSpeed, const QString& speed)
{
    // The reverse joins with "=", gear 2 with a dash and two blanks, and every other gear with a
    // dash and one blank, as in "2-я перед:1000об/мин -  7,9 км/ч".
    QString join = QStringLiteral("об/мин - ");
    if (gear == kReverse)
        join = QStringLiteral("об/мин = ");
    else if (gear == 2)
        join = QStringLiteral("об/мин -  ");
    return gearPrefix(gear) % engineSpeed % join % speed % QStringLiteral(" км/ч");
}

QString GradeMemoLine(int gear, const QString& grade, const QString& speed)
{
    return gearPrefix(gear) % QStringLiteral(" ") % grade % QStringLiteral(" % - ") % speed % QStringLiteral(" км/ч");
}

QStringList GradeSummaryHeading()
{
    return {QStringLiteral("-------------------------"), QStringLiteral("График Uk от V max ВПЕРЁД:"), QString()};
}

QStringList GradeSummaryLines(int gear, const QString& grade, const QString& speed, int lastGear)
{
    // The last gear's line has no blank after it, so the summary ends without a separator.
    return QStringList{GradeMemoLine(gear, grade, speed)} + blankIf(gear != lastGear);
}

QString CriticalSpeedMemoLine(int gear, double speed)
{
    const QString prefix = gear == kReverse ? QStringLiteral("Задний ход: ") : QStringLiteral("%1-я: ").arg(gear);
    // Trunc drops the fraction toward zero, so 23.8 keeps 23. It throws where the speed has no
    // whole number.
    return prefix + FloatToStr(double(Trunc(speed))) + QStringLiteral(" км/ч.");
}

// Zero counts as no acceleration, as does any negative value.
bool NoAcceleration(double acceleration) { return acceleration <= 0; }

QString NoAccelerationMemoLine(int gear, const QString& speed)
{
    const QString prefix = gear == kReverse ? QStringLiteral("Ускор-е на задней передаче при скорости ")
                                            : QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(gear);
    return prefix + speed + QStringLiteral(" =0.");
}

QStringList FuelMemoHeading()
{
    return {QStringLiteral("Расход топлива на передачах:"), QStringLiteral("-----------------------------------------")};
}

QString FuelMemoLine(int gear, const QString& consumption, const QString& speed)
{
    return gearPrefix(gear) + consumption + QStringLiteral("л/100км - ") + speed + QStringLiteral(" км/ч");
}

}  // namespace zvk
