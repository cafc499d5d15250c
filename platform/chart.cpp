/*
 * Draws line series and horizontal bar series with the Qt Charts library and an overlay for point
 * markers and value marks. A ChartSeries keeps its points, with line points sorted by x, and can
 * reload them from a bound DataSet once its rows have changed. Every change calls
 * Chart::scheduleSync, which queues a single syncNow on the event loop while the chart is visible;
 * a hidden chart instead gets it queued from showEvent. syncNow reloads series that need it, sizes
 * the bars, derives the axis ranges and tick labels, rebuilds the library's series and refills the
 * overlay. toImage first lays out a chart that was never shown, then renders the scene into an
 * image.
 */
#include "platform/chart.h"

#include "platform/dataset.h"
#include "platform/ui_service.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace zvk {

// The low byte becomes red, the next byte green and the third byte blue, and any higher bits are
// dropped. For example, 0x0000FF gives (255,0,0) and 0xFF0000 gives (0,0,255).
QColor colorFromBgrNumber(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {

// The default series colours, without white, which vanishes on the white plot area;
// its pure yellow is darkened for the same reason.
const QColor kPalette[] = {
    QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(224, 192, 0),   QColor(0, 0, 255),
    QColor(128, 128, 128), QColor(255, 0, 255),   QColor(0, 128, 128),   QColor(0, 0, 128),
    QColor(128, 0, 0),     QColor(0, 255, 0),     QColor(128, 128, 0),   QColor(128, 0, 128),
    QColor(192, 192, 192), QColor(0, 255, 255),   QColor(0, 0, 0),
};

// Value marks: the given decimals, or up to three without trailing zeros; the user's decimal
// separator.
QString markNumber(double v, int decimals)
{
    // With automatic decimals the value is printed with three digits and then trimmed, so 2.500
    // reads "2.5" and 3.000 reads "3".
    QString s = QLocale().toString(v, 'f', decimals < 0 ? 3 : decimals);
    const QChar dp = QLocale().decimalPoint().at(0);
    // Trimming only happens when a decimal point is present; otherwise "100" would lose its zeros.
    if (decimals < 0 && s.contains(dp)) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith(dp))
            s.chop(1);
    }
    // Group separators are removed, so 1234.5 reads "1234.5" rather than having its thousands
    // split.
    s.remove(QLocale().groupSeparator());
    // Example: -0.0004 with automatic decimals becomes "-0" after trimming; it parses back to 0,
    // so the sign is dropped.
    if (s.startsWith('-') && QLocale().toDouble(s) == 0.0)
        s = s.mid(1);  // no "-0" or "-0,0"
    return s;
}

// Returns 1, 2, 5 or 10 times a power of ten, at or above span/targetTicks. For span 37 and 10
// ticks: raw 3.7, mag 1, f 3.7, giving 5. For span 0.8: raw 0.08, mag 0.01, f 8, giving 0.1.
double niceStep(double span, int targetTicks)
{
    // The negated test also catches NaN as well as zero and negative spans.
    if (!(span > 0))
        return 1.0;
    const double raw = span / targetTicks;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0;
    return nice * mag;
}

// A value mark: its position in axis values, its text, and the colour of the line that leads from
// the point to the box.
struct MarkAt {
    QPointF value;
    QString text;
    QColor color;
};

// The point positions of one line series, in axis values, with the fill colour of their markers.
struct PointerSet {
    QColor color;
    QList<QPointF> values;
};

// Point markers and value marks, drawn over the plot by us: the chart library's own markers
// ignore their size setting here, and its labels cannot carry a text per point.
class OverlayItem : public QGraphicsItem {
public:
    // The high Z value puts the overlay above its sibling items inside the chart item.
    explicit OverlayItem(QGraphicsItem* parent) : QGraphicsItem(parent) { setZValue(100); }

    // Both callbacks are set by the Chart constructor, and paint calls them without a check, so
    // they must be set before the first paint.
    std::function<QPointF(QPointF)> toPixel;
    std::function<QRectF()> plotArea;
    QList<PointerSet> pointers;
    QList<MarkAt> marks;

