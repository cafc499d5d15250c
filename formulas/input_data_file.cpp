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

// A refused line as the user can read it: visible characters where its bytes are UTF-8 (an
// editor's Cyrillic), every other byte as \xHH, so no byte turns into a replacement mark.
QString quoteToken(const char* data, qsizetype length)
{
    QString out;
    qsizetype i = 0;
    while (i < length) {
        const auto lead = uchar(data[i]);
        qsizetype width = 1;
        char32_t code = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            width = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            width = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            width = 4;
            code = lead & 0x07;
        }
        bool valid = lead >= 0x20 && lead < 0x7F;  // a blank inside a line reads as one
        if (width > 1) {
            valid = i + width <= length;
            for (qsizetype k = 1; valid && k < width; ++k) {
                const auto next = uchar(data[i + k]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
            valid = valid && !(width == 3 && code < 0x800) && !(code >= 0xD800 && code <= 0xDFFF) &&
                    !(width == 4 && (code < 0x10000 || code > 0x10FFFF));
            // An invisible character (a byte-order mark, a no-break space) reads as its bytes.
            valid = valid && QChar::isPrint(code) && !QChar::isSpace(code);
        }
        if (valid) {
            out += QString::fromUcs4(&code, 1);
            i += width;
        } else {
            out += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
        }
    }
    return out;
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
    // Windows editors begin a UTF-8 file with a byte-order mark; it is no part of the first value.
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    auto blank = [&bytes](qsizetype i) { return bytes[i] == ' ' || bytes[i] == '\t'; };

    // Every line is judged, those beyond the kind's count too: a file that is not one number a
    // line is no input-data file, whatever kind it is loaded as.
    for (int line = 1; pos < size; ++line) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = size;
        const qsizetype next = end + 1;
        // CR LF ends a line as LF does; so does a CR at the very end of the file.
        if (end > pos && bytes[end - 1] == '\r')
            --end;
        while (pos < end && blank(pos))
            ++pos;
        while (end > pos && blank(end - 1))
            --end;
        if (pos == end) {  // blank lines are passed over
            pos = next;
            continue;
        }
        const QByteArray text = bytes.mid(pos, end - pos);
        pos = next;
        const QString shown = text.size() > kMaxTokenLength
                                  ? quoteToken(text.constData(), kMaxTokenLength) + QStringLiteral("…")
                                  : quoteToken(text.constData(), text.size());
        auto refused = [&](DatReadError::Kind kind) { return DatReadError{kind, line, shown}; };
        // Every other byte is zero in UTF-16 text; the file must be plain single-byte text.
        if (text.contains('\0'))
            return refused(DatReadError::Kind::NotPlainText);
        // A lone CR ends no line: a file of an editor that ends lines so would read as one line.
        if (text.contains('\r'))
            return refused(DatReadError::Kind::BareCarriageReturn);
        if (text.contains(' ') || text.contains('\t'))
            return refused(DatReadError::Kind::NotAlone);
        if (text.size() > kMaxTokenLength)
            return refused(DatReadError::Kind::TooLong);
        const std::string token(text.constData(), size_t(text.size()));
        int order = 0;
        if (!readToken(token, order))
            return refused(DatReadError::Kind::NotANumber);

        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(first, token.data() + token.size(), value);
        if (ec == std::errc::result_out_of_range) {
            if (order >= 0)
                return refused(DatReadError::Kind::OutOfRange);
            value = token[0] == '-' ? -0.0 : 0.0;  // too small to hold: zero
        } else if (ec != std::errc() || ptr != token.data() + token.size()) {
            return refused(DatReadError::Kind::NotANumber);
        }
        const float single = float(value);
        if (!std::isfinite(single))
            return refused(DatReadError::Kind::OutOfRange);
        if (values.size() < size_t(std::max(count, 0)))
            values.push_back(double(single));
    }
    // A short file: the values it lacks read as 0.
    values.resize(size_t(std::max(count, 0)), 0.0);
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
    case DatReadError::Kind::NotAlone:
        what = QStringLiteral("в строке должно быть только одно число");
        break;
    case DatReadError::Kind::BareCarriageReturn:
        what = QStringLiteral("строки разделены одним знаком CR, а не CR LF или LF");
        break;
    case DatReadError::Kind::NotPlainText:
        what = QStringLiteral("в строке нулевые байты: файл в кодировке UTF-16 или не текстовый, а нужен простой текст");
        break;
    }
    return QStringLiteral("строка %1 — %2: «%3»").arg(error.line).arg(what, error.token);
}

}  // namespace zvk
