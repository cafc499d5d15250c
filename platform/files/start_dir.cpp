#include "platform/files/start_dir.h"

#include <QDir>

namespace zvk {

QString StartDir;

QString pathUnderStartDir(const QString& relative)
{
    QString base = StartDir;
    // No start folder is no root folder: a path the program builds never leaves where it started.
    if (base.isEmpty())
        return relative;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString rel = relative;
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return base + QLatin1Char('/') + rel;
}

QString startDirNotUtf8Text()
{
    const qsizetype bad = StartDir.indexOf(QChar::ReplacementCharacter);
    if (bad < 0)
        return {};
    const qsizetype start = StartDir.lastIndexOf(QLatin1Char('/'), bad) + 1;
    const qsizetype end = StartDir.indexOf(QLatin1Char('/'), bad);
    const QString name = StartDir.mid(start, end < 0 ? -1 : end - start);
    const QString holder = start <= 1 ? QStringLiteral("/") : StartDir.left(start - 1);
    return kStartDirNotUtf8Text.arg(name, QDir::toNativeSeparators(holder));
}

}  // namespace zvk