    // prepareGeometryChange comes before update because the bounding rectangle follows the
    // parent's, which moves with the plot area.
    void changed()
    {
        prepareGeometryChange();
        update();
    }
    QRectF boundingRect() const override
    {
        // The whole chart item is covered, so marks that stand above or below the plot are
        // repainted too.
        return parentItem() ? parentItem()->boundingRect() : QRectF();
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const double r = 3.5;
        p->save();
        // The clip is the plot area widened by the marker radius plus one pixel. A point on the
        // edge still shows whole, and points further out are cut.
        p->setClipRect(plotArea().adjusted(-r - 1, -r - 1, r + 1, r + 1));
        for (const PointerSet& set : pointers) {
            p->setPen(QPen(set.color.darker(160), 1));
            p->setBrush(set.color);
            for (const QPointF& v : set.values)
                p->drawEllipse(toPixel(v), r, r);
        }
        // Restoring drops the clip, so the marks below may stand outside the plot.
        p->restore();
        QFont font;
        font.setPointSizeF(7.5);
        p->setFont(font);
        const QFontMetricsF fm(font);
        for (const MarkAt& m : marks) {
            const QPointF at = toPixel(m.value);
            // The box is the text width plus 3 px on each side, and the text height plus 1 px
            // above and below.
            QRectF box(0, 0, fm.horizontalAdvance(m.text) + 6, fm.height() + 2);
            // The box is centred over the point and ends 8 px above it. A point at y=100 with a
            // box 14 high gives a centre of 85, so the box spans 78..92.
            box.moveCenter(QPointF(at.x(), at.y() - 8 - box.height() / 2));
            // A mark that would reach into the chart title goes below its point instead.
            const bool below = box.top() < plotArea().top() - 2;
            if (below)
                box.moveTop(at.y() + 8);
            // Inside the plot sideways: a mark at the edge is neither cut off nor laid over the
            // axis labels; its line still points at its value.
            const QRectF plot = plotArea();
            if (box.right() > plot.right())
                box.moveRight(plot.right());
            if (box.left() < plot.left())
                box.moveLeft(plot.left());
            p->setPen(QPen(m.color, 1));
            // The leader runs from the point to the nearer edge of the box: its top when the box
            // is below, its bottom when it is above.
            p->drawLine(at, QPointF(at.x(), below ? box.top() : box.bottom()));
            p->setPen(QPen(Qt::black, 1));
            p->setBrush(QColor(255, 255, 225));
            p->drawRect(box);
            p->drawText(box, Qt::AlignCenter, m.text);
        }
    }
};

// Per-axis settings and computed range; index 0 is the bottom (x) axis and 1 the left (y) axis. A
// decimals value of -1 means automatic. The angle is stored as given and handed to the axis
// negated.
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

// The chart library's objects for one ChartSeries: one QLineSeries for a line, or one QAreaSeries
// per bar.
struct QtItems {
    QLineSeries* line = nullptr;
    QList<QAreaSeries*> bars;
};

}  // namespace

// Monotone cubic Hermite: a plain spline overshoots at a flat top or a minimum, and the
// overshoot is cut off by the plot area, which follows the points.
QList<QPointF> smoothCurvePoints(const QList<QPointF>& pts)
{
    const int n = int(pts.size());
    // With fewer than three points there is no inner tangent to compute, so the input is returned
    // as it is.
    if (n < 3)
        return pts;
    // h holds the x gaps, delta the slope of each segment, and m the tangent at each point.
    std::vector<double> h(n - 1), delta(n - 1), m(n);
    for (int i = 0; i + 1 < n; ++i) {
        h[i] = pts[i + 1].x() - pts[i].x();
        if (!(h[i] > 0))
            return pts;  // repeated speeds: no function of X to smooth
        delta[i] = (pts[i + 1].y() - pts[i].y()) / h[i];
    }
    // The end tangents take the slope of their own segment.
    m[0] = delta[0];
    m[n - 1] = delta[n - 2];
    for (int i = 1; i + 1 < n; ++i) {
        // Where the slope changes sign or a segment is flat, the tangent is zero, so the curve
        // turns exactly at the point and does not pass beyond it.
        if (delta[i - 1] * delta[i] <= 0) {
            m[i] = 0;
        } else {
            const double w1 = 2 * h[i] + h[i - 1];
            const double w2 = h[i] + 2 * h[i - 1];
            // This is a weighted harmonic mean of the two neighbouring slopes. With equal gaps of
            // 1 and slopes 1 and 3: w1=w2=3, so m = 6/(3+1) = 1.5, which lies between the slopes
            // and nearer the smaller one.
            m[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i]);
        }
    }
    // Each segment gets 8 samples, t = 0..7/8, and the last point is added after the loop. Three
    // points therefore give 2*8+1 = 17 points.
    constexpr int kSteps = 8;
    QList<QPointF> out;
    out.reserve((n - 1) * kSteps + 1);
    for (int i = 0; i + 1 < n; ++i) {
        for (int k = 0; k < kSteps; ++k) {
            const double t = double(k) / kSteps;
            const double t2 = t * t, t3 = t2 * t;
            // These are the cubic Hermite basis functions: at t=0 the value is pts[i].y(), and the
            // slope follows m[i] scaled by the gap.
            const double y = (2 * t3 - 3 * t2 + 1) * pts[i].y() + (t3 - 2 * t2 + t) * h[i] * m[i] +
                             (-2 * t3 + 3 * t2) * pts[i + 1].y() + (t3 - t2) * h[i] * m[i + 1];
            out.append({pts[i].x() + t * h[i], y});
        }
    }
    out.append(pts.last());
    return out;
}

