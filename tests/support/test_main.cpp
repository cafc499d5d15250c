// One application object for the whole test binary, the program's own; windows are created
// offscreen unless told otherwise.
// The offscreen screen is 1920×1080, or the size in ZVK_TEST_SCREEN (e.g. "1366x768").
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/program_application.h"
#include "support/child_process.h"

namespace {

// The offscreen platform with one screen of the size asked for; the file lives as long as the binary.
QByteArray offscreenPlatform(const QTemporaryDir& dir)
{
    int width = 1920, height = 1080;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(qEnvironmentVariable("ZVK_TEST_SCREEN"));
    if (size.hasMatch()) {
        width = size.captured(1).toInt();
        height = size.captured(2).toInt();
    }
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return "offscreen";
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir configDir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatform(configDir));
    zvk::ProgramApplication app(argc, argv);
    // Tests that care about the separator set their own locale; this keeps the rest stable.
    QLocale::setDefault(QLocale(QLocale::C));
    if (const auto exitCode = zvk::test::runChildJobIfAsked())
        return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
