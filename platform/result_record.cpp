/*
 * Records which objects a calculation read and wrote, and later judges whether what it read still
 * holds the same values. A Recording becomes the active one and collects reads through note, plus
 * cursor moves through noteMoved. When it ends, end keeps the value now of every object it read
 * but did not write, and the cursor position of each data set read at its current record. state
 * then compares those kept values with values taken now. A data set's value is a digest of its
 * layout and rows, recomputed only after its change counter moves. watch connects input widgets to
 * inputsChanged.
 */
#include "platform/result_record.h"

#include "platform/dataset.h"
#include "platform/numeric_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace zvk {

// One pointer shared by every record. Nested recordings chain through outer_, so the innermost is
// active.
ResultRecord::Recording* ResultRecord::active_ = nullptr;

namespace {

// Nothing is noted while values are taken for the comparison itself.
class NotingPaused {
public:
    // Clears the active recording so that values taken for comparison are not noted as reads. The
    // destructor restores it, even when an exception passes.
    explicit NotingPaused(ResultRecord::Recording*& active) : active_(active), was_(std::exchange(active, nullptr)) {}
    ~NotingPaused() { active_ = was_; }
    NotingPaused(const NotingPaused&) = delete;
    NotingPaused& operator=(const NotingPaused&) = delete;

private:
    ResultRecord::Recording*& active_;
    ResultRecord::Recording* was_;
};

quint64 mix(quint64 h, quint64 v) { return (h ^ v) * 1099511628211ULL + 0x9e3779b97f4a7c15ULL; }

quint64 hashOf(const QVariant& v)
{
    // Null and invalid values all hash alike, so they compare as equal.
    if (v.isNull() || !v.isValid())
        return 0x5bd1e995ULL;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qHash(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return qHash(v.toLongLong());
    default:
        return qHash(v.toString());
    }
}

// Every value of every row, in order, with the layout.
QVariant digestOf(const DataSet& set)
{
    // The seed takes the set's active state and row count. Field names and then every cell are
    // mixed in row by row, so the order of rows counts.
    quint64 h = mix(set.Active() ? 1 : 2, quint64(set.rowCount()));
    for (const QString& field : set.fieldNames())
        h = mix(h, qHash(field));
    const int columns = set.fieldCount();
    for (int r = 0; r < set.rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            h = mix(h, hashOf(set.value(r, c)));
    return QVariant::fromValue(h);
}

}  // namespace

QSet<ResultRecord*>& ResultRecord::live()
{
    // Every record that exists, so the destructor of a Reading can rebase them all.
    static QSet<ResultRecord*> records;
    return records;
}

ResultRecord::ResultRecord(QObject* parent) : QObject(parent) { live().insert(this); }

ResultRecord::~ResultRecord()
{
    live().remove(this);
    // A recording still open on this record is marked done, so its destructor or succeed does not
    // call end on a destroyed record.
    for (Recording* r = active_; r; r = r->outer_)
        if (&r->record_ == this)
            r->done_ = true;  // nothing left to keep it in
}

void ResultRecord::addKey(const QString& key, const QString& caption)
{
    if (!entries_.contains(key))
        order_ << key;
    entries_[key].caption = caption;
}

QString ResultRecord::caption(const QString& key) const
{
    const auto it = entries_.constFind(key);
    return it == entries_.constEnd() || it->caption.isEmpty() ? key : it->caption;
}

// ---- recording --------------------------------------------------------------------------------

ResultRecord::Recording::Recording(ResultRecord& record, const QString& key)
    : record_(record), key_(key), outer_(std::exchange(ResultRecord::active_, this))
{
    // Makes sure the key is listed, keeping any caption it already had.
    record_.addKey(key_, record_.entries_.value(key_).caption);
}

ResultRecord::Recording::~Recording()
{
    // Pops only when it is the innermost recording.
    if (ResultRecord::active_ == this)
        ResultRecord::active_ = outer_;
    // A recording that ends without succeed, for example through an exception, ends the key as
    // failed.
    if (!done_)
        record_.end(*this, false);
}

void ResultRecord::Recording::succeed()
{
    if (done_)
        return;
    if (ResultRecord::active_ == this)
        ResultRecord::active_ = outer_;
    done_ = true;
    record_.end(*this, true);
}

void ResultRecord::note(const QObject* source, bool position)
{
    // Precondition: a recording is active. The callers check active_ first.
    Recording& recording = *active_;
    auto it = recording.reads_.find(source);
    if (it == recording.reads_.end()) {
        it = recording.reads_.insert(source, {});
        // The first read of a data set starts counting its changes.
        if (const auto* set = qobject_cast<const DataSet*>(source))
            recording.record_.follow(set);
    }
    // Once any read used the cursor position, the position stays part of what was read.
    it->position = it->position || position;
}

void ResultRecord::follow(const DataSet* set)
{
    if (changes_.contains(set))
        return;
    changes_.insert(set, 0);
    // Every rowsChanged or dataReset bumps the counter, which tells valueNow that its cached
    // digest is out of date.
    auto changed = [this, set] { ++changes_[set]; };
    connect(set, &DataSet::rowsChanged, this, changed);
    connect(set, &DataSet::dataReset, this, changed);
    connect(set, &QObject::destroyed, this, [this, set] {
        // Once a set is gone, its counter is gone too, so a kept position on it counts as changed
        // and its source pointer is null.
        changes_.remove(set);
        digests_.remove(set);
    });
}

void ResultRecord::noteDataSetRead(const DataSet* set, bool walking)
{
    if (active_)
        note(set, !walking);
}

void ResultRecord::noteMoved(const DataSet* set)
{
    if (active_)
        active_->moved_.insert(set);
}

void ResultRecord::end(Recording& recording, bool succeeded)
{
    // Values taken here must not be noted into any outer recording still active.
    const NotingPaused paused(active_);
    Entry& entry = entries_[recording.key_];
    // Written outputs are replaced even after a failure.
    entry.written.clear();
    for (const QObject* w : std::as_const(recording.written_))
        entry.written << QPointer<const QObject>(w);
    entry.sources.clear();
    entry.positions.clear();
    // A failure keeps no sources, so the key stays Failed until it succeeds again.
    entry.state = succeeded ? State::Current : State::Failed;
    if (succeeded) {
        for (auto it = recording.reads_.cbegin(); it != recording.reads_.cend(); ++it) {
            // Its own outputs are no inputs of it: comparing them would make it older when the
            // user typed over them.
            if (recording.written_.contains(it.key()))
                continue;
            entry.sources.push_back({QPointer<const QObject>(it.key()), valueNow(it.key())});
            // A position is kept only for sets read at their current record, not walked.
            if (it->position)
                if (const auto* set = qobject_cast<const DataSet*>(it.key()))
                    entry.positions.insert(set, set->RecNo());
        }
    }
    // Where a calculation leaves a data set's cursor is no change of what anyone read.
    rebase(recording.moved_);
}

void ResultRecord::rebase(const QSet<const DataSet*>& moved)
{
    // Example: an entry kept RecNo 4, and a calculation moves the cursor to 7. The kept value
    // becomes 7, so the move makes nothing older.
    for (const DataSet* set : moved)
        for (Entry& entry : entries_)
            if (auto p = entry.positions.find(set); p != entry.positions.end())
                *p = set->RecNo();
}

ResultRecord::Reading::Reading()
    : scratch_(std::make_unique<ResultRecord>()), recording_(std::make_unique<Recording>(*scratch_, QString()))
{
    // Taken out of the live set, so the rebase below does not touch it.
    live().remove(scratch_.get());
}

ResultRecord::Reading::~Reading()
{
    // Copied before the recording is destroyed. The rebase then applies its moves to every live
    // record.
    const QSet<const DataSet*> moved = recording_->moved_;
    recording_.reset();
    for (ResultRecord* record : std::as_const(live()))
        record->rebase(moved);
}

QVariant ResultRecord::valueNow(const QObject* source) const
{
    if (const auto* set = qobject_cast<const DataSet*>(source)) {
        const quint64 at = changes_.value(set);
        auto it = digests_.find(set);
        // The digest is recomputed only when the set's change counter differs from the one it was
        // taken at.
        if (it == digests_.end() || it->at != at)
            it = digests_.insert(set, {at, digestOf(*set)});
        return it->value;
    }
    if (const auto* edit = qobject_cast<const TspSkinNumericEdit*>(source))
        return QVariantList{edit->Value(), edit->text().trimmed().isEmpty()};
    if (const auto* combo = qobject_cast<const QComboBox*>(source))
        return QVariantList{combo->currentIndex(), combo->currentText()};
    if (const auto* line = qobject_cast<const QLineEdit*>(source))
        return line->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(source))
        return button->isChecked();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(source))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(source))
        return text->toPlainText();
    // Other objects yield an invalid QVariant each time, which compares equal to the one kept.
    return {};
}

