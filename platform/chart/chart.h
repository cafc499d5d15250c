#pragma once
// A chart widget with line and horizontal-bar series, drawn by Qt Charts behind this thin
// interface so that the chart library can be replaced without touching the windows.
//
// Where it differs from what a Qt Charts user would expect:
// - Line series keep their points ordered by X ascending (a stable order: equal X values keep
//   the order in which they came). AddXY inserts at the sorted place, it does not append.
// - A horizontal-bar point is (X = bar length, Y = bar position), drawn from X = 0; points of
//   one bar series at different positions are separate bars.
// - A series bound to a data set reads the whole data set again whenever its rows change, and
//   never moves the data set's current record. Clear() empties it until the next change.
// - Changes reach the screen on the next turn of the event loop (many AddXY or posted rows
//   become one redraw); a hidden chart catches up when it is shown. Reading points, axis ranges
//   or an image always sees the latest state.
// - A redraw begins only where memory for it is to be had (requireMemoryForStep); one that memory
//   is short for says so, unless a message was shown since it was asked for (the step that
//   changed the chart met the shortage too), and is made at the next change or showing. Reading
//   axis ranges, the drawing or an image then throws std::bad_alloc.
// - Axes follow the data: from the lowest to the highest value of all series (a bar axis always
//   includes 0) and a margin beyond on each side, so no point lies on the frame; above the
//   highest point there is room for its value mark. Tick labels at round steps. Animations off.
// - Titles and axis titles are never cut short: a text too wide for its room is broken between
//   words over several lines, and one that still does not fit takes a smaller font.
// - Defaults are those of the chart component the windows were laid out with: legend shown,
//   point markers and value marks hidden, straight lines of width 1, colours from a fixed
//   palette in the order the series are added. A series without a title has no legend entry.
// - Point markers are circles and value marks small framed texts, drawn by this class; marks
//   stay inside the plot area with room to its frame, beside their points, and are moved apart
//   where they would cover one another or a marked point (one at the top edge goes below its
//   point), and off the drawn lines where there is a free place. A line series of a single point
//   shows it by its marker, since a line of one point draws nothing.
// - Smooth curves never swing beyond their neighbouring points, so none is cut off by the plot.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/data/dataset.h"

namespace zvk {

class Chart;

// The polyline drawn for a smooth curve through points ordered by X: it passes through every
// point and, between two neighbours, stays within their values. Points with a repeated X, and
// fewer than three points, come back unchanged.
QList<QPointF> smoothCurvePoints(const QList<QPointF>& points);

// Colour from a stored colour number laid out as 0x00BBGGRR (red in the low byte).
QColor colorFromBgrNumber(quint32 bgr);

class ChartSeries : public QObject {
    Q_OBJECT
public:
    enum class Kind { Line, HorizontalBar };

    Kind kind() const { return kind_; }
    Chart* chart() const { return chart_; }

    // Code-filled points. markText, when given, is what the point's value mark shows.
    void AddXY(double x, double y, const QString& markText = QString());
    // Replaces every point at once (fast for thousands of points).
    void setPoints(const QList<QPointF>& points);
    void Clear();

    // Points in drawing order (line series: by X ascending).
    int Count() const;
    QPointF point(int index) const;
    QList<QPointF> points() const;
    // The text of a point's value mark: its own text, else its value (Y; bar length for bars).
    QString markText(int index) const;

    // Binds the series to a data set: X and Y come from the named columns of every row.
    // Rows with an empty X or Y are left out. Unbind with a null data set.
    void setDataSource(DataSet* dataSet, const QString& xField, const QString& yField);
    DataSet* dataSource() const;  // null when the series is filled by code
    QString xField() const { return xField_; }
    QString yField() const { return yField_; }

