#include "platform/record/report_source.h"

namespace zvk {

QString memoText(const QStringList& lines)
{
    // As a memo shows them: one text, its lines split where it breaks.
    const QString text = lines.join(QLatin1Char('\n'));
    QString out;
    if (!text.isEmpty())
        for (const QString& lineText : text.split(QLatin1Char('\n')))
            out += lineText + QStringLiteral("\r\n");
    return out;
}

}  // namespace zvk
