#include "platform/fields/numeric_edit.h"

#include "formulas/number_format.h"
#include "platform/fields/filled_fields.h"
#include "platform/ui/ui_service.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }
bool isExponentLetter(QChar c) { return c == QLatin1Char('e') || c == QLatin1Char('E'); }

}  // namespace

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

std::optional<double> TspSkinNumericEdit::number(const QString& text) const
{
    if (type_ == ValueType::Integer) {
        const auto whole = zvk::TryStrToInt(text.trimmed());
        return whole ? std::optional<double>(*whole) : std::nullopt;
    }
    return zvk::TryTypedStrToFloat(text);
}

double TspSkinNumericEdit::readText(const QString& text) const { return accept(number(text).value_or(0.0)); }

double TspSkinNumericEdit::checkedValue() const
{
    noteRead();
    if (!number(text())) {
        if (type_ == ValueType::Integer)
            zvk::StrToInt(text());
        else
            zvk::TypedStrToFloat(text());
    }
    return value_;
}

zvk::NumberFormat TspSkinNumericEdit::format() const
{
    return type_ == ValueType::Integer ? zvk::NumberFormat::whole() : zvk::NumberFormat::fixed(decimals_);
}

QString TspSkinNumericEdit::valueText(double value) const { return zvk::FormatNumber(value, format()); }

void TspSkinNumericEdit::setValue(double value)
{
    ++revision_;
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
    ++revision_;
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
    if (event->reason() == Qt::PopupFocusReason || !isModified() || !number(text()))
        return;
    setValue(zvk::StrToFloat(valueText(value_)));
}

void TspSkinNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly() && rect().contains(event->position().toPoint())) {
            deselect();
            insertPasted(zvk::ui().clipboardText(true));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QString TspSkinNumericEdit::typeable(const QString& current, const QString& inserted, qsizetype from,
                                     qsizetype length) const
{
    const QStringView before = QStringView(current).left(from);
    const QStringView after = QStringView(current).mid(from + length);
    // Nothing can stand in front of a leading minus.
    if (before.isEmpty() && after.startsWith(QLatin1Char('-')))
        return {};
    bool hasSeparator = std::any_of(before.begin(), before.end(), isSeparator) ||
                        std::any_of(after.begin(), after.end(), isSeparator);
    // A float edit takes an exponent as it is typed ("1e3", "1,5E+03"): its letter after a digit
    // of the mantissa, a sign right after the letter, digits after it; no separator behind it.
    const bool exponentAllowed = type_ == ValueType::Float;
    bool hasExponent = exponentAllowed && (std::any_of(before.begin(), before.end(), isExponentLetter) ||
                                           std::any_of(after.begin(), after.end(), isExponentLetter));
    const bool separatorAfter = std::any_of(after.begin(), after.end(), isSeparator);
    QString kept;
    auto lastChar = [&]() -> QChar {
        if (!kept.isEmpty())
            return kept.back();
        return before.isEmpty() ? QChar() : before.back();
    };
    auto mantissaHasDigit = [&] {
        return std::any_of(before.begin(), before.end(), [](QChar c) { return c.isDigit(); }) ||
               std::any_of(kept.begin(), kept.end(), [](QChar c) { return c.isDigit(); });
    };
    for (const QChar c : inserted) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept += c;
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (exponentAllowed && isExponentLetter(lastChar()))
                kept += c;
            else if (c == QLatin1Char('-') && before.isEmpty() && kept.isEmpty())
                kept += c;
        } else if (isSeparator(c) && type_ == ValueType::Float && !hasSeparator && !hasExponent) {
            kept += c;
            hasSeparator = true;
        } else if (isExponentLetter(c) && exponentAllowed && !hasExponent && !separatorAfter && mantissaHasDigit()
                   && (lastChar().isDigit() || isSeparator(lastChar()))) {
            kept += c;
            hasExponent = true;
        }
    }
    // Digits whose number the edit cannot hold (beyond the range of a double, or of an integer)
    // would read as 0 while the digits still show: such an insertion is refused whole. A text
    // set by code that is no number stays open to typing, and so does an exponent not yet
    // finished ("1e", "1e-").
    const QString result = before.toString() + kept + after.toString();
    const bool hasDigit = std::any_of(result.begin(), result.end(), [](QChar c) { return c.isDigit(); });
    const bool numberShaped = std::all_of(result.begin(), result.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')
               || isSeparator(c) || isExponentLetter(c);
    });
    const bool unfinishedExponent =
        !result.isEmpty() && (isExponentLetter(result.back()) ||
                              (result.size() > 1 && (result.back() == QLatin1Char('-') || result.back() == QLatin1Char('+'))
                               && isExponentLetter(result[result.size() - 2])));
    if (!kept.isEmpty() && hasDigit && !unfinishedExponent && (numberShaped || number(current)) && !number(result))
        return {};
    return kept;
}

