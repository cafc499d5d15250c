/*
 * Builds the messages that name a numeric edit, and ends a handler through RejectInput when a
 * named edit is emptied, holds no number or holds a negative one. Each edit keeps its caption,
 * context and entered flag as dynamic properties on the widget. setFieldCaption and
 * setFieldContext are called where edits are built; qualifySharedCaptions then runs over the
 * window. watchEntries clears the entered flag and valueChanged sets it again, so wasEntered can
 * tell a typed zero from an untouched one.
 */
#include "platform/fields/filled_fields.h"

#include "formulas/handler_error.h"
#include "platform/ui/control_lookup.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"

#include <QHash>
#include <QVariant>

namespace zvk {

namespace {

const char* const kCaptionProperty = "zvkFieldCaption";
const char* const kEnteredProperty = "zvkEntered";
const char* const kContextProperty = "zvkFieldContext";

// Worked case: "- Длина =\n" becomes "- Длина =" after the blanks are folded, then "- Длина" once
// the "=" is cut, then "Длина".
QString tidyCaption(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.simplified();
    if (text.endsWith(QLatin1String("->")))  // a tab's caption
        text.chop(2);
    // A loop, so several marks come off in turn: "x :=" gives "x :" and then "x".
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('=')) || text.endsWith(QLatin1Char(':'))))
        text = text.chopped(1).trimmed();
    if (text.startsWith(QLatin1Char('-')))
        text = text.mid(1).trimmed();
    return text;
}

}  // namespace

QString emptyFieldText(const QString& caption) { return QStringLiteral("Не заполнено поле «%1».").arg(caption); }

QString notNumberFieldText(const QString& caption, const QString& text)
{
    return QStringLiteral("В поле «%1» не число: «%2».").arg(caption, cutForMessage(text));
}

QString wholeNumbersOnlyText(const QString& caption, QChar refused)
{
    return QStringLiteral("Поле «%1» принимает только целые числа: знак «%2» не принят.").arg(caption, refused);
}

void setFieldCaption(QWidget* edit, const QString& caption)
{
    edit->setProperty(kCaptionProperty, tidyCaption(caption));
}

QString qualifiedCaption(const QString& context, const QString& words)
{
    const QString before = tidyCaption(context);
    // With no context, or one that tidies to empty, only the tidied words are returned, with no ":
    // " in front.
    return before.isEmpty() ? tidyCaption(words) : before + QStringLiteral(": ") + tidyCaption(words);
}

void setFieldContext(QWidget* edit, const QString& context) { edit->setProperty(kContextProperty, tidyCaption(context)); }

void qualifySharedCaptions(const QWidget* root)
{
    QHash<QString, QList<TspSkinNumericEdit*>> byCaption;
    // Grouping uses each edit's current caption, falling back to its object name, so edits that
    // share a name also share a group.
    for (TspSkinNumericEdit* edit : root->findChildren<TspSkinNumericEdit*>())
        byCaption[fieldCaption(edit)] << edit;
    for (const QList<TspSkinNumericEdit*>& edits : std::as_const(byCaption)) {
        // A caption held by a single edit stays as it is.
        if (edits.size() < 2)
            continue;
        for (TspSkinNumericEdit* edit : edits) {
            const QString context = edit->property(kContextProperty).toString();
            // An edit without context keeps its caption even inside a shared group.
            if (!context.isEmpty())
                setFieldCaption(edit, qualifiedCaption(context, fieldCaption(edit)));
        }
    }
}

QString fieldCaption(const QWidget* edit)
{
    const QString caption = edit->property(kCaptionProperty).toString();
    // An edit whose caption was never set is named by its object name.
    return caption.isEmpty() ? edit->objectName() : caption;
}

bool isEmptied(const TspSkinNumericEdit* edit) { return edit->text().trimmed().isEmpty(); }

double fieldValue(const TspSkinNumericEdit* edit)
{
    if (isEmptied(edit))
        RejectInput(emptyFieldText(fieldCaption(edit)));
    // checkedValue throws HandlerError for text that is not a number of the edit's type; that
    // error is turned into the message naming the field.
    try {
        return edit->checkedValue();
    } catch (const HandlerError&) {
        RejectInput(notNumberFieldText(fieldCaption(edit), edit->text()));
    }
}

void refuseEmptied(const QWidget* root, const QStringList& edits)
{
    for (const QString& name : edits) {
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
        // fieldValue runs first, so an emptied edit or one holding no number is refused with its
        // own message before the sign is checked.
        if (fieldValue(edit) < 0.0)
            RejectInput(negativeFieldText(fieldCaption(edit), edit->text()));
    }
}

void watchEntries(QWidget* root)
{
    for (TspSkinNumericEdit* edit : root->findChildren<TspSkinNumericEdit*>()) {
        // The flag starts false for every edit found, and only a later valueChanged sets it.
        edit->setProperty(kEnteredProperty, false);
        QObject::connect(edit, &TspSkinNumericEdit::valueChanged, edit,
                         [edit] { edit->setProperty(kEnteredProperty, true); });
    }
}

bool wasEntered(const TspSkinNumericEdit* edit)
{
    const QVariant entered = edit->property(kEnteredProperty);
    // An edit that watchEntries never saw has no flag; for it, any nonzero value counts as
    // entered.
    return entered.isValid() ? entered.toBool() : edit->Value() != 0.0;
}

}  // namespace zvk
