// Tab goes from one field the user types in to the next: what takes no typing (a read-only memo or
// edit, a chart, the scrolling client area) takes no Tab stop, so no typed value lands in it and
// none lands one field off.
#include "shell_fixture.h"

#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

// Why the widget takes no typing; empty where it does.
QString takesNoTyping(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && edit->isReadOnly())
        return QStringLiteral("read-only edit");
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget); memo && memo->isReadOnly())
        return QStringLiteral("read-only memo");
    if (qobject_cast<const QGraphicsView*>(widget))
        return QStringLiteral("chart");
    if (qobject_cast<const QScrollArea*>(widget))
        return QStringLiteral("scrolling area");
    return {};
}

}  // namespace

TEST_F(ShellTest, EveryTabStopTakesTyping)
{
    QStringList faults;
    for (const Opening& opening : kOpenings) {
        QWidget* window = opening.window();
        window->ensurePolished();
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const QString kind = takesNoTyping(widget);
            if (kind.isEmpty() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            // A chart is named by what holds it.
            const QWidget* named = widget;
            while (named->objectName().isEmpty() && named->parentWidget())
                named = named->parentWidget();
            faults << QStringLiteral("%1 %2: %3").arg(window->objectName(), named->objectName(), kind);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
