/*
 * Draws the SVG resources with QSvgRenderer. paintPicture renders into a rectangle, and the pixmap
 * and icon helpers build on it. The platform's resources are registered when the first picture is
 * drawn.
 */
#include "platform/ui/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library are registered by hand; the function must sit outside a namespace.
static void registerPlatformPictures() { Q_INIT_RESOURCE(platform_pictures); }

namespace zvk {

void paintPicture(QPainter& painter, const QString& resource, const QRectF& target)
{
    // A function-local static runs the registration once, before the first renderer reads a
    // resource.
    static const bool registered = (registerPlatformPictures(), true);
    Q_UNUSED(registered);
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, target);
    painter.restore();
}

QPixmap picturePixmap(const QString& resource, int width, int height)
{
    QPixmap pm(width, height);
    // Filled before painting so that whatever the picture leaves untouched stays transparent,
    // including the whole pixmap when the file is unreadable.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintPicture(p, resource, QRectF(0, 0, width, height));
    return pm;
}

QIcon pictureIcon(const QString& resource) { return QIcon(picturePixmap(resource, 16, 16)); }

}  // namespace zvk
