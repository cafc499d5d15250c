// No QApplication here: a formula that needed one would fail to link or to run.
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests that care about the separator set their own locale; this keeps the rest stable.
    QLocale::setDefault(QLocale(QLocale::C));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
