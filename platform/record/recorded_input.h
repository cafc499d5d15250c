#pragma once
// The side of a result's output that the record compares: the data layer and the edits implement it
// without knowing how calculations are run.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace zvk {

// An output whose value a result keeps, to tell whether it still holds what the result left there:
// numeric edits and data sets.
class RecordedInput {
public:
    virtual ~RecordedInput() = default;
    virtual QVariant recordedValue() const = 0;
    // Counts the writes to it, so a run can tell what it wrote even where it wrote the same value.
    virtual quint64 revision() const { return 0; }
};

} // namespace zvk
