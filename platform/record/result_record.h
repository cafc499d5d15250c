#pragma once
// What each result of a window was computed from, and whether it still stands. A result (a tab, a
// field, a calculate button) is a key, and its calculation is described once: what it reads, as one
// value, and what it computes and writes from that. The record runs every calculation of a window.
//
// A key is current when its last calculation ended well, the inputs read now equal those it kept,
// and every result whose values they hold is current in turn. Values are compared, so the same value
// typed again, a change and back, or a value set with the widget's signals blocked all come out
// right, and an earlier result recomputed to the same values makes no later one older. A key whose
// last calculation ended in a fault or a refusal, or that was stopped because an earlier result did
// not stand, has failed: it holds no result until it computes well again, and it keeps why. A key
// never computed since the window started or was reset is neither.
//
// An output belongs to the key that last wrote it (or declared it) for as long as it holds the value
// that key left in it; one the user typed over is an input like any other, and stays the user's
// where a calculation that reads it left it as typed. What a calculation computed is kept beside its
// inputs as the typed value its formulas returned (keptResult), and reports print from those.
#include "platform/record/recorded_input.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

class QWidget;

namespace zvk {

// What one calculation reads, as one value: numbers, choices, the rows of earlier results, a record
// read as its values. A result stands while the inputs read now equal those it was computed from
// and every result whose values they hold stands in turn.
class ResultInputs {
public:
    ResultInputs() = default;
    template <class T>
    explicit ResultInputs(T value) : value_(std::make_shared<const Held<T>>(std::move(value)))
    {
    }
    template <class T>
    const T& as() const
    {
        const auto* held = dynamic_cast<const Held<T>*>(value_.get());
        if (!held)
            throw std::logic_error("inputs read as another kind");
        return held->value;
    }
    // Values of this result are among them: they were produced by it, not typed.
    ResultInputs& from(const QString& key)
    {
        if (!key.isEmpty() && !results_.contains(key))
            results_ << key;
        return *this;
    }
    const QStringList& results() const { return results_; }
    // A value read beside the calculation's own (the item a list shows): compared with them, and
    // kept for a report line to print. None: an invalid value.
    ResultInputs& besides(const QString& name, const QVariant& value)
    {
        besides_.append({name, value});
        return *this;
    }
    QVariant beside(const QString& name) const { return named(besides_, name); }
    // A value kept for a report line to print that the result does not depend on (the columns a
    // report states of a chosen record): never compared.
    ResultInputs& noting(const QString& name, const QVariant& value)
    {
        notes_.append({name, value});
        return *this;
    }
    QVariant note(const QString& name) const { return named(notes_, name); }
    bool operator==(const ResultInputs& other) const
    {
        if (results_ != other.results_ || besides_ != other.besides_)
            return false;
        if (!value_ || !other.value_)
            return !value_ && !other.value_;
        return value_->equals(*other.value_);
    }

private:
    struct Value {
        virtual ~Value() = default;
        virtual bool equals(const Value& other) const = 0;
    };
    template <class T>
    struct Held final : Value {
        explicit Held(T v) : value(std::move(v)) {}
        bool equals(const Value& other) const override
        {
            const auto* o = dynamic_cast<const Held<T>*>(&other);
            return o && value == o->value;
        }
        T value;
    };
    std::shared_ptr<const Value> value_;
    QStringList results_;
    QList<std::pair<QString, QVariant>> besides_;
    QList<std::pair<QString, QVariant>> notes_;

