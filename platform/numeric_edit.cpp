#include "platform/numeric_edit.h"

#include "formulas/number_format.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <cmath>

TspSkinNumericEdit::TspSkinNumericEdit(QWidget* parent) : TspSkinNumericEdit(ValueType::Float, 2, parent) {}

TspSkinNumericEdit::TspSkinNumericEdit(ValueType type, int decimals, QWidget* parent)
    : QLineEdit(parent), type_(type), decimals_(qMax(0, decimals))
{
    connect(this, &QLineEdit::textChanged, this, &TspSkinNumericEdit::onTextChanged);
    setText(QStringLiteral("0"));
}

double TspSkinNumericEdit::accept(double value) const
{
    if (min_ != max_) {
        if (value < min_)
            value = min_;
        else if (value > max_)
            value = max_;
    }
    if (type_ == ValueType::Integer)
        value = double(zvk::RoundHalfEven(value));
    return value;
}

double TspSkinNumericEdit::readText(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (type_ == ValueType::Integer) {
        const auto whole = zvk::TryStrToInt(trimmed);
        return accept(whole ? double(*whole) : 0.0);
    }
    return accept(zvk::TryStrToFloat(trimmed).value_or(0.0));
}

QString TspSkinNumericEdit::valueText(double value) const
{
    if (type_ == ValueType::Integer)
        return QString::number(qint64(value));
    return zvk::FormatFixed(value, decimals_);
}

void TspSkinNumericEdit::setValue(double value)
{
    const double accepted = accept(value);
    const bool valueMoved = !(accepted == value_ || (std::isnan(accepted) && std::isnan(value_)));
    value_ = accepted;
    showsValue_ = true;
    setModified(false);
    const QString shown = valueText(value_);
    if (shown != text()) {
        const QScopedValueRollback guard(settingText_, true);
        QLineEdit::setText(shown);  // emits valueChanged through onTextChanged
    } else if (valueMoved) {
        emit valueChanged(value_);
    }
}

void TspSkinNumericEdit::setText(const QString& text)
{
    if (text == this->text()) {
        value_ = readText(text);
        showsValue_ = false;
        return;
    }
    QLineEdit::setText(text);
}

void TspSkinNumericEdit::onTextChanged(const QString& text)
{
    if (!settingText_) {
        value_ = readText(text);
        showsValue_ = false;
    }
    emit valueChanged(value_);
}

void TspSkinNumericEdit::refresh()
{
    if (showsValue_)
        setValue(value_);
    else
        value_ = readText(text());
}

void TspSkinNumericEdit::setValueType(ValueType type)
{
    type_ = type;
    refresh();
}

void TspSkinNumericEdit::setDecimals(int decimals)
{
    decimals_ = qMax(0, decimals);
    refresh();
}

void TspSkinNumericEdit::setMinValue(double value)
{
    min_ = value;
    refresh();
}

void TspSkinNumericEdit::setMaxValue(double value)
{
    max_ = value;
    refresh();
}

void TspSkinNumericEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Typed text is rewritten with the edit's decimals and the value follows the rewritten
    // text. Text that is no number stays as typed, so reading it later reports the error;
    // an edit the user did not type into keeps its full-precision value.
    if (event->reason() == Qt::PopupFocusReason || !isModified())
        return;
    const QString trimmed = text().trimmed();
    const bool readable = type_ == ValueType::Integer ? zvk::TryStrToInt(trimmed).has_value()
                                                      : zvk::TryStrToFloat(trimmed).has_value();
    if (!readable)
        return;
    setValue(zvk::StrToFloat(valueText(value_)));
}

void TspSkinNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
