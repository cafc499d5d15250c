/*
 * Checks the numeric input-file format. formatDatValue writes one value as a 23-character
 * scientific line, formatDatFile joins values with CR LF, and parseDatFile reads a requested count
 * back as either a vector or a DatReadError, whose kind and line describeDatError turns into a
 * message. The tests cover accepted layouts, refused inputs with their line numbers and messages,
 * the single-precision round trip, and a seeded mutation run that checks what the parser promises
 * about anything it accepts or refuses.
 */
#include "formulas/input_data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace zvk;

namespace {

// Turns a parse error into a test failure carrying its message, and returns an empty vector so the
// caller's comparison fails too instead of std::get throwing.
std::vector<double> valuesOf(const std::variant<std::vector<double>, DatReadError>& parsed)
{
    if (const auto* error = std::get_if<DatReadError>(&parsed)) {
        ADD_FAILURE() << describeDatError(*error).toStdString();
        return {};
    }
    return std::get<std::vector<double>>(parsed);
}

}  // namespace

TEST(InputDataFile, ValueLines)
{
    // Rows pin the layout: a space or '-' sign column, 14 decimals, and a signed four-digit
    // exponent. 999999.9999999999 rounds up and carries to 1.0E+0006, and -0.0 prints without its
    // sign.
    struct Row {
        double value;
        const char* line;
    } rows[] = {
        {0.0, " 0.00000000000000E+0000"},
        {1.4, " 1.40000000000000E+0000"},
        {235700, " 2.35700000000000E+0005"},
        {0.0345, " 3.45000000000000E-0002"},
        {-2.5, "-2.50000000000000E+0000"},
        {999999.9999999999, " 1.00000000000000E+0006"},
        {5e-324, " 4.94065645841247E-0324"},
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {1234567890123445.0, " 1.23456789012345E+0015"},  // an exact half rounds away from zero
        {-0.0, " 0.00000000000000E+0000"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(formatDatValue(r.value), QByteArray(r.line)) << r.value;
        // The line end is not part of a value line: every line is exactly 23 bytes.
        EXPECT_EQ(formatDatValue(r.value).size(), 23) << r.value;
    }
    // Every value, the last one included, is followed by CR LF.
    EXPECT_EQ(formatDatFile({1.4, 0}), QByteArray(" 1.40000000000000E+0000\r\n 0.00000000000000E+0000\r\n"));
}

TEST(InputDataFile, ReadingFiles)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        int count;
        std::vector<double> expected;
    };
    // Values are read at single precision, which is why 1.4f and 0.7f are expected. A short file
    // is padded with zeros up to the count, extra values are ignored, and values too small for
    // single precision read as 0. A byte-order mark is skipped at the start of the file.
    const Row rows[] = {
        {"as written", formatDatFile({1.4, 0.7, 235700}), 3, {1.4f, 0.7f, 235700}},
        {"blank lines between", "1.5\r\n\r\n\r\n2.5\r\n", 2, {1.5, 2.5}},
        {"LF only", "1.5\n2.5\n", 2, {1.5, 2.5}},
        {"blanks and tabs around a number", " \t1.5\t \r\n  2.5  \n", 2, {1.5, 2.5}},
        {"an empty line at the end", "1.5\r\n2.5\r\n\r\n", 2, {1.5, 2.5}},
        {"signs and exponents", "+1.5E+2\n-2e-1\n3.\n", 3, {150, -0.2f, 3}},
        {"short file", "1.5\r\n", 3, {1.5, 0, 0}},
        {"empty file", "", 2, {0, 0}},
        {"extra values ignored", "1\n2\n3\n", 2, {1, 2}},
        {"too small for single precision reads as 0", "1e-60\n1e-400\n", 2, {0, 0}},
        {"no final line end", "1.5\r\n2.5", 2, {1.5, 2.5}},
        {"a CR at the file's end", "1.5\r\n2.5\r", 2, {1.5, 2.5}},
        {"byte-order mark of a Windows editor", "\xEF\xBB\xBF" "1\r\n2.5\r\n", 2, {1, 2.5}},
        {"byte-order mark alone", "\xEF\xBB\xBF", 2, {0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(valuesOf(parseDatFile(row.bytes, row.count)), row.expected) << row.name;
}

TEST(InputDataFile, MalformedFilesNameTheirLine)
{
    struct Row {
        QByteArray bytes;
        DatReadError::Kind kind;
        int line;
        const char* message;
    };
    // "1." plus 63 zeros is 65 characters, one past the 64 still read at the end of this test.
    const QByteArray longToken = "1." + QByteArray(63, '0');
    // Quotes show tab, CR, NUL, the non-breaking space and bytes outside valid UTF-8 as \xNN,
    // while Cyrillic letters stay readable. A byte-order mark on a later line is refused. Quotes
    // stop at 64 bytes: 40 ones plus 12 two-byte letters fill them exactly, while 41 ones leave
    // room for only the first byte of the twelfth letter, shown as \xD0. Values beyond
    // single-precision range, such as 3.5e38, are refused, and a second number is refused even on
    // a line past the count.
    const Row rows[] = {
        {"1\r\n2\r\n1,5\r\n", DatReadError::Kind::NotANumber, 3, "строка 3 — не число: «1,5»"},
        {"\n\n.5\n", DatReadError::Kind::NotANumber, 3, "строка 3 — не число: «.5»"},
        {"1e\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «1e»"},
        {"1.5x\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «1.5x»"},
        // Refused tokens read the same way whichever check refuses them.
        {"1\n2\n1,5кН\n", DatReadError::Kind::NotANumber, 3, "строка 3 — не число: «1,5кН»"},
        {"1,5\xea\xcd\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «1,5\\xEA\\xCD»"},  // cp1251
        {"1\xff\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «1\\xFF»"},
        {"2\xc3\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «2\\xC3»"},  // cut sequence
        {"1\n\xEF\xBB\xBF" "2\n", DatReadError::Kind::NotANumber, 2, "строка 2 — не число: «\\xEF\\xBB\\xBF2»"},
        {"\xC2\xA0" "1\n", DatReadError::Kind::NotANumber, 1, "строка 1 — не число: «\\xC2\\xA01»"},
        {QByteArray(40, '1') + QByteArray(30, 'x').replace("x", "ж"), DatReadError::Kind::TooLong, 1,
         "строка 1 — слишком длинная запись числа: «1111111111111111111111111111111111111111жжжжжжжжжжжж…»"},
        {QByteArray(41, '1') + QByteArray(30, 'x').replace("x", "ж"), DatReadError::Kind::TooLong, 1,
         "строка 1 — слишком длинная запись числа: «11111111111111111111111111111111111111111жжжжжжжжжжж\\xD0…»"},
        {"1\n1e999\n", DatReadError::Kind::OutOfRange, 2, "строка 2 — число вне допустимого диапазона: «1e999»"},
        {"3.5e38\n", DatReadError::Kind::OutOfRange, 1, "строка 1 — число вне допустимого диапазона: «3.5e38»"},
        {formatDatFile({1.7976931348623157e308}), DatReadError::Kind::OutOfRange, 1, nullptr},
        // A line holds one number and nothing else.
        {"1234.5 0.5\t0.7\r\n", DatReadError::Kind::NotAlone, 1, "строка 1 — в строке должно быть только одно число: «1234.5 0.5\\x090.7»"},
        {"1\n6500 кг\n", DatReadError::Kind::NotAlone, 2, "строка 2 — в строке должно быть только одно число: «6500 кг»"},
        {"1\n2\n1.5 2.5\n", DatReadError::Kind::NotAlone, 3, nullptr},
        {"1\n2\n3\n4 5\n", DatReadError::Kind::NotAlone, 4, nullptr},  // beyond the count as well
        {"1.5\r2.5\r3.5\r", DatReadError::Kind::BareCarriageReturn, 1,
         "строка 1 — строки разделены одним знаком CR, а не CR LF или LF: «1.5\\x0D2.5\\x0D3.5»"},
        {QByteArray("1\0.\0005\0\r\0\n\0", 10), DatReadError::Kind::NotPlainText, 1,
         "строка 1 — в строке нулевые байты: файл в кодировке UTF-16 или не текстовый, а нужен простой текст: "
         "«1\\x00.\\x005\\x00\\x0D\\x00»"},
        {QByteArray("\0001\0.\0005\0\r\0\n", 10), DatReadError::Kind::NotPlainText, 1, nullptr},  // big-endian
        {"1.5" + QByteArray(100, ' ') + "x\n", DatReadError::Kind::NotAlone, 1, nullptr},
        {longToken + "\n", DatReadError::Kind::TooLong, 1, nullptr},
    };
    for (const Row& row : rows) {
        // Every row is read with a count of 3.
        const auto parsed = parseDatFile(row.bytes, 3);
        const auto* error = std::get_if<DatReadError>(&parsed);
        // ASSERT ends the test at the first row that unexpectedly parses, so later rows do not
        // dereference a null error.
        ASSERT_NE(error, nullptr) << row.bytes.toStdString();
        EXPECT_EQ(error->kind, row.kind) << row.bytes.toStdString();
        EXPECT_EQ(error->line, row.line) << row.bytes.toStdString();
        if (row.message) {
            EXPECT_EQ(describeDatError(*error), QString::fromUtf8(row.message));
        }
    }
    // 64 characters still read.
    EXPECT_EQ(valuesOf(parseDatFile("1." + QByteArray(62, '0'), 1)), std::vector<double>{1});
}

TEST(InputDataFile, SaveThenLoadGivesSinglePrecision)
{
    // Most of these are not exact in single precision, so the expected list is built by rounding
    // each one through float.
    const std::vector<double> values{0.7, 1.75, 235700, 0.0345, -2.5, 1e-3, 188700, 3.33};
    std::vector<double> expected;
    for (double v : values)
        expected.push_back(double(float(v)));
    const auto loaded = valuesOf(parseDatFile(formatDatFile(values), int(values.size())));
    EXPECT_EQ(loaded, expected);
    // 0.7 comes back as the nearest float, 0.699999988079071, while 1.75 and 235700 survive
    // exactly.
    EXPECT_EQ(loaded[0], 0.699999988079071);
    EXPECT_EQ(loaded[1], 1.75);
    EXPECT_EQ(loaded[2], 235700.0);
}

// Mutations of well-formed files: whatever is accepted is finite, and written back and read
// again it gives the same values.
TEST(InputDataFile, MutatedFilesKeepTheReadersPromises)
{
    // The seeds hold 21, 16 and 15 values and are all read with a count of 21, so the shorter ones
    // depend on zero padding.
    const QByteArray seeds[] = {
        formatDatFile({0, 0, 1.4, 0.7, 0.7, 0, 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        formatDatFile({0, 0, 0, 0, 0, 1, 0.4, 0.86, 1, 1.75, 1, 1, 188700, 3.33, 1, 235700}),
        formatDatFile({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.449, 0, 0, 0, 0}),
    };
    // sizeof counts the literal's closing terminator and the modulo below subtracts 1 to exclude
    // it, but the embedded \0 and \xff stay among the choices.
    const char alphabet[] = "0123456789+-.eE \r\n\t,x\0\xff";
    // A fixed seed makes every run apply the same edits, so a failure can be reproduced.
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = seeds[round % 3];
        const int edits = 1 + int(random() % 6);
        for (int e = 0; e < edits; ++e) {
            // pos may equal the size so an insert can go at the very end. Overwriting is guarded
            // for that case, and a removal near the end takes only what is left.
            const auto pos = qsizetype(random() % quint32(bytes.size() + 1));
            const char c = alphabet[random() % (sizeof alphabet - 1)];
            switch (random() % 3) {
            case 0:
                if (pos < bytes.size())
                    bytes[pos] = c;
                break;
            case 1:
                bytes.insert(pos, c);
                break;
            default:
                bytes.remove(pos, 1 + qsizetype(random() % 4));
            }
        }
        const auto parsed = parseDatFile(bytes, 21);
        if (const auto* values = std::get_if<std::vector<double>>(&parsed)) {
            // An accepted file must give exactly the count requested, all finite. Because the
            // values are already at single precision, writing and reading them again must
            // reproduce them bit for bit.
            ASSERT_EQ(values->size(), 21u) << bytes.toStdString();
            for (double v : *values)
                ASSERT_TRUE(std::isfinite(v)) << bytes.toStdString();
            const auto again = parseDatFile(formatDatFile(*values), 21);
            ASSERT_TRUE(std::holds_alternative<std::vector<double>>(again)) << bytes.toStdString();
            ASSERT_EQ(std::get<std::vector<double>>(again), *values) << bytes.toStdString();
        } else {
            const auto& error = std::get<DatReadError>(parsed);
            ASSERT_GE(error.line, 1);
            // A refusal must name a line between 1 and one past the number of LF bytes.
            ASSERT_LE(error.line, bytes.count('\n') + 1);
        }
    }
}
