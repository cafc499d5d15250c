/*
 * Builds report items as data, walks them into a ReportWriter and runs the fixed sequence of
 * checks around the writing. Items carry pieces, a kind, an end and an optional condition;
 * writeReportItems filters them by condition, prints their text once, decides which text
 * paragraphs join the picture below, and then writes. ReportContents keeps its items in a shared
 * vector so the same items serve both the writing and the check passes that print lines ahead of
 * time. runReport orders the checks, the older-results stop, the save dialog and the writing, and
 * turns errors other than input refusals into a message naming the file.
 */
#include "reports/report_contents.h"

#include "platform/files/file_save.h"
#include "platform/ui/ui_service.h"

#include <algorithm>

namespace zvk {

ReportPiece modelName()
{
    return {[](const ReportSource& source) { return source.modelText(); }};
}

ReportCondition chosen(const QString& list)
{
    return [list](const ReportSource& source) { return source.chosenNow(list); };
}

ReportCondition checked(const QString& checkBox)
{
    return [checkBox](const ReportSource& source) { return source.tickedNow(checkBox); };
}

ReportItem line(std::vector<ReportPiece> pieces, ReportEnd end)
{
    ReportItem item;
    item.pieces = std::move(pieces);
    item.end = end;
    return item;
}

ReportItem heading(std::vector<ReportPiece> pieces)
{
    ReportItem item = line(std::move(pieces));
    item.heading = true;
    return item;
}

// An empty Text item with a Paragraph end: written as an empty paragraph that ends, which closes a
// run of pictures written with Continue.
ReportItem mark() { return line({}); }

ReportItem picture(const QString& name, ReportEnd end)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Picture;
    item.picture = name;
    item.end = end;
    return item;
}

ReportItem table(SeriesTable table)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Table;
    item.table = std::move(table);
    // The end is fixed at Continue, so writeReportItems adds no empty paragraph after the table.
    item.end = ReportEnd::Continue;
    return item;
}

ReportItem filledLine(ReportPiece piece)
{
    // The condition captures a copy of print and calls it, so the piece's text is computed once to
    // decide and again when the line is joined.
    auto filled = [print = piece.print](const ReportSource& source) { return !print(source).isEmpty(); };
    return when(std::move(filled), line({std::move(piece)}));
}

