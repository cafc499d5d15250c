/*
 * Implements a QLineEdit that keeps a double value_ beside its text. Text reaches value_ through
 * readText (number, then accept for bounds and integer rounding) on every textChanged, unless
 * setValue itself set the text; setValue goes the other way, formatting value_ with valueText.
 * showsValue_ records which way the two were last tied, so that changing decimals or bounds
 * reformats a set value or rereads typed text. Every way the user inserts text (keys, input
 * method, paste by key or menu, middle click, drop) passes through typeable, which keeps only what
 * can stand in a number at that place.
 */
#include "platform/numeric_edit.h"

#include "formulas/number_format.h"
#include "platform/ui_service.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Both "." and "," are decimal separators, whatever the locale.
bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

}  // namespace

TspSkinNumericEdit::TspSkinNumericEdit(QWidget* parent) : TspSkinNumericEdit(ValueType::Float, 2, parent) {}

TspSkinNumericEdit::TspSkinNumericEdit(ValueType type, int decimals, QWidget* parent)
    : QLineEdit(parent), type_(type), decimals_(qMax(0, decimals))
{
    // Connected before the first setText, so the initial "0" is read into value_ through
    // onTextChanged.
    connect(this, &QLineEdit::textChanged, this, &TspSkinNumericEdit::onTextChanged);
    setText(QStringLiteral("0"));
}

double TspSkinNumericEdit::accept(double value) const
{
    // Bounds apply only when min and max differ, so the defaults 0 and 0 mean no bounds; with 1
    // and 10, 12 becomes 10.
    if (min_ != max_) {
        if (value < min_)
            value = min_;
        else if (value > max_)
            value = max_;
    }
    // Integer edits round half to even: 2.5 becomes 2, 3.5 becomes 4.
    if (type_ == ValueType::Integer)
        value = double(zvk::RoundHalfEven(value));
    return value;
}

std::optional<double> TspSkinNumericEdit::number(const QString& text) const
{
    if (type_ == ValueType::Integer) {
        // Integer text is trimmed before conversion; a fraction fails and gives nullopt.
        const auto whole = zvk::TryStrToInt(text.trimmed());
        return whole ? std::optional<double>(*whole) : std::nullopt;
    }
    return zvk::TryTypedStrToFloat(text);
}

// Unreadable text counts as 0 and is then clamped, so with bounds 5 and 10 an emptied edit holds
// 5.
double TspSkinNumericEdit::readText(const QString& text) const { return accept(number(text).value_or(0.0)); }

double TspSkinNumericEdit::checkedValue() const
{
    // The converting functions are called only for their error on text that is no number; for
    // readable text value_ is returned as it stands.
    if (!number(text())) {
        if (type_ == ValueType::Integer)
            zvk::StrToInt(text());
        else
            zvk::TypedStrToFloat(text());
    }
    return value_;
}

QString TspSkinNumericEdit::valueText(double value) const
{
    // The cast drops any fraction, but value_ of an integer edit is already whole from accept.
    if (type_ == ValueType::Integer)
        return QString::number(qint64(value));
    return zvk::FormatFixed(value, decimals_);
}

void TspSkinNumericEdit::setValue(double value)
{
    const double accepted = accept(value);
    // NaN never equals itself, so two NaNs count as no move and setting NaN again emits nothing.
    const bool valueMoved = !(accepted == value_ || (std::isnan(accepted) && std::isnan(value_)));
    value_ = accepted;
    showsValue_ = true;
    // Clearing the modified flag keeps focusOutEvent from rewriting the text just produced.
    setModified(false);
    const QString shown = valueText(value_);
    if (shown != text()) {
        // The flag keeps onTextChanged from rereading the rounded text, so value_ keeps full
        // precision: 1.23456 shows with 2 decimals but stays 1.23456.
        const QScopedValueRollback guard(settingText_, true);
        QLineEdit::setText(shown);  // emits valueChanged through onTextChanged
    } else if (valueMoved) {
        emit valueChanged(value_);
    }
}

void TspSkinNumericEdit::setText(const QString& text)
{
    // QLineEdit emits no textChanged for identical text, so the value is reread here with no
    // signal, and the text becomes the source again.
    if (text == this->text()) {
        value_ = readText(text);
        showsValue_ = false;
        return;
    }
    QLineEdit::setText(text);
}

void TspSkinNumericEdit::onTextChanged(const QString& text)
{
    // Outside setValue the text is the source; valueChanged is emitted in both cases.
    if (!settingText_) {
        value_ = readText(text);
        showsValue_ = false;
    }
    emit valueChanged(value_);
}

