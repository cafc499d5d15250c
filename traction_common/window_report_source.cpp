/*
 * Answers a report's reads from one window by finding the window's child controls and DataSet
 * objects by object name. A missing name, or a control of the wrong kind, throws HandlerError
 * naming the element. Numeric and shown-text reads first refuse a numeric edit the user has
 * emptied, so a report never prints a blank value. editText is the only read that tolerates a
 * missing control.
 */
#include "traction_common/window_report_source.h"

#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/control_names.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

namespace zvk {

namespace {

// The control's kind decides which text is read. A memo's whole plain text is passed to memoText
// as a single-item list. Any other widget kind throws HandlerError.
QString shownText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memoText(QStringList{memo->toPlainText()});
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    throw HandlerError(QStringLiteral("Элемент \"%1\" не показывает текста.").arg(control->objectName()));
}

// A report never prints an empty value: an emptied numeric edit is refused, named as the user sees it.
void refuseEmptied(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const TspSkinNumericEdit*>(control); edit && isEmptied(edit))
        RejectInput(emptyFieldText(fieldCaption(edit)));
}

}  // namespace

QWidget* WindowReportSource::control(const QString& name) const
{
    // findChild searches recursively, so controls nested in pages and group boxes are found. If a
    // name repeats, the first match is returned.
    auto* found = window_->findChild<QWidget*>(name);
    if (!found)
        throw HandlerError(QStringLiteral("В окне нет элемента \"%1\".").arg(name));
    return found;
}

DataSet& WindowReportSource::dataSet(const QString& name) const
{
    auto* found = window_->findChild<DataSet*>(name);
    if (!found)
        throw HandlerError(QStringLiteral("В окне нет набора данных \"%1\".").arg(name));
    return *found;
}

QString WindowReportSource::modelText() const { return shownText(control(kModelEdit)); }

QString WindowReportSource::authorText() const { return shownText(control(kAuthorEdit)); }

// A chart renders itself, and a label with a pixmap gives that pixmap. Anything else is grabbed as
// it is painted at its current size.
QImage WindowReportSource::reportPicture(const QString& name) const
{
    QWidget* picture = control(name);
    if (auto* chart = qobject_cast<Chart*>(picture))
        return chart->toImage();
    if (auto* label = qobject_cast<QLabel*>(picture); label && !label->pixmap().isNull())
        return label->pixmap().toImage();
    return picture->grab().toImage();
}

std::vector<StoredRow> WindowReportSource::resultRows(const QString& name, const QString& valueColumn,
                                                      const QString& argumentColumn) const
{
    // Record numbers are 1-based, so the loop walks 1..n and an empty set yields an empty vector.
    // Moving the current record leaves the set on its last row, and storedNow then reads that row.
    DataSet& rows = dataSet(name);
    std::vector<StoredRow> out;
    const int n = rows.RecordCount();
    for (int i = 1; i <= n; ++i) {
        rows.setRecNo(i);
        out.push_back({rows.asFloat(valueColumn), rows.asString(argumentColumn)});
    }
    return out;
}

int WindowReportSource::resultRowCount(const QString& name) const { return dataSet(name).RecordCount(); }

bool WindowReportSource::chosenNow(const QString& list) const
{
    auto* combo = qobject_cast<QComboBox*>(control(list));
    if (!combo)
        throw HandlerError(QStringLiteral("Элемент \"%1\" не является списком.").arg(list));
    // A combo's index is -1 exactly when it has no selection.
    return combo->currentIndex() != -1;
}

bool WindowReportSource::tickedNow(const QString& checkBox) const
{
    auto* box = qobject_cast<QAbstractButton*>(control(checkBox));
    if (!box)
        throw HandlerError(QStringLiteral("Элемент \"%1\" не является флажком.").arg(checkBox));
    return box->isChecked();
}

double WindowReportSource::numberNow(const QString& name) const
{
    auto* edit = qobject_cast<TspSkinNumericEdit*>(control(name));
    if (!edit)
        throw HandlerError(QStringLiteral("Элемент \"%1\" не является числовым полем.").arg(name));
    // Refusing first keeps the value of an emptied edit from being returned as a number.
    refuseEmptied(edit);
    return edit->Value();
}

QString WindowReportSource::shownNow(const QString& field) const
{
    const QWidget* shown = control(field);
    // Only numeric edits can be refused here. Every other kind goes straight to shownText.
    refuseEmptied(shown);
    return shownText(shown);
}

QVariant WindowReportSource::storedNow(const QString& name, const QString& column) const
{
    // Reads the column at the data set's current record, whichever row earlier navigation left it
    // on.
    return dataSet(name).fieldValue(column);
}

std::optional<QString> WindowReportSource::editText(const QString& field, double value) const
{
    // Unlike control(), a missing edit gives nullopt, and the value is then formatted the way that
    // edit would print it.
    const auto* edit = window_->findChild<const TspSkinNumericEdit*>(field);
    if (!edit)
        return std::nullopt;
    return edit->printedText(value);
}

}  // namespace zvk
