/*
 * Tests that runHandler ends a handler at the first RejectInput or error and returns false,
 * recording exactly one message with its kind and text through ScopedRecordingUi, and that the
 * next handler still runs and returns true. The file also checks line-end handling in displayText,
 * how pathUnderStartDir joins paths under the global StartDir, and where makeMessageBox places a
 * box.
 */
#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zvk;

TEST(Handlers, RejectInputShowsTextAndEndsHandlerSilently)
{
    ScopedRecordingUi rec;
    bool after = false;
    EXPECT_FALSE(runHandler([&] {
        // RejectInput leaves the handler at once, so `after` stays false, and it is shown as
        // Information rather than as an error.
        RejectInput("Введите обозначение.");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(rec->shown.size(), 1);
    EXPECT_EQ(rec->shown[0].kind, MessageKind::Information);
    EXPECT_EQ(rec->shown[0].text, "Введите обозначение.");
}

TEST(Handlers, ErrorEndsHandlerAndShowsErrorBox)
{
    ScopedRecordingUi rec;
    int steps = 0;
    EXPECT_FALSE(runHandler([&] {
        ++steps;
        // Dividing by zero throws out of the handler after the first step, so `steps` is 1 and the
        // box shows kDivisionByZero.
        cdiv(1.0, 0.0);
        ++steps;
    }));
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(rec->shown.size(), 1);
    EXPECT_EQ(rec->shown[0].kind, MessageKind::Error);
    EXPECT_EQ(rec->shown[0].text, kDivisionByZero);
    // The program goes on: the next handler runs normally.
    EXPECT_TRUE(runHandler([&] { ++steps; }));
    EXPECT_EQ(steps, 2);
}

TEST(Handlers, LoneCarriageReturnSplitsLines)
{
    // A "\r\n" pair becomes one newline, not two, and a lone "\r" becomes "\n": "a\rb\r\nc" gives
    // three lines.
    EXPECT_EQ(displayText("a\rb\r\nc"), "a\nb\nc");
}

TEST(StartDirPaths, BuildsBelowStartDir)
{
    const QString saved = StartDir;
    StartDir = "/home/user/work";
    EXPECT_EQ(pathUnderStartDir(kDatabaseRelPath), "/home/user/work/Data/DB_ZVK.mdb");
    // A leading slash in the argument is not doubled: "/home/user/work" with "/Backup copies"
    // gives a single slash between them.
    EXPECT_EQ(pathUnderStartDir("/Backup copies"), "/home/user/work/Backup copies");
    StartDir = "/";
    EXPECT_EQ(pathUnderStartDir("Data/Mosty"), "/Data/Mosty");
    // StartDir is global, so it is put back for later tests; EXPECT does not abort, so this line
    // always runs.
    StartDir = saved;
}

TEST(ErrorBox, ConversionErrorEndsTheHandlerWithItsText)
{
    ScopedRecordingUi rec;
    const QLocale saved;
    // The Russian locale is set before the conversion; the expected text shows the value quoted as
    // given.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    bool inserted = false;
    EXPECT_FALSE(runHandler([&] {
        StrToInt("1000,5");
        inserted = true;
    }));
    // The locale is restored before the checks, so it is put back even when a check fails.
    QLocale::setDefault(saved);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(rec->lastText(), "'1000,5' is not a valid integer value");
}

// A message box opens centred over the window that asks, whatever the length of its text: a long
// text widens the box only as it shows.
TEST(MessageBox, OpensCentredOverItsWindowShortOrLong)
{
    QWidget window;
    window.setGeometry(40, 60, 900, 600);
    window.show();
    const QString texts[] = {QStringLiteral("Сохранено."),
                             QStringLiteral("Не заполнено поле «Окружная сила по сцеплению на гориз-й поверхн.ности (kN)». ")
                                 .repeated(6)};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        const std::unique_ptr<QMessageBox> box = makeMessageBox(MessageKind::Information, text, &window);
        box->show();
        QCoreApplication::processEvents();
        const QPoint off = box->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << "box " << box->width() << " wide";
        // Only the horizontal offset must be near zero; vertically a title bar's height is
        // allowed.
        EXPECT_LE(std::abs(off.y()), 40);  // within a title bar's height
        box->close();
    }
}
