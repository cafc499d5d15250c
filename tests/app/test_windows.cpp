/*
 * Checks the shell's windows as they are built: captions, client sizes, fixed borders and button
 * hints of each window in the table, then the main window's group boxes and menu, the splash band,
 * and the text of the version and about memos. The memo tests split the plain text on newlines and
 * match lines by regular expressions, so they pin order and layout as well as wording. The last
 * test takes each checking window from kOpenings, connects it through its N2 action against a
 * TestDatabase, and sends Ctrl+Tab key clicks to whichever widget has the focus.
 */
#include "shell_fixture.h"

#include "app/shell_texts.h"
#include "support/test_database.h"
#include "traction_common/checking_window.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// Size of the area a window leaves for its content: for a QMainWindow, the central widget's size
// once the layout has placed the menu bar; for any other widget, its whole size.
QSize clientSize(QWidget* w)
{
    if (auto* main = qobject_cast<QMainWindow*>(w)) {
        main->layout()->activate();  // the menu bar takes its share as it would on showing
        return main->centralWidget()->size();
    }
    return w->size();
}

// Splits only on '\n', so blank lines survive as empty strings and a trailing newline yields a
// final empty line; the about test counts on those empty entries.
QStringList memoLines(QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

}  // namespace

TEST_F(ShellTest, WindowFramesCaptionsAndClientAreas)
{
    // One expected frame per window: a factory returning the window, the caption as UTF-8, the
    // client size as clientSize measures it, and whether both the minimise and maximise hints are
    // set.
    struct Frame {
        QWidget* (*window)();
        const char* caption;
        QSize client;
        bool minMaxButtons;
    };
// A captureless lambda, so it converts to the Frame::window pointer; the global is read only when
// the loop calls it, not when the array is built.
#define W(inst) []() -> QWidget* { return inst; }
    const Frame frames[] = {
        {W(Form_Glavn), "Окно главное выбора расчёта(選擇計算的主窗口)", {989, 529}, false},
        {W(Form_ob_prilojenii), "Окно о приложении", {957, 675}, false},
        {W(Form_versii), "Окно версий приложения", {746, 611}, false},
        {W(Form_Troll), "Окно расчёта Троллейбуса", {1102, 723}, false},
        {W(Form_BUS_GMP_proekt), "Окно проектного расчёта Автобуса с ГМП", {1100, 721}, false},
        {W(Form_BUS_meh_proekt), "Окно проектного расчёта Автобуса с КПП", {1100, 721}, false},
        {W(Form_Trolley_proekt), "Окно проектного расчёта Троллейбуса или Электробуса", {1100, 721}, false},
        {W(Form_Hkvoren), "Расчёт шкворневого устройства управляющей оси.", {1100, 721}, false},
        {W(Form_Balka_Osi), "Окно расчёта балки оси.", {1100, 721}, true},
        {W(Form_karter_most), "Окно расчёта картера моста", {1100, 721}, false},
    };
#undef W
    // Every window gets the same checks; SCOPED_TRACE names a failing window by its object name,
    // since the table entries carry no name.
    for (const Frame& f : frames) {
        QWidget* w = f.window();
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.caption));
        EXPECT_EQ(clientSize(w), f.client);
        EXPECT_EQ(w->minimumSize(), w->maximumSize());  // fixed border
        // Both hints are compared with the same flag, so a window with only one of the two buttons
        // fails one of these checks.
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), f.minMaxButtons);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), f.minMaxButtons);
    }
    // The splash window is checked apart from the table, by its frameless flag and its outer size.
    EXPECT_TRUE(Form_Zastavka->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(Form_Zastavka->size(), QSize(648, 461));
}

