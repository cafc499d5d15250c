#pragma once
// Fixed texts of the about and versions windows.
#include <QString>
#include <QStringList>

namespace zvk {

struct VersionEntry {
    QString number;  // "1:", "13.1:", "51." ...
    QStringList lines;
    QString date;  // empty: the entry has no date
};

const QList<VersionEntry>& versionHistory();
// The history as memo lines: the number starts an entry, its other lines and its date are indented.
QStringList versionHistoryLines();

QStringList aboutLines();

}  // namespace zvk
