#include "platform/calc_window.h"

#include "platform/shell_services.h"
#include "platform/ui_service.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QShowEvent>

#include <algorithm>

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
    setWindowSize(QSize(m_clientSize.width(), m_clientSize.height() + menuHeight));
}

void CalcWindow::setOuterHeight(int height)
{
    const int width = m_wantedSize.isValid() ? m_wantedSize.width() : this->width();
    setWindowSize(QSize(width, height - frameDecorationHeight(this)));
}

void CalcWindow::setWindowSize(QSize wanted)
{
    m_wantedSize = wanted;
    m_decorationUsed = frameDecoration(this);
    const QSize room = largestWindowSize(this);
    QSize size = wanted.boundedTo(room);
    if (m_scroll) {
        fitClientToContent();
        // A scroll bar along one edge takes room from the other; widen or heighten the window
        // for it where the screen allows, so that only one direction scrolls.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (size.height() < wanted.height() && size.width() == wanted.width())
            size.setWidth(std::min(room.width(), wanted.width() + bar));
        if (size.width() < wanted.width() && size.height() == wanted.height())
            size.setHeight(std::min(room.height(), wanted.height() + bar));
    }
    setFixedSize(size);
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
    // The client area sits in a scroll area that shows scroll bars only when the screen is too
    // small for the window.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ClientScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    m_scroll->setWidget(client);
    client->setAutoFillBackground(false);
    setCentralWidget(m_scroll);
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
            for (QTabWidget* tabs : findChildren<QTabWidget*>())
                connect(tabs, &QTabWidget::currentChanged, this, &CalcWindow::fitClientToContent);
        }
        fitClientToContent();
        runHandler([this] { FormShow(); });
    }
}

namespace {

// The size a page needs to show every visible control it holds; a page control that its page
// lays out needs room for its own shown page's controls.
QSize contentExtent(const QWidget* page)
{
    QRect all;
    for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisibleTo(page))
            continue;
        const auto* tabs = qobject_cast<const QTabWidget*>(child);
        if (tabs && tabs->currentWidget() && page->layout()) {
            const QSize frame = tabs->size() - tabs->currentWidget()->size();
            all |= QRect(tabs->pos(), frame + contentExtent(tabs->currentWidget()) + QSize(2, 2));
        } else {
            all |= child->geometry();
        }
    }
    return QSize(all.right() + 1, all.bottom() + 1).expandedTo(QSize(0, 0));
}

}  // namespace

void CalcWindow::fitClientToContent()
{
    if (!m_scroll || !m_wantedSize.isValid())
        return;
    const QWidget* menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    QSize need(m_wantedSize.width(), std::max(0, m_wantedSize.height() - menuHeight));
    // Pages that fill the client area need room for the shown page's controls, even where the
    // window is lower than they reach: then the page scrolls.
    QWidget* client = m_scroll->widget();
    if (client->layout()) {
        const QSize extent = contentExtent(client);
        need = QSize(extent.width(), std::max(need.height(), extent.height()));
    }
    client->setMinimumSize(need);
}

void CalcWindow::fitToScreen()
{
    if (m_wantedSize.isValid() && frameDecoration(this) != m_decorationUsed)
        setWindowSize(m_wantedSize);
}

void CalcWindow::closeEvent(QCloseEvent* event)
{
    runHandler([this] { FormClose(); });
    event->accept();  // the window hides; it is not deleted
}

}  // namespace zvk
