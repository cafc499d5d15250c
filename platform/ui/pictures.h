#pragma once
// The program's pictures are SVG files in its resources (":/pictures/…"), so they can be reviewed
// and replaced without touching code. These helpers draw one at a given size.
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;
class QString;

namespace zvk {

// The picture scaled into `target`; an unreadable file draws nothing.
void paintPicture(QPainter& painter, const QString& resource, const QRectF& target);

// The picture on a transparent pixmap of the given size.
QPixmap picturePixmap(const QString& resource, int width, int height);

// A 16 x 16 icon.
QIcon pictureIcon(const QString& resource);

}  // namespace zvk
