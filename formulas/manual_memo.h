#pragma once
// The memo lines of the result tabs 7б to 13 of the manual-gearbox windows, as a reader sees them.
// A tab adds each line as it stores the row the line quotes, so that a fault keeps the lines of
// the rows before it; such a line takes the row's texts as stored.
#include <QString>
#include <QStringList>

#include <vector>

namespace zvk {

// Memo separators around a gear's lines.
enum class Blank { Never, Always, WhenComputed, WhenColumn7NonZero };
struct MemoLayout {
    Blank before = Blank::Never;
    Blank after = Blank::Never;
};

// The blank line the layout puts before or after one gear's lines (index = gear), or none: a gear
// beyond the layout has none. computed: the tab computes the gear's series; column7NonZero: the
// gearbox record's column 7 holds a ratio.
QStringList MemoBlanksBefore(const std::vector<MemoLayout>& layout, int gear, bool computed, bool column7NonZero);
QStringList MemoBlanksAfter(const std::vector<MemoLayout>& layout, int gear, bool computed, bool column7NonZero);

// 7б: a speed row as stored, engine speed and speed ("2-я перед:1000об/мин -  7,9 км/ч").
QString SpeedRpmMemoLine(int gear, const QString& engineSpeed, const QString& speed);

// 7в: a grade row as stored, in the gears' lines and in the summary of their highest speeds.
QString GradeMemoLine(int gear, const QString& grade, const QString& speed);
// What stands between the gears' lines and the summary.
QStringList GradeSummaryHeading();
// A gear's summary line and the blank after it, which the window's last gear has not.
QStringList GradeSummaryLines(int gear, const QString& grade, const QString& speed, int lastGear);

// 8: a gear's critical speed, its whole number toward zero (ArithmeticError where it has none).
QString CriticalSpeedMemoLine(int gear, double speed);

// 10: a row whose stored acceleration is 0 or below has a line naming its speed; the others none.
bool NoAcceleration(double acceleration);
QString NoAccelerationMemoLine(int gear, const QString& speed);

// 13: the heading, then a consumption row as stored.
QStringList FuelMemoHeading();
QString FuelMemoLine(int gear, const QString& consumption, const QString& speed);

}  // namespace zvk
