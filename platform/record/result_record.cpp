/*
 * Keeps, for each key the window defines, a calculation, the state of its last run and the outputs
 * it wrote, and judges on demand whether a kept result still stands. run reads the inputs while
 * gathering which of its own outputs it reads, checks that the results it reads from stand,
 * computes while watching output revisions, then reads again to keep the standing reading that
 * later judging compares with a fresh read. Judging recurses through the keys a result read from,
 * with each key's answer memoised for one question by Judging. A run ending without a result marks
 * the key Failed and claims the outputs it wrote or held, and the free functions at the end grey
 * the widgets of older results.
 */
#include "platform/record/result_record.h"

#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <utility>

namespace zvk {

namespace {

// A message as one line of a clause.
QString oneLine(QString text)
{
    // CR LF is replaced before lone CR and LF, so such a break becomes one space, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// Objects that are not RecordedInput report revision 0 before and after, so run never sees them as
// written.
quint64 revisionOf(const QObject* object)
{
    const auto* input = dynamic_cast<const RecordedInput*>(object);
    return input ? input->revision() : 0;
}

}  // namespace

// ---- field values -------------------------------------------------------------------------------

void FieldValues::set(const QString& name, const QVariant& value)
{
    // A name already set has its value replaced in place and keeps its first position; a new name
    // goes to the end.
    for (auto& [field, held] : values_)
        if (field == name) {
            held = value;
            return;
        }
    values_.append({name, value});
}

bool FieldValues::has(const QString& name) const
{
    return std::any_of(values_.begin(), values_.end(), [&](const auto& v) { return v.first == name; });
}

QVariant FieldValues::value(const QString& name) const
{
    for (const auto& [field, held] : values_)
        if (field == name)
            return held;
    // Asking for a field the calculation did not read is a fault of the program, not of the user.
    throw std::logic_error(("field not among the inputs read: " + name).toStdString());
}

ResultRecord::ResultRecord(QObject* parent) : QObject(parent) {}

ResultRecord::~ResultRecord() = default;

void ResultRecord::addKey(const QString& key, const QString& caption)
{
    // order_ keeps the place of the first definition, the window order used when naming keys;
    // defining a key again only changes its caption.
    if (!entries_.contains(key))
        order_ << key;
    entries_[key].caption = caption;
}

QString ResultRecord::caption(const QString& key) const
{
    const auto it = entries_.constFind(key);
    // A key with no entry or an empty caption is named by the key itself.
    return it == entries_.constEnd() || it->caption.isEmpty() ? key : it->caption;
}

void ResultRecord::declareOutput(const QString& key, const QObject* output)
{
    // Takes the output's value now as its baseline, not typed; inserting replaces any earlier
    // entry, so an output belongs to the last key that declared it.
    outputs_.insert(output, {QPointer<const QObject>(output), key, valueNow(output)});
}

// ---- calculations run by the record -------------------------------------------------------------

// Judging whether results stand reads their inputs again; within one question each key is read once.
class ResultRecord::Judging {
public:
    // Only the outermost Judging installs its memo; nested ones share it, so each key's inputs are
    // read once until the outermost ends and clears judged_.
    explicit Judging(const ResultRecord& record) : record_(record), owner_(record.judged_ == nullptr)
    {
        if (owner_)
            record_.judged_ = &memo_;
    }
    ~Judging()
    {
        if (owner_)
            record_.judged_ = nullptr;
    }
    Judging(const Judging&) = delete;
    Judging& operator=(const Judging&) = delete;

private:
    const ResultRecord& record_;
    bool owner_;
    QHash<QString, bool> memo_;
};

void ResultRecord::define(const QString& key, const QString& caption, ResultCalculation calculation)
{
    addKey(key, caption);
    for (const QObject* output : calculation.outputs)
        declareOutput(key, output);
    // Held through a shared_ptr to const, so run can keep the calculation alive while it defines
    // keys anew.
    entries_[key].calculation = std::make_shared<const ResultCalculation>(std::move(calculation));
}

// value() yields a default Entry for an unknown key, and its calculation is null.
bool ResultRecord::defines(const QString& key) const { return entries_.value(key).calculation != nullptr; }

const ResultInputs* ResultRecord::kept(const QString& key) const
{
    const auto it = entries_.constFind(key);
    // Goes by the stored state only: a Current entry whose inputs no longer hold still gives its
    // reading; a failed or never computed key gives null.
    return it == entries_.constEnd() || it->state != State::Current || !it->calculation ? nullptr : &it->inputs;
}

const FieldValues* ResultRecord::keptReading(const QString& field) const
{
    // Gives the reading of the first key in window order whose kept reading, taken as FieldValues,
    // holds the field.
    for (const QString& key : order_)
        if (const ResultInputs* inputs = kept(key))
            if (const FieldValues* read = &inputs->as<FieldValues>(); read->has(field))
                return read;
    return nullptr;
}

QStringList ResultRecord::notStanding(const QStringList& keys) const
{
    // One Judging covers all keys, so a source they share is judged once; the keys come back in
    // window order, and keys outside order_ are dropped.
    const Judging judging(*this);
    QStringList older;
    for (const QString& key : order_)
        if (keys.contains(key) && isOlder(key))
            older << key;
    return older;
}

bool ResultRecord::inputsHold(const QString& key, const Entry& entry) const
{
    // Within one question, a key judged before gives its memoised answer without reading again.
    if (judged_)
        if (const auto it = judged_->constFind(key); it != judged_->constEnd())
            return *it;
    if (!entry.calculation)
        return true;  // nothing kept to compare
    bool hold = false;
    {
        const QuietMessages quiet;
        const InputReads judged;  // what judging reads is no read of a run
        try {
            // The comparison is with the standing reading taken after the run, not the one the run
            // computed from.
            hold = entry.calculation->read() == entry.standing;
        } catch (const std::exception&) {
            hold = false;  // what cannot be read now is not what was read
        }
    }
    // The answer is memoised only while a Judging lives; outside one, each call reads again.
    if (judged_)
        judged_->insert(key, hold);
    return hold;
}

void ResultRecord::keepOutputs(const QString& key, const Entry& entry, const QSet<const QObject*>* claimed,
                               const QSet<const QObject*>& written)
{
    // A non-null claimed means the run ended without a result: only the claimed outputs take new
    // baselines, and the others keep their entries and owners.
    for (const QObject* output : entry.calculation->outputs) {
        // A run that did not end well claims what it wrote and what was its result before; a
        // value the user typed over its outputs stays the user's.
        if (claimed && !claimed->contains(output))
            continue;
        // So does a value the user typed that a run computing well did not write.
        const auto was = outputs_.constFind(output);
        // On a good run, an output the run did not write stays typed if it was typed or left its
        // baseline. Baseline 3, the user types 5 and the run does not write it: it is kept as
        // typed, with baseline 5.
        const bool typed = !claimed && !written.contains(output) && was != outputs_.cend()
                           && (was->typed || typedOver(output));
        // The new entry makes key the owner and the value now the baseline.
        outputs_.insert(output, {QPointer<const QObject>(output), key, valueNow(output), typed});
    }
}

const ResultCalculation& ResultRecord::calculationOf(const QString& key) const
{
    const auto found = entries_.constFind(key);
    if (found == entries_.constEnd() || !found->calculation)
        throw std::logic_error(("no calculation defined for " + key).toStdString());
    return *found->calculation;
}

void ResultRecord::endWithout(const QString& key, Ending ending, const QString& why, const QSet<const QObject*>& changed)
{
    // Judged by what it held before this run ended, so a result never computed holds its tables.
    QSet<const QObject*> claimed = changed;
    // outputs(key) is taken before the entry is reset; a never computed key counts every live
    // untyped output as held, so a first run claims all of them.
    for (const QObject* output : outputs(key))
        claimed.insert(output);
    Entry& entry = entries_[key];
    // Read before the state is overwritten, because it tells the policy whether a result stood
    // before.
    const bool first = entry.state == State::NotComputed;
    entry.state = State::Failed;
    entry.why = why;
    entry.inputs = {};
    entry.standing = {};
    entry.computed = {};
    entry.readOutputs.clear();
    keepOutputs(key, entry, &claimed);
    if (policy_.ended)
        policy_.ended(key, ending, changed, !first);
    // By policy, a first run that wrote nothing may leave the key never computed instead of
    // Failed; the ended callback has already seen it Failed.
    if (first && changed.isEmpty() && policy_.unwrittenFirstEndingLeavesNotComputed)
        forget(key);
}

void ResultRecord::fail(const QString& key, const QString& why)
{
    calculationOf(key);  // a key without a calculation is a fault of the program
    endWithout(key, Ending::Failed, why, {});
}

Ending ResultRecord::stop(const QStringList& keys, const QStringList& older)
{
    // Unless the policy keeps results, each key fails with a clause naming the first older result,
    // so callers must pass a non-empty older list.
    if (!policy_.stopKeepsResults)
        for (const QString& key : keys)
            endWithout(key, Ending::Stopped, clearedClause(older.front()), {});
    if (policy_.stopText)
        ShowMessage(policy_.stopText(keys, older));
    return Ending::Stopped;
}

ResultInputs ResultRecord::readFor(const QStringList& keys, const ResultCalculation& calculation,
                                   QSet<const QObject*>* readOutputs)
{
    try {
        // It is scoped inside the try, so gathering stops before any handler runs; only outputs
        // that are RecordedInput can be found read.
        const InputReads reads;
        ResultInputs inputs = calculation.read();
        if (readOutputs)
            for (const QObject* output : calculation.outputs)
                if (const auto* input = dynamic_cast<const RecordedInput*>(output); input && reads.contains(input))
                    readOutputs->insert(output);
        return inputs;
    } catch (const InputRejected&) {
        // A refusal or a fault while reading fails every key of the batch before the exception
        // goes on.
        for (const QString& key : keys)
            endWithout(key, Ending::Refused, refusedClause(lastShownMessage().second), {});
        throw;
    } catch (const std::exception& e) {
        for (const QString& key : keys)
            endWithout(key, Ending::Failed, faultClause(e), {});
        throw;
    }
}

Ending ResultRecord::run(const QString& key)
{
    // A shared copy: the calculation may define keys anew while it runs.
    const std::shared_ptr<const ResultCalculation> calculation = entries_.value(key).calculation;
    if (!calculation)
        calculationOf(key);  // throws

    // Results the calculation names as coming after are checked before anything is read.
    if (const QStringList older = notStanding(calculation->after); !older.isEmpty())
        return stop({key}, older);
    QSet<const QObject*> readOutputs;
    ResultInputs inputs = readFor({key}, *calculation, &readOutputs);
    // Checked only after reading, since only the reading knows which results its inputs came from.
    QStringList held = inputs.results();
    held.removeAll(key);  // its own earlier outputs it replaces
    if (const QStringList older = notStanding(held); !older.isEmpty())
        return stop({key}, older);

    // Revisions are taken before computing; changed() lists the outputs whose revision moved, so a
    // write of the same value still counts as written.
    QHash<const QObject*, quint64> before;
    for (const QObject* output : calculation->outputs)
        before.insert(output, revisionOf(output));
    auto changed = [&] {
        QSet<const QObject*> objects;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (revisionOf(it.key()) != it.value())
                objects.insert(it.key());
        return objects;
    };
    ComputedResult computed;
    QSet<const QObject*> written;
    try {
        computed = calculation->compute(inputs);
        written = changed();
    } catch (const InputRejected&) {
        // Outputs written before the refusal or fault are claimed by the failed key.
        endWithout(key, Ending::Refused, refusedClause(lastShownMessage().second), changed());
        throw;
    } catch (const std::exception& e) {
        endWithout(key, Ending::Failed, faultClause(e), changed());
        throw;
    }
    // Looked up after compute, which may define keys and so move the entries.
    Entry& entry = entries_[key];
    entry.state = State::Current;
    entry.why.clear();
    entry.typedOver = false;
    // readFrom is the after keys plus the results the reading named, minus the key itself;
    // olderThrough follows these links.
    entry.readFrom = QSet<QString>(calculation->after.begin(), calculation->after.end());
    for (const QString& from : inputs.results())
        entry.readFrom.insert(from);
    entry.readFrom.remove(key);
    entry.computed = std::move(computed);
    entry.readOutputs = std::move(readOutputs);
    keepOutputs(key, entry, nullptr, written);
    // A value it both reads and writes stays its input, and from now on holds the value it left
    // there as its own output: it is compared as every later reading reads it, that output the
    // key's. Read once its outputs are its own, so both readings name the same results.
    ResultInputs standing = inputs;
    // If this second read fails, standing stays the pre-run reading, so later judging compares
    // with that.
    try {
        const QuietMessages quiet;
        standing = calculation->read();
    } catch (const std::exception&) {
    }
    Entry& kept = entries_[key];  // the read may have defined keys anew
    kept.standing = std::move(standing);
    // inputs keeps the pre-run reading, the one kept() hands out, while standing is what judging
    // compares with.
    kept.inputs = std::move(inputs);
    return Ending::Computed;
}

Ending ResultRecord::run(const QStringList& keys)
{
    // Every calculation is read before any writes: a check or an older result stops them all with
    // nothing written, and one message names every older result they read. Results computed
    // together are no hindrance to each other.
    QSet<QString> older;
    // Inputs read here serve only the checks; each run(key) below reads again.
    for (const QString& key : keys) {
        const ResultCalculation& calculation = calculationOf(key);
        for (const QString& o : notStanding(calculation.after))
            older.insert(o);
        const ResultInputs inputs = readFor(keys, calculation);
        for (const QString& o : notStanding(inputs.results()))
            older.insert(o);
    }
    // Older results inside the batch are left out, and the rest are named in window order.
    QStringList named;
    for (const QString& key : order_)
        if (older.contains(key) && !keys.contains(key))
            named << key;
    if (!named.isEmpty())
        return stop(keys, named);
    // Computed together, they stand or fall together: a refusal or a fault of one leaves every one
    // failed for its reason, those computed before it included.
    auto failRest = [&](const QString& failed, Ending ending) {
        // The reason that run(failed) stored through endWithout is copied to the rest, so each
        // names the same cause.
        const QString why = entries_.value(failed).why;
        for (const QString& key : keys)
            if (key != failed)
                endWithout(key, ending, why, {});
    };
    for (const QString& key : keys) {
        try {
            // run(key) repeats its own checks in the order given; if one stops, that ending is
            // returned and keys run before it keep their results.
            if (const Ending ending = run(key); ending != Ending::Computed)
                return ending;
        } catch (const InputRejected&) {
            failRest(key, Ending::Refused);
            throw;
        } catch (const std::exception&) {
            failRest(key, Ending::Failed);
            throw;
        }
    }
    return Ending::Computed;
}

void ResultRecord::showOlderOutputs() const
{
    const Judging judging(*this);
    for (const Output& output : outputs_) {
        auto* widget = qobject_cast<QWidget*>(const_cast<QObject*>(output.object.data()));
        // Greyed while the widget still holds the result's value, was not typed over and its key
        // is older or failed; otherwise its look is restored.
        if (widget && defines(output.key))
            showAsOlder(widget, holdsOutput(output) && !output.typed && isOlder(output.key));
    }
}

// ---- what is current ----------------------------------------------------------------------------

QString ResultRecord::olderThrough(const QString& key, QSet<QString>& seen) const
{
    // seen stops cycles and also skips a key already walked in this search, which then counts as
    // not older.
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd() || seen.contains(key))
        return {};
    seen.insert(key);
    for (const QString& earlier : order_) {  // named in the window's order
        if (!it->readFrom.contains(earlier))
            continue;
        const auto e = entries_.constFind(earlier);
        if (e == entries_.constEnd() || e->state == State::NotComputed)
            continue;  // it holds no result: what was read from it is compared as an input
        // A failed source, or one whose inputs changed, makes key older through it.
        if (e->state == State::Failed || !inputsHold(earlier, *e))
            return earlier;
        // A source that is older deeper down is named itself, not the deeper key: if C reads B, B
        // reads A and A's inputs changed, C is older through B.
        if (const QString deeper = olderThrough(earlier, seen); !deeper.isEmpty())
            return earlier;
    }
    return {};
}

// The stored state is only never computed, Current or Failed; Older is judged here, first by the
// key's own inputs and then through its sources.
ResultRecord::State ResultRecord::state(const QString& key) const
{
    const Judging judging(*this);
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd())
        return State::NotComputed;
    if (it->state != State::Current)
        return it->state;
    if (!inputsHold(key, *it))
        return State::Older;
    QSet<QString> seen;
    return olderThrough(key, seen).isEmpty() ? State::Current : State::Older;
}

