// Number texts checked against references built from the exact decimal expansion of each double:
// slow but plainly right, over values chosen to sit on every rounding and notation border and
// over many random ones.
#include "formulas/number_format.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace zvk;

namespace {

struct Locale {
    const char* name;
    QLocale locale;
    char separator;
};

const Locale kLocales[] = {
    {"C", QLocale(QLocale::C), '.'},
    {"ru_RU", QLocale(QLocale::Russian, QLocale::Russia), ','},
};

class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// Every digit of a finite magnitude: 780 significant digits cover the longest expansion (767).
struct Expansion {
    std::string digits;
    int exponent = 0;  // of the first digit
};

Expansion exactScientific(double magnitude)
{
    char buf[1100];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 780);
    const std::string text(buf, r.ptr);
    const std::size_t e = text.find('e');
    Expansion out;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            out.digits += text[i];
    out.exponent = std::stoi(text.substr(e + 1));
    return out;
}

// Keeps the first `kept` digits, rounding half away from zero on the exact digits after them;
// true when the carry added a digit in front.
bool roundDigitsHalfUp(std::string& digits, std::size_t kept)
{
    const bool up = digits.size() > kept && digits[kept] >= '5';
    digits.resize(kept, '0');
    if (!up)
        return false;
    for (std::size_t i = kept; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

std::string referenceFloatToStr(double value, char separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    Expansion x = exactScientific(std::fabs(value));
    if (roundDigitsHalfUp(x.digits, 15)) {
        x.digits.pop_back();
        ++x.exponent;
    }
    const std::string digits = x.digits.substr(0, x.digits.find_last_not_of('0') + 1);
    const std::string sep(1, separator);
    std::string text = value < 0 ? "-" : "";
    if (x.exponent >= 15 || x.exponent < -4) {
        text += digits.substr(0, 1) + (digits.size() > 1 ? sep + digits.substr(1) : "") + "E" + std::to_string(x.exponent);
    } else if (x.exponent < 0) {
        text += "0" + sep + std::string(std::size_t(-x.exponent - 1), '0') + digits;
    } else {
        std::string whole = digits.substr(0, std::min(digits.size(), std::size_t(x.exponent) + 1));
        whole.resize(std::size_t(x.exponent) + 1, '0');
        text += whole;
        if (digits.size() > whole.size())
            text += sep + digits.substr(whole.size());
    }
    return text;
}

// The digits of a magnitude in fixed notation, every one of them, and where the point goes.
std::string exactFixed(double magnitude, int decimals, std::size_t& point)
{
    // A double f * 2^e (0.5 <= f < 1) has no binary digit below 2^(e-53), so no decimal one
    // beyond 53 - e after the point.
    int e = 0;
    std::frexp(magnitude, &e);
    static char buf[1500];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed,
                                 std::clamp(53 - e, decimals + 1, 1080));
    const std::string text(buf, r.ptr);
    point = text.find('.');
    return text.substr(0, point) + text.substr(point + 1);
}

// Fixed text with '.', rounded half away from zero on the exact fraction.
std::string referenceFixedAscii(double value, int decimals)
{
    std::size_t whole = 0;
    std::string digits = exactFixed(std::fabs(value), decimals, whole);
    if (roundDigitsHalfUp(digits, whole + std::size_t(decimals)))
        ++whole;
    std::string out = digits.substr(0, whole);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(whole);
    }
    if (value < 0 && out.find_first_of("123456789") != std::string::npos)
        out.insert(out.begin(), '-');
    return out;
}

std::string referenceFormatFixed(double value, int decimals, char separator)
{
    if (!std::isfinite(value))
        return referenceFloatToStr(value, separator);
    std::string text = referenceFixedAscii(value, decimals);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::optional<double> referenceFixedValue(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const std::string text = referenceFixedAscii(value, decimals);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

double parse(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double below(double v) { return std::nextafter(v, -std::numeric_limits<double>::infinity()); }
double above(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// Values on the borders: halves at the 15th digit and near them, decades around the notation
// switches, decimal halves of pictures, powers of two, subnormals, the ends of the range.
std::vector<double> borderValues()
{
    std::vector<double> out = {
        0.1234567890123455, 0.12345678901234549, 0.12345678901234551, 1.234567890123455, 9.999999999999995,
        9.9999999999999947, 99999999999999.95, 999999999999999.5, 999999999999999.4, 999999999999999.6,
        1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 0.0001, 0.00001, 0.000099999999999999995, 0.00009999999999999999,
        0.000099999999999999, 1.000030517578125, 2251799813685247.75, 4503599627370495.5, 4503599627370496.0,
        9007199254740993.0, 0.125, 0.375, 2.5, 0.05, 0.0005, 1.005, 2.675, 4.015, 0.35, 1.0005, 9.96, 0.9999,
        99.95, 1999.95, 0.04, 0.4, 123456789.0625, 7.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 0.1 + 0.2,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), 4e-320, 2.2250738585072009e-308, 1e-300, 1e300,
    };
    for (int k = -1074; k <= 1023; ++k)
        out.push_back(std::ldexp(1.0, k));
    for (int k = -330; k <= 308; ++k)
        out.push_back(parse("1e" + std::to_string(k)));
    for (int d = 0; d <= 25; ++d)  // halves and near-halves of every picture's last decimal
        for (int k : {1, 5, 15, 25, 12345, 999999})
            out.push_back(parse(std::to_string(k) + "5e-" + std::to_string(d + 1)));
    const std::size_t count = out.size();
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(below(out[i]));
        out.push_back(above(out[i]));
    }
    for (std::size_t i = 0, n = out.size(); i < n; ++i)
        out.push_back(-out[i]);
    out.push_back(0.0);
    out.push_back(-0.0);
    out.push_back(std::numeric_limits<double>::quiet_NaN());
    out.push_back(std::numeric_limits<double>::infinity());
    out.push_back(-std::numeric_limits<double>::infinity());
    return out;
}

// Random doubles of several kinds, the same on every run.
std::vector<double> randomValues(std::size_t perKind)
{
    std::mt19937_64 random(20261214);
    std::vector<double> out;
    for (std::size_t i = 0; i < perKind; ++i) {
        // Any finite bit pattern: subnormals and the far exponents included.
        double v = 0;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        out.push_back(v);
        // Magnitudes where the program's numbers live.
        out.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-7.0, 18.0)(random))
                      * (random() % 2 ? -1 : 1));
        // Decimals as typed and stored, and the halves between them.
        const int decimals = int(random() % 7);
        const double grid = double(random() % 100000000) + (random() % 2 ? 0.5 : 0.0);
        out.push_back(grid / std::pow(10.0, decimals));
        // A 15-digit decimal with a 5 after it, and its neighbours.
        const std::string digits = std::to_string(100000000000000 + random() % 900000000000000) + "5";
        const double half =
            parse(digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(int(random() % 61) - 30));
        out.push_back(half);
        out.push_back(below(half));
        out.push_back(above(half));
    }
    return out;
}