// ---- what is current ----------------------------------------------------------------------------

bool ResultRecord::sourcesChanged(const Entry& entry) const
{
    const NotingPaused paused(active_);
    for (const Source& source : entry.sources)
        if (!source.object || valueNow(source.object) != source.value)
            return true;
    for (auto it = entry.positions.cbegin(); it != entry.positions.cend(); ++it)
        if (!changes_.contains(it.key()) || it.key()->RecNo() != it.value())
            return true;
    return false;
}

ResultRecord::State ResultRecord::state(const QString& key) const
{
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd())
        return State::NotComputed;
    // The stored state is NotComputed, Current or Failed, and Older is derived here: a stored
    // Current whose sources changed reads as Older.
    if (it->state == State::Current && sourcesChanged(*it))
        return State::Older;
    return it->state;
}

bool ResultRecord::isComputed(const QString& key) const
{
    const State s = state(key);
    return s == State::Current || s == State::Older;
}

bool ResultRecord::isOlder(const QString& key) const
{
    const State s = state(key);
    return s == State::Older || s == State::Failed;
}

QString ResultRecord::firstOlder(const QString& before) const
{
    for (const QString& key : order_) {
        // A key that is not in the order never matches, so every key is scanned.
        if (key == before)
            break;
        if (isOlder(key))
            return key;
    }
    return {};
}

