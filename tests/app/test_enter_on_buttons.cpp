// Enter and Return press a focused button as Space does, on every kind of button of the windows:
// a calculation's, a report's, a catalogue entry's and the main window's openers.
#include "shell_fixture.h"

#include <QAbstractButton>
#include <QSignalSpy>

TEST_F(ShellTest, EnterAndReturnPressAFocusedButtonOfEveryKind)
{
    struct Case {
        const char* name;
        QWidget* (*window)();
        const char* button;
    };
#define W(inst) []() -> QWidget* { return inst; }
    const Case cases[] = {
        {"calculate (suspension)", W(Form_Hkvoren), "SpeedButton8"},
        {"calculate (design)", W(Form_BUS_GMP_proekt), "SpeedButton6"},
        {"report", W(Form_Bus_GMP), "SpeedButton_Word"},
        {"catalogue entry", W(Form_Truck_MEH), "Button_vvod_name_hiny"},
        {"opener of the main window", W(Form_Glavn), "SpeedButton9"},
    };
#undef W
    for (const Case& c : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Return ? " Return" : " Enter"));
            auto* button = c.window()->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr);
            button->setFocus();
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(clicks.count(), 1);
            for (QWidget* opened : QApplication::topLevelWidgets())
                if (opened != Form_Glavn)
                    opened->close();
            ui->clear();  // what the pressed button then says is not what this test looks at
        }
    }
}