bool ResultRecord::isComputed(const QString& key) const
{
    const State s = state(key);
    return s == State::Current || s == State::Older;
}

// Failed also counts as older, so a failed result stops those that read it.
bool ResultRecord::isOlder(const QString& key) const
{
    const State s = state(key);
    return s == State::Older || s == State::Failed;
}

QString ResultRecord::why(const QString& key) const
{
    const auto it = entries_.constFind(key);
    return it == entries_.constEnd() || it->state != State::Failed ? QString() : it->why;
}

QString ResultRecord::olderThrough(const QString& key) const
{
    const auto it = entries_.constFind(key);
    const Judging judging(*this);
    // Names a source only for a current result whose own inputs still hold; otherwise the answer
    // is empty.
    if (it == entries_.constEnd() || it->state != State::Current || !inputsHold(key, *it))
        return {};
    QSet<QString> seen;
    return olderThrough(key, seen);
}

QString ResultRecord::describe(const QString& key) const
{
    // Failed gives its reason; Older names the source's caption, or says the inputs changed when
    // no source is older.
    switch (state(key)) {
    case State::Failed:
        return QStringLiteral("не рассчитано: %1").arg(why(key));
    case State::Older:
        if (const QString through = olderThrough(key); !through.isEmpty())
            return QStringLiteral("рассчитано из «%1», которое нужно рассчитать заново").arg(caption(through));
        return QStringLiteral("исходные данные изменились после расчёта");
    default:
        return {};
    }
}

