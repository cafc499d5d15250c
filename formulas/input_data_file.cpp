#include "formulas/input_data_file.h"

#include "formulas/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace zvk {

namespace {

constexpr int kMaxTokenLength = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the token follows the grammar; on success `decimalOrder` is the decimal exponent of
// its first significant digit (meaningless for a zero mantissa), saturated far beyond range.
bool readToken(const std::string& t, int& decimalOrder)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    const size_t intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const size_t intEnd = i;
    if (intEnd == intStart)
        return false;
    size_t fracStart = i, fracEnd = i;
    if (i < t.size() && t[i] == '.') {
        fracStart = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        fracEnd = i;
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            negative = t[i++] == '-';
        const size_t expStart = i;
        while (i < t.size() && isDigit(t[i])) {
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000LL);
            ++i;
        }
        if (i == expStart)
            return false;
        if (negative)
            exponent = -exponent;
    }
    if (i != t.size())
        return false;

    long long order = 0;
    size_t k = intStart;
    while (k < intEnd && t[k] == '0')
        ++k;
    if (k < intEnd) {
        order = (long long)(intEnd - k) - 1;
    } else {
        size_t f = fracStart;
        while (f < fracEnd && t[f] == '0')
            ++f;
        order = -(long long)(f - fracStart) - 1;
    }
    decimalOrder = int(std::clamp(order + exponent, -2000000LL, 2000000LL));
    return true;
}

}  // namespace

QByteArray formatDatValue(double value)
{
    const Digits15 d = roundTo15(std::fabs(value));
    char line[32];
    std::snprintf(line, sizeof line, "%c%c.%sE%c%04d", value < 0 ? '-' : ' ', d.digits[0], d.digits.c_str() + 1,
                  d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return QByteArray(line);
}

QByteArray formatDatFile(const std::vector<double>& values)
{
    QByteArray out;
    out.reserve(qsizetype(values.size()) * 25);
    for (double v : values)
        out += formatDatValue(v) + "\r\n";
    return out;
}

std::variant<std::vector<double>, DatReadError> parseDatFile(const QByteArray& bytes, int count)
{
    std::vector<double> values;
    values.reserve(size_t(std::max(count, 0)));
    const auto size = bytes.size();
    qsizetype pos = 0;
    int line = 1;
    auto low = [&bytes](qsizetype i) { return uchar(bytes[i]) <= 32; };

    for (int n = 0; n < count; ++n) {
        while (pos < size && low(pos)) {
            if (bytes[pos] == '\n')
                ++line;
            ++pos;
        }
        if (pos >= size) {
            values.push_back(0.0);
            continue;
        }
        const qsizetype start = pos;
        while (pos < size && !low(pos))
            ++pos;
        const qsizetype length = pos - start;
        if (length > kMaxTokenLength)
            return DatReadError{DatReadError::Kind::TooLong, line,
                                QString::fromLatin1(bytes.constData() + start, kMaxTokenLength) + QStringLiteral("…")};
        const std::string token(bytes.constData() + start, size_t(length));
        const QString shown = QString::fromLatin1(token.data(), qsizetype(token.size()));
        int order = 0;
        if (!readToken(token, order))
            return DatReadError{DatReadError::Kind::NotANumber, line, QString::fromUtf8(token.data(), qsizetype(token.size()))};

        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(first, token.data() + token.size(), value);
        if (ec == std::errc::result_out_of_range) {
            if (order >= 0)
                return DatReadError{DatReadError::Kind::OutOfRange, line, shown};
            value = token[0] == '-' ? -0.0 : 0.0;  // too small to hold: zero
        } else if (ec != std::errc() || ptr != token.data() + token.size()) {
            return DatReadError{DatReadError::Kind::NotANumber, line, shown};
        }
        const float single = float(value);
        if (!std::isfinite(single))
            return DatReadError{DatReadError::Kind::OutOfRange, line, shown};
        values.push_back(double(single));

        // The rest of the line, up to and including its LF.
        while (pos < size && bytes[pos] != '\n')
            ++pos;
        if (pos < size) {
            ++pos;
            ++line;
        }
    }
    return values;
}

QString describeDatError(const DatReadError& error)
{
    QString what;
    switch (error.kind) {
    case DatReadError::Kind::NotANumber:
        what = QStringLiteral("не число");
        break;
    case DatReadError::Kind::TooLong:
        what = QStringLiteral("слишком длинная запись числа");
        break;
    case DatReadError::Kind::OutOfRange:
        what = QStringLiteral("число вне допустимого диапазона");
        break;
    }
    return QStringLiteral("строка %1 — %2: «%3»").arg(error.line).arg(what, error.token);
}

}  // namespace zvk
