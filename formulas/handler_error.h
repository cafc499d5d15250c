#pragma once
// The error that ends a handler and is shown in the error box with its message. It lives with the
// formulas because conversions and calculations raise it without knowing about any window.
#include <QString>

#include <stdexcept>

namespace zvk {

class HandlerError : public std::runtime_error {
public:
    explicit HandlerError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A value as an error text shows it: cut after kQuotedValueLength characters, with "…", so that a
// pasted page of text does not fill the error box.
inline constexpr qsizetype kQuotedValueLength = 40;
inline QString cutForMessage(const QString& value)
{
    if (value.size() <= kQuotedValueLength)
        return value;
    qsizetype kept = kQuotedValueLength;
    if (value.at(kept - 1).isHighSurrogate())
        --kept;  // never half a character
    return value.left(kept) + QStringLiteral("…");
}
// The same in apostrophes.
inline QString quotedValue(const QString& value) { return QLatin1Char('\'') + cutForMessage(value) + QLatin1Char('\''); }

}  // namespace zvk
