#include "platform/calc_window.h"

#include "platform/ui_service.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace zvk {

CalcWindow::CalcWindow(QWidget* parent) : QMainWindow(parent) {}

void CalcWindow::setClientSize(int width, int height) { setFixedSize(width, height); }

void CalcWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        runHandler([this] { FormShow(); });
}

void CalcWindow::closeEvent(QCloseEvent* event)
{
    runHandler([this] { FormClose(); });
    event->accept();  // the window hides; it is not deleted
}

}  // namespace zvk
