// The chart widget and its series: points kept in order, read again from a bound data set when
// its rows change, and handed to the chart library on the next turn of the event loop.
#include "platform/chart/chart.h"
#include "platform/chart/chart_internal.h"

#include "platform/data/dataset.h"
#include "platform/ui/memory_reserve.h"
#include "platform/ui/ui_service.h"

#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <vector>

namespace zvk {

using detail::OverlayItem;
using detail::QtItems;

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
    QString s = QLocale().toString(v, 'f', decimals < 0 ? 3 : decimals);
    const QChar dp = QLocale().decimalPoint().at(0);
    if (decimals < 0 && s.contains(dp)) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith(dp))
            s.chop(1);
    }
    s.remove(QLocale().groupSeparator());
    if (s.startsWith('-') && QLocale().toDouble(s) == 0.0)
        s = s.mid(1);  // no "-0" or "-0,0"
    return s;
}

}  // namespace

// Monotone cubic Hermite: a plain spline overshoots at a flat top or a minimum, and the
// overshoot is cut off by the plot area, which follows the points.
QList<QPointF> smoothCurvePoints(const QList<QPointF>& pts)
{
    const int n = int(pts.size());
    if (n < 3)
        return pts;
    std::vector<double> h(n - 1), delta(n - 1), m(n);
    for (int i = 0; i + 1 < n; ++i) {
        h[i] = pts[i + 1].x() - pts[i].x();
        if (!(h[i] > 0))
            return pts;  // repeated speeds: no function of X to smooth
        delta[i] = (pts[i + 1].y() - pts[i].y()) / h[i];
    }
    m[0] = delta[0];
    m[n - 1] = delta[n - 2];
    for (int i = 1; i + 1 < n; ++i) {
        if (delta[i - 1] * delta[i] <= 0) {
            m[i] = 0;
        } else {
            const double w1 = 2 * h[i] + h[i - 1];
            const double w2 = h[i] + 2 * h[i - 1];
            m[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i]);
        }
    }
    constexpr int kSteps = 8;
    QList<QPointF> out;
    out.reserve((n - 1) * kSteps + 1);
    for (int i = 0; i + 1 < n; ++i) {
        for (int k = 0; k < kSteps; ++k) {
            const double t = double(k) / kSteps;
            const double t2 = t * t, t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * pts[i].y() + (t3 - 2 * t2 + t) * h[i] * m[i] +
                             (-2 * t3 + 3 * t2) * pts[i + 1].y() + (t3 - t2) * h[i] * m[i + 1];
            out.append({pts[i].x() + t * h[i], y});
        }
    }
    out.append(pts.last());
    return out;
}

// ---------------------------------------------------------------- ChartSeries

ChartSeries::ChartSeries(Chart* chart, Kind kind, const QString& name, const QColor& color)
    : QObject(chart), chart_(chart), kind_(kind), title_(name), color_(color)
{
    setObjectName(name);
}

DataSet* ChartSeries::dataSource() const { return source_.data(); }

void ChartSeries::changed() { chart_->scheduleSync(); }

void ChartSeries::insertSorted(Point p)
{
    if (kind_ == Kind::Line) {
        auto at = std::upper_bound(points_.begin(), points_.end(), p.x,
                                   [](double x, const Point& q) { return x < q.x; });
        points_.insert(at, std::move(p));
    } else {
        points_.append(std::move(p));
    }
}

void ChartSeries::AddXY(double x, double y, const QString& markText)
{
    if (sourceDirty_)
        reloadFromSource();
    insertSorted({x, y, markText});
    changed();
}

void ChartSeries::setPoints(const QList<QPointF>& points)
{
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
    sourceDirty_ = false;
    points_.clear();
    changed();
}

int ChartSeries::Count() const
{
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
    return int(points_.size());
}

QPointF ChartSeries::point(int index) const
{
    if (sourceDirty_)
        const_cast<ChartSeries*>(this)->reloadFromSource();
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
    d->chart->setLocalizeNumbers(true);
    d->view = new QChartView(d->chart, this);
    d->view->setRenderHint(QPainter::Antialiasing);
    d->view->setFrameShape(QFrame::NoFrame);
    // A chart takes no typing: Tab passes it by, from one field to the next.
    d->view->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);

    for (int i = 0; i < 2; ++i) {
        d->axis[i] = new QCategoryAxis;
        d->axis[i]->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        d->chart->addAxis(d->axis[i], i == 0 ? Qt::AlignBottom : Qt::AlignLeft);
    }
    QFont titleFont = d->chart->titleFont();
    titleFont.setBold(true);
    d->titleFont = titleFont;
    for (int i = 0; i < 2; ++i)
        d->axisTitleFont[i] = d->axis[i]->titleFont();
    d->overlay = new OverlayItem(d->chart);
    d->overlay->toPixel = [this](QPointF v) { return d->toPixel(v); };
    d->overlay->plotArea = [this] { return d->chart->plotArea(); };
    connect(d->chart, &QChart::plotAreaChanged, this, [this] {
        d->overlay->changed();
        // The titles were fitted to the room the chart was expected to give; once it has laid
        // itself out they are fitted again to the room it gave (a few times, lest two titles
        // that take each other's room swap forever).
        if (d->refits < 3) {
            ++d->refits;
            QMetaObject::invokeMethod(this, [this] { fitTitles(); }, Qt::QueuedConnection);
        }
    });
    scheduleSync();
}

