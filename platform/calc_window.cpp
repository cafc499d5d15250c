#include "platform/calc_window.h"

#include "platform/shell_services.h"
#include "platform/ui_service.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

namespace zvk {

CalcWindow::CalcWindow(QWidget* parent) : QMainWindow(parent) {}

void CalcWindow::setClientSize(int width, int height)
{
    m_clientSize = QSize(width, height);
    applyClientSize();
}

void CalcWindow::applyClientSize()
{
    if (!m_clientSize.isValid())
        return;
    const QWidget* menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    setFixedSize(m_clientSize.width(), m_clientSize.height() + menuHeight);
}

QMenu* CalcWindow::addMenu(QMenu* parent, const char* name, const QString& caption, int imageIndex)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (imageIndex >= 0)
        menu->setIcon(mainImageListIcon(imageIndex));
    return menu;
}

QAction* CalcWindow::addMenuAction(QMenu* parent, const char* name, const QString& caption, int imageIndex)
{
    QAction* action = parent->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (imageIndex >= 0)
        action->setIcon(mainImageListIcon(imageIndex));
    return action;
}

void CalcWindow::setUpFrame(const QString& name, const QString& caption, bool systemMenuOnly)
{
    setObjectName(name);
    setWindowTitle(caption);
    if (systemMenuOnly)
        setWindowFlags(kSystemMenuOnlyFlags);
    setFont(uiFont(11));
}

void CalcWindow::addDatabaseMenus(QMenu*& database, QAction*& connect, QMenu*& saves,
                                  const DatabaseMenuCaptions& captions)
{
    database = addMenu(nullptr, "N1", captions.database, 2);
    connect = addMenuAction(database, "N2", captions.connect, 3);
    saves = addMenu(nullptr, "C1", captions.saves, 8);
}

QAction* CalcWindow::addBackupAction(QMenu* saves, const DatabaseMenuCaptions& captions)
{
    return addMenuAction(saves, "N4", captions.backup, 7);
}

QWidget* CalcWindow::addClientArea(int width, int height)
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    setClientSize(width, height);
    return client;
}

void CalcWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        // The menu bar's height is final only once the window is polished; later showings keep
        // whatever height the window's own handlers have set since.
        if (!m_sizeSettled) {
            applyClientSize();
            m_sizeSettled = true;
        }
        runHandler([this] { FormShow(); });
    }
}

void CalcWindow::closeEvent(QCloseEvent* event)
{
    runHandler([this] { FormClose(); });
    event->accept();  // the window hides; it is not deleted
}

}  // namespace zvk
