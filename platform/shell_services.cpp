#include "platform/shell_services.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace zvk {

namespace {
QPointer<QWidget> g_main;
QList<QIcon> g_images;

int primaryScreenHeight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

void moveTop(int top)
{
    if (!g_main)
        return;
    // Top is the outer (frame) top edge; the left edge never changes.
    g_main->move(g_main->frameGeometry().left(), top);
}
}  // namespace

void registerMainWindow(QWidget* mainWindow, const QList<QIcon>& imageList1)
{
    g_main = mainWindow;
    g_images = imageList1;
}

QWidget* registeredMainWindow() { return g_main; }

QIcon mainImageListIcon(int index) { return (index >= 0 && index < g_images.size()) ? g_images[index] : QIcon(); }

void MainWindowParkingDown() { moveTop(primaryScreenHeight() - 30); }

void MainWindowParkingUp()
{
    if (!g_main)
        return;
    moveTop(primaryScreenHeight() - g_main->frameGeometry().height() - 272);
}

}  // namespace zvk
