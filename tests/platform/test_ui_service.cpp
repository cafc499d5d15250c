/*
 * Tests the handler runner, message text, checked arithmetic and start-directory paths. runHandler
 * runs a lambda while a ScopedRecordingUi collects each message shown, with its kind and text, in
 * rec->shown. Its bool result tells whether the body ran to its end. RejectInput and an arithmetic
 * error both leave the body at the throwing call, and they differ only in the message kind.
 * StartDir is a global, so the path test saves it and puts it back.
 */
#include "platform/checked_math.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <gtest/gtest.h>

using namespace zvk;

TEST(Handlers, RejectInputShowsTextAndEndsHandlerSilently)
{
    ScopedRecordingUi rec;
    bool after = false;
    EXPECT_FALSE(runHandler([&] {
        RejectInput("Введите обозначение.");
        after = true;
    }));
    // after stays false because RejectInput leaves the body at once, so the assignment after it
    // never runs.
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
        cdiv(1.0, 0.0);
        ++steps;
    }));
    // cdiv(1.0, 0.0) throws, so only the first increment happens and steps is 1.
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
    // A lone \r and a \r\n pair each become one \n, so "a\rb\r\nc" gives the three lines a, b and
    // c with no empty line between b and c.
    EXPECT_EQ(displayText("a\rb\r\nc"), "a\nb\nc");
}

TEST(CheckedMath, RaisesLikeTheOriginalPlatform)
{
    struct Case {
        const char* name;
        std::function<double()> f;
        const char* error;  // nullptr: no error
    };
    // 0/0 gives kInvalidOperation rather than kDivisionByZero, while a nonzero numerator of either
    // sign over zero gives kDivisionByZero; 1e308 * 10.0 exceeds the double range, so checked()
    // reports kOverflow.
    const Case cases[] = {
        {"ordinary division", [] { return cdiv(6.0, 3.0); }, nullptr},
        {"x/0", [] { return cdiv(1.0, 0.0); }, kDivisionByZero},
        {"-x/0", [] { return cdiv(-1.0, 0.0); }, kDivisionByZero},
        {"0/0", [] { return cdiv(0.0, 0.0); }, kInvalidOperation},
        {"sqrt of negative", [] { return csqrt(-1.0); }, kInvalidOperation},
        {"ln of zero", [] { return cln(0.0); }, kInvalidOperation},
        {"overflowing product", [] { return checked(1e308 * 10.0); }, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null error means the call must return without throwing; otherwise it must throw an
        // ArithmeticError whose what() equals the expected text exactly.
        if (c.error) {
            try {
                c.f();
                ADD_FAILURE() << "no error";
            } catch (const ArithmeticError& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            EXPECT_NO_THROW(c.f());
        }
    }
}

TEST(StartDirPaths, BuildsBelowStartDir)
{
    const QString saved = StartDir;
    StartDir = "/home/user/work";
    EXPECT_EQ(pathUnderStartDir(kDatabaseRelPath), "/home/user/work/Data/DB_ZVK.mdb");
    // A leading slash on the relative part does not double the separator, and StartDir "/" with
    // "Data/Mosty" gives "/Data/Mosty" with a single slash.
    EXPECT_EQ(pathUnderStartDir("/Backup copies"), "/home/user/work/Backup copies");
    StartDir = "/";
    EXPECT_EQ(pathUnderStartDir("Data/Mosty"), "/Data/Mosty");
    // Restoring the global keeps later tests on the start directory they had before.
    StartDir = saved;
}