QString ResultRecord::firstOlder(const QString& before) const
{
    // Scans window order up to before, which is excluded; a before that is not among the keys
    // scans them all.
    const Judging judging(*this);
    for (const QString& key : order_) {
        if (key == before)
            break;
        if (isOlder(key))
            return key;
    }
    return {};
}

QStringList ResultRecord::olderKeys() const
{
    const Judging judging(*this);
    QStringList older;
    for (const QString& key : order_)
        if (isOlder(key))
            older << key;
    return older;
}

bool ResultRecord::holdsOutput(const Output& output) const
{
    // A destroyed output holds nothing; a live output of a never computed key counts as held,
    // whatever it shows.
    if (!output.object || entries_.value(output.key).state == State::NotComputed)
        return output.object != nullptr;
    // Otherwise it compares with the baseline; outputs that are not RecordedInput compare an
    // invalid value with an invalid one, and so hold.
    return valueNow(output.object) == output.value;
}

QVariant ResultRecord::valueNow(const QObject* output)
{
    const auto* recorded = dynamic_cast<const RecordedInput*>(output);
    return recorded ? recorded->recordedValue() : QVariant();
}

QString ResultRecord::holderOf(const QObject* source) const
{
    const auto it = outputs_.constFind(source);
    // Empty when source is no output, or no longer shows what its key left there.
    return it != outputs_.constEnd() && holdsOutput(*it) ? it->key : QString();
}