// The private state behind Chart; the chart library's objects are created by the Chart constructor
// and syncNow.
struct Chart::Impl {
    QChart* chart = nullptr;
    QChartView* view = nullptr;
    QCategoryAxis* axis[2] = {nullptr, nullptr};
    AxisState state[2];
    // The entry for a series is created on its first sync, through operator[].
    QHash<ChartSeries*, QtItems> items;
    OverlayItem* overlay = nullptr;
    QString title;
    double barThickness = 1.0;

    // Maps axis values linearly onto the plot area, with y inverted. With x range 0..10, plot left
    // 50 and width 200, x=5 maps to 150. A range with no width maps to the left or bottom edge.
    QPointF toPixel(QPointF v) const
    {
        const QRectF plot = chart->plotArea();
        const double sx = state[0].max > state[0].min ? (v.x() - state[0].min) / (state[0].max - state[0].min) : 0;
        const double sy = state[1].max > state[1].min ? (v.y() - state[1].min) / (state[1].max - state[1].min) : 0;
        return QPointF(plot.left() + sx * plot.width(), plot.bottom() - sy * plot.height());
    }
};

// ---------------------------------------------------------------- ChartSeries

ChartSeries::ChartSeries(Chart* chart, Kind kind, const QString& name, const QColor& color)
    : QObject(chart), chart_(chart), kind_(kind), title_(name), color_(color)
{
    // The object name is the lookup key for Chart::series. setTitle changes only the shown title,
    // never this name.
    setObjectName(name);
}

DataSet* ChartSeries::dataSource() const { return source_.data(); }

// Each setter and data change ends here; the chart itself is updated later, by the queued sync.
void ChartSeries::changed() { chart_->scheduleSync(); }

void ChartSeries::insertSorted(Point p)
{
    if (kind_ == Kind::Line) {
        // upper_bound places a point with an equal x after the existing ones, so points with equal
        // x keep the order they were added in. Bars keep plain insertion order.
        auto at = std::upper_bound(points_.begin(), points_.end(), p.x,
                                   [](double x, const Point& q) { return x < q.x; });
        points_.insert(at, std::move(p));
    } else {
        points_.append(std::move(p));
    }
}

void ChartSeries::AddXY(double x, double y, const QString& markText)
{
    // A pending reload runs first. Otherwise it would run later and, since it clears the points,
    // drop the one added here.
    if (sourceDirty_)
        reloadFromSource();
    insertSorted({x, y, markText});
    changed();
}

void ChartSeries::setPoints(const QList<QPointF>& points)
{
    // The pending reload is cancelled so it cannot overwrite these points; a later rowsChanged
    // from the data set still replaces them.
    sourceDirty_ = false;
    points_.clear();
    points_.reserve(points.size());
    for (const QPointF& p : points)
        points_.append({p.x(), p.y(), QString()});
    if (kind_ == Kind::Line)
        std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    changed();
}

void ChartSeries::Clear()
{
    // Clearing also cancels a pending reload, so the series stays empty until the data set changes
    // again.
    sourceDirty_ = false;
    points_.clear();
    changed();
}

int ChartSeries::Count() const
{
    // The read accessors reload on demand, so they reflect the data set even before any sync. The
    // const_cast is there because reloading rewrites the cached points.
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
    return int(points_.size());
}

