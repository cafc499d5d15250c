#pragma once
// What a calculation reads from a numeric edit is a number the user left there. An edit the user
// emptied, or left with a text that is no number, ends the handler with one message that names
// the field by the caption the user sees beside it, before anything is computed; a zero check
// sees the number, whatever the edit shows of it ("0", "0,0", "0,000").
#include <QString>
#include <QStringList>

class QWidget;
class TspSkinNumericEdit;

namespace zvk {

QString emptyFieldText(const QString& caption);                        // "Не заполнено поле «…»."
QString notNumberFieldText(const QString& caption, const QString& text);  // "В поле «…» не число: «…»."

// Gives an edit the words that name it in messages, where it is built: the words the user reads
// beside it (a line break read as a blank, without a leading dash and a trailing "=" or ":"), with
// its group, tab or curve added where the same words stand twice in one window.
void setFieldCaption(QWidget* edit, const QString& caption);
// The same words under what tells them apart: "context: words".
QString qualifiedCaption(const QString& context, const QString& words);
// What tells an edit's caption apart where the same words name another edit of the window: its
// group, section, tab or curve. qualifySharedCaptions then puts it before each caption that
// several edits below root share.
void setFieldContext(QWidget* edit, const QString& context);
void qualifySharedCaptions(const QWidget* root);
// The caption given where the edit was built (the object name for an edit built without one).
QString fieldCaption(const QWidget* edit);

bool isEmptied(const TspSkinNumericEdit* edit);  // empty or blank text

// The edit's value for a calculation: an emptied edit or a text that is no number of the edit's
// type ends the handler (RejectInput) with the message naming it.
double fieldValue(const TspSkinNumericEdit* edit);

// Ends the handler at the first emptied edit among those named (object names below root).
void refuseEmptied(const QWidget* root, const QStringList& edits);

}  // namespace zvk
