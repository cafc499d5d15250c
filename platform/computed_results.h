#pragma once
// Which results were computed from the inputs as they now stand, result by result. A computation
// notes every input it reads; a result it writes remembers those inputs and the revision it was
// computed at. The result is older than the inputs once one of them changed after that, another
// result it read included: recomputing an earlier result to a different value makes the later
// results read from it older, recomputing it to the same value changes nothing.
#include "platform/input_revision.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace zvk {

class ComputedResults : public QObject {
    Q_OBJECT
public:
    // `revision` watches every widget a computation can read.
    explicit ComputedResults(InputRevision& revision, QObject* parent = nullptr);

    // A computation begins: what earlier ones read is forgotten.
    void begin();
    void noteRead(const QWidget* input);
    // The result `key` was computed now from what was read since begin(). `output`, the widget
    // that shows it, is not among its own inputs.
    void computed(const QString& key, const QWidget* output = nullptr);
    // The result no longer stands for a computation (typed over, wiped).
    void forget(const QString& key);

    bool isComputed(const QString& key) const { return results_.contains(key); }
    bool olderThanInputs(const QString& key) const;

signals:
    // An input that the computed result `key` was read from has just changed.
    void becameOlder(const QString& key);

private:
    void onInputChanged(QWidget* input);

    struct Result {
        QSet<const QWidget*> reads;
        quint64 at = 0;
    };
    const InputRevision& revision_;
    QSet<const QWidget*> reading_;
    QHash<const QWidget*, quint64> lastChange_;
    QHash<QString, Result> results_;
};

}  // namespace zvk