    void setTitle(const QString& title);  // legend text
    QString title() const { return title_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setPenWidth(int width);
    void setPenStyle(Qt::PenStyle style);
    // Circles at the points (line series only).
    void setPointerVisible(bool visible);
    bool pointerVisible() const { return pointerVisible_; }
    void setMarksVisible(bool visible);
    bool marksVisible() const { return marksVisible_; }
    // Value marks written with this many decimals, as the edits beside the chart show their
    // values; -1 (the default) writes up to three, without trailing zeros.
    void setMarkDecimals(int decimals);
    // A curve through the points instead of straight segments (line series only).
    void setSmooth(bool smooth);
    bool smooth() const { return smooth_; }

private:
    friend class Chart;
    struct Point {
        double x;
        double y;
        QString text;
    };
    ChartSeries(Chart* chart, Kind kind, const QString& name, const QColor& color);
    void insertSorted(Point p);
    void reloadFromSource();
    void sourceChanged();
    void changed();

    Chart* chart_;
    Kind kind_;
    QList<Point> points_;
    QPointer<DataSet> source_;
    QString xField_;
    QString yField_;
    bool sourceDirty_ = false;
    QString title_;
    QColor color_;
    int penWidth_ = 1;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool pointerVisible_ = false;
    bool marksVisible_ = false;
    int markDecimals_ = -1;
    bool smooth_ = false;
};

class Chart : public QWidget {
    Q_OBJECT
public:
    enum class Axis { Bottom, Left };

    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    ChartSeries* addLineSeries(const QString& name = QString());
    ChartSeries* addBarSeries(const QString& name = QString());  // horizontal bars
    QList<ChartSeries*> seriesList() const { return series_; }
    ChartSeries* series(const QString& name) const;

    // Several lines are separated by '\n'.
    void setTitle(const QString& title);
    QString title() const;
    void setAxisTitle(Axis axis, const QString& title);
    // Decimals of the tick labels; -1 chooses them from the step.
    void setAxisLabelDecimals(Axis axis, int decimals);
    // 90 writes the labels vertically. Left at 0, bottom labels that would crowd turn vertical.
    void setAxisLabelAngle(Axis axis, int degrees);
    // Ticks at the points' own values (thinned out where they would crowd) instead of round steps.
    void setAxisLabelsAtPoints(Axis axis, bool atPoints);
    void setLegendVisible(bool visible);

    // The range an axis shows now, and its tick labels.
    QPair<double, double> axisRange(Axis axis);
    QStringList axisLabels(Axis axis);

    // The whole chart as drawn at its current size, also when it was never shown; a chart that
    // never got a size from a layout or from resize() gets the one its window's layouts give it.
    QImage toImage();

    // What the chart draws at its current size, in its own pixels, for checks of its layout: the
    // plot area, every series point (a bar by its corners), the value marks' boxes, and every
    // text as the chart library writes it (titles, axis titles, tick labels, legend).
    struct Drawing {
        QRectF plotArea;
        QList<QPointF> points;
        QList<QRectF> marks;
        QList<int> markSeries;       // the index in seriesList() of each mark's series
        QList<QPolygonF> lines;      // each line series as drawn (none when it has no point)
        QList<int> lineSeries;       // the index in seriesList() of each line
        QList<double> lineWidths;    // pen widths of the lines
        QList<QPointF> pointers;     // the centres of the point markers
        QList<QRectF> bars;  // each bar of some length, in pixels
        QStringList texts;
    };
    Drawing drawing();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ChartSeries;
    struct Impl;
    ChartSeries* addSeries(ChartSeries::Kind kind, const QString& name);
    void scheduleSync();
    // Asks for a redraw on the next turn of the event loop, once.
    void queueSync();
    // Brings everything drawn up to the series: the four steps below, in this order.
    void syncNow();
    void fitBarThickness();
    void fitAxesToData();
    void updateQtSeries();
    void updateOverlay();
    void fitBottomLabels();
    void ensureGeometry();
    void layOutAtSize();
    void fitTitles();

    std::unique_ptr<Impl> d;
    QList<ChartSeries*> series_;
    bool syncPending_ = false;
    bool syncQueued_ = false;
    quint64 messagesWhenQueued_ = 0;  // shownMessageCount() when the redraw was asked for
};

}  // namespace zvk