QStringList ResultRecord::olderKeys() const
{
    QStringList older;
    for (const QString& key : order_)
        if (isOlder(key))
            older << key;
    return older;
}

QList<const QObject*> ResultRecord::written(const QString& key) const
{
    QList<const QObject*> objects;
    for (const QPointer<const QObject>& w : entries_.value(key).written)
        if (w)
            objects << w.data();
    return objects;
}

void ResultRecord::forget(const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    // The caption and the written list stay.
    it->state = State::NotComputed;
    it->sources.clear();
    it->positions.clear();
}

void ResultRecord::reset()
{
    for (const QString& key : order_)
        forget(key);
}

void ResultRecord::watch(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root is watched as well as everything below it.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Calling watch again on an overlapping tree connects no widget twice.
        if (watched_.contains(w))
            continue;
        auto changed = [this] { emit inputsChanged(); };
        // Only the first kind that matches is connected, and only checkable buttons.
        if (auto* edit = qobject_cast<TspSkinNumericEdit*>(w))
            connect(edit, &TspSkinNumericEdit::valueChanged, this, changed);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            connect(line, &QLineEdit::textChanged, this, changed);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, changed);
        else
            continue;
        watched_.insert(w);
        // Dropped once destroyed, so a new widget at the same address is connected again.
        connect(w, &QObject::destroyed, this, [this, w] { watched_.remove(w); });
    }
}

}  // namespace zvk
