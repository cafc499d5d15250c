#pragma once
// A list's choice as a calculation read it, kept beside its inputs (ResultInputs::besides, under the
// list's name): the record the item stands for, the name the list shows, and the columns of that
// record a report states beside the results (a radius, a description), as stored. Another item, or
// the same record stored otherwise, makes the results older.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zvk {

struct ChosenItem {
    QVariant record;  // invalid: nothing was chosen
    QString name;
    QVariantMap columns;

    bool chosen() const { return record.isValid(); }
    // As ResultInputs keeps it: nothing chosen is an invalid value.
    QVariant kept() const { return chosen() ? QVariant(QVariantList{record, name, columns}) : QVariant(); }
    static ChosenItem from(const QVariant& kept)
    {
        const QVariantList parts = kept.toList();
        return parts.isEmpty() ? ChosenItem{} : ChosenItem{parts.value(0), parts.value(1).toString(), parts.value(2).toMap()};
    }
};

}  // namespace zvk