QPointF ChartSeries::point(int index) const
{
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
    // at() expects an index in 0..Count()-1.
    const Point& p = points_.at(index);
    return {p.x, p.y};
}

QList<QPointF> ChartSeries::points() const
{
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
    QList<QPointF> out;
    out.reserve(points_.size());
    for (const Point& p : points_)
        out.append({p.x, p.y});
    return out;
}

QString ChartSeries::markText(int index) const
{
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
    const Point& p = points_.at(index);
    // Text given to AddXY wins. Otherwise a bar shows its length (x) and a line point its height
    // (y), formatted by markNumber.
    if (!p.text.isEmpty())
        return p.text;
    return markNumber(kind_ == Kind::HorizontalBar ? p.x : p.y, markDecimals_);
}

void ChartSeries::setTitle(const QString& title)
{
    title_ = title;
    changed();
}

void ChartSeries::setColor(const QColor& color)
{
    color_ = color;
    changed();
}

void ChartSeries::setPenWidth(int width)
{
    penWidth_ = width;
    changed();
}

void ChartSeries::setPenStyle(Qt::PenStyle style)
{
    penStyle_ = style;
    changed();
}

void ChartSeries::setPointerVisible(bool visible)
{
    pointerVisible_ = visible;
    changed();
}

void ChartSeries::setMarksVisible(bool visible)
{
    marksVisible_ = visible;
    changed();
}

void ChartSeries::setMarkDecimals(int decimals)
{
    markDecimals_ = decimals;
    changed();
}

void ChartSeries::setSmooth(bool smooth)
{
    smooth_ = smooth;
    changed();
}

// ---------------------------------------------------------------- Chart

Chart::Chart(QWidget* parent) : QWidget(parent), d(new Impl)
{
    d->chart = new QChart;
    d->chart->setAnimationOptions(QChart::NoAnimation);
    d->chart->setBackgroundRoundness(0);
    // Axis numbers follow the user's locale, like the value marks.
    d->chart->setLocalizeNumbers(true);
    d->view = new QChartView(d->chart, this);
    d->view->setRenderHint(QPainter::Antialiasing);
    d->view->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);

    // Labels are placed at each category's end value, which fillAxis sets to the tick value
    // itself.
    for (int i = 0; i < 2; ++i) {
        d->axis[i] = new QCategoryAxis;
        d->axis[i]->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        d->chart->addAxis(d->axis[i], i == 0 ? Qt::AlignBottom : Qt::AlignLeft);
    }
    // As a child of the chart item, the overlay moves and is removed together with it.
    d->overlay = new OverlayItem(d->chart);
    d->overlay->toPixel = [this](QPointF v) { return d->toPixel(v); };
    d->overlay->plotArea = [this] { return d->chart->plotArea(); };
    // A new plot area moves every pixel position, so the markers and marks must be repainted.
    connect(d->chart, &QChart::plotAreaChanged, this, [this] { d->overlay->changed(); });
    scheduleSync();
}

Chart::~Chart()
{
    // The chart library's objects go first: nothing of theirs may call back into d.
    delete d->view;
}

ChartSeries* Chart::addSeries(ChartSeries::Kind kind, const QString& name)
{
    // The palette has 15 colours and they repeat: the 16th series gets the same red as the first.
    const QColor color = kPalette[series_.size() % std::size(kPalette)];
    auto* s = new ChartSeries(this, kind, name, color);
    series_.append(s);
    scheduleSync();
    return s;
}

ChartSeries* Chart::addLineSeries(const QString& name) { return addSeries(ChartSeries::Kind::Line, name); }

ChartSeries* Chart::addBarSeries(const QString& name) { return addSeries(ChartSeries::Kind::HorizontalBar, name); }

