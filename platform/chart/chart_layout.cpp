// Where things go on the chart: titles fitted to their room, axes that follow the data with
// headroom and tick labels that read, and value marks placed beside their points clear of one
// another and of the lines.
#include "platform/chart/chart_internal.h"

#include <QFontMetrics>
#include <QLineF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace zvk {

using detail::AxisState;
using detail::LineAt;
using detail::MarkAt;
using detail::OverlayItem;
using detail::PixelLine;
using detail::PointerSet;

namespace {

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

}  // namespace

namespace detail {

// Where the marks go at the present plot area, in the chart's pixels.
QList<QRectF> OverlayItem::markBoxes() const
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

QList<PixelLine> OverlayItem::pixelLines() const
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

void OverlayItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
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

}  // namespace detail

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

}  // namespace zvk
