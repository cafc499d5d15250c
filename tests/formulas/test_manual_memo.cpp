// The memo lines of the manual-gearbox result tabs as a reader sees them, line by line. The texts
// of the stored rows enter as the tables give them.
#include "formulas/checked_math.h"
#include "formulas/manual_memo.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <vector>

using namespace zvk;

namespace {

// lines holds what the memo functions returned; expected holds what a reader should see.
struct MemoCase {
    const char* name;
    QStringList lines;
    QStringList expected;
};

// Joining with '|' puts a whole memo into one failure message. The size check then separates lists
// the join cannot, such as {} and {blank}, which both join to an empty string.
void expectLines(const std::vector<MemoCase>& cases)
{
    for (const MemoCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines.join(QLatin1Char('|')).toStdString(), c.expected.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(c.lines.size(), c.expected.size());
    }
}

// The empty memo line that separates blocks, as a default QString.
const QString blank;

}  // namespace

TEST(ManualMemo, RowLines)
{
    // The expected texts assume the Russian default locale. It is set back to C at the end so that
    // later tests see the usual default.
    QLocale::setDefault(QLocale(QLocale::Russian));
    expectLines({
        {"7б reverse: an equals sign", {SpeedRpmMemoLine(0, "1000", "-6,3")}, {"R перед:1000об/мин = -6,3 км/ч"}},
        {"7б gear 1", {SpeedRpmMemoLine(1, "1000", "6,3")}, {"1-я перед:1000об/мин - 6,3 км/ч"}},
        {"7б gear 2: two blanks after the hyphen", {SpeedRpmMemoLine(2, "1000", "7,9")},
         {"2-я перед:1000об/мин -  7,9 км/ч"}},
        {"7б gear 10", {SpeedRpmMemoLine(10, "2400", "95,1")}, {"10-я перед:2400об/мин - 95,1 км/ч"}},
        {"7в a gear's row", {GradeMemoLine(1, "14,3", "6,3")}, {"1-я перед: 14,3 % - 6,3 км/ч"}},
        {"7в an empty speed stays empty", {GradeMemoLine(1, "10", "")}, {"1-я перед: 10 % -  км/ч"}},
        {"8 reverse: the whole number toward zero", {CriticalSpeedMemoLine(0, -6.9)}, {"Задний ход: -6 км/ч."}},
        {"8 gear 3", {CriticalSpeedMemoLine(3, 12.99)}, {"3-я: 12 км/ч."}},
        {"8 no rows: 0", {CriticalSpeedMemoLine(5, 0)}, {"5-я: 0 км/ч."}},
        {"10 reverse", {NoAccelerationMemoLine(0, "-6,3")}, {"Ускор-е на задней передаче при скорости -6,3 =0."}},
        {"10 gear 2", {NoAccelerationMemoLine(2, "12")}, {"Ускор-е на 2-й передаче при скорости 12 =0."}},
        {"13 reverse", {FuelMemoLine(0, "34,2", "-6,3")}, {"R перед:34,2л/100км - -6,3 км/ч"}},
        {"13 gear 4", {FuelMemoLine(4, "9,6", "50")}, {"4-я перед:9,6л/100км - 50 км/ч"}},
    });
    // 1e300 has no whole-number value to show, so the call throws instead of writing a line. The
    // -6.9 and 12.99 cases above show the whole part taken toward zero.
    EXPECT_THROW(CriticalSpeedMemoLine(1, 1e300), ArithmeticError) << "no whole number";
    // Zero and negative accelerations count as none, while 0.001 does not.
    EXPECT_TRUE(NoAcceleration(0));
    EXPECT_TRUE(NoAcceleration(-0.025));
    EXPECT_FALSE(NoAcceleration(0.001));
    QLocale::setDefault(QLocale::c());
}

// GradeSummaryLines adds a blank after a gear unless it is the window's last gear. Gear 2 of 6 and
// gear 4 of 10 get one; gear 6 of 6 does not.
TEST(ManualMemo, HeadingsAndSummary)
{
    expectLines({
        {"7в between the gears and the summary", GradeSummaryHeading(),
         {"-------------------------", "График Uk от V max ВПЕРЁД:", blank}},
        {"7в a summary line and its blank", GradeSummaryLines(2, "22,2", "31,4", 6), {"2-я перед: 22,2 % - 31,4 км/ч", blank}},
        {"7в no blank after the window's last gear", GradeSummaryLines(6, "5,1", "80,2", 6),
         {"6-я перед: 5,1 % - 80,2 км/ч"}},
        {"7в the last gear computed below the window's last keeps it", GradeSummaryLines(4, "9,5", "40", 10),
         {"4-я перед: 9,5 % - 40 км/ч", blank}},
        {"13 heading", FuelMemoHeading(), {"Расход топлива на передачах:", QString(41, '-')}},
    });
}

TEST(ManualMemo, BlankLinesAroundAGear)
{
    // Reverse: a blank after; gear 1: a blank before while computed; gear 2: a blank after while
    // column 7 holds a ratio; gear 3 has no entry.
    const std::vector<MemoLayout> layout{{Blank::Never, Blank::Always},
                                         {Blank::WhenComputed, Blank::Never},
                                         {Blank::Never, Blank::WhenColumn7NonZero}};
    // Layout entries are indexed by gear and hold the rule before and the rule after. The two
    // flags are computed and column-7-non-zero, in that order. A gear past the layout's end, or an
    // empty layout, gives no lines.
    expectLines({
        {"always", MemoBlanksAfter(layout, 0, false, false), {blank}},
        {"never", MemoBlanksBefore(layout, 0, true, true), {}},
        {"while computed", MemoBlanksBefore(layout, 1, true, false), {blank}},
        {"not computed", MemoBlanksBefore(layout, 1, false, true), {}},
        {"column 7 holds a ratio", MemoBlanksAfter(layout, 2, false, true), {blank}},
        {"column 7 empty", MemoBlanksAfter(layout, 2, true, false), {}},
        {"beyond the layout", MemoBlanksAfter(layout, 3, true, true), {}},
        {"no layout", MemoBlanksBefore({}, 0, true, true), {}},
    });
}
