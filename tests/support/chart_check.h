#pragma once
// What a reader of a chart must be able to see, checked on the chart as drawn at its size: every
// text in full, every point and value mark inside the plot and off its frame, no mark over another.
#include "platform/chart.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QWidget>

namespace zvk::test {

// The faults of one chart, each a line that names the chart; none when it reads well.
inline QStringList chartFaults(Chart& chart, const QString& where = {})
{
    const Chart::Drawing drawn = chart.drawing();
    const QString name = (where.isEmpty() ? QString() : where + QLatin1Char(' ')) + chart.objectName();
    QStringList faults;
    auto note = [&](const QString& what) { faults << name + QStringLiteral(": ") + what; };
    for (const QString& text : drawn.texts)
        if (text.contains(QChar(0x2026)) || text.contains(QLatin1String("...")))
            note(QStringLiteral("text cut short \"%1\"").arg(text));

    // Headroom: a point on the frame or within two pixels of it counts as off the plot.
    const QRectF inner = drawn.plotArea.adjusted(2, 2, -2, -2);
    int off = 0;
    QPointF first;
    for (const QPointF& p : drawn.points)
        if (!inner.contains(p) && off++ == 0)
            first = p;
    if (off > 0)
        note(QStringLiteral("%1 of %2 points on or beyond the plot's frame (%3, %4), first at (%5, %6)")
                 .arg(off).arg(drawn.points.size())
                 .arg(drawn.plotArea.topLeft().x()).arg(drawn.plotArea.topLeft().y())
                 .arg(first.x()).arg(first.y()));

    const QRectF plot = drawn.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (int i = 0; i < drawn.marks.size(); ++i) {
        const QRectF& m = drawn.marks[i];
        if (!plot.contains(m))
            note(QStringLiteral("mark %1 beyond the plot").arg(i));
        for (int j = i + 1; j < drawn.marks.size(); ++j)
            if (m.intersects(drawn.marks[j]))
                note(QStringLiteral("marks %1 and %2 over one another").arg(i).arg(j));
    }
    return faults;
}

// The faults of every chart in a window. With ZVK_SCREENSHOTS=DIR each chart is also saved there
// as a picture, for a person to look at.
inline QStringList chartFaultsIn(QWidget* window)
{
    QString shots = qEnvironmentVariable("ZVK_SCREENSHOTS");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    QStringList faults;
    for (Chart* chart : window->findChildren<Chart*>()) {
        faults += chartFaults(*chart, window->objectName());
        if (!shots.isEmpty())
            chart->toImage().save(QStringLiteral("%1/%2 %3.png").arg(shots, window->objectName(), chart->objectName()));
    }
    return faults;
}

}  // namespace zvk::test
