// Where things go on the chart: titles fitted to their room, axes that follow the data with
// headroom and tick labels that read, and value marks placed beside their points clear of one
// another and of the lines.
#include "platform/chart/chart_internal.h"

#include <QFontMetrics>
#include <QLineF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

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

QSizeF markSize(const QString& text, const QFontMetricsF& fm = QFontMetricsF(markFont()))
{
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

// The cell of a coordinate given in cells, held to 0 … count - 1 (also one far beyond, or not a number).
int cellIndex(double at, int count)
{
    const double k = std::floor(at);
    return k >= count - 1 ? count - 1 : k > 0 ? int(k) : 0;
}

// Buckets of square cells over a pixel area, each holding the ids of the boxes that touch it, so
// that the marks near a place are found without walking every mark placed before. Whatever lies
// beyond the area is kept in its border cells.
class BoxGrid {
public:
    BoxGrid(const QRectF& area, double cell)
        : left_(area.left()), top_(area.top()), cell_(cell),
          columns_(std::clamp(int(std::ceil(area.width() / cell)), 1, 512)),
          rows_(std::clamp(int(std::ceil(area.height() / cell)), 1, 512)), cells_(std::size_t(columns_ * rows_))
    {
    }

    void insert(const QRectF& r, int id)
    {
        forCells(r, [&](std::size_t cell) {
            cells_[cell].push_back(id);
            return true;
        });
    }

    // Calls f with each id in the cells the rectangle touches, an id held by several of them once
    // (seen[id] takes the stamp), until f returns false.
    template <class F>
    void visit(const QRectF& r, std::vector<int>& seen, int stamp, F f) const
    {
        forCells(r, [&](std::size_t cell) {
            for (const int id : cells_[cell]) {
                if (seen[std::size_t(id)] == stamp)
                    continue;
                seen[std::size_t(id)] = stamp;
                if (!f(id))
                    return false;
            }
            return true;
        });
    }

private:
    int column(double x) const { return cellIndex((x - left_) / cell_, columns_); }
    int row(double y) const { return cellIndex((y - top_) / cell_, rows_); }

    template <class F>
    void forCells(const QRectF& r, F f) const
    {
        const QRectF n = r.normalized();
        const int c0 = column(n.left()), c1 = column(n.right());
        const int r0 = row(n.top()), r1 = row(n.bottom());
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                if (!f(std::size_t(y * columns_ + x)))
                    return;
    }

    double left_, top_, cell_;
    int columns_, rows_;
    std::vector<std::vector<int>> cells_;
};

// Points that stay where they are, counted inside a box up to a limit: the counts of the cells of a
// few pixels that lie wholly inside the box are summed at once, the points of the cells on its
// edge looked at one by one, so a curve of thousands of points costs no more than one of a few.
class PointCounter {
public:
    PointCounter(const QList<QPointF>& points, const QRectF& area)
        : points_(points), left_(area.left()), top_(area.top()), width_(std::max(4.0, area.width() / 1024)),
          height_(std::max(4.0, area.height() / 1024)),
          columns_(std::clamp(int(std::ceil(area.width() / width_)), 1, 1024)),
          rows_(std::clamp(int(std::ceil(area.height() / height_)), 1, 1024))
    {
        std::vector<int> cellOf(std::size_t(points.size()), -1);
        std::vector<int> counts(std::size_t(columns_ * rows_), 0);
        for (int k = 0; k < points.size(); ++k) {
            const double x = (points[k].x() - left_) / width_;
            const double y = (points[k].y() - top_) / height_;
            if (!(x >= 0 && x < columns_ && y >= 0 && y < rows_)) {
                outside_.push_back(k);  // beyond the area, or not a number: looked at every time
                continue;
            }
            const int cell = std::min(int(y), rows_ - 1) * columns_ + std::min(int(x), columns_ - 1);
            cellOf[std::size_t(k)] = cell;
            ++counts[std::size_t(cell)];
        }
        start_.assign(std::size_t(columns_ * rows_) + 1, 0);
        for (std::size_t c = 0; c < counts.size(); ++c)
            start_[c + 1] = start_[c] + counts[c];
        ids_.resize(std::size_t(start_.back()));
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (int k = 0; k < points.size(); ++k)
            if (cellOf[std::size_t(k)] >= 0)
                ids_[std::size_t(next[std::size_t(cellOf[std::size_t(k)])]++)] = k;
        // Sums of the counts above and left of each cell corner.
        sums_.assign(std::size_t((columns_ + 1) * (rows_ + 1)), 0);
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < columns_; ++x)
                sums_[corner(x + 1, y + 1)] = counts[std::size_t(y * columns_ + x)] + sums_[corner(x, y + 1)] +
                                              sums_[corner(x + 1, y)] - sums_[corner(x, y)];
    }

    // The points inside the box (its edge included) other than `except`, but no more than enough.
    int count(const QRectF& box, const QPointF& except, int enough) const
    {
        int n = 0;
        auto look = [&](int k) {
            const QPointF& q = points_[k];
            n += box.contains(q) && q != except;
            return n < enough;
        };
        for (const int k : outside_)
            if (!look(k))
                return n;
        const int c0 = cellIndex((box.left() - left_) / width_, columns_);
        const int c1 = cellIndex((box.right() - left_) / width_, columns_);
        const int r0 = cellIndex((box.top() - top_) / height_, rows_);
        const int r1 = cellIndex((box.bottom() - top_) / height_, rows_);
        // Cells between the edge cells lie wholly inside; `except` is never there, since a place
        // is only counted for a point outside it.
        if (c1 - c0 >= 2 && r1 - r0 >= 2)
            n += sums_[corner(c1, r1)] - sums_[corner(c0 + 1, r1)] - sums_[corner(c1, r0 + 1)] +
                 sums_[corner(c0 + 1, r0 + 1)];
        if (n >= enough)
            return enough;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; x += (y == r0 || y == r1 || x == c1) ? 1 : std::max(1, c1 - c0)) {
                const std::size_t cell = std::size_t(y * columns_ + x);
                for (int i = start_[cell]; i < start_[cell + 1]; ++i)
                    if (!look(ids_[std::size_t(i)]))
                        return n;
            }
        return n;
    }

