// Enter on a focused button of a calculation window presses it; inside a dialog Enter still takes
// the dialog's default button.
#include "platform/ui/calc_window.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A calculation window whose client area holds one push button and one tool button, so that both
// button kinds go through the same key checks.
class ButtonsWindow : public zvk::CalcWindow {
public:
    ButtonsWindow()
    {
        QWidget* page = addClientArea(400, 300);
        push = new QPushButton(QStringLiteral("Расчитать"), page);
        push->setGeometry(8, 8, 120, 25);
        tool = new QToolButton(page);
        tool->setGeometry(8, 40, 30, 25);
    }
    QPushButton* push;
    QToolButton* tool;
};

}  // namespace

TEST(CalcWindowKeys, EnterPressesTheFocusedButtonOnceAndADialogKeepsItsDefaultButton)
{
    ButtonsWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Return, keypad Enter and Space must each click the focused button once, so every button ends
    // with exactly three clicks.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(window.push), static_cast<QAbstractButton*>(window.tool)}) {
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QWidget* const focus = nullptr;  // the keys go to the focus widget, as the keyboard's do
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 3) << button->metaObject()->className();
        // Return sent to the disabled button must leave the count at 3; the button is enabled
        // again so the window is back to its start state before the next button is tested.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks.count(), 3) << "a disabled button was pressed";
        button->setEnabled(true);
    }

    QDialog dialog(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // OK is the default button and accepts the dialog, while the tool button sits below it and has
    // no connection, so any acceptance can only come from OK.
    ok->setDefault(true);
    auto* tool = new QToolButton(&dialog);
    tool->move(0, 40);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    tool->setFocus();
    QSignalSpy toolClicks(tool, &QAbstractButton::clicked);
    // Return goes to the focused tool button, yet the tool must record no click and the dialog's
    // result must become Accepted through OK.
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(toolClicks.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter did not take the dialog's default button";
}
