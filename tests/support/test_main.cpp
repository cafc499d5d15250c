// One QApplication for the whole test binary; windows are created offscreen unless told otherwise.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "support/child_process.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tests that care about the separator set their own locale; this keeps the rest stable.
    QLocale::setDefault(QLocale(QLocale::C));
    if (const auto exitCode = zvk::test::runChildJobIfAsked())
        return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