ChartSeries* Chart::series(const QString& name) const
{
    // Names are not checked for duplicates, so the first series added under a name wins.
    for (ChartSeries* s : series_)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

void Chart::setTitle(const QString& title)
{
    d->title = title;
    // A title with line breaks becomes centred HTML. It is escaped first, so "<" or "&" in the
    // text show as written.
    if (title.contains('\n'))
        d->chart->setTitle("<center>" + title.toHtmlEscaped().replace('\n', "<br>") + "</center>");
    else
        d->chart->setTitle(title);
    // The title font is made bold again on every call.
    QFont f = d->chart->titleFont();
    f.setBold(true);
    d->chart->setTitleFont(f);
}

QString Chart::title() const { return d->title; }

void Chart::setAxisTitle(Axis axis, const QString& title)
{
    d->state[int(axis)].title = title;
    d->axis[int(axis)]->setTitleText(title);
}

QString Chart::axisTitle(Axis axis) const { return d->state[int(axis)].title; }

void Chart::setAxisLabelDecimals(Axis axis, int decimals)
{
    d->state[int(axis)].decimals = decimals;
    scheduleSync();
}

void Chart::setAxisLabelAngle(Axis axis, int degrees)
{
    d->state[int(axis)].angle = degrees;
    // The chart is not synced here; fitBottomLabels leaves any nonzero stored angle as it is.
    d->axis[int(axis)]->setLabelsAngle(-degrees);
}

void Chart::fitBottomLabels()
{
    // Labels that would not fit side by side between their ticks are cut short by the axis; such
    // labels are written vertically instead, so no tab has to foresee its chart's width.
    const AxisState& st = d->state[0];
    if (st.angle != 0)
        return;
    QCategoryAxis* axis = d->axis[0];
    const QFontMetrics fm(axis->labelsFont());
    int widest = 0;
    QList<double> at;
    // endValue gives each label's tick value, because fillAxis appends every label at its own
    // value.
    for (const QString& label : axis->categoriesLabels()) {
        widest = std::max(widest, fm.horizontalAdvance(label));
        at.append(axis->endValue(label));
    }
    std::sort(at.begin(), at.end());
    // Judged from the chart's own width (the value axis and margins take about 80 px), so the
    // choice does not change with the layout it causes.
    const double plotWidth = std::max(width() - 80, 1);
    double room = plotWidth;
    const double span = st.max - st.min;
    // room is the smallest pixel distance between neighbouring ticks. Width 480 gives plotWidth
    // 400; with span 10 and ticks every 2, room is 80. A single tick keeps the full width.
    for (int i = 1; i < at.size() && span > 0; ++i)
        room = std::min(room, plotWidth * (at[i] - at[i - 1]) / span);
    // The axis gives a label on a tick only part of the distance to its neighbours.
    const int angle = 2 * widest + fm.averageCharWidth() > room ? -90 : 0;
    // The angle is set only on a change, which avoids another layout pass.
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
}

void Chart::setAxisLabelsAtPoints(Axis axis, bool atPoints)
{
    d->state[int(axis)].atPoints = atPoints;
    scheduleSync();
}

void Chart::setLegendVisible(bool visible) { d->chart->legend()->setVisible(visible); }

bool Chart::legendVisible() const { return d->chart->legend()->isVisible(); }

QPair<double, double> Chart::axisRange(Axis axis)
{
    // Syncing first makes the answer include pending changes, even for a hidden chart.
    syncNow();
    return {d->state[int(axis)].min, d->state[int(axis)].max};
}

QStringList Chart::axisLabels(Axis axis)
{
    syncNow();
    return d->state[int(axis)].labels;
}

void Chart::scheduleSync()
{
    // The flag merges any number of changes into one sync. While hidden, only the flag is set and
    // showEvent queues the call.
    if (syncPending_)
        return;
    syncPending_ = true;
    // A chart on a page that is not shown waits for its showing: a window with many result tabs
    // would otherwise redraw every one of them on each change.
    if (isVisible())
        QMetaObject::invokeMethod(this, [this] { if (syncPending_) syncNow(); }, Qt::QueuedConnection);
}

void Chart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (syncPending_)
        QMetaObject::invokeMethod(this, [this] { if (syncPending_) syncNow(); }, Qt::QueuedConnection);
}

