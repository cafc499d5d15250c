#pragma once
// What a reader of a chart must be able to see, checked on the chart as drawn at its size: every
// text in full, every point and value mark inside the plot and off its frame, no mark over another
// or over another series' line, and a series of a single point shown by its marker.
#include "platform/chart/chart.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QLineF>
#include <QPolygonF>
#include <QWidget>

namespace zvk::test {

// Whether a drawn line, as wide as its pen, passes through a box.
inline bool lineCrosses(const QPolygonF& line, double penWidth, const QRectF& box)
{
    const double half = penWidth / 2;
    const QRectF wide = box.adjusted(-half, -half, half, half);
    auto crosses = [&](QPointF a, QPointF b) {
        if (wide.contains(a) || wide.contains(b))
            return true;
        const QPointF c[4] = {wide.topLeft(), wide.topRight(), wide.bottomRight(), wide.bottomLeft()};
        for (int k = 0; k < 4; ++k)
            if (QLineF(a, b).intersects(QLineF(c[k], c[(k + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    };
    if (line.size() == 1)
        return wide.contains(line.first());
    for (qsizetype k = 1; k < line.size(); ++k)
        if (crosses(line[k - 1], line[k]))
            return true;
    return false;
}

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

    // A mark that touches the frame reads as cut off: it needs room inside.
    const QRectF roomy = drawn.plotArea.adjusted(1, 1, -1, -1);
    for (int i = 0; i < drawn.marks.size(); ++i) {
        const QRectF& m = drawn.marks[i];
        if (!roomy.contains(m))
            note(QStringLiteral("mark %1 beyond the plot or on its frame").arg(i));
        for (int j = i + 1; j < drawn.marks.size(); ++j)
            if (m.intersects(drawn.marks[j]))
                note(QStringLiteral("marks %1 and %2 over one another").arg(i).arg(j));
        for (int k = 0; k < drawn.lines.size(); ++k)
            if (drawn.lineSeries[k] != drawn.markSeries[i] && lineCrosses(drawn.lines[k], drawn.lineWidths[k], m))
                note(QStringLiteral("mark %1 lies on the line of series %2").arg(i).arg(drawn.lineSeries[k]));
    }

    // A line of one point draws nothing: its marker must show it.
    for (const QPolygonF& line : drawn.lines)
        if (line.size() == 1 && !drawn.pointers.contains(line.first()))
            note(QStringLiteral("a series of one point at (%1, %2) shows nothing").arg(line.first().x()).arg(line.first().y()));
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
