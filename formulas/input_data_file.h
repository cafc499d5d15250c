#pragma once
// The input-data files of the suspension windows: ASCII, one value per line, each line ended by
// CR LF. A value is written in 23 characters: "-" or a blank, the first significant digit, ".",
// 14 digits, "E", the exponent's sign and four exponent digits, e.g. " 2.35700000000000E+0005".
//
// Reading is lenient about layout (a UTF-8 byte-order mark at the start, blank lines, LF-only
// line ends, blanks or tabs around a number, a file shorter than its kind) and strict about lines:
// a line holds one number and nothing else. The whole file is judged before anything is used, and
// the first malformed line is named.
#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace zvk {

// The most bytes an input-data file may have: the longest kind holds a few hundred, so anything
// near this is some other file and is not read.
inline constexpr qint64 kMaxDatFileBytes = qint64(1) << 20;

// One value as its 23 characters (no line end): the value rounded to 15 significant digits,
// halves away from zero, "." whatever the locale.
QByteArray formatDatValue(double value);
// The values, each on its own line ended by CR LF.
QByteArray formatDatFile(const std::vector<double>& values);

struct DatReadError {
    enum class Kind {
        NotANumber,
        TooLong,
        OutOfRange,
        NotAlone,            // more than one number on the line, or text after it ("12 кг")
        BareCarriageReturn,  // a CR that ends no line (an editor that ends lines with CR alone)
        NotPlainText,        // NUL bytes: UTF-16 text or no text at all
    };
    Kind kind = Kind::NotANumber;
    int line = 0;   // 1-based, counted by LF
    QString token;  // the line between its blanks, a long one cut short; bytes that are no visible UTF-8 as \xHH
};

// Exactly `count` values, each rounded to single precision: values missing at the end read as 0
// and values beyond `count` are ignored (their lines are judged all the same). A line ends in LF or
// CR LF; one that is not blank holds, between blanks or tabs, one number: sign? digits+
// ("." digits*)? ([Ee] sign? digits+)?, at most 64 characters, within single precision's range (a
// value too small for it reads as 0).
std::variant<std::vector<double>, DatReadError> parseDatFile(const QByteArray& bytes, int count);

// "строка 7 — не число: «1,5»" and the like.
QString describeDatError(const DatReadError& error);

}  // namespace zvk
