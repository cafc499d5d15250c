#include "platform/ui/shell_services.h"

#include "platform/ui/calc_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zvk {

namespace {
QPointer<QWidget> g_main;
QList<QIcon> g_images;

QRect primaryScreenGeometry()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

void moveTop(int top)
{
    if (!g_main)
        return;
    // Top is the outer (frame) top edge; the left edge never changes.
    moveFrameOnScreen(g_main, outerFrame(g_main).left(), top);
}

// The frame's margins as the window system tells them now. QWidget keeps the margins it read
// last until the window next moves or resizes, so a window manager that announces its frame
// after the window has been placed would leave it with none.
QMargins frameMargins(const QWidget* w)
{
    if (const QWindow* handle = w->windowHandle(); handle && w->isWindow())
        return handle->frameMargins();
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// The window's own margins once it is framed; until then the main window's stand in, so that a
// window placed before its frame arrives already leaves room for its title bar.
QMargins expectedMargins(const QWidget* w)
{
    const QMargins own = frameMargins(w);
    if (!own.isNull() || !g_main || g_main == w || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    return frameMargins(g_main);
}

// Puts back a shown window that the window system or the user moved past the screen's edges. The
// window manager frames a window some time after it is shown, and Qt learns the frame's size
// later still, so a window newly shown or resized is looked at again a few times afterwards.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* w = nullptr;
        if (event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::Resize)
            w = qobject_cast<QWidget*>(watched);
        else if (event->type() == QEvent::Expose && watched->isWindowType())
            w = widgetOf(static_cast<QWindow*>(watched));
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        watchFrameExtents();
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            const QPointer<QWidget> shown(w);
            for (int ms : {50, 150, 300, 600, 1000, 2000})
                QTimer::singleShot(ms, this, [this, shown] {
                    if (shown)
                        keep(shown);
                });
        }
        keep(w);
        return false;
    }

private:
    void keep(QWidget* w)
    {
        if (!w->isVisible() || m_busy)
            return;
        m_busy = true;
        if (auto* calc = qobject_cast<CalcWindow*>(w))
            calc->fitToScreen();
        const QRect frame = outerFrame(w);
        moveFrameOnScreen(w, frame.left(), frame.top());
        m_busy = false;
    }

    // Under X11 the window manager announces a window's frame (_NET_FRAME_EXTENTS) with a
    // property change, at a time of its own choosing; the window is placed again then.
    class FrameExtentsWatch : public QAbstractNativeEventFilter {
    public:
        explicit FrameExtentsWatch(ScreenKeeper* keeper) : m_keeper(keeper) {}
        bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
        {
            if (eventType != "xcb_generic_event_t")
                return false;
            // xcb_property_notify_event_t: response type (PropertyNotify = 28, the top bit marks a
            // sent event) in byte 0, the window in bytes 4 to 7.
            const auto* bytes = static_cast<const unsigned char*>(message);
            if ((bytes[0] & 0x7f) != 28)
                return false;
            quint32 window = 0;
            std::memcpy(&window, bytes + 4, sizeof window);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowHandle() && w->internalWinId() == WId(window)) {
                    const QPointer<QWidget> framed(w);
                    // Qt reads the new extents while it handles this event, after this filter.
                    QTimer::singleShot(0, m_keeper, [keeper = m_keeper, framed] {
                        if (framed)
                            keeper->keep(framed);
                    });
                }
            return false;
        }

    private:
        ScreenKeeper* m_keeper;
    };

    void watchFrameExtents()
    {
        if (m_watch || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_watch = std::make_unique<FrameExtentsWatch>(this);
        qApp->installNativeEventFilter(m_watch.get());
    }

    std::unique_ptr<FrameExtentsWatch> m_watch;

    static QWidget* widgetOf(const QWindow* window)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                return w;
        return nullptr;
    }

    bool m_busy = false;
};

void keepWindowsOnScreen()
{
    static QPointer<ScreenKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new ScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}
}  // namespace

void registerMainWindow(QWidget* mainWindow, const QList<QIcon>& imageList1)
{
    g_main = mainWindow;
    g_images = imageList1;
    keepWindowsOnScreen();
}

QWidget* registeredMainWindow() { return g_main; }

QIcon mainImageListIcon(int index) { return (index >= 0 && index < g_images.size()) ? g_images[index] : QIcon(); }

void MainWindowParkingDown() { moveTop(primaryScreenGeometry().height() - 30); }

void MainWindowParkingUp()
{
    if (!g_main)
        return;
    moveTop(primaryScreenGeometry().height() - outerFrame(g_main).height() - 272);
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget* window)
{
    const QRect screen = availableArea(window);
    const QSize outer = window->size() + frameDecoration(window);
    moveFrameOnScreen(window, screen.x() + (screen.width() - outer.width()) / 2,
                      screen.y() + (screen.height() - outer.height()) / 2);
}

QSize frameDecoration(const QWidget* window)
{
    const QMargins m = expectedMargins(window);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

int frameDecorationHeight(const QWidget* window) { return frameDecoration(window).height(); }

QScreen* screenOf(const QWidget* window)
{
    return window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QRect availableArea(const QWidget* window)
{
    QScreen* screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect();
}

QSize largestWindowSize(const QWidget* window) { return availableArea(window).size() - frameDecoration(window); }

void moveFrameOnScreen(QWidget* window, int x, int y)
{
    const QRect area = availableArea(window);
    const QSize outer = window->size() + frameDecoration(window);
    if (area.isValid()) {
        // A frame too large for the area keeps its top left corner, title bar and menu, in view.
        x = std::max(area.left(), std::min(x, area.right() + 1 - outer.width()));
        y = std::max(area.top(), std::min(y, area.bottom() + 1 - outer.height()));
    }
    // The client area is placed below the frame's top left corner by the margins the window
    // system reports now (QWidget::move would use the ones it read last).
    const QMargins margins = expectedMargins(window);
    const QPoint client(x + margins.left(), y + margins.top());
    if (window->geometry().topLeft() != client)
        window->setGeometry(QRect(client, window->size()));
}

QRect outerFrame(const QWidget* window) { return window->geometry().marginsAdded(expectedMargins(window)); }

}  // namespace zvk