void TspSkinNumericEdit::refresh()
{
    // A value set by code is reformatted with the new decimals or bounds; typed text is reread and
    // clamped again without touching what is shown.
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
    // Round trip through the formatted text: 1.239 typed into a 2-decimal edit becomes 1.24 in
    // both text and value.
    setValue(zvk::StrToFloat(valueText(value_)));
}

void TspSkinNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // A middle click inserts the selection clipboard through the typing filter; the click is
    // consumed even when the edit is read-only or the release falls outside it.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly() && rect().contains(event->position().toPoint())) {
            deselect();
            insertTyped(zvk::ui().clipboardText(true));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QString TspSkinNumericEdit::typeable(const QString& inserted, qsizetype from, qsizetype length) const
{
    const QString current = text();
    const QStringView before = QStringView(current).left(from);
    const QStringView after = QStringView(current).mid(from + length);
    // Nothing can stand in front of a leading minus.
    if (before.isEmpty() && after.startsWith(QLatin1Char('-')))
        return {};
    // A separator already outside the replaced range blocks another; within the insertion only the
    // first separator is kept.
    bool hasSeparator = std::any_of(before.begin(), before.end(), isSeparator) ||
                        std::any_of(after.begin(), after.end(), isSeparator);
    QString kept;
    for (const QChar c : inserted) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept += c;
        } else if (c == QLatin1Char('-')) {
            // A minus is kept only at the text's start and only as the first kept character, so
            // inserting "5-3" at the start keeps "53".
            if (before.isEmpty() && kept.isEmpty())
                kept += c;
        } else if (isSeparator(c) && type_ == ValueType::Float && !hasSeparator) {
            kept += c;
            hasSeparator = true;
        }
    }
    // Digits whose number the edit cannot hold (beyond the range of a double, or of an integer)
    // would read as 0 while the digits still show: such an insertion is refused whole. A text
    // set by code that is no number stays open to typing.
    const QString result = before.toString() + kept + after.toString();
    const bool hasDigit = std::any_of(result.begin(), result.end(), [](QChar c) { return c.isDigit(); });
    const bool numberShaped = std::all_of(result.begin(), result.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || isSeparator(c);
    });
    // Digits that overflow an integer edit make number(result) fail and the whole insertion is
    // refused; a code-set text such as "abc" is neither number-shaped nor a number, so typing into
    // it stays allowed.
    if (!kept.isEmpty() && hasDigit && (numberShaped || number(current)) && !number(result))
        return {};
    return kept;
}

QString TspSkinNumericEdit::typeableAtCaret(const QString& inserted) const
{
    // With a selection the insertion starts at its start and replaces its length; otherwise it
    // goes at the cursor, replacing nothing.
    return typeable(inserted, hasSelectedText() ? selectionStart() : cursorPosition(), selectedText().size());
}

void TspSkinNumericEdit::insertTyped(const QString& inserted)
{
    const QString kept = typeableAtCaret(inserted);
    // An empty result inserts nothing and leaves the selection in place.
    if (!kept.isEmpty())
        insert(kept);
}

void TspSkinNumericEdit::pasteTyped()
{
    if (!isReadOnly())
        insertTyped(zvk::ui().clipboardText(false));
}

void TspSkinNumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteTyped();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Shortcuts (Ctrl or Meta held) insert nothing and go to the line edit as they are.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !isReadOnly() && !typed.isEmpty() && typed.front().isPrint()) {
        // Only a keystroke that filtering would change is inserted by hand; an accepted key goes
        // to QLineEdit unchanged, with its usual key handling.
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
    // Pre-edit updates without a committed string pass through unfiltered.
    if (event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(typeableAtCaret(event->commitString()), event->replacementStart(),
                             event->replacementLength());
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
        // Only the paste action is rewired, and it is enabled only when the clipboard holds text.
        if (pastes) {
            connect(action, &QAction::triggered, this, &TspSkinNumericEdit::pasteTyped);
            action->setEnabled(!zvk::ui().clipboardText(false).isEmpty());
        }
    }
    // popup does not block, so the menu deletes itself when closed.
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
    // A drop inserts at the character under the mouse, replacing nothing.
    const QString kept = typeable(dropped->text(), cursorPositionAt(event->position().toPoint()), 0);
    if (kept.isEmpty()) {
        event->ignore();
        return;
    }
    // A copy of the event carries only the kept text to QLineEdit; the original is accepted only
    // if the copy was.
    QMimeData filtered;
    filtered.setText(kept);
    QDropEvent typed(event->position(), event->possibleActions(), &filtered, event->buttons(), event->modifiers(),
                     event->type());
    typed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&typed);
    if (typed.isAccepted())
        event->acceptProposedAction();
}
