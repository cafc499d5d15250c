#pragma once
// What a report line prints of the window's record: a member of a kept result, a value derived
// from one, a value as a calculation read it, a chosen component as read. Each prints a number as
// its field prints it, refuses by itself an output the user typed over since, and prints, for a
// result never computed, what the window shows now, as a new window shows it.
//
//     kept(tractionKey, adhesionForceField())                   // "80,9"
//     derived(tractionKey, vmaxField(), [](double v) { return cdiv(v, 3.6); }, NumberFormat::fixed(2))
//     asRead({reading<TractionInputs>(tractionKey, [](const TractionInputs& in) { return in.motors; })},
//            NumberFormat::whole(), nowShown(kMotorCountEdit))
//     chosenName(tractionKey, kEngineList)
#include "platform/record/chosen_item.h"
#include "platform/record/result_field.h"
#include "reports/report_contents.h"
#include "traction_common/component_tab.h"

#include <functional>
#include <vector>

namespace zvk {

// A value as a report prints it: a number as the numeric edit `field` prints it (ReportSource::editText),
// in the format given where no such edit shows it; a line as it is; a memo's lines each ended by CR LF.
QString printedValue(const ReportSource& source, const QString& field, const QVariant& value, const NumberFormat& format);

// What the window shows now: a field's text; a column of a data set's current record as stored.
ReportPiece nowShown(const QString& field);
ReportPiece nowStored(const QString& dataSet, const QString& column);

// What the result `key` read, and what it computed as its calculation returned it; none while it
// holds no result (or the window keeps no record).
const ResultInputs* keptInputs(const ReportSource& source, const QString& key);
template <class Result>
const Result* keptResultOf(const ReportSource& source, const QString& key)
{
    const ResultRecord* record = source.reportedResults();
    return record ? record->template keptResult<Result>(key) : nullptr;
}

// Refuses (RejectInput, with the window's text naming the field) where the output of `key` shown by
// `field` was typed over since its calculation left it, unless a later result read what was typed
// (that reading is returned). `evenIfRead`: also where its own calculation read it back, which the
// stop for older results names otherwise.
std::optional<QVariant> typedOverReading(const ReportSource& source, const QString& key, const QString& field,
                                         bool evenIfRead);

// A member of a kept result, printed in its field's format; a member the result left out (an
// invalid value: its field kept what it showed) prints what the field shows.
template <class Result>
ReportPiece kept(const QString& key, const ResultField<Result>& field)
{
    return {[key, field](const ReportSource& source) -> QString {
                if (const std::optional<QVariant> read = typedOverReading(source, key, field.field, true))
                    return printedValue(source, field.field, *read, field.format);
                if (const Result* result = keptResultOf<Result>(source, key))
                    if (const QVariant value = field.value(*result); value.isValid())
                        return printedValue(source, field.field, value, field.format);
                // Never computed, or a member the result does not hold: the field keeps what it showed.
                return source.shownNow(field.field);
            },
            [key, name = field.field](const ReportSource& source) { typedOverReading(source, key, name, false); }};
}

// The piece of whichever result among `pieces` last left `field` (a tab's output that a button of the
// tab computes again), the first one's while none holds it.
ReportPiece heldBy(const QString& field, std::vector<std::pair<QString, ReportPiece>> pieces);

// A value derived from a member of a kept result with the checked arithmetic, printed in `format`.
// It refuses a typed-over member by itself, whatever other line prints that field; a result never
// computed, or a member it does not hold, derives it from the number its field holds now.
template <class Result>
ReportPiece derived(const QString& key, const ResultField<Result>& field, std::function<double(double)> derive,
                    NumberFormat format)
{
    return {[key, field, derive, format](const ReportSource& source) -> QString {
                if (const std::optional<QVariant> read = typedOverReading(source, key, field.field, true))
                    return FormatNumber(derive(read->toDouble()), format);
                if (const Result* result = keptResultOf<Result>(source, key))
                    if (const QVariant value = field.value(*result); value.isValid())
                        return FormatNumber(derive(value.toDouble()), format);
                return FormatNumber(derive(source.numberNow(field.field)), format);
            },
            [key, name = field.field](const ReportSource& source) { typedOverReading(source, key, name, false); }};
}

// Where a value a calculation read is kept: the key of its result and the value in its kept inputs
// (a number or a text).
struct InputReading {
    QString key;
    std::function<QVariant(const ResultInputs&)> value;
};
template <class Inputs>
InputReading reading(const QString& key, std::function<QVariant(const Inputs&)> value)
{
    return {key, [value = std::move(value)](const ResultInputs& in) { return value(in.as<Inputs>()); }};
}

// A value as the first of `readings` whose result holds one read it (a reading that gives an invalid
// value is passed over: that result read none): a number in `format`, a text as it is. Where `field`
// names the numeric edit it was read from, a number it still holds prints as that edit prints it (a
// value typed "7" prints "7"). While no result holds a reading: `unread`.
ReportPiece asRead(std::vector<InputReading> readings, NumberFormat format, ReportPiece unread, QString field = {});

// The choice of a list as the result `key` read it; none while it holds no reading.
std::optional<ChosenItem> chosenAsRead(const ReportSource& source, const QString& key, const QString& list);
// The component's name as the result read it; while it holds none, what the list shows.
ReportPiece chosenName(const QString& key, const QString& list);
// A column of the chosen record as the result read it, as stored; while it holds none, the data
// set's current record.
ReportPiece chosenColumn(const QString& key, const QString& list, const QString& column, const QString& recordQuery);
// What a caption or a memo of the list's tab (its template, component_tab.h) shows of the chosen
// record, as the result read it; while it holds no reading, what the caption or memo shows.
ReportPiece chosenCaption(const QString& key, const QString& list, TextTemplate caption, const QString& label);
ReportPiece chosenMemo(const QString& key, const QString& list, std::vector<TextTemplate> lines, const QString& memo);
// The choice as the result read it held an item; while it holds no reading, the list as it stands.
ReportCondition chosenWhenRead(const QString& key, const QString& list);

}  // namespace zvk
