#include "formulas/number_format.h"

#include "formulas/checked_math.h"
#include "formulas/handler_error.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace zvk {

namespace {

// The default locale's separator, asked of the locale again only when the default locale is
// another one: every number written pays for the comparison, not for a new string.
const QString& cachedDecimalSeparator()
{
    struct Cache {
        QLocale locale;
        QString separator = locale.decimalPoint();
    };
    thread_local Cache cache;
    const QLocale current;
    if (current != cache.locale) {
        cache.locale = current;
        cache.separator = current.decimalPoint();
    }
    return cache.separator;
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

// ASCII number text with '.' as the separator turned into a QString with the locale's one. The
// separator is asked for only when the text has a point.
QString withSeparator(const char* ascii, qsizetype size)
{
    const char* point = static_cast<const char*>(std::memchr(ascii, '.', size_t(size)));
    const QString* separator = point ? &cachedDecimalSeparator() : nullptr;
    if (separator && separator->size() != 1)
        return QString::fromLatin1(ascii, size).replace(QLatin1Char('.'), *separator);
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QLatin1Char(ascii[i]);
    if (point)
        out[point - ascii] = separator->front();
    return text;
}

// The digits of to_chars' scientific text "d.ddde+xx" into `digits` (at most `room`, the rest of
// `room` filled with '0'), and the decimal exponent. Returns the count of digits in the text.
int splitScientific(const char* begin, const char* end, char* digits, int room, int& exponent)
{
    int count = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') {
            if (count < room)
                digits[count] = *p;
            ++count;
        }
    for (int i = count; i < room; ++i)
        digits[i] = '0';
    exponent = 0;
    if (p != end) {
        const bool negative = p[1] == '-';
        for (p += 2; p != end; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return count;
}

// Raises 15 digits by one unit in the last place; true when the carry ran out of digits
// (they are then "100000000000000" and the exponent must grow).
bool incrementDigits(char* digits)
{
    int i = 14;
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i >= 0) {
        ++digits[i];
        return false;
    }
    digits[0] = '1';
    return true;
}

// The 17-digit text decides the rounding unless its digits 16-17 read 49 or 50; only then can
// the digits beyond them matter, and the exact expansion (at most 767 significant digits for a
// double) settles it.
int roundTo15Exactly(double magnitude, char* digits)
{
    char buf[1100];
    char wide[781];
    int exponent = 0;
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 16);
    splitScientific(buf, r.ptr, wide, 17, exponent);
    const int tail = (wide[15] - '0') * 10 + (wide[16] - '0');
    bool up = tail >= 51;
    if (tail == 49 || tail == 50) {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 780);
        splitScientific(buf, r.ptr, wide, 781, exponent);
        up = wide[15] >= '5';
    }
    std::memcpy(digits, wide, 15);
    if (up && incrementDigits(digits))
        ++exponent;
    return exponent;
}

constexpr int kExactPowersOfTen = 23;  // 10^0 ... 10^22 are exact doubles
constexpr double kPowersOfTen[kExactPowersOfTen] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most numbers shown are whole or have a few decimals. A decimal r / 10^k (r below 10^15) whose
// correctly rounded quotient is the magnitude reads back as it; like a short shortest form it is
// then the magnitude rounded to 15 digits (see roundTo15Into), found with a few multiplications.
// Fills `digits` (room for 15) and returns their count; 0 when no such decimal has at most
// kShortDecimals decimals.
constexpr int kShortDecimals = 5;
int shortDecimal(double magnitude, char* digits, int& exponent)
{
    for (int k = 0; k <= kShortDecimals; ++k) {
        const double scaled = magnitude * kPowersOfTen[k];
        if (!(scaled < 1e15))
            return 0;
        const double whole = double(std::uint64_t(scaled + 0.5));
        if (whole < 1e15 && whole / kPowersOfTen[k] == magnitude) {
            const int count = int(std::to_chars(digits, digits + 15, std::uint64_t(whole)).ptr - digits);
            exponent = count - 1 - k;
            return count;
        }
    }
    return 0;
}