    static QVariant named(const QList<std::pair<QString, QVariant>>& values, const QString& name)
    {
        for (const auto& [n, value] : values)
            if (n == name)
                return value;
        return {};
    }
};

// Named fields as a calculation read them, for windows whose calculations read fields by name
// (the design and suspension windows).
class FieldValues {
public:
    void set(const QString& name, const QVariant& value);
    bool has(const QString& name) const;
    // The value as read; a name the calculation did not read is a fault of the program.
    QVariant value(const QString& name) const;
    double number(const QString& name) const { return value(name).toDouble(); }
    bool operator==(const FieldValues& other) const { return values_ == other.values_; }

private:
    QList<std::pair<QString, QVariant>> values_;
};

// What a calculation computed, as the typed value its formulas returned (a tab's result struct,
// the values of a calculate button); none for a calculation whose results are only the rows of
// its tables, which the tables keep.
class ComputedResult {
public:
    ComputedResult() = default;
    template <class T>
    explicit ComputedResult(T value) : value_(std::make_shared<const Held<std::decay_t<T>>>(std::move(value)))
    {
    }
    // The value, nullptr when it holds none or one of another kind.
    template <class T>
    const T* as() const
    {
        const auto* held = dynamic_cast<const Held<T>*>(value_.get());
        return held ? &held->value : nullptr;
    }

private:
    struct Value {
        virtual ~Value() = default;
    };
    template <class T>
    struct Held final : Value {
        explicit Held(T v) : value(std::move(v)) {}
        T value;
    };
    std::shared_ptr<const Value> value_;
};

// Computes a result from what its calculation read, shows it, and returns what it computed.
class ResultCompute {
public:
    ResultCompute() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const ResultInputs&>>>
    ResultCompute(F compute)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const ResultInputs&>>)
            compute_ = [compute = std::move(compute)](const ResultInputs& in) mutable {
                compute(in);
                return ComputedResult();
            };
        else
            compute_ = [compute = std::move(compute)](const ResultInputs& in) mutable { return ComputedResult(compute(in)); };
    }
    explicit operator bool() const { return bool(compute_); }
    ComputedResult operator()(const ResultInputs& in) const { return compute_(in); }

private:
    std::function<ComputedResult(const ResultInputs&)> compute_;
};

// A calculation described once: the record runs it for every window alike.
struct ResultCalculation {
    // Reads every input and writes nothing. A refusal (RejectInput) or an error here ends the
    // calculation before anything is written. Asked again, quietly, to tell whether the result
    // still stands.
    std::function<ResultInputs()> read;
    // Computes from what was read, writes the outputs and returns what it computed.
    ResultCompute compute;
    // Earlier results it reads whatever the inputs hold (a tab reads the tabs before it).
    QStringList after;
    // What it writes (numeric edits, data sets): each is its result while it holds what it left.
    QList<const QObject*> outputs;
};

// How a run ended.
enum class Ending { Computed, Stopped, Refused, Failed };

