#pragma once
// What each result of a window was computed from. A result (a tab, a field, a calculate button) is
// a key. While a calculation of a key runs under a Recording, every input it reads is noted by the
// read paths themselves (numeric edits, data sets, and the few other widgets a calculation asks);
// when the calculation ends well the key keeps the value each of those inputs held then.
//
// A key is older than its inputs when one of those values differs now (values are compared, so
// the same value typed again, a change and back, or a value set with the widget's signals blocked
// all come out right), when its last calculation ended in a fault, a refusal or a guard, and never
// when it was not computed since the window started or was reset. What a calculation writes (an
// edit it fills, a table it posts rows into) is its output, not one of its inputs: a later key
// that reads it compares what it produced, so a result recomputed to the same values makes no
// later result older.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;

namespace zvk {

class DataSet;

class ResultRecord : public QObject {
    Q_OBJECT
public:
    explicit ResultRecord(QObject* parent = nullptr);
    ~ResultRecord() override;

    // The keys in the window's order; the caption names a key in messages (the key itself when
    // empty). Adding a key twice keeps its first place and takes the new caption.
    void addKey(const QString& key, const QString& caption = {});
    const QStringList& keys() const { return order_; }
    QString caption(const QString& key) const;

    // A calculation of `key`. Reads are noted from construction on; succeed() keeps them as the
    // key's record. Destroyed without succeed() (an exception, a refusal, a guard that returned)
    // the key has failed and is older until it is computed again. Recordings nest: the inner
    // one's reads are its own.
    class Recording {
    public:
        Recording(ResultRecord& record, const QString& key);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        void succeed();

    private:
        friend class ResultRecord;
        struct Read {
            bool position = false;  // a data set's current record was read, not only a walk over it
        };
        ResultRecord& record_;
        QString key_;
        Recording* outer_ = nullptr;
        QHash<const QObject*, Read> reads_;
        QSet<const QObject*> written_;
        QSet<const DataSet*> moved_;
        bool done_ = false;
    };

    // What runs while it lives reads results without computing one (a report): where it leaves
    // data sets' cursors is no change of any window's inputs.
    class Reading {
    public:
        Reading();
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        std::unique_ptr<ResultRecord> scratch_;
        std::unique_ptr<Recording> recording_;
    };

    // --- read paths report here; each does nothing while no calculation is being recorded --------
    static bool recording() { return active_ != nullptr; }
    // The source's value as read; known kinds: numeric edits, data sets, combo boxes, line edits,
    // checkable buttons, text edits. A data set read while it walks its records (readRecords) is a
    // read of its rows, not of the record that is current.
    static void noteRead(const QObject* source) { if (active_) note(source, false); }
    static void noteDataSetRead(const DataSet* set, bool walking);
    // A source the calculation changed: its output, not its input.
    static void noteWritten(const QObject* source) { if (active_) active_->written_.insert(source); }
    // A data set's current record moved: during a calculation that is no change of anyone's inputs.
    static void noteMoved(const DataSet* set);

    // --- what is current ---------------------------------------------------------------------
    enum class State { NotComputed, Current, Older, Failed };
    State state(const QString& key) const;
    bool isComputed(const QString& key) const;  // it holds a record of a calculation that ended well
    bool isOlder(const QString& key) const;      // Older or Failed
    // The first key in the window's order that is older, among those before `before` (every key
    // when `before` is empty or unknown); empty when none is.
    QString firstOlder(const QString& before = {}) const;
    // Every older key in the window's order.
    QStringList olderKeys() const;
    // What the key's last recording wrote (edits, data sets), successful or not.
    QList<const QObject*> written(const QString& key) const;

    // The key holds no result any more (wiped, cleared, typed over).
    void forget(const QString& key);
    // Every key holds none (the window was closed, or connected again).
    void reset();

    // Emits inputsChanged when a numeric edit, combo box, line edit or checkable button below
    // root changes, for a window that hides what went older at once.
    void watch(QWidget* root);

signals:
    void inputsChanged();

private:
    struct Source {
        QPointer<const QObject> object;
        QVariant value;
    };
    struct Entry {
        QString caption;
        State state = State::NotComputed;
        std::vector<Source> sources;
        QHash<const DataSet*, int> positions;  // the record each current-record read stood on
        QList<QPointer<const QObject>> written;
    };
    static void note(const QObject* source, bool position);
    // Keeps track of the data set's changes, so that its rows are hashed again only after one.
    void follow(const DataSet* set);
    void end(Recording& recording, bool succeeded);
    // The positions kept for these data sets become where they stand now.
    void rebase(const QSet<const DataSet*>& moved);
    static QSet<ResultRecord*>& live();
    bool sourcesChanged(const Entry& entry) const;
    QVariant valueNow(const QObject* source) const;

    static Recording* active_;
    QStringList order_;
    QHash<QString, Entry> entries_;
    // A data set's rows, hashed, while it is unchanged since.
    struct Digest {
        quint64 at = 0;
        QVariant value;
    };
    mutable QHash<const DataSet*, Digest> digests_;
    QHash<const DataSet*, quint64> changes_;
    QSet<const QObject*> watched_;
};

// A window whose results can be older than its inputs: the text that stops a report printing
// them, empty while every result it holds was computed from the inputs as they now stand.
class ResultsAge {
public:
    virtual ~ResultsAge() = default;
    virtual QString olderResultsText() const = 0;
};

}  // namespace zvk
