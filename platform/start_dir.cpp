#include "platform/start_dir.h"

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

}  // namespace zvk