bool ResultRecord::typedOver(const QObject* output) const
{
    const auto it = outputs_.constFind(output);
    // A destroyed output counts as not typed over.
    return it != outputs_.constEnd() && it->object && valueNow(output) != it->value;
}

ResultRecord::LeftOutput ResultRecord::leftOutput(const QObject* output) const
{
    const auto it = outputs_.constFind(output);
    if (it == outputs_.constEnd() || !it->object || !defines(it->key))
        return {};
    const Entry entry = entries_.value(it->key);
    // For a never computed key, the output counts as changed only when forgetTypedOver marked the
    // key and its value left the baseline, and it never counts as read.
    if (entry.state == State::NotComputed)
        return {it->key, entry.typedOver && typedOver(output), false, output};
    // Otherwise, changed means it no longer shows the value left there, and read means the last
    // good run read it.
    return {it->key, !holdsOutput(*it), entry.readOutputs.contains(output), output};
}

ResultRecord::LeftOutput ResultRecord::leftOutput(const QString& key, const QString& field) const
{
    // Matches by object name among the key's live outputs, and the first match wins.
    for (const Output& output : outputs_)
        if (output.key == key && output.object && output.object->objectName() == field)
            return leftOutput(output.object.data());
    return {};
}

QString ResultRecord::olderHolderOf(const QObject* source) const
{
    const QString holder = holderOf(source);
    return !holder.isEmpty() && isOlder(holder) ? holder : QString();
}

