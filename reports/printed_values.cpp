/*
 * Builds the report pieces that print a window's kept results, the inputs a calculation read and
 * the choices it read; each falls back to what the window shows now when the record holds nothing
 * for its key. Every lookup goes through ReportSource: reportedResults gives the record,
 * keptInputs and chosenAsRead pull one result's inputs from it, and printedValue turns the value
 * found into text. Pieces are closures that copy their keys and run each time a line prints, so
 * they read the record as it stands then. typedOverReading and heldBy also supply the
 * refuseTypedOver half that runReport asks before older results are reported.
 */
#include "reports/printed_values.h"

#include "platform/ui/ui_service.h"

namespace zvk {

// Null both when the window keeps no record and when the record holds nothing for key; callers
// treat the two alike and fall back to the window.
const ResultInputs* keptInputs(const ReportSource& source, const QString& key)
{
    const ResultRecord* record = source.reportedResults();
    return record ? record->kept(key) : nullptr;
}

namespace {

// A template as the chosen record's columns fill it.
QString filled(const TextTemplate& line, const QVariantMap& columns)
{
    // Literal pieces have an empty column; any other piece prints the named column as stored, and
    // a column missing from the map hands StoredValueText an invalid QVariant.
    QString text;
    for (const TextPiece& piece : line)
        text += piece.column.isEmpty() ? piece.text : StoredValueText(columns.value(piece.column));
    return text;
}

}  // namespace

QString printedValue(const ReportSource& source, const QString& field, const QVariant& value, const NumberFormat& format)
{
    if (value.typeId() == QMetaType::QStringList)
        return memoText(value.toStringList());
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (!field.isEmpty())
        if (const std::optional<QString> text = source.editText(field, value.toDouble()))
            return *text;
    return FormatNumber(value.toDouble(), format);
}

ReportPiece nowShown(const QString& field)
{
    return {[field](const ReportSource& source) { return source.shownNow(field); }};
}

ReportPiece nowStored(const QString& dataSet, const QString& column)
{
    return {[dataSet, column](const ReportSource& source) { return StoredValueText(source.storedNow(dataSet, column)); }};
}

// Gives nullopt when there is no record, when the output was not typed over, or when its own
// result read it back and evenIfRead is false; kept and derived pass true when printing and false
// for the refusal pass.
std::optional<QVariant> typedOverReading(const ReportSource& source, const QString& key, const QString& field,
                                         bool evenIfRead)
{
    const ResultRecord* record = source.reportedResults();
    if (!record)
        return std::nullopt;
    const ResultRecord::LeftOutput left = record->leftOutput(key, field);
    if (!left.typedOver || (left.read && !evenIfRead))
        return std::nullopt;
    // A later result that read the typed text supplies it, so the line prints that reading instead
    // of refusing.
    if (std::optional<QVariant> read = source.readValue(field))
        return read;
    RejectInput(source.typedOverText(left.key, left.output));
}

ReportPiece heldBy(const QString& field, std::vector<std::pair<QString, ReportPiece>> pieces)
{
    // The holder is the first entry whose key equals the key the record names for field, asked
    // once per entry with that entry's own key; with no record or no match it is the first entry,
    // so pieces must not be empty.
    auto holder = [field, pieces](const ReportSource& source) -> const ReportPiece& {
        if (const ResultRecord* record = source.reportedResults())
            for (const auto& [key, piece] : pieces)
                if (record->leftOutput(key, field).key == key)
                    return piece;
        return pieces.front().second;
    };
    // Both halves ask the holder again on each call, so print and refuseTypedOver follow the same
    // result as the record changes.
    return {[holder](const ReportSource& source) { return holder(source).print(source); },
            [holder](const ReportSource& source) {
                if (const ReportPiece& piece = holder(source); piece.refuseTypedOver)
                    piece.refuseTypedOver(source);
            }};
}

ReportPiece asRead(std::vector<InputReading> readings, NumberFormat format, ReportPiece unread, QString field)
{
    return {[readings = std::move(readings), format, unread = std::move(unread), field](const ReportSource& source) {
        // Readings are tried in order: with readings for keys A and B where A holds no inputs, B's
        // value prints; if B's value is invalid too, unread prints.
        for (const InputReading& reading : readings) {
            const ResultInputs* in = keptInputs(source, reading.key);
            if (!in)
                continue;
            const QVariant value = reading.value(*in);
            if (!value.isValid())
                continue;  // this result read no such value
            return printedValue(source, field, value, format);
        }
        return unread.print(source);
    }};
}

std::optional<ChosenItem> chosenAsRead(const ReportSource& source, const QString& key, const QString& list)
{
    const ResultInputs* in = keptInputs(source, key);
    // The item is built from what the inputs kept beside the list and its note, so it is the
    // choice at the time the result was computed, not the list now.
    return in ? std::optional<ChosenItem>(ChosenItem::from(in->beside(list), in->note(list))) : std::nullopt;
}

ReportPiece chosenName(const QString& key, const QString& list)
{
    return {[key, list](const ReportSource& source) {
        const std::optional<ChosenItem> item = chosenAsRead(source, key, list);
        return item ? item->name : source.shownNow(list);
    }};
}

ReportPiece chosenColumn(const QString& key, const QString& list, const QString& column, const QString& recordQuery)
{
    return {[key, list, column, recordQuery](const ReportSource& source) {
        const std::optional<ChosenItem> item = chosenAsRead(source, key, list);
        // Without a reading the column comes from recordQuery's current record, which need not be
        // the list's own data set.
        return StoredValueText(item ? item->columns.value(column) : source.storedNow(recordQuery, column));
    }};
}

ReportPiece chosenCaption(const QString& key, const QString& list, TextTemplate caption, const QString& label)
{
    return {[key, list, caption = std::move(caption), label](const ReportSource& source) {
        const std::optional<ChosenItem> item = chosenAsRead(source, key, list);
        // Without a reading the label's shown text is used whole; the caption template is not
        // filled from the window's current state.
        return item ? filled(caption, item->columns) : source.shownNow(label);
    }};
}

ReportPiece chosenMemo(const QString& key, const QString& list, std::vector<TextTemplate> lines, const QString& memo)
{
    return {[key, list, lines = std::move(lines), memo](const ReportSource& source) {
        const std::optional<ChosenItem> item = chosenAsRead(source, key, list);
        if (!item)
            return source.shownNow(memo);
        // One filled template per memo line, joined by memoText as printedValue joins a string
        // list.
        QStringList texts;
        for (const TextTemplate& line : lines)
            texts << filled(line, item->columns);
        return memoText(texts);
    }};
}

ReportCondition chosenWhenRead(const QString& key, const QString& list)
{
    return [key, list](const ReportSource& source) {
        const std::optional<ChosenItem> item = chosenAsRead(source, key, list);
        // With a reading, chosen() of the item read decides; otherwise whether the list has a
        // choice now.
        return item ? item->chosen() : source.chosenNow(list);
    };
}

}  // namespace zvk