ReportItem when(ReportCondition condition, ReportItem item)
{
    // An existing condition becomes the inner one: outer is tested first and inner only where
    // outer holds, so when(a, when(b, x)) shows x only where both hold.
    if (item.condition) {
        item.condition = [outer = std::move(condition), inner = std::move(item.condition)](const ReportSource& s) {
            return outer(s) && inner(s);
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

QString joinPieces(const ReportSource& source, const std::vector<ReportPiece>& pieces)
{
    QString text;
    for (const ReportPiece& piece : pieces)
        text += piece.print(source);
    return text;
}

void writeReportItems(ReportWriter& writer, const std::vector<ReportItem>& items)
{
    const ReportSource& source = writer.source();
    std::vector<const ReportItem*> shown;
    // Conditions are evaluated once here; hidden items drop out before joins are decided, so a
    // caption is compared with whatever shown item follows it.
    for (const ReportItem& item : items)
        if (!item.condition || item.condition(source))
            shown.push_back(&item);
    // Texts are printed up front because the join pass must know which are blank; entries for
    // pictures and tables stay empty.
    std::vector<QString> texts(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->kind == ReportItem::Kind::Text)
            texts[i] = joinPieces(source, shown[i]->pieces);

    // A line that introduces a picture shares the picture's paragraph, the picture on a line of
    // its own: a word processor keeps one paragraph on one page, where it may let a heading's
    // keep-with-next go. A heading over such a line joins it too.
    std::vector<bool> joins(shown.size(), false);
    // Walked from the end so that joins[i + 1] is final when a heading looks at it. Example:
    // heading, caption, picture: the caption joins since a picture follows, then the heading joins
    // since the caption does. A blank line, a Continue line or the last item never joins.
    for (size_t i = shown.size(); i-- > 0;) {
        const ReportItem& item = *shown[i];
        if (item.kind != ReportItem::Kind::Text || item.end != ReportEnd::Paragraph || i + 1 >= shown.size())
            continue;
        if (texts[i].trimmed().isEmpty())
            continue;
        const ReportItem& next = *shown[i + 1];
        joins[i] = next.kind == ReportItem::Kind::Picture || (item.heading && joins[i + 1]);
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        const ReportItem& item = *shown[i];
        const bool mark = item.end == ReportEnd::Paragraph;
        switch (item.kind) {
        case ReportItem::Kind::Text:
            // A joined line ends with a line break instead of a paragraph mark, so it and the
            // picture share one paragraph; continue skips the empty paragraph added below.
            writer.AddParagraph(texts[i], mark && !joins[i]);
            if (joins[i])
                writer.document().appendLineBreak();
            continue;
        case ReportItem::Kind::Picture:
            writer.AddPicture(item.picture);
            break;
        case ReportItem::Kind::Table:
            writer.AddSeriesTable(item.table);
            break;
        }
        // Pictures and tables carry no paragraph mark of their own: a Paragraph end adds an empty
        // paragraph after them.
        if (mark)
            writer.AddParagraph({});
    }
}

ReportCheck notChosenCheck(const QString& list, const QString& message)
{
    return {[list](const ReportSource& source) { return !source.chosenNow(list); }, message};
}

ReportCheck refusingCheck(std::function<void(const ReportSource& source)> refuse)
{
    // Refusing is left to refuse itself; the check then returns false, so its empty message is
    // never shown through fails.
    return {[refuse = std::move(refuse)](const ReportSource& source) {
                refuse(source);
                return false;
            },
            {}};
}

ReportCheck zeroValuesCheck(const QStringList& edits, const QString& message)
{
    return {[edits](const ReportSource& source) {
                // An emptied field is named as the tabs name it (numberNow): its 0 is no value the
                // user gave. Every field is read before any is compared.
                std::vector<double> values;
                for (const QString& edit : edits)
                    values.push_back(source.numberNow(edit));
                // With an empty edits list all_of holds, so the check fails.
                return std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; });
            },
            message};
}

ReportContents::ReportContents(std::vector<ReportItem> items)
    : items_(std::make_shared<const std::vector<ReportItem>>(std::move(items)))
{
    // The write function captures the shared vector, so copies of ReportContents write the same
    // items that check and checkTypedOver walk.
    write_ = [items = items_](ReportWriter& writer) { writeReportItems(writer, *items); };
}

void ReportContents::checkTypedOver(const ReportSource& source) const
{
    // Contents built from a plain function have no items and skip this pass; without a record no
    // output can be typed over.
    if (!items_ || !source.reportedResults())
        return;
    for (const ReportItem& item : *items_) {
        // Only text items whose condition holds now are asked: the same set that would be written.
        if (item.kind != ReportItem::Kind::Text || (item.condition && !item.condition(source)))
            continue;
        for (const ReportPiece& piece : item.pieces)
            if (piece.refuseTypedOver)
                piece.refuseTypedOver(source);
    }
}

void ReportContents::check(const ReportSource& source) const
{
    if (!items_)
        return;
    for (const ReportItem& item : *items_)
        if (item.kind == ReportItem::Kind::Text && (!item.condition || item.condition(source)))
            joinPieces(source, item.pieces);
}

ReportContents contentsOf(std::vector<ReportItem> items) { return ReportContents(std::move(items)); }

void runReport(const ReportSource& source, const ReportDefinition& report)
{
    // The model, then the window's checks in list order, then the author: the first that fails
    // ends the report.
    if (source.modelText().isEmpty())
        RejectInput(kModelMissing);
    for (const ReportCheck& check : report.checks)
        if (check.fails(source))
            RejectInput(check.message);
    if (source.authorText().isEmpty())
        RejectInput(kAuthorMissing);
    // What the user typed over is named first, before the results it made older; a result that
    // failed is named first as it is, whatever was typed.
    const ResultRecord* record = source.reportedResults();
    // A failed result skips the typed-over pass, so the older-results text below names the failure
    // rather than a typed value.
    if (record && std::none_of(record->keys().begin(), record->keys().end(), [record](const QString& key) {
            return record->state(key) == ResultRecord::State::Failed;
        }))
        report.contents.checkTypedOver(source);
    const QString older = source.olderResultsText();
    // Older results end the report with a message instead of a refusal; nothing further is checked
    // or written.
    if (!older.isEmpty()) {
        ShowMessage(older);
        return;
    }
    report.contents.check(source);

    const QString path = chooseReportFile(source.modelText());
    // An empty path means the dialog was cancelled; the report ends without a message.
    if (path.isEmpty())
        return;

    ReportWriter writer(source, path);
    try {
        QStringList title;
        for (const auto& pieces : report.title)
            title << joinPieces(source, pieces);
        writer.BeginReport(report.layout, title);
        if (report.contents)
            report.contents(writer);
    } catch (const InputRejected&) {
        // Input refusals pass through unchanged so their own message reaches the user.
        throw;
    } catch (const std::exception& e) {
        // Nothing has been written: the message names the report it was meant for.
        const QString reason = isOutOfMemory(e) ? QStringLiteral("не хватает памяти. ") + kOutOfMemoryAdviceText
                                                : QString::fromUtf8(e.what());
        // Other errors become a HandlerError naming the file through shownPath; an out-of-memory
        // error gets the fixed advice text instead of what().
        throw HandlerError(QStringLiteral("Отчёт \"%1\" не составлен: %2").arg(shownPath(path), reason));
    }
    // FinishReport stands outside the try, so its errors are not rewrapped with the file name.
    writer.FinishReport(source.authorText(), report.closingLines);
}

}  // namespace zvk