// roundTo15 into 15 chars, returning the exponent. A decimal that reads back as a normal double
// lies within half an ulp (at most 2^-53 of the value) of it; with 15 digits or fewer it is on the
// 15-digit grid and that close, so it is the rounded value. The shortest round-trip text settles
// most of the rest: with 16 or 17 digits it is the value rounded to as many digits (an ulp
// interval symmetric about the value holds the nearest such decimal whenever it holds any; a
// power of two's interval is not symmetric), and digits 16-17 then decide as in the 17-digit text.
int roundTo15Into(double magnitude, char* digits)
{
    if (magnitude == 0.0) {
        std::memset(digits, '0', 15);
        return 0;
    }
    if (magnitude < std::numeric_limits<double>::min())
        return roundTo15Exactly(magnitude, digits);
    int exponent = 0;
    if (const int count = shortDecimal(magnitude, digits, exponent)) {
        std::memset(digits + count, '0', size_t(15 - count));
        return exponent;
    }
    char buf[32];
    char wide[17];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const int count = splitScientific(buf, r.ptr, wide, 17, exponent);
    if (count <= 15) {
        std::memcpy(digits, wide, 15);
        return exponent;
    }
    if ((std::bit_cast<std::uint64_t>(magnitude) & ((std::uint64_t(1) << 52) - 1)) == 0)  // a power of two
        return roundTo15Exactly(magnitude, digits);
    const int tail = (wide[15] - '0') * 10 + (wide[16] - '0');
    if (tail == 49 || tail == 50)
        return roundTo15Exactly(magnitude, digits);
    std::memcpy(digits, wide, 15);
    if (tail >= 51 && incrementDigits(digits))
        ++exponent;
    return exponent;
}

}  // namespace

Digits15 roundTo15(double magnitude)
{
    char digits[15];
    Digits15 d;
    d.exponent = roundTo15Into(magnitude, digits);
    d.digits.assign(digits, 15);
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

// The magnitude times 10^decimals rounded half away from zero to a whole number, when that can
// be had exactly in doubles: the product's rounding error comes back exact from fma, and the
// whole number stays below 2^52. Nothing otherwise.
std::optional<double> scaledWhole(double magnitude, int decimals)
{
    if (decimals >= kExactPowersOfTen)
        return std::nullopt;
    const double scale = kPowersOfTen[decimals];
    const double product = magnitude * scale;
    // Below 2^52 the product's ulp is at most 1/2, so its fraction and fraction - 1/2 are exact.
    if (!(product < 4503599627370496.0))
        return std::nullopt;
    if (product < 0.25)  // the error is below half an ulp of the product: never a half
        return 0.0;
    const double error = std::fma(magnitude, scale, -product);  // magnitude * scale - product
    const double whole = std::floor(product);
    const double fraction = product - whole;
    if (fraction == 0.0)
        return whole;  // |error| <= 1/4 here
    // The exact fraction is fraction + error, strictly between 0 and 1.
    return fraction - 0.5 >= -error ? whole + 1.0 : whole;
}

// The fixed text of a finite value with '.' as the separator, into buf (room for 401 chars);
// returns its length.
int fixedAscii(double value, int decimals, char* buf)
{
    const double magnitude = std::fabs(value);
    char* const digits = buf + 1;
    char* end = nullptr;
    bool nonZero = false;
    if (const std::optional<double> whole = scaledWhole(magnitude, decimals)) {
        // The whole number's digits, with zeros in front up to one whole digit, then the point
        // before the last `decimals` of them.
        char scaled[48];
        const int count = int(std::to_chars(scaled, scaled + sizeof scaled, std::uint64_t(*whole)).ptr - scaled);
        const int pad = std::max(decimals + 1 - count, 0);
        std::memmove(scaled + pad, scaled, size_t(count));
        std::memset(scaled, '0', size_t(pad));
        const int wholeDigits = count + pad - decimals;
        char* p = std::copy(scaled, scaled + wholeDigits, digits);
        if (decimals > 0) {
            *p++ = '.';
            p = std::copy(scaled + wholeDigits, scaled + wholeDigits + decimals, p);
        }
        end = p;
        nonZero = *whole != 0.0;
    } else if (isExactHalf(magnitude, decimals)) {
        // to_chars would round an exact half to even, and a nudge to the next double can cross the
        // next rounding border where one ulp exceeds the last decimal's step. One decimal more is
        // the exact value, ending in the 5; dropping it and raising the digit before rounds away
        // from zero. Nothing carries: a half at one decimal or more never has a 9 before its 5
        // (no binary fraction ends in 95), and a half at no decimals is below 2^52, never here.
        end = std::to_chars(digits, buf + 401, magnitude, std::chars_format::fixed, decimals + 1).ptr - 1;
        if (decimals == 0)
            --end;  // the point before the 5
        ++end[-1];
        nonZero = true;
    } else {
        // to_chars rounds the exact value correctly; only an exact half would go to even.
        end = std::to_chars(digits, buf + 401, magnitude, std::chars_format::fixed, decimals).ptr;
        nonZero = std::find_if(digits, end, [](char c) { return c >= '1' && c <= '9'; }) != end;
    }
    if (value < 0 && nonZero) {
        buf[0] = '-';
        return int(end - buf);
    }
    std::memmove(buf, digits, size_t(end - digits));
    return int(end - digits);
}

}  // namespace