namespace {

// Rebuilds every label of the axis from scratch, using one of three tick sets: the two ends, point
// values, or round steps.
void fillAxis(QCategoryAxis* axis, AxisState& st, const QList<double>& pointValues)
{
    const double span = st.max - st.min;
    int decimals = st.decimals;
    QList<double> ticks;
    if (st.empty) {
        // Nothing to read yet: the two ends only, so a small chart has no crowded labels to cut.
        ticks = {st.min, st.max};
        decimals = 0;
    } else if (st.atPoints) {
        // Point values, thinned so that neighbours keep a readable distance.
        QList<double> values = pointValues;
        std::sort(values.begin(), values.end());
        // Example: span 100 gives a gap of 4. Values 0,1,5,8,10 keep 0, 5 and 10, because 1 and 8
        // lie within 4 of the last kept tick.
        const double gap = span / 25.0;
        for (double v : values)
            if (ticks.isEmpty() || v - ticks.last() >= gap)
                ticks.append(v);
        if (decimals < 0)
            decimals = 0;
    } else {
        // Example: range 0..37 gives step 5 and automatic decimals 0. A step of 0.2 gives log10
        // -0.699, floor -1, so one decimal. The 1e-9 keeps a step like 0.1 from gaining an extra
        // digit through rounding in log10.
        double step = niceStep(span, 10);
        if (decimals >= 0)
            step = std::max(step, std::pow(10.0, -decimals));
        else
            decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
        // This is the first multiple of the step at or above min. Ticks are k*step, not a running
        // sum, so their error does not build up along the axis.
        const double first = std::ceil(st.min / step - 1e-9);
        for (double k = first; k * step <= st.max + step * 1e-9; k += 1)
            ticks.append(k * step);
    }

    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    st.labels.clear();
    // The start lies just below the range so that a tick on the lowest value gets its label.
    axis->setStartValue(st.min - std::max(span, 1.0) * 1e-9);
    double last = -std::numeric_limits<double>::infinity();
    for (double v : ticks) {
        QString label = QLocale().toString(v, 'f', decimals);
        label.remove(QLocale().groupSeparator());
        // A label such as "-0.0" loses its sign.
        if (QString("-" + QLocale().toString(0.0, 'f', decimals)) == label)
            label = label.mid(1);
        // Ticks that round to the same text, such as 1.2 and 1.4 with 0 decimals, keep only the
        // first, and tick values stay strictly increasing.
        if (st.labels.contains(label) || v <= last)
            continue;
        axis->append(label, v);
        st.labels.append(label);
        last = v;
    }
    // The range is set after the labels are placed.
    axis->setRange(st.min, st.max);
}

}  // namespace

