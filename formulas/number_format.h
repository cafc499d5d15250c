#pragma once
// Numbers as text, the way the program has always written and read them: the decimal separator
// is the one of the current default QLocale, there are never thousands separators, and the
// rounding rules are pinned so that a value written through a picture and read back is the same
// number on every machine.
#include <QString>
#include <QVariant>
#include <optional>

#include <string>

namespace zvk {

// The 15 significant digits of a non-negative finite magnitude rounded half away from zero
// (a carry raises the exponent), and the decimal exponent of the first digit; zero gives
// fifteen zeros and exponent 0.
struct Digits15 {
    std::string digits;  // exactly 15
    int exponent = 0;
};
Digits15 roundTo15(double magnitude);

// Fixed notation through a picture "0", "0.0", "0.00", "0.000" (any count of zeros after the
// point). Rounds the exact decimal value of the double half away from zero: 0.125 -> "0.13",
// 2.5 -> "3", but 1.005 (stored as 1.00499999...) -> "1.00". A value that rounds to zero has no
// minus sign. Non-finite values give "NAN", "INF", "-INF". Another picture is a programming
// error: std::invalid_argument.
QString FormatFloat(const QString& picture, double value);

// Fixed notation with the given number of decimals (0 or more); same rules as FormatFloat.
QString FormatFixed(double value, int decimals);

// The number FormatFixed's text reads back as (TryStrToFloat under the same locale), without the
// text: the value rounded to the decimals as a stored picture holds it. Nothing for non-finite
// values, whose text reads as no number.
std::optional<double> FixedValue(double value, int decimals);
// The decimals of a picture "0", "0.0", "0.00", ...; another picture: std::invalid_argument.
int PictureDecimals(const QString& picture);
// The number a value is stored as when written as the text of a picture ("0.0", "0.00",
// "0.000") and read back: rounded half away from zero to the picture's decimals. A value that is
// not finite is an arithmetic fault (checked arithmetic).
double StoredThroughPicture(const QString& picture, double value);

// How a field shows a number: with a fixed count of decimals, as a whole number, or in general
// format. A numeric edit shows its value so, and a report line prints a value as its field's
// format says: one formatter for both, so the report prints what the field shows.
struct NumberFormat {
    enum class Kind { Fixed, Whole, General };
    Kind kind = Kind::General;
    int decimals = 0;  // Fixed only

    static NumberFormat fixed(int decimals) { return {Kind::Fixed, decimals}; }
    static NumberFormat whole() { return {Kind::Whole, 0}; }
    static NumberFormat general() { return {Kind::General, 0}; }
    bool operator==(const NumberFormat&) const = default;
};
// Fixed: FormatFixed; whole: the whole part, as an integer edit shows its value; general: FloatToStr.
QString FormatNumber(double value, const NumberFormat& format);

// General format: at most 15 significant digits (rounded half away from zero), no trailing
// zeros, no separator for whole numbers (12.0 -> "12"). Scientific ("1E15", "1,5E-5") when the
// rounded value is 1E15 or more, or below 0.0001; fixed otherwise.
QString FloatToStr(double value);

// A value as the catalogue stores it, as text: a real number in general format (FloatToStr), a whole
// number as its digits, a text as it is, nothing for none (NULL).
QString StoredValueText(const QVariant& value);
// The same read as a number, as a catalogue's column is read: a number as it is, none (NULL) and a
// blank text as 0, another text as TryStrToFloat reads it; nothing for a text that is no number.
std::optional<double> StoredNumber(const QVariant& value);

// Reads a number written with the locale's decimal separator only ("1,5" under ru_RU, "1.5"
// under C): blanks around it, optional sign, digits with at most one separator, optional
// exponent (E or e). No thousands separators, no "inf"/"nan"; out-of-range text is invalid.
std::optional<double> TryStrToFloat(const QString& text);
// As TryStrToFloat; invalid text throws HandlerError "'<text>' is not a valid floating point value".
double StrToFloat(const QString& text);

// A number as an engineer types it into a numeric edit: "." and "," alike as the decimal
// separator, whatever the locale; otherwise as TryStrToFloat. Every reading of an edit's text
// goes through it, so "10000.5" is 10000,5 under any locale.
std::optional<double> TryTypedStrToFloat(const QString& text);
// As TryTypedStrToFloat; invalid text throws the error of StrToFloat.
double TypedStrToFloat(const QString& text);

// A 32-bit whole number: leading blanks, optional sign, digits; nothing after them (a trailing
// blank, a separator or a fraction makes the text invalid).
std::optional<int> TryStrToInt(const QString& text);
// As TryStrToInt; invalid text throws HandlerError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// Nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Non-finite input or a result outside 64 bits throws ArithmeticError.
long long RoundHalfEven(double value);
// Whole part toward zero; same errors as RoundHalfEven.
long long Trunc(double value);

}  // namespace zvk
