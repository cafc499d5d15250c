/*
 * Keeps the registered main window and its icons in file-level state, and keeps top-level windows
 * inside the available area of their screen. registerMainWindow stores both and installs, once per
 * application, an event filter that puts a window back after it is moved, shown, resized or
 * exposed. Because the frame size arrives late, the filter also checks again on timers. Every
 * placement goes through moveFrameOnScreen, which clamps the outer frame using frameDecoration;
 * while a window is still unframed, that falls back to the main window's decoration.
 */
#include "platform/shell_services.h"

#include "platform/calc_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zvk {

namespace {
QPointer<QWidget> g_main;
QList<QIcon> g_images;

QRect primaryScreenGeometry()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// Only the main window's top changes; the new position still passes through moveFrameOnScreen's
// clamping.
void moveTop(int top)
{
    if (!g_main)
        return;
    // Top is the outer (frame) top edge; the left edge never changes.
    moveFrameOnScreen(g_main, g_main->frameGeometry().left(), top);
}

// Zero until the window manager has framed the window, since frame and client sizes are equal
// then.
QSize ownDecoration(const QWidget* w) { return w->frameGeometry().size() - w->size(); }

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
        // Popups and tooltips are left where Qt placed them.
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            // The QPointer lets a timer that fires after the window was destroyed do nothing.
            const QPointer<QWidget> shown(w);
            // Retries run from 50 ms up to 2 s after the event, to catch a frame size that Qt
            // learns late.
            for (int ms : {50, 150, 300, 600, 1000, 2000})
                QTimer::singleShot(ms, this, [this, shown] {
                    if (shown)
                        keep(shown);
                });
        }
        keep(w);
        // The event is never consumed; the filter only corrects positions.
        return false;
    }

private:
    void keep(QWidget* w)
    {
        if (!w->isVisible() || m_busy)
            return;
        // Moving or resizing the window inside keep raises further Move and Resize events that
        // re-enter the filter; the flag stops that recursion.
        m_busy = true;
        if (auto* calc = qobject_cast<CalcWindow*>(w))
            calc->fitToScreen();
        moveFrameOnScreen(w, w->frameGeometry().left(), w->frameGeometry().top());
        m_busy = false;
    }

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
    // The keeper is parented to qApp; the QPointer notices if it is gone and one is made again.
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

// An index outside the list yields a null icon.
QIcon mainImageListIcon(int index) { return (index >= 0 && index < g_images.size()) ? g_images[index] : QIcon(); }

// With a 1080-pixel-high screen, the top goes to 1050 before clamping.
void MainWindowParkingDown() { moveTop(primaryScreenGeometry().height() - 30); }

void MainWindowParkingUp()
{
    if (!g_main)
        return;
    // With a 1080-pixel screen and a 300-pixel frame, the top becomes 1080 - 300 - 272 = 508.
    moveTop(primaryScreenGeometry().height() - g_main->frameGeometry().height() - 272);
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
    const QSize own = ownDecoration(window);
    // A window uses its own decoration once it has height, or when there is no main window, it is
    // the main window, or it is frameless.
    if (own.height() > 0 || !g_main || g_main == window || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    return ownDecoration(g_main);
}

int frameDecorationHeight(const QWidget* window) { return frameDecoration(window).height(); }

QRect availableArea(const QWidget* window)
{
    // Uses the window's own screen, else the primary one; the result is an empty rect when no
    // screen exists.
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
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
    // Skipping an unneeded move avoids Move events that would wake the screen keeper again.
    if (window->frameGeometry().topLeft() != QPoint(x, y))
        window->move(x, y);
}

}  // namespace zvk
