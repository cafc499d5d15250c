/*
 * Tests the number formatting and parsing layer: fixed pictures, general 15-digit output, field
 * formats, stored catalogue values, parsing with its error messages, and the checked rounding and
 * arithmetic helpers. Each locale-dependent case runs under a ScopedLocale, which sets Qt's
 * default locale and restores the previous one on scope exit. This way the separator follows the
 * case's Loc and no case leaks its locale into the next. Round-trip tests tie writers to readers:
 * text from FormatFloat or FormatFixed must read back as the value FixedValue reports.
 */
#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/handler_error.h"

#include <functional>

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Failing rows show the text, not the bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace zvk;

namespace {

// Trace messages print a Loc as its number: C is 0, En 1, Ru 2.
enum class Loc { C, En, Ru };

// C is the fallback branch, so any Loc not listed gets the C locale, whose separator is a point.
QLocale localeOf(Loc loc)
{
    switch (loc) {
    case Loc::En:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case Loc::Ru:
        return QLocale(QLocale::Russian, QLocale::Russia);
    default:
        return QLocale(QLocale::C);
    }
}

// Saves the current default before installing the new one and puts it back in the destructor, so a
// failed expectation inside a loop still restores the locale.
class ScopedLocale {
public:
    explicit ScopedLocale(Loc loc) : saved_(QLocale()) { QLocale::setDefault(localeOf(loc)); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// The pictures "0" to "0.000" print a fixed number of decimals with the locale's separator and no
// group separators. The stored double decides the rounding: a true half goes away from zero, while
// 1.005, stored just below the half, gives 1.00. A result that rounds to zero loses its minus
// sign, and NaN and infinities print as NAN and INF with their sign.
TEST(FormatFloat, PicturesRoundHalvesAwayFromZeroWithTheLocaleSeparator)
{
    struct Case {
        double value;
        const char* picture;
        Loc loc;
        const char* expected;
    };
    const Case cases[] = {
        // Separator, padding, no thousands separators.
        {12.0, "0.0", Loc::C, "12.0"},
        {12.0, "0.0", Loc::Ru, "12,0"},
        {62.0, "0.00", Loc::Ru, "62,00"},
        {0.0, "0.000", Loc::Ru, "0,000"},
        {1234567.891, "0.00", Loc::Ru, "1234567,89"},
        {1234567.891, "0.00", Loc::En, "1234567.89"},
        {1e15, "0.0", Loc::C, "1000000000000000.0"},
        {-98765.4321, "0.000", Loc::Ru, "-98765,432"},
        // Exact binary halves go away from zero (not to even).
        {0.125, "0.00", Loc::C, "0.13"},
        {-0.125, "0.00", Loc::Ru, "-0,13"},
        {0.375, "0.00", Loc::C, "0.38"},
        {0.25, "0.0", Loc::C, "0.3"},
        {0.75, "0.0", Loc::C, "0.8"},
        {2.5, "0", Loc::C, "3"},
        {-2.5, "0", Loc::C, "-3"},
        {1234.5, "0", Loc::C, "1235"},
        {123456789.0625, "0.000", Loc::C, "123456789.063"},
        // Halves where one ulp is more than half the last decimal's step (2^48 … 2^50): the
        // value is stored exactly, so the half itself decides, not the double above it.
        {893271848994084.25, "0.0", Loc::Ru, "893271848994084,3"},
        {-893271848994084.25, "0.0", Loc::Ru, "-893271848994084,3"},
        {281474976710656.125, "0.00", Loc::Ru, "281474976710656,13"},
        {281474976710655.875, "0.00", Loc::Ru, "281474976710655,88"},
        {1e15 + 0.25, "0.0", Loc::Ru, "1000000000000000,3"},
        {999999999999999.75, "0.0", Loc::C, "999999999999999.8"},
        // Decimal halves: the double's own value decides.
        {0.05, "0.0", Loc::C, "0.1"},        // 0.05000000000000000277
        {-0.05, "0.0", Loc::Ru, "-0,1"},
        {0.0005, "0.000", Loc::C, "0.001"},  // 0.00050000000000000001
        {1.005, "0.00", Loc::C, "1.00"},     // 1.00499999999999989
        {2.675, "0.00", Loc::Ru, "2,67"},    // 2.67499999999999982
        {-4.015, "0.00", Loc::C, "-4.01"},   // -4.01499999999999968
        {0.35, "0.0", Loc::C, "0.3"},        // 0.34999999999999998
        {1.0005, "0.000", Loc::C, "1.000"},
        // Carries and signs.
        {9.96, "0.0", Loc::C, "10.0"},
        {0.9999, "0.0", Loc::Ru, "1,0"},
        {-99.95, "0.0", Loc::C, "-100.0"},  // -99.9500000000000028
        {-0.04, "0.0", Loc::C, "0.0"},      // rounds to zero: no minus sign
        {-0.0, "0.00", Loc::C, "0.00"},
        {-0.4, "0", Loc::C, "0"},
        // Values that are not numbers.
        {kNaN, "0.0", Loc::C, "NAN"},
        {kInf, "0.0", Loc::C, "INF"},
        {-kInf, "0.00", Loc::Ru, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " of " << c.value << " (locale " << int(c.loc) << ")");
        // The locale is set per case inside the loop, so each separator is in force only while its
        // own case is formatted.
        ScopedLocale locale(c.loc);
        EXPECT_EQ(FormatFloat(c.picture, c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatFloat, OtherPicturesAreRefused)
{
    // Each of these is refused with std::invalid_argument: empty text, '#' digits, a comma as the
    // picture's point, a trailing point, a doubled leading 0 and a mixed tail.
    for (const char* picture : {"", "#.##", "0,0", "0.", "00.0", "0.0#"}) {
        SCOPED_TRACE(picture);
        EXPECT_THROW(FormatFloat(picture, 1.0), std::invalid_argument);
    }
}

TEST(FormatFloat, TextReadBackIsTheValueAtThePicturesPrecision)
{
    // A value written through a picture and read back with the same locale is exactly the
    // number that the picture's text names, whatever the separator.
    const double values[] = {12.345, -3.14159, 0.05, 1.005, 62.0, 1999.95, -0.125, 7.0 / 3.0};
    for (Loc loc : {Loc::C, Loc::Ru}) {
        ScopedLocale locale(loc);
        for (const char* picture : {"0.0", "0.00", "0.000"}) {
            for (double v : values) {
                SCOPED_TRACE(testing::Message() << picture << " of " << v << " (locale " << int(loc) << ")");
                const QString text = FormatFloat(picture, v);
                // StrToFloat must read the localized text to the same double that std::stod gives
                // once the comma becomes a point. Formatting that double again must give the same
                // text, so the text is stable after one round trip.
                const double back = StrToFloat(text);
                const QString ascii = QString(text).replace(',', '.');
                EXPECT_EQ(back, std::stod(ascii.toStdString()));
                EXPECT_EQ(FormatFloat(picture, back), text);
            }
        }
    }
}

TEST(FixedValue, IsThePictureTextReadBackBitForBit)
{
    // Halves both ways, decimal halves the double misses, carries, signs that round away, large
    // values: whatever the picture's text reads back as is what FixedValue gives, sign of zero
    // included, under either separator.
    const double values[] = {0.125,   -0.125, 0.375,   2.5,     -2.5,     1234.5,  0.05,        -0.05,
                             0.0005,  1.005,  2.675,   -4.015,  0.35,     1.0005,  9.96,        0.9999,
                             -99.95,  -0.04,  -0.0,    0.0,     -0.4,     12.345,  -3.14159,    7.0 / 3.0,
                             1999.95, 1e15,   -1e300,  4e-320,  -98765.4321, 123456789.0625, 1234567.891};
    for (Loc loc : {Loc::C, Loc::Ru}) {
        ScopedLocale locale(loc);
        // Zero decimals are included. The value list also covers a subnormal (4e-320) and very
        // large magnitudes (1e15, -1e300).
        for (int decimals = 0; decimals <= 3; ++decimals) {
            for (double v : values) {
                SCOPED_TRACE(testing::Message() << v << " to " << decimals << " decimals (locale " << int(loc) << ")");
                const std::optional<double> read = TryStrToFloat(FormatFixed(v, decimals));
                const std::optional<double> fixed = FixedValue(v, decimals);
                // ASSERT ends the case if either side is missing, since every listed value is
                // finite and must both print and read back.
                ASSERT_TRUE(read && fixed);
                EXPECT_EQ(*fixed, *read);
                // signbit is compared separately because 0.0 == -0.0. For example, -0.04 at one
                // decimal prints as 0.0 without a minus, so FixedValue must give +0.
                EXPECT_EQ(std::signbit(*fixed), std::signbit(*read));
            }
        }
    }
    // Values with no fixed text give no value rather than NAN or INF, and a negative decimal count
    // is refused outright.
    for (double v : {kNaN, kInf, -kInf})
        EXPECT_FALSE(FixedValue(v, 1).has_value());
    EXPECT_THROW(FixedValue(1.0, -1), std::invalid_argument);
}

// General output keeps at most 15 significant digits and drops trailing zeros and a bare point. It
// switches to scientific with a plain uppercase E exponent at 1E15 and below 0.0001, and prints
// -0.0 as 0. Rounding comes before the choice of notation, so 999999999999999.5 becomes 1E15.
TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    struct Case {
        double value;
        Loc loc;
        const char* expected;
    };
    const Case cases[] = {
        {12.0, Loc::Ru, "12"},
        {0.0, Loc::C, "0"},
        {-0.0, Loc::C, "0"},
        {1.5, Loc::Ru, "1,5"},
        {1.5, Loc::En, "1.5"},
        {-0.5, Loc::C, "-0.5"},
        {100.0, Loc::C, "100"},
        {0.1 + 0.2, Loc::C, "0.3"},
        {1.0 / 3.0, Loc::C, "0.333333333333333"},
        {2.0 / 3.0, Loc::Ru, "0,666666666666667"},
        {-2.0 / 3.0, Loc::C, "-0.666666666666667"},
        {0.013, Loc::Ru, "0,013"},
        {1.000030517578125, Loc::C, "1.00003051757813"},  // exact half at the 16th digit
        {123456789012345.0, Loc::C, "123456789012345"},
        {999999999999999.4, Loc::C, "999999999999999"},
        // Scientific from 1E15 and below 0.0001.
        {999999999999999.5, Loc::C, "1E15"},  // rounds up into the next decade
        {1e15, Loc::C, "1E15"},
        {1234567890123456.0, Loc::Ru, "1,23456789012346E15"},
        {0.0001, Loc::C, "0.0001"},
        {0.00012345, Loc::Ru, "0,00012345"},
        {0.00001, Loc::C, "1E-5"},
        {-0.000015, Loc::Ru, "-1,5E-5"},
        {1e-300, Loc::C, "1E-300"},
        {kNaN, Loc::C, "NAN"},
        {-kInf, Loc::C, "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " (locale " << int(c.loc) << ")");
        ScopedLocale locale(c.loc);
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected));
    }
}

// A field's format as data: the text a numeric edit shows, which a report line prints for the value.
TEST(FormatNumber, AFieldsFormatGivesTheTextTheFieldShows)
{
    // fixed(n) behaves like the n-decimal picture, so 10.3675 gives 10,367 as its binary value
    // lies below the half. whole() prints an integer and general() the FloatToStr form.
    struct Case {
        const char* name;
        double value;
        NumberFormat format;
        Loc loc;
        const char* expected;
    };
    const Case cases[] = {
        {"force, one decimal", 80.9375, NumberFormat::fixed(1), Loc::Ru, "80,9"},
        {"factor, three decimals of the binary value", 10.3675, NumberFormat::fixed(3), Loc::Ru, "10,367"},
        {"padded decimals", 4.5, NumberFormat::fixed(3), Loc::Ru, "4,500"},
        {"rounds to zero without a minus", -0.001, NumberFormat::fixed(2), Loc::Ru, "0,00"},
        {"separator of the locale", 1.5, NumberFormat::fixed(2), Loc::C, "1.50"},
        {"mass of no decimals", 18000.4, NumberFormat::fixed(0), Loc::Ru, "18000"},
        {"whole number of an integer edit", 2.0, NumberFormat::whole(), Loc::Ru, "2"},
        {"negative whole number", -3.0, NumberFormat::whole(), Loc::C, "-3"},
        {"general, as stored", 3.2, NumberFormat::general(), Loc::Ru, "3,2"},
        {"general, whole", 11000.0, NumberFormat::general(), Loc::Ru, "11000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLocale locale(c.loc);
        EXPECT_EQ(FormatNumber(c.value, c.format), QString::fromUtf8(c.expected));
    }
}

// A catalogue's value as stored: the text a memo or a caption shows of it, and the number it reads as.
TEST(StoredValue, TextAsShownAndNumberAsRead)
{
    // Every case here reads under the Russian locale, so a stored real shows with a comma, and
    // text such as " 3,50 " parses with the comma as its point.
    ScopedLocale locale(Loc::Ru);
    struct Case {
        const char* name;
        QVariant stored;
        const char* text;
        std::optional<double> number;
    };
    // Blank text, an empty QVariant and a null double all read as 0, and only unparseable text
    // gives no number. Surrounding blanks are trimmed for the number but kept in the shown text.
    const Case cases[] = {
        {"real", QVariant(3.43), "3,43", 3.43},
        {"integer", QVariant(qlonglong(11000)), "11000", 11000.0},
        {"text as stored, blanks kept", QVariant(QStringLiteral(" 3,50 ")), " 3,50 ", 3.5},
        {"blank text reads as 0", QVariant(QStringLiteral("  ")), "  ", 0.0},
        {"none", QVariant(), "", 0.0},
        {"null real", QVariant(QMetaType(QMetaType::Double)), "", 0.0},
        {"text that is no number", QVariant(QStringLiteral("abc")), "abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredValueText(c.stored), QString::fromUtf8(c.text));
        EXPECT_EQ(StoredNumber(c.stored), c.number);
    }
}

TEST(StrToFloat, ReadsOnlyTheLocaleSeparator)
{
    struct Case {
        const char* text;
        Loc loc;
        bool valid;
        double expected;
    };
    // Only the current locale's decimal separator is accepted. Group separators, inner spaces or
    // non-breaking spaces, hex, inf, nan and values that overflow a double are all rejected.
    // Surrounding blanks, a sign, a missing integer or fraction part and an exponent are accepted.
    const Case cases[] = {
        {"1,5", Loc::Ru, true, 1.5},
        {"1.5", Loc::Ru, false, 0},
        {"1.5", Loc::C, true, 1.5},
        {"1,5", Loc::C, false, 0},
        {"1.5", Loc::En, true, 1.5},
        {"  2,25 ", Loc::Ru, true, 2.25},
        {"-0,5", Loc::Ru, true, -0.5},
        {"+3", Loc::C, true, 3.0},
        {",5", Loc::Ru, true, 0.5},
        {"5,", Loc::Ru, true, 5.0},
        {"62,00", Loc::Ru, true, 62.0},
        {"0,1", Loc::Ru, true, 0.1},
        {"1e3", Loc::C, true, 1000.0},
        {"1,5E-2", Loc::Ru, true, 0.015},
        {"", Loc::C, false, 0},
        {"   ", Loc::C, false, 0},
        {"abc", Loc::C, false, 0},
        {"-", Loc::C, false, 0},
        {",", Loc::Ru, false, 0},
        {"1e", Loc::C, false, 0},
        {"1,5,0", Loc::Ru, false, 0},
        {"1 000", Loc::Ru, false, 0},
        {"1\u00a0000", Loc::Ru, false, 0},
        {"1,000.5", Loc::En, false, 0},
        {"12abc", Loc::C, false, 0},
        {"inf", Loc::C, false, 0},
        {"nan", Loc::C, false, 0},
        {"1e400", Loc::C, false, 0},
        {"0x10", Loc::C, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" (locale " << int(c.loc) << ")");
        ScopedLocale locale(c.loc);
        const QString text = QString::fromUtf8(c.text);
        if (c.valid) {
            EXPECT_EQ(StrToFloat(text), c.expected);
            continue;
        }
        // Each invalid text is checked both ways: TryStrToFloat returns empty, and StrToFloat
        // throws a HandlerError whose message quotes the text.
        EXPECT_FALSE(TryStrToFloat(text).has_value());
        try {
            StrToFloat(text);
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
        }
    }
}

TEST(StrToInt, ReadsWholeNumbersOnly)
{
    struct Case {
        const char* text;
        bool valid;
        int expected;
    };
    // Unlike StrToFloat, leading blanks are accepted but trailing ones are not. The range is that
    // of a 32-bit int, so 2147483648 fails. Writing -2147483647 - 1 keeps the expected minimum an
    // int expression.
    const Case cases[] = {
        {"42", true, 42},
        {"  42", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"42 ", false, 0},
        {"1000,5", false, 0},
        {"1000.5", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
    };
    ScopedLocale locale(Loc::Ru);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        const QString text = QString::fromUtf8(c.text);
        if (c.valid) {
            EXPECT_EQ(StrToInt(text), c.expected);
            continue;
        }
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
        }
    }
}

// A page of text typed into a number field is quoted cut to a readable length, never whole.
TEST(ConversionErrors, QuoteALongTextCut)
{
    // 10000 sevens plus an x is a number of neither kind. The expected quote keeps the first 40
    // characters and puts an ellipsis inside the closing quote.
    const QString page = QString(10000, QLatin1Char('7')) + QStringLiteral("x");
    const QString cut = QStringLiteral("'") + QString(40, QLatin1Char('7')) + QStringLiteral("…'");
    const struct {
        const char* name;
        std::function<void()> convert;
        QString message;
    } cases[] = {
        {"float", [&] { StrToFloat(page); }, cut + QStringLiteral(" is not a valid floating point value")},
        {"integer", [&] { StrToInt(page); }, cut + QStringLiteral(" is not a valid integer value")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert();
            ADD_FAILURE() << "no error";
        } catch (const HandlerError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // A letter outside the basic plane is never cut in half.
    const QString wide = QString(39, QLatin1Char('a')) + QString::fromUcs4(U"\U0001D70B") + QStringLiteral("bbb");
    EXPECT_EQ(quotedValue(wide), QStringLiteral("'") + QString(39, QLatin1Char('a')) + QStringLiteral("…'"));
}

// RoundHalfEven sends exact halves to the even neighbour (2.5 → 2, 3.5 → 4), and Trunc drops the
// fraction toward zero. 1000000000000000.5 is stored exactly, so it is a true tie that stays at
// the even 1000000000000000, while 2^52 + 1 passes through unchanged.
TEST(Rounding, RoundHalfEvenAndTrunc)
{
    struct Case {
        double value;
        long long rounded;
        long long truncated;
    };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.5, 0, 0},
        {1.5, 2, 1},
        {-0.5, 0, 0},
        {2.4999999999999996, 2, 2},
        {2.6, 3, 2},
        {-2.6, -3, -2},
        {-0.4, 0, 0},
        {2.9, 3, 2},
        {-2.9, -3, -2},
        {1000000000000000.5, 1000000000000000, 1000000000000000},
        {1000000000000001.5, 1000000000000002, 1000000000000001},
        {4503599627370497.0, 4503599627370497, 4503599627370497},
        {-9223372036854775808.0, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
        EXPECT_EQ(Trunc(c.value), c.truncated);
    }
    // −2^63 fits in long long and is accepted above, but +2^63 and ±1e19 lie outside that range
    // and raise, as do NaN and the infinities.
    for (double bad : {kNaN, kInf, -kInf, 9223372036854775808.0, 1e19, -1e19}) {
        SCOPED_TRACE(testing::Message() << bad);
        EXPECT_THROW(RoundHalfEven(bad), ArithmeticError);
        EXPECT_THROW(Trunc(bad), ArithmeticError);
    }
}

TEST(CheckedMath, RaisesOnFaultsInsteadOfReturningInfOrNaN)
{
    struct Case {
        const char* name;
        std::function<double()> f;
        const char* error;  // nullptr: no error
    };
    // A nonzero numerator over zero gives kDivisionByZero whatever its sign, while 0/0 and the
    // logarithm of zero give kInvalidOperation. checked() reports the already infinite product as
    // kOverflow.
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
        // A null error marks the case that must return normally, so the table checks both the
        // raising and the ordinary path.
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
