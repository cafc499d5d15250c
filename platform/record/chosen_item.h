#pragma once
// A list's choice as a calculation read it, kept beside its inputs under the list's name: the record
// the item stands for and the name the list shows (ResultInputs::besides: another item makes the
// results older), and the columns of that record a report states beside the results (a radius, a
// description), as stored (ResultInputs::noting: kept as read, never compared; a column a
// calculation reads is among its own inputs).
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zvk {

struct ChosenItem {
    QVariant record;  // invalid: nothing was chosen
    QString name;
    QVariantMap columns;

    bool chosen() const { return record.isValid(); }
    // The item as ResultInputs compares it: nothing chosen is an invalid value.
    QVariant item() const { return chosen() ? QVariant(QVariantList{record, name}) : QVariant(); }
    static ChosenItem from(const QVariant& item, const QVariant& columns)
    {
        const QVariantList parts = item.toList();
        return parts.isEmpty() ? ChosenItem{} : ChosenItem{parts.value(0), parts.value(1).toString(), columns.toMap()};
    }
};

}  // namespace zvk