QList<const QObject*> ResultRecord::outputs(const QString& key) const
{
    QList<const QObject*> objects;
    // These are the live outputs that still show their result's value and were not typed over,
    // which is what a run ending badly claims.
    for (const Output& output : outputs_)
        if (output.key == key && output.object && holdsOutput(output) && !output.typed)
            objects << output.object.data();
    return objects;
}

// Clears the result only: the caption, the calculation and the output entries stay.
void ResultRecord::forget(const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    it->state = State::NotComputed;
    it->why.clear();
    it->readFrom.clear();
    it->readOutputs.clear();
    it->inputs = {};
    it->standing = {};
    it->computed = {};
    it->typedOver = false;
}

void ResultRecord::forgetTypedOver(const QString& key)
{
    // The key is marked when it had a result or was marked already, so the mark survives repeated
    // forgets; leftOutput reads it for never computed keys.
    const bool held = isComputed(key) || entries_.value(key).typedOver;
    forget(key);
    if (held)
        entries_[key].typedOver = true;
}

void ResultRecord::reset()
{
    for (const QString& key : order_)
        forget(key);
}

void ResultRecord::wipe(const QString& why)
{
    for (const QString& key : order_) {
        // Never computed keys stay so; a failed key keeps its own reason, and the others fail with
        // why.
        const State was = entries_.value(key).state;
        if (was == State::NotComputed)
            continue;
        const QString kept = entries_.value(key).why;
        forget(key);
        Entry& entry = entries_[key];
        entry.state = State::Failed;
        entry.why = was == State::Failed ? kept : why;
    }
}