private:
    std::size_t corner(int x, int y) const { return std::size_t(y * (columns_ + 1) + x); }

    const QList<QPointF>& points_;
    double left_, top_, width_, height_;
    int columns_, rows_;
    std::vector<int> outside_;
    std::vector<int> start_;  // the points of cell c are ids_[start_[c] … start_[c + 1])
    std::vector<int> ids_;
    std::vector<int> sums_;
};

// A drawn line asked whether it passes through a box. Its points run left to right (a line series
// keeps its points ordered by X), so over the box's columns the line, being continuous, covers one
// interval of heights: the heights of its points there, taken from tables of minima and maxima, and
// the heights where it enters and leaves those columns. A line whose points do not run left to
// right is walked segment by segment.
class LineReach {
public:
    explicit LineReach(const PixelLine& line) : line_(line)
    {
        const QPolygonF& p = line.points;
        for (qsizetype k = 1; k < p.size() && leftToRight_; ++k)
            leftToRight_ = p[k - 1].x() <= p[k].x();
        if (!leftToRight_ || p.size() < 2)
            return;
        std::vector<double> heights(std::size_t(p.size()));
        for (qsizetype k = 0; k < p.size(); ++k)
            heights[std::size_t(k)] = p[k].y();
        low_.push_back(heights);
        high_.push_back(std::move(heights));
        for (std::size_t span = 1; 2 * span <= std::size_t(p.size()); span *= 2) {
            const std::vector<double>& lo = low_.back();
            const std::vector<double>& hi = high_.back();
            std::vector<double> nextLo(lo.size() - span), nextHi(hi.size() - span);
            for (std::size_t i = 0; i < nextLo.size(); ++i) {
                nextLo[i] = std::min(lo[i], lo[i + span]);
                nextHi[i] = std::max(hi[i], hi[i + span]);
            }
            low_.push_back(std::move(nextLo));
            high_.push_back(std::move(nextHi));
        }
    }

    // Whether the line, as wide as its pen, passes through the box.
    bool crosses(const QRectF& box) const
    {
        const QRectF wide = box.adjusted(-line_.halfWidth, -line_.halfWidth, line_.halfWidth, line_.halfWidth);
        const QPolygonF& p = line_.points;
        if (p.size() == 1)
            return wide.contains(p.first());
        if (!leftToRight_) {
            for (qsizetype k = 1; k < p.size(); ++k)
                if (segmentCrossesBox(p[k - 1], p[k], wide))
                    return true;
            return false;
        }
        if (p.isEmpty() || p.last().x() < wide.left() || p.first().x() > wide.right())
            return false;
        const auto byX = [](const QPointF& a, double x) { return a.x() < x; };
        const qsizetype first = std::lower_bound(p.begin(), p.end(), wide.left(), byX) - p.begin();
        const qsizetype last =
            (std::upper_bound(p.begin(), p.end(), wide.right(), [](double x, const QPointF& a) { return x < a.x(); }) -
             p.begin()) - 1;
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        const auto take = [&](double y) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        };
        if (first <= last) {
            const auto level = std::size_t(std::bit_width(std::size_t(last - first + 1)) - 1);
            const std::size_t a = std::size_t(first), b = std::size_t(last) + 1 - (std::size_t(1) << level);
            take(std::min(low_[level][a], low_[level][b]));
            take(std::max(high_[level][a], high_[level][b]));
        }
        const auto heightAt = [](const QPointF& a, const QPointF& b, double x) {
            return a.y() + (b.y() - a.y()) * ((x - a.x()) / (b.x() - a.x()));
        };
        if (first > 0 && first < p.size())
            take(heightAt(p[first - 1], p[first], wide.left()));
        if (last >= 0 && last + 1 < p.size())
            take(heightAt(p[last], p[last + 1], wide.right()));
        return hi >= wide.top() && lo <= wide.bottom();
    }

