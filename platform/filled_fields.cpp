/*
 * Reads numeric edits for calculations and names them in messages. A field's caption comes first
 * from the property set by setFieldCaption, then from the nearest label beside or above the edit
 * (tidied by tidyCaption), and last from the edit's object name. fieldValue, refuseEmptied and
 * refuseNegative stop the handler through RejectInput with a message built from that caption and,
 * where it matters, the edit's text. watchEntries marks each numeric edit below a root as not
 * entered and sets the mark on its next valueChanged, which wasEntered reads.
 */
#include "platform/filled_fields.h"

#include "formulas/handler_error.h"
#include "platform/control_lookup.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"

#include <QLabel>

#include <limits>

namespace zvk {

namespace {

// Dynamic property names kept on the edit widgets: the caption given where the edit was built, and
// whether its value changed since watchEntries.
const char* const kCaptionProperty = "zvkFieldCaption";
const char* const kEnteredProperty = "zvkEntered";
// Farther than this, a label belongs to another column or row, not to the edit.
constexpr int kNearGap = 24;

// Trailing "=" and ":" are stripped repeatedly with the blanks before them, so "Length =:" becomes
// "Length"; only one leading dash is removed.
QString tidyCaption(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.simplified();
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('=')) || text.endsWith(QLatin1Char(':'))))
        text = text.chopped(1).trimmed();
    if (text.startsWith(QLatin1Char('-')))
        text = text.mid(1).trimmed();
    return text;
}

// The label a reader takes for the edit's caption: the nearest one ending just left of it on its
// row, else the nearest one just above it that spans part of its width.
const QLabel* labelBeside(const QWidget* edit)
{
    const QWidget* parent = edit->parentWidget();
    if (!parent)
        return nullptr;
    const QRect e = edit->geometry();
    const QLabel* left = nullptr;
    int leftGap = std::numeric_limits<int>::max();
    const QLabel* above = nullptr;
    int aboveGap = std::numeric_limits<int>::max();
    // Only labels that are siblings of the edit count; labels holding a picture or only blanks are
    // skipped.
    for (const QObject* child : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect l = label->geometry();
        // Same row means the label's vertical centre lies within the edit's height; the label may
        // reach up to 4 pixels past the edit's left edge and still count as left of it.
        const bool sameRow = l.center().y() >= e.top() && l.center().y() <= e.bottom();
        if (sameRow && l.left() < e.left() && l.right() <= e.left() + 4) {
            const int gap = e.left() - l.right();
            if (gap < leftGap && gap <= kNearGap) {
                leftGap = gap;
                left = label;
            }
        } else if (l.bottom() <= e.top() + 2 && l.left() < e.right() && l.right() > e.left()) {
            const int gap = e.top() - l.bottom();
            if (gap < aboveGap && gap <= kNearGap) {
                aboveGap = gap;
                above = label;
            }
        }
    }
    // A label on the left wins over one above, however close the upper one is.
    return left ? left : above;
}

}  // namespace

QString emptyFieldText(const QString& caption) { return QStringLiteral("Не заполнено поле «%1».").arg(caption); }

QString notNumberFieldText(const QString& caption, const QString& text)
{
    return QStringLiteral("В поле «%1» не число: «%2».").arg(caption, cutForMessage(text));
}

void setFieldCaption(QWidget* edit, const QString& caption) { edit->setProperty(kCaptionProperty, caption); }

QString fieldCaption(const QWidget* edit)
{
    // A caption set by setFieldCaption wins even when it is empty; a label whose tidied text is
    // empty falls through to the object name.
    const QVariant set = edit->property(kCaptionProperty);
    if (set.isValid())
        return set.toString();
    if (const QLabel* label = labelBeside(edit)) {
        const QString caption = tidyCaption(label->text());
        if (!caption.isEmpty())
            return caption;
    }
    return edit->objectName();
}

bool isEmptied(const TspSkinNumericEdit* edit) { return edit->text().trimmed().isEmpty(); }

double fieldValue(const TspSkinNumericEdit* edit)
{
    // The emptiness check comes first, so an emptied edit gets the "not filled" message rather
    // than the conversion error checkedValue would raise.
    if (isEmptied(edit))
        RejectInput(emptyFieldText(fieldCaption(edit)));
    // checkedValue throws HandlerError for text that is no number; it becomes a message naming the
    // field and quoting the text cut by cutForMessage.
    try {
        return edit->checkedValue();
    } catch (const HandlerError&) {
        RejectInput(notNumberFieldText(fieldCaption(edit), edit->text()));
    }
}

void refuseEmptied(const QWidget* root, const QStringList& edits)
{
    for (const QString& name : edits) {
        // requireControl looks the edit up by object name below root; the check stops at the first
        // emptied edit in the list's order.
        const auto* edit = requireControl<TspSkinNumericEdit>(root, name);
        if (isEmptied(edit))
            RejectInput(emptyFieldText(fieldCaption(edit)));
    }
}

QString negativeFieldText(const QString& caption, const QString& text)
{
    return QStringLiteral("В поле «%1» отрицательное число: «%2».").arg(caption, cutForMessage(text));
}

void refuseNegative(const QWidget* root, const QStringList& edits)
{
    for (const QString& name : edits) {
        const auto* edit = requireControl<TspSkinNumericEdit>(root, name);
        // fieldValue already rejects emptied or unreadable edits, so only a readable negative
        // number reaches the negative message.
        if (fieldValue(edit) < 0.0)
            RejectInput(negativeFieldText(fieldCaption(edit), edit->text()));
    }
}

void watchEntries(QWidget* root)
{
    // Only edits existing now are marked; each call resets the mark to false, and the edit is the
    // connection's context, so the connection ends with the edit.
    for (TspSkinNumericEdit* edit : root->findChildren<TspSkinNumericEdit*>()) {
        edit->setProperty(kEnteredProperty, false);
        QObject::connect(edit, &TspSkinNumericEdit::valueChanged, edit,
                         [edit] { edit->setProperty(kEnteredProperty, true); });
    }
}

bool wasEntered(const TspSkinNumericEdit* edit)
{
    const QVariant entered = edit->property(kEnteredProperty);
    // An edit watchEntries never saw has no property: it counts as entered when its value is
    // nonzero, so a 0 left in place reads as not entered.
    return entered.isValid() ? entered.toBool() : edit->Value() != 0.0;
}

}  // namespace zvk