QString FormatFixed(double value, int decimals)
{
    requireDecimals(decimals);
    if (!std::isfinite(value))
        return nonFiniteText(value);
    char buf[401];
    return withSeparator(buf, fixedAscii(value, decimals, buf));
}

std::optional<double> FixedValue(double value, int decimals)
{
    requireDecimals(decimals);
    if (!std::isfinite(value))
        return std::nullopt;
    // Both the whole number and 10^decimals are exact, so one division rounds their quotient
    // correctly, as reading the text does. A zero result reads as +0.
    if (const std::optional<double> whole = scaledWhole(std::fabs(value), decimals)) {
        if (*whole == 0.0)
            return 0.0;
        const double read = *whole / kPowersOfTen[decimals];
        return value < 0 ? -read : read;
    }
    // The text's digits are what TryStrToFloat would hand to from_chars; the separator aside,
    // they are the same characters, so the number is the same.
    char buf[401];
    const int size = fixedAscii(value, decimals, buf);
    double read = 0.0;
    const auto r = std::from_chars(buf, buf + size, read);
    if (r.ec != std::errc() || r.ptr != buf + size)
        return std::nullopt;
    return read;
}

QString FormatFloat(const QString& picture, double value)
{
    return FormatFixed(value, PictureDecimals(picture));
}

QString FormatNumber(double value, const NumberFormat& format)
{
    switch (format.kind) {
    case NumberFormat::Kind::Fixed:
        return FormatFixed(value, format.decimals);
    case NumberFormat::Kind::Whole:
        return QString::number(qint64(value));
    case NumberFormat::Kind::General:
        break;
    }
    return FloatToStr(value);
}

QString StoredValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

std::optional<double> StoredNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0.0;
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? std::optional<double>(0.0) : TryStrToFloat(text);
}

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0.0)
        return QStringLiteral("0");
    char digits[15];
    const int e = roundTo15Into(std::fabs(value), digits);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    char text[32];
    char* p = text;
    if (value < 0)
        *p++ = '-';
    if (e >= 15 || e < -4) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            p = std::copy(digits + 1, digits + count, p);
        }
        *p++ = 'E';
        p = std::to_chars(p, text + sizeof text, e).ptr;
    } else if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -e - 1, '0');
        p = std::copy(digits, digits + count, p);
    } else {
        const int whole = e + 1;
        p = std::copy(digits, digits + std::min(count, whole), p);
        if (count <= whole) {
            p = std::fill_n(p, whole - count, '0');
        } else {
            *p++ = '.';
            p = std::copy(digits + whole, digits + count, p);
        }
    }
    return withSeparator(text, p - text);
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

std::optional<double> TryStrToFloat(const QString& text) { return readFloat(text, {cachedDecimalSeparator()}); }

double StrToFloat(const QString& text)
{
    if (const auto value = TryStrToFloat(text))
        return *value;
    throwNotAFloat(text);
}

std::optional<double> TryTypedStrToFloat(const QString& text)
{
    return readFloat(text, {cachedDecimalSeparator(), QStringLiteral("."), QStringLiteral(",")});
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