QString ResultRecord::refusedClause(const QString& message)
{
    return QStringLiteral("расчёт остановлен сообщением «%1»").arg(oneLine(message));
}

QString ResultRecord::faultClause(const std::exception& error)
{
    if (isOutOfMemory(error))
        return QStringLiteral("расчёт прерван: не хватает памяти");
    return QStringLiteral("расчёт прерван ошибкой «%1»").arg(oneLine(QString::fromUtf8(error.what())));
}

QString ResultRecord::notEndedClause() { return QStringLiteral("расчёт не завершён"); }

QString ResultRecord::typedOverClause(const QString& field)
{
    return QStringLiteral("поле «%1» изменено вручную после расчёта").arg(field);
}

QString ResultRecord::clearedClause(const QString& blocking) const
{
    return QStringLiteral("результаты стёрты, так как результаты «%1» не соответствовали исходным данным")
        .arg(caption(blocking));
}

void ResultRecord::watch(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root itself is prepended so that it is watched with its descendants.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Each widget is connected once; destroyed removes it, so an object later at the same
        // address is connected again.
        if (watched_.contains(w))
            continue;
        auto changed = [this] { announceChange(); };
        // Any widget with a valueChanged(double) signal is found at run time and connected by
        // name, taken as a numeric edit.
        if (w->metaObject()->indexOfSignal("valueChanged(double)") >= 0)
            connect(w, SIGNAL(valueChanged(double)), this, SLOT(announceChange()));  // numeric edits
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            connect(line, &QLineEdit::textChanged, this, changed);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, changed);
        else
            continue;
        watched_.insert(w);
        connect(w, &QObject::destroyed, this, [this, w] { watched_.remove(w); });
    }
}

// ---- greying ------------------------------------------------------------------------------------

namespace {

constexpr const char* kOlderProperty = "shownAsOlder";
constexpr const char* kTextBeforeProperty = "textColourBeforeOlder";
constexpr const char* kTipBeforeProperty = "toolTipBeforeOlder";

}  // namespace

void showAsOlder(QWidget* result, bool older)
{
    // Returns early when the widget is already in that state, so greying twice never saves grey as
    // the colour to restore.
    if (shownAsOlder(result) == older)
        return;
    result->setProperty(kOlderProperty, older);
    QPalette palette = result->palette();
    if (older) {
        // The text colour and tooltip are kept as dynamic properties and put back once the widget
        // is no longer older.
        result->setProperty(kTextBeforeProperty, palette.color(QPalette::Text));
        result->setProperty(kTipBeforeProperty, result->toolTip());
        palette.setColor(QPalette::Text, Qt::gray);
        result->setToolTip(QStringLiteral("Рассчитано по прежним исходным данным: рассчитайте заново."));
    } else {
        const QColor before = result->property(kTextBeforeProperty).value<QColor>();
        palette.setColor(QPalette::Text, before);
        result->setToolTip(result->property(kTipBeforeProperty).toString());
    }
    result->setPalette(palette);
}

// A widget never greyed has no such property, and an invalid property reads as false.
bool shownAsOlder(const QWidget* result) { return result->property(kOlderProperty).toBool(); }

}  // namespace zvk
