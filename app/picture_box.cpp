/*
 * Paints a fixed picture into a transparent pixmap through a stored painter, keeps it at the
 * widget's size, and redraws it when that size changes. drawAhead renders the same picture as an
 * image on a pool thread, and picture() adopts that image on its next call.
 */
#include "app/picture_box.h"

#include <QPainter>
#include <QThreadPool>

namespace zvk {

PictureBox::PictureBox(const QString& name, Painter painter, QWidget* parent)
    : QWidget(parent), m_painter(std::move(painter))
{
    setObjectName(name);
}

namespace {
QImage drawn(const PictureBox::Painter& painter, QSize size)
{
    // As a pixmap filled transparent draws it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter(p, QRect(QPoint(0, 0), size));
    return image;
}
}  // namespace

void PictureBox::drawAhead()
{
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [painter = m_painter, size = size()] { return drawn(painter, size); });
    m_ahead = task->get_future().share();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

QPixmap PictureBox::picture()
{
    if (m_ahead.valid()) {
        // Blocks until the pool task has finished. The future is then cleared so later calls use
        // the cache, and an image drawn at an older size is dropped and redrawn below.
        const QImage image = m_ahead.get();
        m_ahead = {};
        if (image.size() == size())
            m_cache = QPixmap::fromImage(image, Qt::NoOpaqueDetection);
    }
    if (m_cache.size() != size()) {
        m_cache = QPixmap(size());
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        m_painter(p, QRect(QPoint(0, 0), size()));
    }
    return m_cache;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture());
}

}  // namespace zvk
