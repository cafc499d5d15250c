#pragma once
// What the chart's files share: the overlay that draws point markers and value marks, the state
// of an axis, and the chart's inside. Only the files of this folder include it.
#include "platform/chart/chart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QHash>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace zvk {

namespace detail {

struct MarkAt {
    QPointF value;
    QString text;
    QColor color;
    int series;
};

// A drawn line in values, with half its pen's width in pixels: marks keep off it.
struct LineAt {
    QList<QPointF> values;
    double halfWidth;
    int series;
    int penWidth;
};

struct PointerSet {
    QColor color;
    QList<QPointF> values;
};

// A drawn line in pixels.
struct PixelLine {
    QPolygonF points;
    double halfWidth;
};

// Point markers and value marks, drawn over the plot by us: the chart library's own markers
// ignore their size setting here, and its labels cannot carry a text per point.
class OverlayItem : public QGraphicsItem {
public:
    explicit OverlayItem(QGraphicsItem* parent) : QGraphicsItem(parent) { setZValue(100); }

    std::function<QPointF(QPointF)> toPixel;
    std::function<QRectF()> plotArea;
    QList<PointerSet> pointers;
    QList<MarkAt> marks;
    QList<QPointF> keepClear;  // in values: points no mark should cover
    QList<LineAt> lines;       // drawn lines no mark should lie on

    void changed()
    {
        placed_.reset();
        prepareGeometryChange();
        update();
    }
    QRectF boundingRect() const override
    {
        return parentItem() ? parentItem()->boundingRect() : QRectF();
    }
    // Where the marks go at the present plot area, in the chart's pixels.
    QList<QRectF> markBoxes() const;
    QList<PixelLine> pixelLines() const;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    // The boxes last placed and the plot area they were placed in: a repaint, or a picture, with
    // nothing changed places ten thousand marks no second time.
    mutable std::optional<std::pair<QRectF, QList<QRectF>>> placed_;
};

struct AxisState {
    QString title;
    int decimals = -1;
    int angle = 0;
    bool atPoints = false;
    bool empty = true;  // no point on this axis yet
    double min = 0;
    double max = 1;
    QStringList labels;
};

struct QtItems {
    QLineSeries* line = nullptr;
    QList<QAreaSeries*> bars;
};

}  // namespace detail

struct Chart::Impl {
    QChart* chart = nullptr;
    QChartView* view = nullptr;
    QCategoryAxis* axis[2] = {nullptr, nullptr};
    detail::AxisState state[2];
    QHash<ChartSeries*, detail::QtItems> items;
    detail::OverlayItem* overlay = nullptr;
    QString title;
    QFont titleFont;          // the largest a title takes
    QFont axisTitleFont[2];
    int refits = 0;  // title fittings since the last resize
    double barThickness = 1.0;

    QPointF toPixel(QPointF v) const
    {
        const QRectF plot = chart->plotArea();
        const double sx = state[0].max > state[0].min ? (v.x() - state[0].min) / (state[0].max - state[0].min) : 0;
        const double sy = state[1].max > state[1].min ? (v.y() - state[1].min) / (state[1].max - state[1].min) : 0;
        return QPointF(plot.left() + sx * plot.width(), plot.bottom() - sy * plot.height());
    }
};

}  // namespace zvk
