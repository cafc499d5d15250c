// The chart as a picture and as a list of what it draws: a chart that was never shown is laid
// out first, and the picture's pixels come from memory kept for the next one, since a report
// paints many charts in a row.
#include "platform/chart/chart_internal.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace zvk {

using detail::LineAt;
using detail::MarkAt;
using detail::PointerSet;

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

}  // namespace zvk