// Large dyadic values, 2^44 … 2^53 with up to eight binary places: where one ulp is near or above
// the last decimal's step of a picture, so that many of them are exact halves of it.
std::vector<double> largeDyadicValues(std::size_t count)
{
    std::mt19937_64 random(20261215);
    std::vector<double> out;
    for (std::size_t i = 0; i < count; ++i) {
        const int places = int(random() % 9);
        const int bits = 45 + int(random() % 9);  // the value's whole part below 2^(bits - places)
        const double v = std::ldexp(double(random() >> (64 - bits)), -places);
        out.push_back(random() % 2 ? -v : v);
    }
    return out;
}

const std::vector<double>& borders()
{
    static const std::vector<double> values = borderValues();
    return values;
}

const std::vector<double>& randoms()
{
    static const std::vector<double> values = randomValues(60000);
    return values;
}

}  // namespace

TEST(NumberTextExact, FloatToStrMatchesTheExactExpansion)
{
    for (const Locale& l : kLocales) {
        ScopedLocale scoped(l.locale);
        int failures = 0;
        for (const std::vector<double>* values : {&borders(), &randoms()}) {
            for (double v : *values) {
                const std::string expected = referenceFloatToStr(v, l.separator);
                const std::string actual = FloatToStr(v).toStdString();
                if (actual != expected && ++failures <= 10)
                    ADD_FAILURE() << l.name << ' ' << std::hexfloat << v << std::defaultfloat << ": \"" << actual
                                  << "\", expected \"" << expected << '"';
            }
        }
        EXPECT_EQ(failures, 0) << l.name;
    }
}

TEST(NumberTextExact, RoundTo15MatchesTheExactExpansion)
{
    for (const std::vector<double>* values : {&borders(), &randoms()}) {
        int failures = 0;
        for (double v : *values) {
            if (!std::isfinite(v) || v == 0)
                continue;
            Expansion x = exactScientific(std::fabs(v));
            if (roundDigitsHalfUp(x.digits, 15)) {
                x.digits.pop_back();
                ++x.exponent;
            }
            const Digits15 d = roundTo15(std::fabs(v));
            if ((d.digits != x.digits || d.exponent != x.exponent) && ++failures <= 10)
                ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << ": " << d.digits << "E" << d.exponent
                              << ", expected " << x.digits << "E" << x.exponent;
        }
        EXPECT_EQ(failures, 0);
    }
}

TEST(NumberTextExact, FixedTextAndValueMatchTheExactExpansion)
{
    // The random bit patterns are mostly far outside any picture's reach; the other kinds and the
    // borders are all checked, at the pictures' decimals and well beyond.
    std::vector<double> values = borders();
    const std::vector<double>& random = randoms();
    for (std::size_t i = 0; i < random.size(); ++i)
        if (i % 6 != 0 || i % 60 == 0)
            values.push_back(random[i]);
    const std::vector<double> dyadic = largeDyadicValues(20000);
    values.insert(values.end(), dyadic.begin(), dyadic.end());
    for (const Locale& l : kLocales) {
        ScopedLocale scoped(l.locale);
        int failures = 0;
        for (int decimals : {0, 1, 2, 3, 4, 6, 9, 15, 22, 23, 30}) {
            for (double v : values) {
                const std::string expected = referenceFormatFixed(v, decimals, l.separator);
                const std::string actual = FormatFixed(v, decimals).toStdString();
                const std::optional<double> expectedValue = referenceFixedValue(v, decimals);
                const std::optional<double> actualValue = FixedValue(v, decimals);
                // Compared as bits: the sign of a zero counts.
                const auto bits = [](std::optional<double> x) {
                    std::uint64_t b = 0;
                    if (x)
                        std::memcpy(&b, &*x, sizeof b);
                    return std::pair(x.has_value(), b);
                };
                if ((actual != expected || bits(actualValue) != bits(expectedValue)) && ++failures <= 10)
                    ADD_FAILURE() << l.name << ' ' << std::hexfloat << v << std::defaultfloat << " to " << decimals
                                  << " decimals: \"" << actual << "\" reading " << actualValue.value_or(-1)
                                  << ", expected \"" << expected << "\" reading " << expectedValue.value_or(-1);
            }
        }
        EXPECT_EQ(failures, 0) << l.name;
    }
}
