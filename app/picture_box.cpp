#include "app/picture_box.h"

#include <QPainter>

namespace zvk {

PictureBox::PictureBox(const QString& name, Painter painter, QWidget* parent)
    : QWidget(parent), m_painter(std::move(painter))
{
    setObjectName(name);
}

QPixmap PictureBox::picture()
{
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
