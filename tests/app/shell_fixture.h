#pragma once
// Every window created fresh for each test; errors and messages recorded instead of shown.
#include "app/forms.h"
#include "app/picture_box.h"
#include "platform/shell_services.h"
#include "platform/ui_service.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <gtest/gtest.h>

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
    static int parkedTop() { return screenHeight() - 30; }
    static int restoredTop() { return screenHeight() - Form_Glavn->frameGeometry().height() - 272; }

    zvk::ScopedRecordingUi ui;
};
