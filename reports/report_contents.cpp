#include "reports/report_contents.h"

#include "platform/data/dataset.h"
#include "platform/files/file_save.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/record/result_record.h"
#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zvk {

ReportCondition chosen(const QString& combo)
{
    return [combo](const QObject& window) { return itemIndex(window, combo) != -1; };
}

ReportCondition checked(const QString& checkBox)
{
    return [checkBox](const QObject& window) {
        auto* box = qobject_cast<QAbstractButton*>(reportControl(window, checkBox));
        if (!box)
            throw HandlerError(QStringLiteral("Элемент \"%1\" не является флажком.").arg(checkBox));
        return box->isChecked();
    };
}

ReportItem line(std::vector<ReportPiece> pieces, ReportEnd end)
{
    ReportItem item;
    item.pieces = std::move(pieces);
    item.end = end;
    return item;
}

ReportItem mark() { return line({}); }

ReportItem picture(const QString& control, ReportEnd end)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Picture;
    item.control = control;
    item.end = end;
    return item;
}

ReportItem table(SeriesTable table)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Table;
    item.table = std::move(table);
    item.end = ReportEnd::Continue;
    return item;
}

ReportItem custom(std::function<void(ReportWriter&)> write)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Custom;
    item.custom = std::move(write);
    item.end = ReportEnd::Continue;
    return item;
}

ReportItem filledLine(const QString& control)
{
    return when([control](const QObject& window) { return !shownText(window, control).isEmpty(); },
                line({shown(control)}));
}

ReportItem when(ReportCondition condition, ReportItem item)
{
    if (item.condition) {
        item.condition = [outer = std::move(condition), inner = std::move(item.condition)](const QObject& w) {
            return outer(w) && inner(w);
        };
    } else {
        item.condition = std::move(condition);
    }
    return item;
}

void append(std::vector<ReportItem>& items, const std::vector<ReportItem>& more)
{
    items.insert(items.end(), more.begin(), more.end());
}

QString joinPieces(const QObject& window, const std::vector<ReportPiece>& pieces)
{
    QString text;
    for (const ReportPiece& piece : pieces) {
        switch (piece.kind) {
        case ReportPiece::Kind::Literal:
            text += piece.text;
            break;
        case ReportPiece::Kind::Shown:
            text += printedText(window, piece.text, piece.field);
            break;
        case ReportPiece::Kind::Field:
            text += reportDataSet(window, piece.text).asString(piece.field);
            break;
        case ReportPiece::Kind::Computed:
            text += piece.compute(window);
            break;
        }
    }
    return text;
}

void writeReportItems(ReportWriter& writer, const std::vector<ReportItem>& items)
{
    const QObject& window = writer.window();
    std::vector<const ReportItem*> shown;
    for (const ReportItem& item : items)
        if (!item.condition || item.condition(window))
            shown.push_back(&item);
    std::vector<QString> texts(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->kind == ReportItem::Kind::Text)
            texts[i] = joinPieces(window, shown[i]->pieces);

    // A line that introduces a picture shares the picture's paragraph, the picture on a line of
    // its own: a word processor keeps one paragraph on one page, where it may let a heading's
    // keep-with-next go. A heading (ending with a colon) over such a line joins it too.
    std::vector<bool> joins(shown.size(), false);
    for (size_t i = shown.size(); i-- > 0;) {
        const ReportItem& item = *shown[i];
        if (item.kind != ReportItem::Kind::Text || item.end != ReportEnd::Paragraph || i + 1 >= shown.size())
            continue;
        const QString text = texts[i].trimmed();
        if (text.isEmpty())
            continue;
        const ReportItem& next = *shown[i + 1];
        joins[i] = next.kind == ReportItem::Kind::Picture || (text.endsWith(u':') && joins[i + 1]);
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        const ReportItem& item = *shown[i];
        const bool mark = item.end == ReportEnd::Paragraph;
        switch (item.kind) {
        case ReportItem::Kind::Text:
            writer.AddParagraph(texts[i], mark && !joins[i]);
            if (joins[i])
                writer.document().appendLineBreak();
            continue;
        case ReportItem::Kind::Picture:
            writer.AddPicture(item.control);
            break;
        case ReportItem::Kind::Table:
            writer.AddSeriesTable(item.table);
            break;
        case ReportItem::Kind::Custom:
            item.custom(writer);
            break;
        }
        if (mark)
            writer.AddParagraph({});
    }
}

ReportCheck notChosenCheck(const QString& combo, const QString& message)
{
    return {[combo](const QObject& window) { return itemIndex(window, combo) == -1; }, message};
}

ReportCheck refusingCheck(std::function<void(const QObject& window)> refuse)
{
    return {[refuse = std::move(refuse)](const QObject& window) {
                refuse(window);
                return false;
            },
            {}};
}

ReportCheck zeroValuesCheck(const QStringList& edits, const QString& message)
{
    return {[edits](const QObject& window) {
                // An emptied field is named as the tabs name it: its 0 is no value the user gave.
                for (const QString& edit : edits)
                    if (const auto* field = qobject_cast<const TspSkinNumericEdit*>(reportControl(window, edit));
                        field && isEmptied(field))
                        RejectInput(emptyFieldText(fieldCaption(field)));
                for (const QString& edit : edits)
                    if (numericValue(window, edit) != 0.0)
                        return false;
                return true;
            },
            message};
}

ReportContents::ReportContents(std::vector<ReportItem> items)
    : items_(std::make_shared<const std::vector<ReportItem>>(std::move(items)))
{
    write_ = [items = items_](ReportWriter& writer) { writeReportItems(writer, *items); };
}

