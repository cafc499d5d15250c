#pragma once
// Counts the changes of a window's inputs. A result remembers the count it was computed at; once
// the count has moved on, the result is older than the inputs and must not be read or printed.
//
// Watched are the numeric edits, lists, line edits and checkable buttons below the roots given:
// a change of what they hold counts, the same value set again does not. What the widgets cannot
// show (a catalogue entry that becomes the current record) is counted with bump(). Changes made
// while a Quiet is held (a calculation writing the edits it shows) are not counted.
#include "platform/result_record.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace zvk {

class InputRevision : public QObject {
    Q_OBJECT
public:
    explicit InputRevision(QObject* parent = nullptr);

    quint64 current() const { return revision_; }
    // An input changed: results stamped before now are older than the inputs.
    void bump();

    // Watches the input widgets below root as they are now (and root itself). A widget in a
    // subtree given to ignore() is not watched. Watching a widget twice watches it once.
    void watch(QWidget* root);
    void ignore(QWidget* subtree);
    // Counts, as one change, the watched widgets whose value moved without telling (a list filled
    // or set with its signals blocked); under a Quiet they are taken as they are, uncounted.
    void sync();
    // Stops watching the widget (a calculation's output that another revision watches instead).
    void forget(QWidget* widget);

    // Counts no change while it lives; nests.
    class Quiet {
    public:
        explicit Quiet(InputRevision& revision) : revision_(revision) { ++revision_.quiet_; }
        ~Quiet() { --revision_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        InputRevision& revision_;
    };
    bool isQuiet() const { return quiet_ > 0; }

signals:
    // After every counted change.
    void changed();
    // After a counted change of a watched widget, naming it.
    void inputChanged(QWidget* widget);
    // A watched widget's value changed while a Quiet was held (a calculation wrote it).
    void writtenQuietly(QWidget* widget);

private:
    // A watched widget reports what it holds now; a change counts when it differs from the last.
    void onWidgetChanged(QWidget* widget, const QVariant& now);
    bool ignored(const QWidget* widget) const;

    quint64 revision_ = 0;
    int quiet_ = 0;
    QHash<QWidget*, QVariant> held_;
    QList<QPointer<QWidget>> ignored_;
};

// What a result was computed from: the revision of the inputs at that moment.
class ResultStamp {
public:
    // The result was (re)computed now.
    void stamp(const InputRevision& revision) { at_ = revision.current(); valid_ = true; }
    // No result (never computed, or wiped).
    void clear() { valid_ = false; }
    bool computed() const { return valid_; }
    // Computed, and an input changed after that.
    bool olderThan(const InputRevision& revision) const { return valid_ && at_ != revision.current(); }

private:
    quint64 at_ = 0;
    bool valid_ = false;
};

}  // namespace zvk
