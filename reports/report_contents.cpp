#include "reports/report_contents.h"

#include "platform/dataset.h"
#include "platform/file_save.h"
#include "platform/ui_service.h"

#include <QAbstractButton>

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
            text += shownText(window, piece.text);
            break;
        case ReportPiece::Kind::Field:
            text += reportDataSet(window, piece.text).asString(piece.field);
            break;
        }
    }
    return text;
}

void writeReportItems(ReportWriter& writer, const std::vector<ReportItem>& items)
{
    const QObject& window = writer.window();
    for (const ReportItem& item : items) {
        if (item.condition && !item.condition(window))
            continue;
        const bool mark = item.end == ReportEnd::Paragraph;
        switch (item.kind) {
        case ReportItem::Kind::Text:
            writer.AddParagraph(joinPieces(window, item.pieces), mark);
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

ReportCheck zeroValuesCheck(const QStringList& edits, const QString& message)
{
    return {[edits](const QObject& window) {
                for (const QString& edit : edits)
                    if (numericValue(window, edit) != 0.0)
                        return false;
                return true;
            },
            message};
}

std::function<void(ReportWriter&)> contentsOf(std::vector<ReportItem> items)
{
    return [items = std::move(items)](ReportWriter& writer) { writeReportItems(writer, items); };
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
        throw HandlerError(QStringLiteral("Отчёт \"%1\" не составлен: %2").arg(shownPath(path), QString::fromUtf8(e.what())));
    }
    writer.FinishReport(shownText(window, kAuthorEdit));
}

}  // namespace zvk
