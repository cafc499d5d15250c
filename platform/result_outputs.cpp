/*
 * Tracks which line edits hold which key's result and which earlier results each key read, so that
 * a result read from an older one counts as older too. compute runs a calculation under a
 * ResultRecord::Recording and then, if it ended well, stores the text of every line edit the
 * record says it wrote. While it runs, read adds the holder of each edit it reads to that key's
 * readFrom set. Later, holderOf matches an edit's current text against the stored text, and
 * isOlder follows readFrom sets back through the chain. showAsOlder and shownAsOlder grey a widget
 * and keep its earlier colour and tooltip in dynamic properties.
 */
#include "platform/result_outputs.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace zvk {

namespace {

// What an output shows; only edits are outputs a later calculation reads.
const QLineEdit* shownEdit(const QObject* source) { return qobject_cast<const QLineEdit*>(source); }

// Dynamic property names on the widget: the greyed flag, and the text colour and tooltip to
// restore when it is shown as before.
constexpr const char* kOlderProperty = "shownAsOlder";
constexpr const char* kTextBeforeProperty = "textColourBeforeOlder";
constexpr const char* kTipBeforeProperty = "toolTipBeforeOlder";

}  // namespace

void showAsOlder(QWidget* result, bool older)
{
    // Without this return, a second call with true would save the grey colour and the stale
    // tooltip as the ones to restore.
    if (shownAsOlder(result) == older)
        return;
    result->setProperty(kOlderProperty, older);
    QPalette palette = result->palette();
    if (older) {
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

bool shownAsOlder(const QWidget* result) { return result->property(kOlderProperty).toBool(); }

// A recompute starts from no links, so a result the calculation no longer reads stops making this
// key older.
void ResultOutputs::begin(const QString& key) { readFrom_.remove(key); }

void ResultOutputs::compute(const QString& key, const std::function<void()>& calculation)
{
    {
        // The inner scope destroys the recording before kept runs. If calculation throws, the
        // recording ends as a failure without succeed, kept is skipped, and the exception goes on
        // to the caller.
        ResultRecord::Recording recording(record_, key);
        begin(key);
        calculation();
        recording.succeed();
    }
    kept(key);
}

QString ResultOutputs::read(const QString& key, const QObject* source)
{
    const QString holder = holderOf(source);
    // Reading its own output is no link. An edit that holds no result is a plain input.
    if (holder.isEmpty() || holder == key)
        return {};
    // The link is kept even when the holder is current, so the holder later turning older makes
    // this key older too.
    readFrom_[key].insert(holder);
    return isOlder(holder) ? holder : QString();
}

void ResultOutputs::kept(const QString& key)
{
    // The key's earlier outputs are dropped first, so an edit it no longer writes holds nothing of
    // it.
    for (auto it = outputs_.begin(); it != outputs_.end();)
        it = it->key == key ? outputs_.erase(it) : std::next(it);
    for (const QObject* written : record_.written(key))
        if (const QLineEdit* edit = shownEdit(written))
            outputs_.insert(written, {key, edit->text()});
}

QString ResultOutputs::holderOf(const QObject* source) const
{
    const auto it = outputs_.constFind(source);
    // A forgotten or reset key holds nothing, even where the text still matches.
    if (it == outputs_.constEnd() || record_.state(it->key) == ResultRecord::State::NotComputed)
        return {};
    const QLineEdit* edit = shownEdit(source);
    // Example: kept "12.5", user types "13": empty, so the edit now reads as a typed input.
    return edit && edit->text() == it->text ? it->key : QString();
}

bool ResultOutputs::isOlder(const QString& key) const
{
    QSet<QString> seen;
    return olderThrough(key, seen);
}

bool ResultOutputs::olderThrough(const QString& key, QSet<QString>& seen) const
{
    if (record_.isOlder(key))
        return true;
    // The seen set stops the recursion when results read each other, for example A from B and B
    // from A.
    if (!record_.isComputed(key) || seen.contains(key))
        return false;
    seen.insert(key);
    for (const QString& earlier : readFrom_.value(key))
        if (olderThrough(earlier, seen))
            return true;
    return false;
}

QStringList ResultOutputs::olderKeys() const
{
    QStringList older;
    for (const QString& key : record_.keys())
        if (isOlder(key))
            older << key;
    return older;
}

}  // namespace zvk