TEST_F(ShellTest, MainWindowGroupsAndMenu)
{
    const std::pair<const char*, const char*> texts[] = {
        {"GroupBox_ZVK", "Тяговые расчёты (牽引力計算):"},
        {"GroupBox1", "Проверочный:(檢查：)"},
        {"GroupBox2", "Проектный:(設計：)"},
        {"GroupBox3", "Расчёты подвески:(暫停計算)"},
    };
    for (const auto& [name, title] : texts) {
        SCOPED_TRACE(name);
        // findChild searches all descendants, so each box is found however deep it is nested; the
        // parentWidget checks below pin the nesting itself.
        const auto* box = Form_Glavn->findChild<QGroupBox*>(name);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title(), QString::fromUtf8(title));
    }
    EXPECT_EQ(Form_Glavn->GroupBox1->parentWidget(), Form_Glavn->GroupBox_ZVK);
    EXPECT_EQ(Form_Glavn->GroupBox2->parentWidget(), Form_Glavn->GroupBox_ZVK);
    EXPECT_EQ(Form_Glavn->SpeedButton3->parentWidget(), Form_Glavn->GroupBox1);
    EXPECT_EQ(Form_Glavn->SpeedButton8->parentWidget(), Form_Glavn->GroupBox2);
    EXPECT_EQ(Form_Glavn->SpeedButton10->parentWidget(), Form_Glavn->GroupBox3);
    EXPECT_EQ(Form_Glavn->Label1->text(), "Выберите расчёт:(選擇計算：)");

    EXPECT_EQ(Form_Glavn->N1->title(), "Приложение(應用)");
    const QList<QAction*> items = Form_Glavn->N1->actions();
    // ASSERT rather than EXPECT, because the reads of items[1] and items[2] below would go out of
    // range on a shorter list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "О приложении(關於申請)");
    // The middle item is compared by its text, 17 underscores.
    EXPECT_EQ(items[1]->text(), QString(17, '_'));
    EXPECT_EQ(items[2]->text(), "Версии приложения(應用版本)");
    EXPECT_EQ(items[2]->objectName(), "N4");
}

// The band is one label holding the Russian line, 60 spaces, then the Chinese line. The label
// fills the top 46 pixels and the image the 413 below it, so together they cover 46 + 413 = 459 of
// the window's 461.
TEST_F(ShellTest, SplashBandText)
{
    EXPECT_EQ(Form_Zastavka->Label1->text(),
              "Расчёты тяговой динамики и подвески  v. 52" + QString(60, ' ') + "(牽引動力學和懸架v的計算。 v.52");
    EXPECT_EQ(Form_Zastavka->Label1->geometry(), QRect(0, 0, 648, 46));
    EXPECT_EQ(Form_Zastavka->Image1->geometry(), QRect(0, 46, 648, 413));
    EXPECT_FALSE(Form_Zastavka->Image1->picture().isNull());
}

