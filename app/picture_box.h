#pragma once
// A fixed picture that is drawn by code the first time it is painted, so windows that are
// never opened cost nothing at start-up.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <future>

namespace zvk {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    PictureBox(const QString& name, Painter painter, QWidget* parent);

    // The picture at the widget's current size (drawn now if it has not been yet).
    QPixmap picture();
    // Starts drawing the picture at the widget's current size on another thread, for a window
    // whose other parts take as long to come up; the painter must use no fonts.
    void drawAhead();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
    QPixmap m_cache;
    std::shared_future<QImage> m_ahead;
};

}  // namespace zvk