std::optional<QString> TspSkinNumericEdit::pastedPart(const QString& current, const QString& inserted, qsizetype from,
                                                     qsizetype length) const
{
    // A text that arrives at once is one number or nothing: keeping only its digits would store
    // another number ("1,500.5" as 1,5, "0x10" as 10, "1e3" in a whole-number edit as 13).
    QString pasted = inserted.trimmed();  // no-break spaces and a cell's line end included
    for (QChar& c : pasted) {
        // The minus signs that word processors and spreadsheets copy.
        if (c == QChar(0x2212) || c == QChar(0x2013))
            c = QLatin1Char('-');
    }
    if (pasted.isEmpty() || pasted.front() == QLatin1Char('+'))
        return std::nullopt;
    const QString before = current.left(from);
    const QString after = current.mid(from + length);
    const bool exponent = std::any_of(pasted.begin(), pasted.end(), isExponentLetter);
    // An exponent would scale the digits around it too: it comes only as the whole text.
    if (exponent && !(before.trimmed().isEmpty() && after.trimmed().isEmpty()))
        return std::nullopt;
    const QString result = before + pasted + after;
    const std::optional<double> value = zvk::TryTypedStrToFloat(result);
    if (!value || result.trimmed().startsWith(QLatin1Char('+')))
        return std::nullopt;
    if (type_ == ValueType::Integer) {
        // The form of a whole number has no fraction; an exponent is shown as the digits it
        // means, since every reader of an integer edit reads digits.
        if (!exponent) {
            if (!number(result))
                return std::nullopt;
        } else {
            if (*value != std::trunc(*value) || std::abs(*value) > double(std::numeric_limits<int>::max()))
                return std::nullopt;
            pasted = QString::number(qint64(*value));
        }
    }
    if (min_ != max_ && (*value < min_ || *value > max_))
        return std::nullopt;
    return pasted;
}

QString TspSkinNumericEdit::typeableAtCaret(const QString& inserted) const
{
    return typeable(text(), inserted, caretFrom(), selectedText().size());
}

qsizetype TspSkinNumericEdit::caretFrom() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TspSkinNumericEdit::insertTyped(const QString& inserted)
{
    const QString kept = typeableAtCaret(inserted);
    if (!kept.isEmpty())
        insert(kept);
    refuseFractionAloud(inserted);
}

void TspSkinNumericEdit::refuseFractionAloud(const QString& typed) const
{
    if (type_ != ValueType::Integer)
        return;
    // Dropped in silence, the key would let the digits after it make another number: "477,5"
    // would stand as 4775, "1e3" as 13.
    const auto fraction = std::find_if(typed.begin(), typed.end(), [](QChar c) { return isSeparator(c) || isExponentLetter(c); });
    if (fraction != typed.end())
        zvk::ShowMessage(zvk::wholeNumbersOnlyText(zvk::fieldCaption(this), *fraction));
}

void TspSkinNumericEdit::insertPasted(const QString& pasted)
{
    const std::optional<QString> kept = pastedPart(text(), pasted, caretFrom(), selectedText().size());
    if (kept && !kept->isEmpty())
        insert(*kept);
}

void TspSkinNumericEdit::pasteTyped()
{
    if (!isReadOnly())
        insertPasted(zvk::ui().clipboardText(false));
}

void TspSkinNumericEdit::keyPressEvent(QKeyEvent* event)
{
    // A field whose click computes does it on Return, Enter or Space too, as a button does.
    const bool clickKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (clickKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        isSignalConnected(QMetaMethod::fromSignal(&TspSkinNumericEdit::clicked))) {
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteTyped();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Shortcuts (Ctrl or Meta held) insert nothing and go to the line edit as they are.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !isReadOnly() && !typed.isEmpty() && typed.front().isPrint()) {
        if (typeableAtCaret(typed) != typed) {
            insertTyped(typed);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TspSkinNumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The commit replaces the selection, then the event's own range around the caret.
    const qsizetype caret = caretFrom();
    const qsizetype from = qMax<qsizetype>(0, caret + event->replacementStart());
    const QString current = text();
    const QString unselected = current.left(caret) + current.mid(caret + selectedText().size());
    const qsizetype length = qMin<qsizetype>(event->replacementLength(), unselected.size() - from);
    // One character is a keystroke; more are one number, as a paste.
    const QString kept = committed.size() == 1 ? typeable(unselected, committed, from, length)
                                               : pastedPart(unselected, committed, from, length).value_or(QString());
    if (committed.size() == 1)
        refuseFractionAloud(committed);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    // A refused commit replaces nothing either.
    if (kept.isEmpty())
        filtered.setCommitString(QString());
    else
        filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TspSkinNumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste inserts what typing could have inserted, as Ctrl+V does.
    for (QAction* action : menu->actions()) {
        // Qt versions connect the menu's paste either way.
        const bool pastes = disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
                            disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (pastes) {
            connect(action, &QAction::triggered, this, &TspSkinNumericEdit::pasteTyped);
            action->setEnabled(!zvk::ui().clipboardText(false).isEmpty());
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TspSkinNumericEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!dropped->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString kept = pastedPart(text(), dropped->text(), cursorPositionAt(event->position().toPoint()), 0).value_or(QString());
    if (kept.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData filtered;
    filtered.setText(kept);
    QDropEvent typed(event->position(), event->possibleActions(), &filtered, event->buttons(), event->modifiers(),
                     event->type());
    typed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&typed);
    if (typed.isAccepted())
        event->acceptProposedAction();
}