void Chart::syncNow()
{
    // The flag is cleared first, so a queued call that runs afterwards finds nothing pending.
    syncPending_ = false;
    // Dirty series are reloaded before points_ is read directly below, since that read bypasses
    // the reloading accessors.
    for (ChartSeries* s : series_)
        if (s->sourceDirty_)
            s->reloadFromSource();

    // Bars are as thick as the spacing of their positions allows.
    QList<double> positions;
    for (ChartSeries* s : series_)
        if (s->kind_ == ChartSeries::Kind::HorizontalBar)
            for (const auto& p : s->points_)
                positions.append(p.y);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.size() > 1) {
        const double span = positions.last() - positions.first();
        double gap = span;
        for (int i = 1; i < positions.size(); ++i)
            gap = std::min(gap, positions[i] - positions[i - 1]);
        // Example: positions 1, 2 and 4 give span 3 and smallest gap 1, so the thickness is
        // 0.7*max(1, 0.075) = 0.7.
        d->barThickness = 0.7 * std::max(gap, span / 40.0);
    } else if (positions.size() == 1) {
        // A single position of 10 gives 0.7*max(2, 1) = 1.4; a position of 0 gives 0.7. With no
        // bars at all, the previous thickness is kept.
        d->barThickness = 0.7 * std::max(std::abs(positions.first()) * 0.2, 1.0);
    }
    const double half = d->barThickness / 2;

    // Axis ranges follow the data.
    double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double hi[2] = {-lo[0], -lo[1]};
    QList<double> pointValues[2];
    auto take = [&](int a, double v) {
        lo[a] = std::min(lo[a], v);
        hi[a] = std::max(hi[a], v);
    };
    for (ChartSeries* s : series_) {
        for (const auto& p : s->points_) {
            pointValues[0].append(p.x);
            pointValues[1].append(p.y);
            take(0, p.x);
            // A bar starts at 0, so the x range takes in 0. The y range reaches a full thickness
            // past each bar centre, twice the half-thickness that is drawn.
            if (s->kind_ == ChartSeries::Kind::HorizontalBar) {
                take(0, 0.0);
                take(1, p.y - d->barThickness);
                take(1, p.y + d->barThickness);
            } else {
                take(1, p.y);
            }
        }
    }
    for (int a = 0; a < 2; ++a) {
        AxisState& st = d->state[a];
        st.empty = lo[a] > hi[a];
        if (st.empty) {
            st.min = 0;
            st.max = 1;
        } else if (lo[a] == hi[a]) {
            const double pad = std::max(std::abs(lo[a]) * 0.1, 1.0);
            st.min = lo[a] - pad;
            st.max = hi[a] + pad;
        } else {
            st.min = lo[a];
            st.max = hi[a];
        }
        fillAxis(d->axis[a], st, pointValues[a]);
    }
    // This runs after the new labels are set, since it measures them.
    fitBottomLabels();

    // Qt series follow ours.
    for (ChartSeries* s : series_) {
        QtItems& it = d->items[s];
        QPen pen(s->color_, s->penWidth_, s->penStyle_, Qt::FlatCap, Qt::RoundJoin);
        if (s->kind_ == ChartSeries::Kind::Line) {
            if (!it.line) {
                it.line = new QLineSeries;
                d->chart->addSeries(it.line);
                it.line->attachAxis(d->axis[0]);
                it.line->attachAxis(d->axis[1]);
            }
            it.line->setName(s->title_);
            // A series without a title gets no legend entry.
            for (QLegendMarker* m : d->chart->legend()->markers(it.line))
                m->setVisible(!s->title_.isEmpty());
            it.line->setPen(pen);
            it.line->setColor(s->color_);
            QList<QPointF> pts;
            pts.reserve(s->points_.size());
            for (const auto& p : s->points_)
                pts.append({p.x, p.y});
            // Smoothing affects only the drawn line; the markers and marks use the raw points.
            it.line->replace(s->smooth_ ? smoothCurvePoints(pts) : pts);
        } else {
            // All bars are rebuilt on each sync: every area is removed and deleted, then created
            // again.
            for (QAreaSeries* a : it.bars) {
                d->chart->removeSeries(a);
                delete a;
            }
            it.bars.clear();
            for (const auto& p : s->points_) {
                if (p.x == 0)
                    continue;  // a bar of no length draws nothing
                auto* upper = new QLineSeries;
                auto* lower = new QLineSeries;
                upper->append({{0, p.y + half}, {p.x, p.y + half}});
                lower->append({{0, p.y - half}, {p.x, p.y - half}});
                auto* area = new QAreaSeries(upper, lower);
                // The two edge series are parented to the area, so deleting the area deletes them
                // as well.
                upper->setParent(area);
                lower->setParent(area);
                area->setName(s->title_);
                // A solid style is filled and outlined in a darker shade; any other style draws
                // only the outline in that style.
                area->setPen(QPen(s->penStyle_ == Qt::SolidLine ? s->color_.darker(150) : s->color_, 1,
                                  s->penStyle_));
                area->setBrush(s->penStyle_ == Qt::SolidLine ? QBrush(s->color_) : QBrush(Qt::NoBrush));
                d->chart->addSeries(area);
                area->attachAxis(d->axis[0]);
                area->attachAxis(d->axis[1]);
                // One legend entry per bar series, and none without a title.
                for (QLegendMarker* m : d->chart->legend()->markers(area))
                    m->setVisible(it.bars.isEmpty() && !s->title_.isEmpty());
                it.bars.append(area);
            }
        }
    }

    // Point markers and value marks; a mark at the top of the plot turns below its point.
    d->chart->setMargins(QMargins(4, 4, 14, 4));
    d->overlay->pointers.clear();
    d->overlay->marks.clear();
    for (ChartSeries* s : series_) {
        // Only line series get point markers; bars can have marks only.
        if (s->pointerVisible_ && s->kind_ == ChartSeries::Kind::Line) {
            PointerSet set{s->color_, {}};
            set.values.reserve(s->points_.size());
            for (const auto& p : s->points_)
                set.values.append({p.x, p.y});
            d->overlay->pointers.append(std::move(set));
        }
        if (s->marksVisible_)
            for (int i = 0; i < s->points_.size(); ++i)
                d->overlay->marks.append({QPointF(s->points_[i].x, s->points_[i].y), s->markText(i), s->color_});
    }
    d->overlay->changed();
}