TEST_F(ShellTest, VersionHistoryHoldsEveryEntryInOrderWithItsDate)
{
    const std::pair<const char*, const char*> entries[] = {
        {"1:", "06.05.2016"},  {"2:", "12.05.2016"},  {"3:", "16.05.2016"},  {"4:", "27.05.2016"},
        {"5:", "30.05.2016"},  {"6:", "1.06.2016"},   {"7:", "3.06.2016"},   {"8:", "13.06.2016"},
        {"9:", "15.06.2016"},  {"10:", "25.06.2016"}, {"11:", "30.06.2016"}, {"12:", "11.07.2016"},
        {"13:", "05.08.2016"}, {"13.1:", "05.09.2016"}, {"14:", "21.09.2016"}, {"15:", "06.10.2016"},
        {"16:", "22.10.2016"}, {"17:", "25.02.2017"}, {"18:", ""},           {"19:", "27.05.2017"},
        {"20:", "16.06.2017"}, {"21:", "14.07.2017"}, {"22:", "16.10.2017"}, {"23:", "23.10.2017"},
        {"24:", "26.10.2017"}, {"25:", "30.10.2017"}, {"26:", "2.11.2017"},  {"27:", "15.11.2017"},
        {"28:", "20.11.2017"}, {"29:", "24.11.2016"}, {"30:", "25.11.2017"}, {"31:", "16.02.2018"},
        {"32:", "14.11.2018"}, {"33:", "05.07.2019"}, {"34:", "11.01.2020"}, {"35:", "08.04.2020"},
        {"36:", "18.05.2020"}, {"37:", "22.05.2020"}, {"38:", "30.05.2020"}, {"39:", "29.06.2020"},
        {"40:", "10.02.2021"}, {"41:", "25.05.2021"}, {"42:", "08.07.2022"}, {"43:", "18.07.2022"},
        {"44:", "20.02.2023"}, {"45:", "18.10.2023"}, {"46:", "02.11.2023"}, {"47:", "04.12.2023"},
        {"48:", "31.01.2024"}, {"49:", "07.02.2024"}, {"50:", "12.04.2024"}, {"51.", "11.09.2024"},
        {"52.", "16.09.2024"},
    };
    // Split the memo back into entries: a line that starts with a number starts an entry.
    struct Parsed {
        // The heading token, such as "13.1:" or "51.", taken as the entry's number.
        QString number;
        // Starts at 1 for the heading line and counts every indented line that is not the date
        // line.
        int textLines = 0;
        // The captured date text; stays empty when no date line follows the heading, as entry
        // "18:" expects.
        QString date;
    };
    QList<Parsed> parsed;
    // A heading is a number with at most one dotted part, then ':' or '.', a space and a
    // non-space: "13.1: text" captures "13.1:", and "51. text" captures "51." because the optional
    // part needs a digit after the dot.
    static const QRegularExpression head(R"(^(\d+(?:\.\d+)?[:.]) \S)");
    // A date line is indented and holds only the date, with one or two day digits, two month
    // digits and four year digits, followed by "г.".
    static const QRegularExpression dateLine(R"(^\s+(\d{1,2}\.\d{2}\.\d{4})г\.$)");
    for (const QString& line : memoLines(Form_versii->Memo1)) {
        if (const auto m = head.match(line); m.hasMatch()) {
            parsed.append({m.captured(1), 1, {}});
            continue;
        }
        // A non-heading line before any heading would leave parsed.last() with nothing to refer
        // to, so the test stops here.
        ASSERT_FALSE(parsed.isEmpty()) << line.toStdString();
        // Every non-heading line must start with a space, so any empty line fails here, including
        // the one a trailing newline would leave.
        ASSERT_TRUE(line.startsWith(' ')) << "continuation lines are indented: " << line.toStdString();
        if (const auto m = dateLine.match(line); m.hasMatch())
            parsed.last().date = m.captured(1);
        else
            ++parsed.last().textLines;
    }
    // The counts must agree before the indexed loop, or entries[i] could be read past its end.
    ASSERT_EQ(parsed.size(), int(std::size(entries)));
    for (int i = 0; i < parsed.size(); ++i) {
        SCOPED_TRACE(entries[i].first);
        EXPECT_EQ(parsed[i].number, entries[i].first);
        EXPECT_EQ(parsed[i].date, entries[i].second);
        // Between one and four text lines per entry, the heading included and the date line not.
        EXPECT_GE(parsed[i].textLines, 1);
        EXPECT_LE(parsed[i].textLines, 4);
    }
}

TEST_F(ShellTest, AboutTextRussianThenChinese)
{
    const QStringList lines = memoLines(Form_ob_prilojenii->Memo1);
    // Guards the fixed indices 16 and 17 read just below.
    ASSERT_GE(lines.size(), 40);
    EXPECT_EQ(lines.first(), " Это приложение для OS Windows выполняет тягово-");
    EXPECT_EQ(lines[16], " базе данных.");
    EXPECT_EQ(lines[17], "");
    // indexOf gives -1 when the line is missing; the ASSERT_GT that follows rejects that before it
    // is used as an index.
    const int chinese = lines.indexOf("這個適用於 OS Windows 的應用程序執行牽引");
    ASSERT_GT(chinese, 17);
    EXPECT_EQ(lines.mid(chinese - 3, 3), QStringList({"", "", ""}));
    EXPECT_EQ(lines[chinese + 16], "  數據庫。");
    // Both halves carry the dashed line and eight acknowledgements.
    EXPECT_EQ(lines.count(QString(72, '-')), 2);
    for (int n = 1; n <= 8; ++n) {
        // One pattern per number: indentation, then "n. " and a non-space, e.g. "   3. Name" for n
        // = 3.
        const QRegularExpression numbered(QString(R"(^\s+%1\. \S)").arg(n));
        int count = 0;
        for (const QString& line : lines)
            count += numbered.match(line).hasMatch();
        EXPECT_EQ(count, 2) << "acknowledgement " << n;
    }
    // Every line can be scrolled into view: the memo ends inside the window.
    EXPECT_LE(Form_ob_prilojenii->Memo1->geometry().bottom(), Form_ob_prilojenii->height() - 1);
    EXPECT_EQ(Form_ob_prilojenii->Memo1->geometry().top(), 401);
    // The picture spans y 8 to 280 (8 + 273 − 1), so the memo, which starts at 401, sits below it.
    EXPECT_EQ(Form_ob_prilojenii->Image2->geometry(), QRect(662, 8, 289, 273));
}