// What differs between windows around a run: the message for a stop (`keys`: those stopped; `older`:
// the results they read that do not stand, and those these were computed from, in the window's
// order), and what a run that did not compute leaves shown (`changed`: the outputs its run had
// written before it ended; `computedBefore`: the key held a result, current or not, before this run).
struct RunPolicy {
    std::function<QString(const QStringList& keys, const QStringList& older)> stopText;
    std::function<void(const QString& key, Ending ending, const QSet<const QObject*>& changed, bool computedBefore)> ended;
    // A first run of a key that ended before writing anything leaves it as never computed, for a
    // window whose results are independent and whose report prints the initial values then.
    bool unwrittenFirstEndingLeavesNotComputed = false;
    // A stop clears nothing: the keys stopped keep their state and why, for a window that leaves
    // every result shown while it does not stand.
    bool stopKeepsResults = false;
};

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
    // `output` belongs to `key` even before the key first writes it: a reader of a result whose
    // first calculation failed before writing it stops all the same.
    void declareOutput(const QString& key, const QObject* output);

    // --- calculations run by the record -------------------------------------------------------
    // The key's calculation; its outputs are declared with it.
    void define(const QString& key, const QString& caption, ResultCalculation calculation);
    bool defines(const QString& key) const;
    void setPolicy(RunPolicy policy) { policy_ = std::move(policy); }
    // Runs the key's calculation: reads its inputs; stops with one message (the policy's) when
    // they hold results that do not stand, naming them all; computes; writes; keeps the inputs as
    // read. A stop, a refusal or a failure leaves the key failed, saying why, and the policy's
    // `ended` clears what it shows; a refusal's or a fault's exception then goes on to the caller.
    Ending run(const QString& key);
    // Runs calculations that go together (a step computing several fields): every one is read
    // first, and a refusal or an older result stops them all with nothing written; then each
    // runs in turn, reading again what the ones before it wrote. A refusal or a fault of one leaves them
    // all failed for its reason.
    Ending run(const QStringList& keys);
    // The key's result is gone without a run (the window wiped what it showed): it has failed,
    // saying why, as a run that ended so would leave it.
    void fail(const QString& key, const QString& why);
    // The inputs the key's last good calculation read; nullptr when it holds none.
    const ResultInputs* kept(const QString& key) const;
    template <class T>
    const T* keptAs(const QString& key) const
    {
        const ResultInputs* inputs = kept(key);
        return inputs ? &inputs->as<T>() : nullptr;
    }
    // What the key's last good calculation computed, as it returned it; nullptr while it holds
    // none (or one of another kind).
    template <class T>
    const T* keptResult(const QString& key) const
    {
        const auto it = entries_.constFind(key);
        return it == entries_.constEnd() || it->state != State::Current || !it->calculation ? nullptr
                                                                                             : it->computed.template as<T>();
    }
    // The field values the first result in the window's order that read `field` kept; nullptr
    // while none holds one.
    const FieldValues* keptReading(const QString& field) const;
    // The results among `keys` (and those they were computed from) that do not stand, in the
    // window's order.
    QStringList notStanding(const QStringList& keys) const;

    // --- what is current ---------------------------------------------------------------------
    // Older: it ended well, but a value it read differs now, or it read an earlier result that does
    // not stand now. Failed: see above.
    enum class State { NotComputed, Current, Older, Failed };
    State state(const QString& key) const;
    bool isCurrent(const QString& key) const { return state(key) == State::Current; }
    bool isComputed(const QString& key) const;  // it holds a record of a calculation that ended well
    bool isOlder(const QString& key) const;      // Older or Failed: it does not stand
    // Failed: why, as a clause ("расчёт прерван ошибкой «…»").
    QString why(const QString& key) const;
    // Older only because it read the result of this key, which does not stand; empty when a value
    // it read differs itself.
    QString olderThrough(const QString& key) const;
    // The state in words, for a line that names the key: "исходные данные изменились после расчёта",
    // "не рассчитано: …", "рассчитано из «…», которое нужно рассчитать заново"; empty when it stands.
    QString describe(const QString& key) const;
    // The first key in the window's order that does not stand, among those before `before` (every
    // key when `before` is empty or unknown); empty when none.
    QString firstOlder(const QString& before = {}) const;
    // Every key that does not stand, in the window's order.
    QStringList olderKeys() const;

    // The key whose result the source holds (its output, not typed over since), or empty.
    QString holderOf(const QObject* source) const;
    // The output holds another value than its key last left there (or held when declared, for a
    // key never computed): the user typed it.
    bool typedOver(const QObject* output) const;
    // Whether an output of a result still holds what its key's last calculation left there (a
    // report then prints the result kept, keptResult; one never computed prints as it stands).
    struct LeftOutput {
        QString key;             // the result it is an output of; empty: none
        bool typedOver = false;  // the user typed over what the calculation left: no result to print
        bool read = false;       // its calculation read it as well: an input of that result
        const QObject* output = nullptr;
    };
    LeftOutput leftOutput(const QObject* output) const;
    // The same for the output of `key` named `field` (its object name); none for a field that is
    // no output of the key (a label, a memo: nothing the user types).
    LeftOutput leftOutput(const QString& key, const QString& field) const;
    // That key when its result does not stand; empty otherwise.
    QString olderHolderOf(const QObject* source) const;
    // The keys whose results the key's last good calculation read.
    QSet<QString> readFrom(const QString& key) const { return entries_.value(key).readFrom; }
    // Every output the key holds now: not typed over since its calculation last left it, nor a value
    // the user typed that its calculation read and left as it was.
    QList<const QObject*> outputs(const QString& key) const;

    // The key holds no result any more and was never computed (typed over, a new start).
    void forget(const QString& key);
    // The user typed over an output of a key that held a result: it holds none from now on, as
    // forget says, yet its outputs are not what a calculation left there. A report printing one
    // of them refuses (LeftOutput::typedOver) until the key computes again or the value left
    // there is back.
    void forgetTypedOver(const QString& key);
    // Every key holds none (the window was connected again).
    void reset();
    // Every key that held a result holds none, and has failed for `why` (the window was closed,
    // which wiped them); one that had failed keeps its own why. A key never computed stays so.
    void wipe(const QString& why);

    // Why clauses.
    static QString refusedClause(const QString& message);
    static QString faultClause(const std::exception& error);
    static QString notEndedClause();
    // An output the user typed over, named by its caption.
    static QString typedOverClause(const QString& field);
    QString clearedClause(const QString& blocking) const;

    // Emits inputsChanged when a numeric edit, combo box, line edit or checkable button below
    // root changes, for a window that shows at once what went older; the outputs of defined keys
    // are greyed then while their result does not stand.
    void watch(QWidget* root);
    // Greys every output widget of a defined key whose result does not stand.
    void showOlderOutputs() const;

