#include "platform/chart/chart.h"

#include "platform/data/dataset.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <tuple>
#include <vector>

namespace zvk {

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

double niceStep(double span, int targetTicks)
{
    if (!(span > 0))
        return 1.0;
    const double raw = span / targetTicks;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0;
    return nice * mag;
}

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

QFont markFont()
{
    QFont font;
    font.setPointSizeF(7.5);
    return font;
}

QSizeF markSize(const QString& text)
{
    const QFontMetricsF fm(markFont());
    return {fm.horizontalAdvance(text) + 6, fm.height() + 2};
}

// Lines of a text broken between words so that each fits the width where a word allows; the
// text's own line breaks stay.
QStringList wrapWords(const QString& text, const QFontMetricsF& fm, double width)
{
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    return lines;
}

struct FittedText {
    QString html;
    QFont font;
};

// A text in the largest font, from the given one down, whose word-broken lines fit the room.
// The chart library cuts short what does not fit its room, so nothing may be left over.
FittedText fitText(const QString& text, QFont font, const QSizeF& room)
{
    QStringList lines;
    for (double size = font.pointSizeF();; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetricsF fm(font);
        lines = wrapWords(text, fm, room.width());
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        if ((widest <= room.width() && lines.size() * fm.lineSpacing() <= room.height()) || size <= 5)
            break;
    }
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    if (lines.size() == 1)
        return {lines.first(), font};
    return {"<center>" + lines.join("<br>") + "</center>", font};
}

// Distance between a point and its mark, room enough for the line that joins them.
constexpr double kMarkGap = 8;

// The margin of an axis beyond the data on each side, as a share of the data's span.
constexpr double kHeadroom = 0.05;

// Room between a mark and the plot's frame, in pixels.
constexpr double kMarkFrameGap = 2;

bool segmentCrossesBox(const QPointF& a, const QPointF& b, const QRectF& box)
{
    if (std::max(a.x(), b.x()) < box.left() || std::min(a.x(), b.x()) > box.right() ||
        std::max(a.y(), b.y()) < box.top() || std::min(a.y(), b.y()) > box.bottom())
        return false;
    if (box.contains(a) || box.contains(b))
        return true;
    const QLineF segment(a, b);
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int k = 0; k < 4; ++k)
        if (segment.intersects(QLineF(corners[k], corners[(k + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// A drawn line in pixels.
struct PixelLine {
    QPolygonF points;
    double halfWidth;
};

bool lineCrossesBox(const PixelLine& line, const QRectF& box)
{
    const QRectF wide = box.adjusted(-line.halfWidth, -line.halfWidth, line.halfWidth, line.halfWidth);
    if (line.points.size() == 1)
        return wide.contains(line.points.first());
    for (qsizetype k = 1; k < line.points.size(); ++k)
        if (segmentCrossesBox(line.points[k - 1], line.points[k], wide))
            return true;
    return false;
}

// Boxes of the given sizes for value marks at the given points, all in pixels: each beside its
// point and inside the plot with room to its frame, over no other mark where there is room, over
// as few of the keepClear points as it can be, and then over as few drawn lines.
QList<QRectF> placeMarks(const QList<QPointF>& at, const QList<QSizeF>& sizes, const QRectF& frame,
                         const QList<QPointF>& keepClear, const QList<PixelLine>& lines)
{
    const QRectF plot = frame.adjusted(kMarkFrameGap, kMarkFrameGap, -kMarkFrameGap, -kMarkFrameGap);
    QList<QRectF> placed;
    placed.reserve(at.size());
    const double r = 4.5;  // a point marker's radius and its pen
    for (int i = 0; i < at.size(); ++i) {
        const QPointF p = at[i];
        const double w = sizes[i].width();
        const double h = sizes[i].height();
        // Candidate centres in order of preference: above, below, then beside and further away.
        QList<QPointF> centres;
        const double side = w / 2 + r;
        for (int row = 0; row < 6; ++row) {
            const double dy = kMarkGap + h / 2 + row * (h + 2);
            for (double dx : {0.0, side, -side, 2 * side, -2 * side}) {
                centres.append({p.x() + dx, p.y() - dy});
                centres.append({p.x() + dx, p.y() + dy});
            }
            if (row == 0) {
                centres.append({p.x() + w / 2 + kMarkGap, p.y()});
                centres.append({p.x() - w / 2 - kMarkGap, p.y()});
            }
        }
        QRectF best;
        bool found = false;
        double bestOverlap = 0;
        int bestCovered = 0;
        int bestCrossed = 0;
        for (const QPointF& c : centres) {
            QRectF box(0, 0, w, h);
            box.moveCenter(c);
            // Sideways a mark is pushed inside the plot; its line still points at its value.
            if (box.right() > plot.right())
                box.moveRight(plot.right());
            if (box.left() < plot.left())
                box.moveLeft(plot.left());
            if (box.top() < plot.top() || box.bottom() > plot.bottom())
                continue;
            if (box.adjusted(-r, -r, r, r).contains(p))
                continue;  // a mark never lies on its own point
            double overlap = 0;
            for (const QRectF& other : placed) {
                const QRectF both = box.intersected(other.adjusted(-1, -1, 1, 1));
                overlap += both.isValid() ? both.width() * both.height() : 0;
            }
            int covered = 0;
            const QRectF near = box.adjusted(-r, -r, r, r);
            for (const QPointF& q : keepClear)
                covered += q != p && near.contains(q);
            if (found && ((overlap > 0) > (bestOverlap > 0) ||
                          ((overlap > 0) == (bestOverlap > 0) && covered > bestCovered)))
                continue;
            int crossed = 0;
            for (const PixelLine& line : lines)
                crossed += lineCrossesBox(line, box.adjusted(-1, -1, 1, 1));
            const auto rank = [](double o, int cov, int cr) { return std::tuple(o > 0, cov, cr, o); };
            if (!found || rank(overlap, covered, crossed) < rank(bestOverlap, bestCovered, bestCrossed)) {
                best = box;
                found = true;
                bestOverlap = overlap;
                bestCovered = covered;
                bestCrossed = crossed;
                if (overlap == 0 && covered == 0 && crossed == 0)
                    break;
            }
        }
        if (!found) {
            // A plot too small for any place: above the point, held inside the plot.
            best = QRectF(0, 0, w, h);
            best.moveCenter({p.x(), p.y() - kMarkGap - h / 2});
            best.moveRight(std::min(best.right(), plot.right()));
            best.moveLeft(std::max(best.left(), plot.left()));
            best.moveTop(std::max(best.top(), plot.top()));
            best.moveBottom(std::min(best.bottom(), plot.bottom()));
        }
        placed.append(best);
    }
    return placed;
}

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
        prepareGeometryChange();
        update();
    }
    QRectF boundingRect() const override
    {
        return parentItem() ? parentItem()->boundingRect() : QRectF();
    }
    // Where the marks go at the present plot area, in the chart's pixels.
    QList<QRectF> markBoxes() const
    {
        QList<QPointF> at;
        QList<QSizeF> sizes;
        for (const MarkAt& m : marks) {
            at.append(toPixel(m.value));
            sizes.append(markSize(m.text));
        }
        QList<QPointF> clear;
        for (const QPointF& v : keepClear)
            clear.append(toPixel(v));
        return placeMarks(at, sizes, plotArea(), clear, pixelLines());
    }
    QList<PixelLine> pixelLines() const
    {
        QList<PixelLine> out;
        if (marks.isEmpty())
            return out;
        for (const LineAt& line : lines) {
            PixelLine pixels{{}, line.halfWidth};
            pixels.points.reserve(line.values.size());
            for (const QPointF& v : line.values)
                pixels.points.append(toPixel(v));
            out.append(std::move(pixels));
        }
        return out;
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const double r = 3.5;
        p->save();
        p->setClipRect(plotArea().adjusted(-r - 1, -r - 1, r + 1, r + 1));
        for (const PointerSet& set : pointers) {
            p->setPen(QPen(set.color.darker(160), 1));
            p->setBrush(set.color);
            for (const QPointF& v : set.values)
                p->drawEllipse(toPixel(v), r, r);
        }
        p->restore();
        p->setFont(markFont());
        const QList<QRectF> boxes = markBoxes();
        for (int i = 0; i < marks.size(); ++i) {
            const MarkAt& m = marks[i];
            const QPointF at = toPixel(m.value);
            const QRectF& box = boxes[i];
            // The line runs from the point to the nearest spot of its mark's frame.
            const QPointF end(std::clamp(at.x(), box.left(), box.right()), std::clamp(at.y(), box.top(), box.bottom()));
            p->setPen(QPen(m.color, 1));
            p->drawLine(at, end);
            p->setPen(QPen(Qt::black, 1));
            p->setBrush(QColor(255, 255, 225));
            p->drawRect(box);
            p->drawText(box, Qt::AlignCenter, m.text);
        }
    }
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

struct Chart::Impl {
    QChart* chart = nullptr;
    QChartView* view = nullptr;
    QCategoryAxis* axis[2] = {nullptr, nullptr};
    AxisState state[2];
    QHash<ChartSeries*, QtItems> items;
    OverlayItem* overlay = nullptr;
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

void Chart::fitTitles()
{
    // The room is judged from the chart's own size, as the layout will give it: the title spans
    // the chart less its margins; an axis title spans the plot, which the axes' labels and
    // titles narrow by about 90 px across and 110 px down.
    const QRectF plot = d->chart->plotArea();
    const bool laidOut = d->chart->size().toSize() == size() && plot.width() > 20 && plot.height() > 20;
    const double w = std::max(width() - 40, 40);
    const double plotW = laidOut ? plot.width() - 4 : std::max(width() - 90, 40);
    const double plotH = laidOut ? plot.height() - 4 : std::max(height() - 110, 40);
    const QFontMetricsF titleMetrics(d->titleFont);
    const FittedText title =
        fitText(d->title, d->titleFont, QSizeF(w, std::max(height() * 0.25, titleMetrics.lineSpacing() * 1.2)));
    if (d->chart->title() != title.html || d->chart->titleFont() != title.font) {
        d->chart->setTitleFont(title.font);
        d->chart->setTitle(title.html);
    }
    for (int a = 0; a < 2; ++a) {
        const QFontMetricsF fm(d->axisTitleFont[a]);
        const QSizeF room(a == 0 ? plotW : plotH, fm.lineSpacing() * 2.2);
        const FittedText t = fitText(d->state[a].title, d->axisTitleFont[a], room);
        if (d->axis[a]->titleText() != t.html || d->axis[a]->titleFont() != t.font) {
            d->axis[a]->setTitleFont(t.font);
            d->axis[a]->setTitleText(t.html);
        }
    }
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

void Chart::fitBottomLabels()
{
    // Labels that would not fit side by side between their ticks are cut short by the axis; such
    // labels are written vertically instead, so no tab has to foresee its chart's width.
    const AxisState& st = d->state[0];
    QCategoryAxis* axis = d->axis[0];
    const QFontMetrics fm(axis->labelsFont());
    int widest = 0;
    QList<double> at;
    for (const QString& label : axis->categoriesLabels()) {
        widest = std::max(widest, fm.horizontalAdvance(label));
        at.append(axis->endValue(label));
    }
    if (st.angle != 0) {
        // Upright labels no longer than a line is high take no less room than written across,
        // and the axis leaves its title too little room under them, cutting it short.
        const int angle = widest < fm.height() ? 0 : -st.angle;
        if (axis->labelsAngle() != angle)
            axis->setLabelsAngle(angle);
        return;
    }
    std::sort(at.begin(), at.end());
    // Judged from the chart's own width (the value axis and margins take about 80 px), so the
    // choice does not change with the layout it causes.
    const double plotWidth = std::max(width() - 80, 1);
    double room = plotWidth;
    const double span = st.max - st.min;
    for (int i = 1; i < at.size() && span > 0; ++i)
        room = std::min(room, plotWidth * (at[i] - at[i - 1]) / span);
    // The axis gives a label on a tick only part of the distance to its neighbours.
    const int angle = 2 * widest + fm.averageCharWidth() > room ? -90 : 0;
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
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

void fillAxis(QCategoryAxis* axis, AxisState& st, const QList<double>& pointValues, int maxTicks)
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
        const double gap = span / std::min(25, maxTicks);
        for (double v : values)
            if (ticks.isEmpty() || v - ticks.last() >= gap)
                ticks.append(v);
        if (decimals < 0)
            decimals = 0;
    } else {
        double step = niceStep(span, std::min(10, maxTicks));
        if (decimals >= 0)
            step = std::max(step, std::pow(10.0, -decimals));
        else
            decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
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
        if (QString("-" + QLocale().toString(0.0, 'f', decimals)) == label)
            label = label.mid(1);
        if (st.labels.contains(label) || v <= last)
            continue;
        axis->append(label, v);
        st.labels.append(label);
        last = v;
    }
    axis->setRange(st.min, st.max);
}

}  // namespace

void Chart::syncNow()
{
    syncPending_ = false;
    for (ChartSeries* s : series_)
        if (s->sourceDirty_)
            s->reloadFromSource();
    fitBarThickness();
    fitAxesToData();
    updateQtSeries();
    updateOverlay();
}

// Bars are as thick as the closest two positions allow, so that no two bars ever overlap,
// however close two gears' values are.
void Chart::fitBarThickness()
{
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
        d->barThickness = 0.7 * gap;
    } else if (positions.size() == 1) {
        d->barThickness = 0.7 * std::max(std::abs(positions.first()) * 0.2, 1.0);
    }
}

// Axis ranges follow the data.
void Chart::fitAxesToData()
{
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
            if (s->kind_ == ChartSeries::Kind::HorizontalBar) {
                take(0, 0.0);
                take(1, p.y - d->barThickness);
                take(1, p.y + d->barThickness);
            } else {
                take(1, p.y);
            }
        }
    }
    // Room above the highest marked point for its mark, in pixels of the plot as last laid out
    // (or as the chart's size will make it).
    double markRoom = 0;
    double markedTop = -std::numeric_limits<double>::infinity();
    for (ChartSeries* s : series_)
        if (s->marksVisible_)
            for (const auto& p : s->points_) {
                markRoom = markSize(QStringLiteral("0")).height() + kMarkGap + kMarkFrameGap + 2;
                markedTop = std::max(markedTop, p.y);
            }
    const QRectF plot = d->chart->plotArea();
    const double plotHeight = plot.height() > 40 ? plot.height() : std::max(height() - 110, 60);
    // A value axis labels no closer than one and a half lines: closer labels are cut short.
    const int maxTicks[2] = {25, std::max(2, int(plotHeight / (1.5 * QFontMetricsF(d->axis[1]->labelsFont()).height())))};
    for (int a = 0; a < 2; ++a) {
        AxisState& st = d->state[a];
        st.empty = lo[a] > hi[a];
        if (st.empty) {
            st.min = 0;
            st.max = 1;
            fillAxis(d->axis[a], st, pointValues[a], maxTicks[a]);
            continue;
        }
        if (lo[a] == hi[a]) {
            const double pad = std::max(std::abs(lo[a]) * 0.1, 1.0);
            st.min = lo[a] - pad;
            st.max = hi[a] + pad;
        } else {
            // No point on the frame: a margin beyond the data on each side.
            const double span = hi[a] - lo[a];
            st.min = lo[a] - kHeadroom * span;
            st.max = hi[a] + kHeadroom * span;
        }
        if (a == 1 && markRoom > 0 && markRoom < plotHeight / 2) {
            // The top grows until a mark above the highest marked point fits below the frame.
            const double share = markRoom / plotHeight;
            st.max = std::max(st.max, (markedTop - share * st.min) / (1 - share));
        }
        fillAxis(d->axis[a], st, pointValues[a], maxTicks[a]);
    }
    fitBottomLabels();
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

// Point markers and value marks; a mark at the top of the plot turns below its point.
void Chart::updateOverlay()
{
    d->chart->setMargins(QMargins(4, 4, 14, 4));
    d->overlay->pointers.clear();
    d->overlay->marks.clear();
    d->overlay->keepClear.clear();
    for (ChartSeries* s : series_) {
        // A line of a single point draws nothing: its marker shows the point.
        const bool pointers = s->pointerVisible_ || s->points_.size() == 1;
        // Marked points and those with a marker are what a reader looks for: no mark covers them.
        if (s->kind_ == ChartSeries::Kind::Line && (pointers || s->marksVisible_))
            for (const auto& p : s->points_)
                d->overlay->keepClear.append({p.x, p.y});
        if (pointers && s->kind_ == ChartSeries::Kind::Line) {
            PointerSet set{s->color_, {}};
            set.values.reserve(s->points_.size());
            for (const auto& p : s->points_)
                set.values.append({p.x, p.y});
            d->overlay->pointers.append(std::move(set));
        }
        if (s->marksVisible_)
            for (int i = 0; i < s->points_.size(); ++i)
                d->overlay->marks.append(
                    {QPointF(s->points_[i].x, s->points_[i].y), s->markText(i), s->color_, int(series_.indexOf(s))});
    }
    d->overlay->changed();
}

namespace {

// Pixel memory of chart pictures, kept for the next picture. A report paints its charts one after
// another while the pictures already painted wait to be encoded on other threads; memory fresh
// from the system costs a page fault for every few kilobytes painted, which made charts paint
// markedly slower in a report than alone. A few blocks are kept: as many as pictures wait at once.
class PixelStore {
public:
    static PixelStore& instance()
    {
        // Never destroyed: a picture may outlive everything else at exit.
        static PixelStore* const store = new PixelStore;
        return *store;
    }

    QImage image(QSize size)
    {
        const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
        const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
        Block* block = nullptr;
        {
            // Charts differ in size: the smallest kept block that holds the picture.
            const std::lock_guard lock(mutex_);
            auto best = free_.end();
            for (auto it = free_.begin(); it != free_.end(); ++it)
                if ((*it)->bytes >= bytes && (best == free_.end() || (*it)->bytes < (*best)->bytes))
                    best = it;
            if (best != free_.end()) {
                block = *best;
                free_.erase(best);
            }
        }
        if (!block)
            block = new Block{bytes, std::make_unique_for_overwrite<uchar[]>(bytes)};
        return QImage(block->pixels.get(), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                      &PixelStore::giveBack, block);
    }

private:
    struct Block {
        size_t bytes;
        std::unique_ptr<uchar[]> pixels;
    };
    static constexpr size_t kKept = 4;

    // Called by the last copy of a picture, on whatever thread lets it go. The smallest block goes
    // when too many are kept: the larger ones serve any chart.
    static void giveBack(void* info)
    {
        auto* block = static_cast<Block*>(info);
        PixelStore& store = instance();
        const std::lock_guard lock(store.mutex_);
        store.free_.push_back(block);
        if (store.free_.size() > kKept) {
            const auto smallest = std::min_element(store.free_.begin(), store.free_.end(),
                                                   [](const Block* x, const Block* y) { return x->bytes < y->bytes; });
            delete *smallest;
            store.free_.erase(smallest);
        }
    }

    std::mutex mutex_;
    std::vector<Block*> free_;
};

}  // namespace

void Chart::ensureGeometry()
{
    if (isVisible())
        return;
    // Widgets that were never shown have not been laid out: lay out the chain from the window
    // down to this chart, giving hidden pages of page controls the page area.
    QList<QWidget*> chain;
    for (QWidget* w = this; w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w->isWindow())
            break;
    }
    for (int i = 0; i < chain.size(); ++i) {
        QWidget* w = chain[i];
        if (QLayout* l = w->layout())
            l->activate();
        if (i + 1 >= chain.size())
            break;
        QWidget* next = chain[i + 1];
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (next->size() != w->size() && !next->testAttribute(Qt::WA_Resized)) {
                const int bar = tabs->tabBar()->sizeHint().height();
                next->setGeometry(w->rect().adjusted(2, bar + 2, -2, -2));
            }
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            if (!next->testAttribute(Qt::WA_Resized))
                next->setGeometry(stack->contentsRect());
        }
    }
    if (d->view->size() != size())
        d->view->setGeometry(rect());
}

void Chart::layOutAtSize()
{
    ensureGeometry();
    d->chart->resize(size());
    // Twice: the first layout gives the plot area that the titles and the axes' headroom are
    // measured against; labels whose direction just changed take their room on the second.
    for (int pass = 0; pass < 2; ++pass) {
        fitTitles();
        syncNow();
        // New tick labels change the room the axes need: lay the chart out now, not later.
        for (int round = 0; round < 2; ++round) {
            if (QGraphicsLayout* l = d->chart->layout()) {
                l->invalidate();
                l->activate();
            }
        }
    }
}

QImage Chart::toImage()
{
    ensureGeometry();
    const QSize sz = size();
    if (sz.isEmpty())
        return QImage();
    layOutAtSize();
    // Opaque: stored as RGB, a quarter less to compress than with an alpha channel.
    QImage image = PixelStore::instance().image(sz);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    d->chart->scene()->render(&painter, QRectF(image.rect()), QRectF(d->chart->geometry()));
    painter.end();
    return image;
}

Chart::Drawing Chart::drawing()
{
    layOutAtSize();
    Drawing out;
    out.plotArea = d->chart->plotArea();
    const double half = d->barThickness / 2;
    for (ChartSeries* s : series_)
        for (const auto& p : s->points_) {
            if (s->kind_ == ChartSeries::Kind::Line) {
                out.points.append(d->toPixel({p.x, p.y}));
            } else {
                for (double y : {p.y - half, p.y + half}) {
                    out.points.append(d->toPixel({0, y}));
                    out.points.append(d->toPixel({p.x, y}));
                }
                if (p.x != 0)
                    out.bars.append(QRectF(d->toPixel({0, p.y - half}), d->toPixel({p.x, p.y + half})).normalized());
            }
        }
    out.marks = d->overlay->markBoxes();
    for (const MarkAt& m : d->overlay->marks)
        out.markSeries.append(m.series);
    for (const LineAt& line : d->overlay->lines) {
        QPolygonF pixels;
        for (const QPointF& v : line.values)
            pixels.append(d->toPixel(v));
        out.lines.append(pixels);
        out.lineSeries.append(line.series);
        out.lineWidths.append(line.penWidth);
    }
    for (const PointerSet& set : d->overlay->pointers)
        for (const QPointF& v : set.values)
            out.pointers.append(d->toPixel(v));
    for (QGraphicsItem* item : d->chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            out.texts.append(text->toPlainText());
    return out;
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
