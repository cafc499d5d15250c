#pragma once
// The side of a result's output that the record compares: the data layer and the edits implement it
// without knowing how calculations are run.
#include <QSet>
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

protected:
    // Where a calculation takes the value: tells the InputReads gathering, if any, that it was read.
    void noteRead() const;
};

// While it lives, gathers the recorded inputs read, so the record learns which of its outputs a
// calculation reads as well. One made while another lives gathers alone.
class InputReads {
public:
    InputReads();
    ~InputReads();
    InputReads(const InputReads&) = delete;
    InputReads& operator=(const InputReads&) = delete;

    bool contains(const RecordedInput* input) const { return read_.contains(input); }

private:
    friend class RecordedInput;
    InputReads* outer_;
    QSet<const RecordedInput*> read_;
};

} // namespace zvk