signals:
    void inputsChanged();

private slots:
    void announceChange()
    {
        emit inputsChanged();
        showOlderOutputs();
    }

private:
    struct Entry {
        QString caption;
        std::shared_ptr<const ResultCalculation> calculation;
        ResultInputs inputs;    // what its last good calculation computed from
        ResultInputs standing;  // those inputs read again once its outputs were its own: compared
        ComputedResult computed;  // what its last good calculation computed
        State state = State::NotComputed;  // as stored: NotComputed, Current or Failed
        QString why;
        QSet<QString> readFrom;
        QSet<const QObject*> readOutputs;  // its outputs its last good calculation read as well
        bool typedOver = false;  // forgotten because the user typed over what it left
    };
    struct Output {
        QPointer<const QObject> object;
        QString key;
        QVariant value;  // as its key left it
        // The value is one the user typed, which its key's calculation read and left as it was:
        // an input, which no run that does not compute takes back.
        bool typed = false;
    };
    class Judging;
    QString olderThrough(const QString& key, QSet<QString>& seen) const;
    bool holdsOutput(const Output& output) const;
    static QVariant valueNow(const QObject* output);

    // Whether a defined key's inputs read now still are those it kept; judged once per question.
    bool inputsHold(const QString& key, const Entry& entry) const;
    // Takes what the key's run left in its outputs as its own: those `claimed` after a run that did
    // not compute; after one that did, every one, those it did not write (`written`) and the user
    // had typed staying the user's.
    void keepOutputs(const QString& key, const Entry& entry, const QSet<const QObject*>* claimed,
                     const QSet<const QObject*>& written = {});
    const ResultCalculation& calculationOf(const QString& key) const;
    void endWithout(const QString& key, Ending ending, const QString& why, const QSet<const QObject*>& changed);
    Ending stop(const QStringList& keys, const QStringList& older);
    // Reads a calculation's inputs for a run of `keys`; `readOutputs`, where given, gets its outputs
    // the read took.
    ResultInputs readFor(const QStringList& keys, const ResultCalculation& calculation,
                         QSet<const QObject*>* readOutputs = nullptr);

    RunPolicy policy_;
    mutable QHash<QString, bool>* judged_ = nullptr;
    QStringList order_;
    QHash<QString, Entry> entries_;
    QHash<const QObject*, Output> outputs_;
    QSet<const QObject*> watched_;
};

// A window whose results can be older than its inputs: the text that stops a report printing
// them, empty while every result it holds stands.
class ResultsAge {
public:
    virtual ~ResultsAge() = default;
    virtual QString olderResultsText() const = 0;
    // The record whose kept results (keptResult) the report's result lines print, as their
    // calculations computed them; none: the lines print what the window shows.
    virtual const ResultRecord* reportedResults() const { return nullptr; }
    // The text that stops a report printing an output of `key` the user typed over, naming it and
    // where to compute it again, in the form of the window's other stops.
    virtual QString typedOverText(const QString& key, const QObject* output) const
    {
        Q_UNUSED(key);
        Q_UNUSED(output);
        return {};
    }
    // A field a result left that the user typed over, as a later result read what was typed (a
    // number or a text, which the report prints in place of the result); none where none read it.
    virtual std::optional<QVariant> readValue(const QString& name) const
    {
        Q_UNUSED(name);
        return std::nullopt;
    }
};

// Greys a result that does not stand, with a tooltip saying so; false shows it as it was.
void showAsOlder(QWidget* result, bool older);
bool shownAsOlder(const QWidget* result);

}  // namespace zvk
