#pragma once
// Which field shows which member of a result, declared once per result: the show puts each member on
// its field, the record takes the numeric edits among them as the result's outputs (a value typed
// over one is told by them), and a report line prints the member from the kept result in the field's
// format.
//
//     const ResultField<TractionSeries> kAdhesionForce{kAdhesionForceEdit, NumberFormat::fixed(1),
//                                                      [](const TractionSeries& r) { return QVariant(r.adhesionForce); }};
#include "formulas/number_format.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

namespace zvk {

template <class Result>
struct ResultField {
    QString field;        // the object name of the edit, label or memo showing it
    NumberFormat format;  // how the field shows a number
    // The member as the field shows it: a number (double), a line of text (QString) or the lines
    // of a memo (QStringList).
    std::function<QVariant(const Result&)> value;
};

template <class Result>
using ResultFields = std::vector<ResultField<Result>>;

// The names of the fields, as the window finds them: of result fields, or of any list of
// declarations that each name their field.
template <class Fields>
QStringList fieldNames(const Fields& fields)
{
    QStringList names;
    for (const auto& f : fields)
        names << f.field;
    return names;
}

// The declaration of `fields` shown by `name`; a name not among them is a fault of the program.
template <class Fields>
typename Fields::value_type fieldNamed(const Fields& fields, const QString& name)
{
    for (const auto& f : fields)
        if (f.field == name)
            return f;
    throw std::logic_error(("no result field " + name).toStdString());
}

}  // namespace zvk