void Chart::ensureGeometry()
{
    // A visible chart has already been laid out by Qt.
    if (isVisible())
        return;
    // Widgets that were never shown have not been laid out: lay out the chain from the window
    // down to this chart, giving hidden pages of page controls the page area.
    QList<QWidget*> chain;
    // The chain runs from this chart's window down to the chart itself.
    for (QWidget* w = this; w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w->isWindow())
            break;
    }
    for (int i = 0; i < chain.size(); ++i) {
        QWidget* w = chain[i];
        // Layouts are activated from the top down, so each widget has its size before its children
        // are placed.
        if (QLayout* l = w->layout())
            l->activate();
        if (i + 1 >= chain.size())
            break;
        QWidget* next = chain[i + 1];
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (next->size() != w->size() && !next->testAttribute(Qt::WA_Resized)) {
                const int bar = tabs->tabBar()->sizeHint().height();
                // Example: a 400x300 tab widget with a 24 px tab bar puts the page at (2,26) with
                // size 396x272. Pages that were sized explicitly are left alone.
                next->setGeometry(w->rect().adjusted(2, bar + 2, -2, -2));
            }
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            if (!next->testAttribute(Qt::WA_Resized))
                next->setGeometry(stack->contentsRect());
        }
    }
    // The view must fill the chart, because the rendered area follows the chart item's geometry.
    if (d->view->size() != size())
        d->view->setGeometry(rect());
}

QImage Chart::toImage()
{
    ensureGeometry();
    const QSize sz = size();
    // A zero or negative size gives a null image.
    if (sz.isEmpty())
        return QImage();
    syncNow();
    d->chart->resize(sz);
    // New tick labels change the room the axes need: lay the chart out now, not on a later turn.
    // Twice: labels whose direction just changed take their room only on the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        if (QGraphicsLayout* l = d->chart->layout()) {
            l->invalidate();
            l->activate();
        }
    }
    QImage image(sz, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart's own area of the scene is drawn to fill the whole image, scaled if the sizes
    // differ.
    d->chart->scene()->render(&painter, QRectF(image.rect()), QRectF(d->chart->geometry()));
    painter.end();
    return image;
}

void Chart::CopyToClipboardBitmap() { ui().setClipboardImage(toImage()); }

// ---------------------------------------------------------------- data binding

void ChartSeries::setDataSource(DataSet* dataSet, const QString& xField, const QString& yField)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = dataSet;
    xField_ = xField;
    yField_ = yField;
    if (dataSet) {
        // Any change of rows (open, refresh, insert, post, delete) redraws from the whole set.
        connect(dataSet, &DataSet::rowsChanged, this, &ChartSeries::sourceChanged);
        // Destruction of the source marks the series dirty too, so its next read reloads.
        connect(dataSet, &QObject::destroyed, this, &ChartSeries::sourceChanged);
        // Marking dirty at once makes the first read or sync load the rows.
        sourceChanged();
    }
}

void ChartSeries::sourceChanged()
{
    // Only a flag is set: the rows are read on the next access or sync, however many changes
    // arrive before it.
    sourceDirty_ = true;
    changed();
}

namespace {

bool numberOf(const QVariant& v, double& out)
{
    // Null or invalid values are rejected, so rows with empty fields give no point.
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return false;
        bool ok = false;
        // Text is read in the user's locale first, then in the C locale, with a decimal point.
        out = QLocale().toDouble(text, &ok);
        if (!ok)
            out = QLocale::c().toDouble(text, &ok);
        return ok;
    }
    bool ok = false;
    // Any other type goes through QVariant's own conversion, which reports failure in ok.
    out = v.toDouble(&ok);
    return ok;
}

}  // namespace

void ChartSeries::reloadFromSource()
{
    // Clearing comes first: an inactive source or an unknown field leaves the series empty.
    sourceDirty_ = false;
    points_.clear();
    DataSet* ds = dataSource();
    if (!ds || !ds->Active())
        return;
    const int xi = ds->fieldIndex(xField_);
    const int yi = ds->fieldIndex(yField_);
    if (xi < 0 || yi < 0)
        return;
    const int n = ds->rowCount();
    points_.reserve(n);
    for (int row = 0; row < n; ++row) {
        double x = 0;
        double y = 0;
        // A row is skipped when either field is not a number.
        if (numberOf(ds->value(row, xi), x) && numberOf(ds->value(row, yi), y))
            points_.append({x, y, QString()});
    }
    if (kind_ == Kind::Line)
        std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

}  // namespace zvk