void ReportContents::checkTypedOver(const QObject& window) const
{
    const auto* age = dynamic_cast<const ResultsAge*>(&window);
    const ResultRecord* record = age ? age->reportedResults() : nullptr;
    if (!items_ || !record)
        return;
    for (const ReportItem& item : *items_) {
        if (item.kind != ReportItem::Kind::Text || (item.condition && !item.condition(window)))
            continue;
        for (const ReportPiece& piece : item.pieces) {
            if (piece.kind != ReportPiece::Kind::Shown || !piece.field.isEmpty())
                continue;
            // A value its own result reads again is an input of that result: the stop for older
            // results names it. Any other is named first, whatever else made its result older.
            auto* control = window.findChild<QWidget*>(piece.text);
            if (!dynamic_cast<const RecordedInput*>(control))
                continue;
            if (const ResultRecord::LeftOutput left = record->leftOutput(control); left.typedOver && !left.read)
                printedText(window, piece.text);
        }
    }
}

QStringList ReportContents::printedNames() const
{
    QStringList names;
    if (items_)
        for (const ReportItem& item : *items_)
            for (const ReportPiece& piece : item.pieces)
                if (piece.kind == ReportPiece::Kind::Shown && !names.contains(piece.text))
                    names << piece.text;
    return names;
}

void ReportContents::check(const QObject& window) const
{
    if (!items_)
        return;
    for (const ReportItem& item : *items_)
        if (item.kind == ReportItem::Kind::Text && (!item.condition || item.condition(window)))
            joinPieces(window, item.pieces);
}

ReportContents contentsOf(std::vector<ReportItem> items) { return ReportContents(std::move(items)); }

namespace {

// A value a calculation computed or read, printed as the field showing it prints it: a number
// with the field's decimals, a memo's lines each ending its paragraph, a line as it is.
QString printedValue(const QWidget* field, const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return memoText(value.toStringList());
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (const auto* edit = qobject_cast<const TspSkinNumericEdit*>(field))
        return edit->printedText(value.toDouble());
    return QLocale().toString(value.toDouble());
}

// What a field no result read shows: a report never prints an empty value, so an emptied
// numeric edit is refused, named as the user sees it.
QString unreadText(const QObject& window, const QString& name)
{
    const QWidget* control = reportControl(window, name);
    if (const auto* edit = qobject_cast<const TspSkinNumericEdit*>(control); edit && isEmptied(edit))
        RejectInput(emptyFieldText(fieldCaption(edit)));
    return shownText(control);
}

}  // namespace

QString printedText(const QObject& window, const QString& name, const QString& reader)
{
    const auto* age = dynamic_cast<const ResultsAge*>(&window);
    auto* control = window.findChild<QWidget*>(name);
    if (!reader.isEmpty()) {
        if (age)
            if (const std::optional<QVariant> read = age->readValue(name, reader))
                return printedValue(control, *read);
        return unreadText(window, name);
    }
    const ResultRecord* record = age ? age->reportedResults() : nullptr;
    if (record && dynamic_cast<const RecordedInput*>(control)) {
        const ResultRecord::LeftOutput left = record->leftOutput(control);
        if (left.typedOver) {
            if (const std::optional<QVariant> read = age->readValue(name, {}))
                return printedValue(control, *read);
            RejectInput(age->typedOverText(left.key, control));
        }
    }
    if (record)
        if (const std::optional<QVariant> kept = record->keptOutput(name))
            return printedValue(control, *kept);
    if (age)
        if (const std::optional<QVariant> read = age->readValue(name, {}))
            return printedValue(control, *read);
    return unreadText(window, name);
}

void runReport(const QObject& window, const ReportDefinition& report)
{
    if (shownText(window, kModelEdit).isEmpty())
        RejectInput(kModelMissing);
    for (const ReportCheck& check : report.checks)
        if (check.fails(window))
            RejectInput(check.message);
    if (shownText(window, kAuthorEdit).isEmpty())
        RejectInput(kAuthorMissing);
    if (const auto* age = dynamic_cast<const ResultsAge*>(&window)) {
        // What the user typed over is named first, before the results it made older; a result that
        // failed is named first as it is, whatever was typed.
        const ResultRecord* record = age->reportedResults();
        if (record && std::none_of(record->keys().begin(), record->keys().end(), [record](const QString& key) {
                return record->state(key) == ResultRecord::State::Failed;
            }))
            report.contents.checkTypedOver(window);
        const QString older = age->olderResultsText();
        if (!older.isEmpty()) {
            ShowMessage(older);
            return;
        }
    }
    report.contents.check(window);

    const QString path = chooseReportFile(shownText(window, kModelEdit));
    if (path.isEmpty())
        return;

    ReportWriter writer(window, path);
    try {
        QStringList title;
        for (const auto& pieces : report.title)
            title << joinPieces(window, pieces);
        writer.BeginReport(report.layout, title);
        if (report.contents)
            report.contents(writer);
    } catch (const InputRejected&) {
        throw;
    } catch (const std::exception& e) {
        // Nothing has been written: the message names the report it was meant for.
        const QString reason = isOutOfMemory(e) ? QStringLiteral("не хватает памяти. ") + kOutOfMemoryAdviceText
                                                : QString::fromUtf8(e.what());
        throw HandlerError(QStringLiteral("Отчёт \"%1\" не составлен: %2").arg(shownPath(path), reason));
    }
    writer.FinishReport(shownText(window, kAuthorEdit), report.closingLines);
}

}  // namespace zvk
