#pragma once
// Every window created fresh for each test; errors and messages recorded instead of shown.
#include "app/forms.h"
#include "app/picture_box.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

// The main window's buttons and the windows they open.
struct Opening {
    const char* button;
    QWidget* (*window)();
    bool checkingWindow;  // selects its start tab
};

#define OPENS(button, inst, checking) {button, []() -> QWidget* { return inst; }, checking}
inline const Opening kOpenings[] = {
    OPENS("SpeedButton1", Form_Bus_GMP, true),
    OPENS("SpeedButton2", Form_Bus_MEH, true),
    OPENS("SpeedButton4", Form_Truck_GMP, true),
    OPENS("SpeedButton5", Form_Truck_MEH, true),
    OPENS("SpeedButton3", Form_Troll, false),
    OPENS("SpeedButton6", Form_BUS_GMP_proekt, false),
    OPENS("SpeedButton7", Form_BUS_meh_proekt, false),
    OPENS("SpeedButton8", Form_Trolley_proekt, false),
    OPENS("SpeedButton_Hkvoren", Form_Hkvoren, false),
    OPENS("SpeedButton9", Form_Balka_Osi, false),
    OPENS("SpeedButton10", Form_karter_most, false),
};
#undef OPENS

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { zvk::createAllWindows(); }

    void TearDown() override
    {
        zvk::destroyAllWindows();
        EXPECT_TRUE(ui->shown.isEmpty()) << "unexpected message: " << ui->lastText().toStdString();
    }

    // Shows the main window with a short splash. A guard closes the splash if the timer fails
    // to, so a fault cannot hang the test in the modal loop.
    void showMainWindow(int splashMs = 20)
    {
        Form_Glavn->Timer1->setInterval(splashMs);
        QTimer guard;
        guard.setSingleShot(true);
        bool guardFired = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guardFired = true;
            Form_Zastavka->close();
        });
        guard.start(5000);
        Form_Glavn->show();
        EXPECT_FALSE(guardFired) << "the timer did not close the splash";
    }

    static int screenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }
    static int mainTop() { return Form_Glavn->frameGeometry().top(); }
    // The parking places, kept so that the whole frame stays on the screen.
    static int onScreen(int top)
    {
        const QRect area = zvk::availableArea(Form_Glavn);
        return std::clamp(top, area.top(), area.bottom() + 1 - Form_Glavn->frameGeometry().height());
    }
    static int parkedTop() { return onScreen(screenHeight() - 30); }
    static int restoredTop() { return onScreen(screenHeight() - Form_Glavn->frameGeometry().height() - 272); }

    zvk::ScopedRecordingUi ui;
};
