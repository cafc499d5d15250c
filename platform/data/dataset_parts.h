#pragma once
// How a data set converts what a field holds, shared by its reads and its writes.
#include <QString>
#include <QVariant>

class QObject;

namespace zvk::dataset_parts {

QString textOf(const QVariant& v);
// A number from what the field holds (blank is 0); HandlerError, naming the owner, otherwise.
double floatOf(const QVariant& v, const QObject* owner);
// Halves of a stored fractional number round to even.
int integerOf(const QVariant& v, const QObject* owner);
// Whether a number read as an integer fits the integer the fields are read as (text and null do).
bool fitsInteger(const QVariant& v);
void requireIndex(const QObject* owner, int index, int count);

}  // namespace zvk::dataset_parts