Chart::~Chart()
{
    // The chart library's objects go first: nothing of theirs may call back into d.
    delete d->view;
}

ChartSeries* Chart::addSeries(ChartSeries::Kind kind, const QString& name)
{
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
    for (ChartSeries* s : series_)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

void Chart::setTitle(const QString& title)
{
    d->title = title;
    fitTitles();
}

QString Chart::title() const { return d->title; }

void Chart::setAxisTitle(Axis axis, const QString& title)
{
    d->state[int(axis)].title = title;
    fitTitles();
}
void Chart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->refits = 0;
    fitTitles();
    scheduleSync();
}


void Chart::setAxisLabelDecimals(Axis axis, int decimals)
{
    d->state[int(axis)].decimals = decimals;
    scheduleSync();
}

void Chart::setAxisLabelAngle(Axis axis, int degrees)
{
    d->state[int(axis)].angle = degrees;
    d->axis[int(axis)]->setLabelsAngle(-degrees);
    scheduleSync();
}

void Chart::setAxisLabelsAtPoints(Axis axis, bool atPoints)
{
    d->state[int(axis)].atPoints = atPoints;
    scheduleSync();
}

void Chart::setLegendVisible(bool visible) { d->chart->legend()->setVisible(visible); }


QPair<double, double> Chart::axisRange(Axis axis)
{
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
    syncPending_ = true;
    // A chart on a page that is not shown waits for its showing: a window with many result tabs
    // would otherwise redraw every one of them on each change.
    if (isVisible())
        queueSync();
}

void Chart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (syncPending_)
        queueSync();
}

void Chart::queueSync()
{
    if (syncQueued_)
        return;
    syncQueued_ = true;
    messagesWhenQueued_ = shownMessageCount();
    QMetaObject::invokeMethod(
        this,
        [this] {
            syncQueued_ = false;
            if (!syncPending_)
                return;
            // One shortage, one message: the step that changed the chart may have said so already.
            if (shownMessageCount() == messagesWhenQueued_) {
                runHandler([this] { syncNow(); });
                return;
            }
            try {
                syncNow();
            } catch (const std::bad_alloc&) {
            }
        },
        Qt::QueuedConnection);
}

void Chart::syncNow()
{
    // The chart library does not check all it is given: it is given nothing that memory is short for.
    requireMemoryForStep();
    syncPending_ = false;
    for (ChartSeries* s : series_)
        if (s->sourceDirty_)
            s->reloadFromSource();
    fitBarThickness();
    fitAxesToData();
    updateQtSeries();
    updateOverlay();
}

// The chart library's series follow ours.
void Chart::updateQtSeries()
{
    const double half = d->barThickness / 2;
    d->overlay->lines.clear();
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
            for (QLegendMarker* m : d->chart->legend()->markers(it.line))
                m->setVisible(!s->title_.isEmpty());
            it.line->setPen(pen);
            it.line->setColor(s->color_);
            QList<QPointF> pts;
            pts.reserve(s->points_.size());
            for (const auto& p : s->points_)
                pts.append({p.x, p.y});
            const QList<QPointF> drawn = s->smooth_ ? smoothCurvePoints(pts) : pts;
            it.line->replace(drawn);
            if (!drawn.isEmpty())
                d->overlay->lines.append({drawn, s->penWidth_ / 2.0 + 0.5, int(series_.indexOf(s)), s->penWidth_});
        } else {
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
                upper->setParent(area);
                lower->setParent(area);
                area->setName(s->title_);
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
}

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
        connect(dataSet, &QObject::destroyed, this, &ChartSeries::sourceChanged);
        sourceChanged();
    }
}

void ChartSeries::sourceChanged()
{
    sourceDirty_ = true;
    changed();
}

namespace {

bool numberOf(const QVariant& v, double& out)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return false;
        bool ok = false;
        out = QLocale().toDouble(text, &ok);
        if (!ok)
            out = QLocale::c().toDouble(text, &ok);
        return ok;
    }
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

}  // namespace

void ChartSeries::reloadFromSource()
{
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
        if (numberOf(ds->value(row, xi), x) && numberOf(ds->value(row, yi), y))
            points_.append({x, y, QString()});
    }
    if (kind_ == Kind::Line)
        std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

}  // namespace zvk
