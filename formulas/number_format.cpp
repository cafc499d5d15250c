#include "formulas/number_format.h"

#include "formulas/checked_math.h"
#include "formulas/handler_error.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace zvk {

namespace {

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// True when |value| lies exactly halfway between two multiples of 10^-decimals. Only a
// dyadic fraction odd/2^(decimals+1) can be such a half, which ldexp tests exactly.
bool isExactHalf(double magnitude, int decimals)
{
    const double scaled = std::ldexp(magnitude, decimals + 1);
    return std::isfinite(scaled) && scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
}

bool hasNonZeroDigit(const std::string& text)
{
    return text.find_first_of("123456789") != std::string::npos;
}

QString withSeparator(const std::string& ascii)
{
    QString text = QString::fromLatin1(ascii.data(), qsizetype(ascii.size()));
    const QString separator = decimalSeparator();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

Digits15 splitScientific(const char* begin, const char* end, int wanted)
{
    Digits15 out;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            out.digits.push_back(*p);
    if (p != end)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, out.exponent);
    out.digits.resize(size_t(wanted), '0');
    return out;
}

}  // namespace

Digits15 roundTo15(double magnitude)
{
    char buf[1100];
    // 17 significant digits decide the rounding unless digits 16-17 read 49 or 50; only then
    // can the digits beyond them matter, and the exact expansion (at most 767 significant
    // digits for a double) settles it.
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 16);
    Digits15 d = splitScientific(buf, r.ptr, 17);
    const int tail = (d.digits[15] - '0') * 10 + (d.digits[16] - '0');
    bool up = tail >= 51;
    if (tail == 49 || tail == 50) {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 780);
        d = splitScientific(buf, r.ptr, 781);
        up = d.digits[15] >= '5';
    }
    d.digits.resize(15);
    if (up) {
        int i = 14;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.resize(15);
            ++d.exponent;
        }
    }
    return d;
}

int PictureDecimals(const QString& picture)
{
    if (picture == QLatin1String("0"))
        return 0;
    if (picture.size() >= 3 && picture.startsWith(QLatin1String("0."))) {
        bool zeros = true;
        for (qsizetype i = 2; i < picture.size(); ++i)
            zeros = zeros && picture[i] == QLatin1Char('0');
        if (zeros)
            return int(picture.size() - 2);
    }
    throw std::invalid_argument("unsupported number picture: " + picture.toStdString());
}

namespace {

void requireDecimals(int decimals)
{
    if (decimals < 0)
        throw std::invalid_argument("negative number of decimals");
}

// The fixed text of a finite value with '.' as the separator.
std::string fixedAscii(double value, int decimals)
{
    double magnitude = std::fabs(value);
    // to_chars rounds the exact value correctly, halves to even; nudging an exact half
    // upward makes it round away from zero instead.
    if (isExactHalf(magnitude, decimals))
        magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    std::string text(buf, r.ptr);
    if (value < 0 && hasNonZeroDigit(text))
        text.insert(text.begin(), '-');
    return text;
}

}  // namespace

QString FormatFixed(double value, int decimals)
{
    requireDecimals(decimals);
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return withSeparator(fixedAscii(value, decimals));
}

std::optional<double> FixedValue(double value, int decimals)
{
    requireDecimals(decimals);
    if (!std::isfinite(value))
        return std::nullopt;
    // The text's digits are what TryStrToFloat would hand to from_chars; the separator aside,
    // they are the same characters, so the number is the same.
    const std::string text = fixedAscii(value, decimals);
    double read = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), read);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return read;
}

QString FormatFloat(const QString& picture, double value)
{
    return FormatFixed(value, PictureDecimals(picture));
}

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0.0)
        return QStringLiteral("0");
    Digits15 d = roundTo15(std::fabs(value));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    const int e = d.exponent;
    std::string text = value < 0 ? "-" : "";
    if (e >= 15 || e < -4) {
        text += d.digits[0];
        if (d.digits.size() > 1)
            text += '.' + d.digits.substr(1);
        text += 'E' + std::to_string(e);
    } else if (e < 0) {
        text += "0." + std::string(size_t(-e - 1), '0') + d.digits;
    } else {
        const size_t whole = size_t(e) + 1;
        if (d.digits.size() <= whole) {
            text += d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            text += d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
        }
    }
    return withSeparator(text);
}

namespace {

// The number grammar of TryStrToFloat with the given decimal separators.
std::optional<double> readFloat(const QString& text, const QStringList& separators)
{
    const QString s = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    auto digitAt = [&](qsizetype k) { return k < s.size() && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); };
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    for (; digitAt(i); ++i, ++mantissaDigits)
        ascii += char(s[i].unicode());
    const QStringView rest = QStringView(s).mid(i);
    const auto separator = std::find_if(separators.begin(), separators.end(),
                                        [rest](const QString& candidate) { return rest.startsWith(candidate); });
    if (separator != separators.end()) {
        ascii += '.';
        i += separator->size();
        for (; digitAt(i); ++i, ++mantissaDigits)
            ascii += char(s[i].unicode());
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ascii += char(s[i++].unicode());
        if (!digitAt(i))
            return std::nullopt;
        for (; digitAt(i); ++i)
            ascii += char(s[i].unicode());
    }
    if (i != s.size())
        return std::nullopt;
    double value = 0.0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

[[noreturn]] void throwNotAFloat(const QString& text)
{
    throw HandlerError(QStringLiteral("%1 is not a valid floating point value").arg(quotedValue(text)));
}

}  // namespace

std::optional<double> TryStrToFloat(const QString& text) { return readFloat(text, {decimalSeparator()}); }

double StrToFloat(const QString& text)
{
    if (const auto value = TryStrToFloat(text))
        return *value;
    throwNotAFloat(text);
}

std::optional<double> TryTypedStrToFloat(const QString& text)
{
    return readFloat(text, {decimalSeparator(), QStringLiteral("."), QStringLiteral(",")});
}

double TypedStrToFloat(const QString& text)
{
    if (const auto value = TryTypedStrToFloat(text))
        return *value;
    throwNotAFloat(text);
}

std::optional<int> TryStrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    std::string ascii;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        ascii += char(text[i].unicode());
    if (i == firstDigit || i != text.size())
        return std::nullopt;
    int value = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (r.ec != std::errc())
        return std::nullopt;
    return value;
}

int StrToInt(const QString& text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw HandlerError(QStringLiteral("%1 is not a valid integer value").arg(quotedValue(text)));
}

namespace {

long long toWhole(double whole)
{
    // 2^63 is exact as a double; the range of long long is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!(whole >= -limit && whole < limit))
        throw ArithmeticError(kInvalidOperation);
    return static_cast<long long>(whole);
}

}  // namespace

long long RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticError(kInvalidOperation);
    double whole = std::floor(value);
    const double fraction = value - whole;  // exact for every double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return toWhole(whole);
}

long long Trunc(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticError(kInvalidOperation);
    return toWhole(std::trunc(value));
}

double StoredThroughPicture(const QString& picture, double value)
{
    // The number the picture's text reads back as, got without building the text.
    const double finite = checked(value);
    if (const std::optional<double> stored = FixedValue(finite, PictureDecimals(picture)))
        return *stored;
    return StrToFloat(FormatFloat(picture, finite));
}

}  // namespace zvk
