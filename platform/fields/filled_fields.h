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
// "Поле «…» принимает только целые числа: знак «…» не принят."
QString wholeNumbersOnlyText(const QString& caption, QChar refused);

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

QString negativeFieldText(const QString& caption, const QString& text);  // "В поле «…» отрицательное число: «…»."
// Ends the handler at the first of the named edits that is emptied, no number or below zero, each
// with the message naming its field.
void refuseNegative(const QWidget* root, const QStringList& edits);

// Where zero is a real value, a 0 the user typed or a calculation wrote is a value, while the
// design "0" nobody has touched is not. watchEntries marks every numeric edit below root as not
// entered until its value is first set or typed; call it once the window has set its defaults.
void watchEntries(QWidget* root);
// True for an edit whose value was typed, set or loaded since watchEntries (an edit not watched
// counts as entered unless it holds 0, as a plain zero check would see it).
bool wasEntered(const TspSkinNumericEdit* edit);

}  // namespace zvk