private:
    const PixelLine& line_;
    bool leftToRight_ = true;
    std::vector<std::vector<double>> low_, high_;  // [k][i]: over points i … i + 2^k - 1
};

// Counts past this many (marks a place overlaps, points it covers) tell nothing more: such a place
// is as bad as any, and counting on would make a crowded chart cost the square of its marks.
constexpr int kCountEnough = 32;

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

    BoxGrid placedGrid(frame, 16);
    std::vector<QRectF> grown;  // the boxes placed, a pixel larger on each side
    grown.reserve(std::size_t(at.size()));
    std::vector<int> placedSeen(std::size_t(at.size()), -1);
    int stamp = 0;
    std::vector<std::pair<int, double>> areas;
    const PointCounter clear(keepClear, frame);
    std::vector<LineReach> reach;
    reach.reserve(std::size_t(lines.size()));
    for (const PixelLine& line : lines)
        reach.emplace_back(line);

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
            // A place is ranked by whether it overlaps a mark, the points it covers, the lines it
            // crosses and how much it overlaps, in that order; each is found only while the place
            // can still rank before the best so far.
            // The area the place shares with mark k's box grown by a pixel (as QRectF::intersected
            // gives it, written out: it is asked for every mark nearby).
            const auto overlapOf = [&](int k) {
                const QRectF& other = grown[std::size_t(k)];
                const double across = std::min(box.right(), other.right()) - std::max(box.left(), other.left());
                const double down = std::min(box.bottom(), other.bottom()) - std::max(box.top(), other.top());
                return across > 0 && down > 0 ? across * down : 0.0;
            };
            bool overlaps = false;
            placedGrid.visit(box, placedSeen, ++stamp, [&](int k) {
                overlaps = overlapOf(k) > 0;
                return !overlaps;
            });
            if (found && overlaps && !(bestOverlap > 0))
                continue;
            const bool sameOverlap = found && overlaps == (bestOverlap > 0);
            const int covered =
                clear.count(box.adjusted(-r, -r, r, r), p, sameOverlap ? std::min(kCountEnough, bestCovered + 1) : kCountEnough);
            if (sameOverlap && covered > bestCovered)
                continue;
            int crossed = 0;
            for (const LineReach& line : reach)
                crossed += line.crosses(box.adjusted(-1, -1, 1, 1));
            const auto rank = [](bool o, int cov, int cr) { return std::tuple(o, cov, cr); };
            if (found && rank(overlaps, covered, crossed) > rank(bestOverlap > 0, bestCovered, bestCrossed))
                continue;
            // The overlaps summed in the order the marks were placed, as one sum over them all.
            double overlap = 0;
            if (overlaps) {
                areas.clear();
                placedGrid.visit(box, placedSeen, ++stamp, [&](int k) {
                    if (const double area = overlapOf(k); area > 0)
                        areas.push_back({k, area});
                    return areas.size() < std::size_t(kCountEnough);
                });
                std::sort(areas.begin(), areas.end());
                for (const auto& [k, area] : areas)
                    overlap += area;
            }
            if (!found || rank(overlaps, covered, crossed) < rank(bestOverlap > 0, bestCovered, bestCrossed) ||
                overlap < bestOverlap) {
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
        grown.push_back(best.adjusted(-1, -1, 1, 1));
        placedGrid.insert(grown.back(), int(placed.size()));
        placed.append(best);
    }
    return placed;
}

}  // namespace

namespace detail {

// Where the marks go at the present plot area, in the chart's pixels.
QList<QRectF> OverlayItem::markBoxes() const
{
    const QRectF area = plotArea();
    if (placed_ && placed_->first == area)
        return placed_->second;
    QList<QPointF> at;
    QList<QSizeF> sizes;
    const QFontMetricsF metrics(markFont());
    for (const MarkAt& m : marks) {
        at.append(toPixel(m.value));
        sizes.append(markSize(m.text, metrics));
    }
    QList<QPointF> clear;
    for (const QPointF& v : keepClear)
        clear.append(toPixel(v));
    placed_.emplace(area, placeMarks(at, sizes, area, clear, pixelLines()));
    return placed_->second;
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
        if (s->marksVisible_ && !s->points_.isEmpty()) {
            markRoom = markSize(QStringLiteral("0")).height() + kMarkGap + kMarkFrameGap + 2;
            for (const auto& p : s->points_)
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
