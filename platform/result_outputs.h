#pragma once
// Results read from other results. A window whose calculations read edits that an earlier
// calculation filled asks here which result such an edit still holds: a later result read from an
// older one is older in turn, and a calculation about to read an older result stops. An edit the
// user typed over holds no result any more: it is an input like any other.
#include "platform/result_record.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zvk {

// Greys a result shown from older inputs, with a tooltip saying so; false shows it as it was.
void showAsOlder(QWidget* result, bool older);
bool shownAsOlder(const QWidget* result);

class ResultOutputs {
public:
    explicit ResultOutputs(ResultRecord& record) : record_(record) {}

    // Runs the calculation of `key` under a recording of what it reads; when it ends well, the
    // edits it wrote hold its result. A throw leaves the key failed and goes on to the caller.
    void compute(const QString& key, const std::function<void()>& calculation);

    // `key` is being computed: what it read from other results so far is forgotten.
    void begin(const QString& key);
    // `key` read `source`; the key whose result the source still holds, when that one is older
    // (empty otherwise, or when it holds none).
    QString read(const QString& key, const QObject* source);
    // `key` ended well: the edits it wrote hold its result as they show it now.
    void kept(const QString& key);
    // The key whose result the edit holds as written, or empty.
    QString holderOf(const QObject* source) const;

    // Older by the record, or read from a result that is.
    bool isOlder(const QString& key) const;
    // Every older key in the record's order.
    QStringList olderKeys() const;

private:
    bool olderThrough(const QString& key, QSet<QString>& seen) const;

    ResultRecord& record_;
    struct Output {
        QString key;
        QString text;
    };
    QHash<const QObject*, Output> outputs_;
    QHash<QString, QSet<QString>> readFrom_;
};

}  // namespace zvk
