#include "platform/shell_services.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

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
    g_main->move(g_main->frameGeometry().left(), top);
}

int ownDecorationHeight(const QWidget* w) { return w->frameGeometry().height() - w->height(); }
}  // namespace

void registerMainWindow(QWidget* mainWindow, const QList<QIcon>& imageList1)
{
    g_main = mainWindow;
    g_images = imageList1;
}

QWidget* registeredMainWindow() { return g_main; }

QIcon mainImageListIcon(int index) { return (index >= 0 && index < g_images.size()) ? g_images[index] : QIcon(); }

void MainWindowParkingDown() { moveTop(primaryScreenGeometry().height() - 30); }

void MainWindowParkingUp()
{
    if (!g_main)
        return;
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
    const QRect screen = primaryScreenGeometry();
    const int decoration = frameDecorationHeight(window);
    const QSize outer(window->width(), window->height() + decoration);
    window->move(screen.x() + (screen.width() - outer.width()) / 2,
                 screen.y() + (screen.height() - outer.height()) / 2);
}

int frameDecorationHeight(const QWidget* window)
{
    const int own = ownDecorationHeight(window);
    if (own > 0 || !g_main || g_main == window || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    return ownDecorationHeight(g_main);
}

}  // namespace zvk
