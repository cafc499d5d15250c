/*
 * Tracks, result by result, whether a computed result still matches its inputs. begin() clears the
 * read set, noteRead() adds each input read, and computed() stores those inputs with the current
 * revision. onInputChanged() stamps the changed input with the revision and signals every result
 * that read it.
 */
#include "platform/computed_results.h"

#include <QWidget>

namespace zvk {

ComputedResults::ComputedResults(InputRevision& revision, QObject* parent) : QObject(parent), revision_(revision)
{
    connect(&revision, &InputRevision::inputChanged, this, &ComputedResults::onInputChanged);
}

void ComputedResults::begin() { reading_.clear(); }

void ComputedResults::noteRead(const QWidget* input) { reading_.insert(input); }

void ComputedResults::computed(const QString& key, const QWidget* output)
{
    Result result{reading_, revision_.current()};
    // The widget that shows the result is dropped from its reads, so writing the result there
    // never marks the result itself as older.
    result.reads.remove(output);
    results_.insert(key, std::move(result));
}

void ComputedResults::forget(const QString& key) { results_.remove(key); }

bool ComputedResults::olderThanInputs(const QString& key) const
{
    const auto it = results_.find(key);
    if (it == results_.end())
        return false;
    for (const QWidget* input : it->reads)
        if (lastChange_.value(input, 0) > it->at)
            return true;
    return false;
}

void ComputedResults::onInputChanged(QWidget* input)
{
    lastChange_.insert(input, revision_.current());
    QStringList older;
    for (auto it = results_.cbegin(); it != results_.cend(); ++it)
        if (it->reads.contains(input))
            older << it.key();
    // Listeners may forget results; the keys are taken first.
    for (const QString& key : older)
        emit becameOlder(key);
}

}  // namespace zvk