// Ctrl+Tab and Ctrl+Shift+Tab move between a checking window's top tabs wherever the focus is
// inside them, again and again: from an edit on a page, and from inside the engine page's own
// page control, whose tabs stay as they are.
TEST_F(ShellTest, CtrlTabMovesBetweenTheTopTabsWhereverTheFocusIs)
{
    // One fresh database for the N2 action to connect to; it lives through all five windows.
    zvk::test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    // Walks the first five entries of kOpenings; each must cast to CheckingWindow, or the test
    // stops.
    for (int o = 0; o < 5; ++o) {
        auto* window = qobject_cast<zvk::CheckingWindow*>(kOpenings[o].window());
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        // Triggering N2 connects the window, which is what makes its top tabs visible.
        window->findChild<QAction*>(QStringLiteral("N2"))->trigger();
        QTabWidget* tabs = window->Zakladki();
        ASSERT_TRUE(tabs->isVisible());
        // Blocking the tab widget's signals keeps handlers of page changes from running as the
        // index moves, so only the index itself is observed.
        const QSignalBlocker noGuards(tabs);  // the pages' own checks are not what this looks at
        auto press = [&](bool back) {
            // Keys go to the focus widget only while it is visible; otherwise they go to the
            // window itself, so a focus left on a hidden page still lets the shortcut reach the
            // window.
            QWidget* focus = window->focusWidget() && window->focusWidget()->isVisible() ? window->focusWidget() : window;
            QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        };
        // Starts from every tab but the first. A tab whose current page, or the current page of
        // its inner tab widget, has no visible line edit is skipped, since the keys must come from
        // inside a page.
        for (int start = 1; start < tabs->count(); ++start) {
            tabs->setCurrentIndex(start);
            // The first nested QTabWidget on the page, if there is one; the edit is then taken
            // from its current page, so the focus starts inside the inner control.
            QTabWidget* inner = tabs->currentWidget()->findChild<QTabWidget*>();
            auto* edit = (inner ? inner->currentWidget() : tabs->currentWidget())->findChild<QLineEdit*>();
            if (!edit || !edit->isVisible())
                continue;
            const int innerPage = inner ? inner->currentIndex() : -1;
            edit->setFocus();
            press(false);
            press(false);
            // Two forward presses from start; with 5 tabs and start 4, (4 + 2) % 5 = 1, so the
            // move wraps past the last tab.
            EXPECT_EQ(tabs->currentIndex(), (start + 2) % tabs->count()) << "from tab " << start;
            press(true);
            press(true);
            press(true);
            // Three back presses from start + 2 land on start − 1; from start 1 with 5 tabs, that
            // is (1 − 1 + 5) % 5 = 0.
            EXPECT_EQ(tabs->currentIndex(), (start - 1 + tabs->count()) % tabs->count()) << "from tab " << start;
            if (inner) {
                // The inner page control keeps its page, so the keys moved only the outer tabs.
                EXPECT_EQ(inner->currentIndex(), innerPage);
            }
        }
        window->close();
    }
    // Drops the messages recorded while the windows were connected.
    ui->clear();
}
