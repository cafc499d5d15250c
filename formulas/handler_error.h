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

}  // namespace zvk
