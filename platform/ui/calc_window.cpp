#include "platform/ui/calc_window.h"

#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QShowEvent>

#include <algorithm>
#include <optional>

namespace zvk {

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab move between a window's top tabs wherever the focus is inside the
// window, before an inner page control or an edit takes them (Ctrl+PgDn/PgUp still serve those).
class TopTabKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        auto* window = qobject_cast<CalcWindow*>(static_cast<QWidget*>(watched)->window());
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        return window && window->stepTopTab(back ? -1 : 1);
    }
};

// A list changes by the wheel only when it has the focus: otherwise the wheel scrolls what is
// under it, so scrolling a page over a list never chooses another item. (Edits take no wheel.)
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish)
            return false;
        auto* list = qobject_cast<QComboBox*>(watched);
        if (!list)
            return false;
        if (event->type() == QEvent::Polish) {
            // A list that the wheel gives the focus to would already have it when the wheel arrives.
            if (list->focusPolicy() == Qt::WheelFocus)
                list->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (list->hasFocus())
            return false;
        event->ignore();  // the application passes it on to the widgets under the list
        return true;
    }
};

// Tab goes from one field the user types in to the next: what takes no typing (a read-only memo or
// edit, the scrolling client area) keeps its click focus but takes no Tab stop, so a value typed
// after Tab never lands in it or one field off. An edit made writable again takes its stop back.
class TabSkipsWhatTakesNoTyping : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::ReadOnlyChange)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        const std::optional<bool> typing = takesTyping(widget);
        if (!typing)
            return false;
        const Qt::FocusPolicy policy = widget->focusPolicy();
        if (!*typing && (policy & Qt::TabFocus)) {
            widget->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
            widget->setProperty(kTabStopTaken, true);
        } else if (*typing && widget->property(kTabStopTaken).toBool()) {
            widget->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
            widget->setProperty(kTabStopTaken, false);
        }
        return false;
    }

private:
    static constexpr const char* kTabStopTaken = "zvkTabStopTaken";

    // Whether the widget takes typing; nothing for a widget this filter leaves as it is.
    static std::optional<bool> takesTyping(const QWidget* widget)
    {
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            return !edit->isReadOnly();
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            return !memo->isReadOnly();
        if (const auto* text = qobject_cast<const QTextEdit*>(widget))
            return !text->isReadOnly();
        if (qobject_cast<const QScrollArea*>(widget))
            return false;
        return std::nullopt;
    }
};

// Enter and Return press a focused button as Space does, as desktop users expect of every button.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        // Keys reach only the focused widget; a dialog keeps Enter for its default button.
        if (!button->isEnabled() || qobject_cast<QDialog*>(button->window()))
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

// The size a page needs to show every visible control it holds (defined below).
QSize contentExtent(const QWidget* page, const QWidget* shown = nullptr);

// One filter of each kind for every window of the application.
template <class Filter>
void installApplicationFilter()
{
    static QPointer<Filter> filter;
    if (!filter && qApp) {
        filter = new Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace

void installButtonKeys() { installApplicationFilter<EnterPressesButton>(); }

CalcWindow::CalcWindow(QWidget* parent) : QMainWindow(parent)
{
    installApplicationFilter<TopTabKeys>();
    installApplicationFilter<WheelOnlyWithFocus>();
    installApplicationFilter<TabSkipsWhatTakesNoTyping>();
    installButtonKeys();
}

QTabWidget* CalcWindow::topTabs() const
{
    return m_scroll ? m_scroll->widget()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CalcWindow::stepTopTab(int step)
{
    QTabWidget* tabs = topTabs();
    if (!tabs || !tabs->isVisible() || tabs->count() < 2)
        return false;
    int index = tabs->currentIndex();
    for (int i = 1; i < tabs->count(); ++i) {
        index = (index + step + tabs->count()) % tabs->count();
        if (tabs->isTabEnabled(index))
            break;
    }
    tabs->setCurrentIndex(index);
    return true;
}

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
        const QWidget* menu = menuWidget();
        const int menuHeight = menu ? menu->sizeHint().height() : 0;
        const QSize content = m_scroll->widget()->minimumSize() + QSize(0, menuHeight);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const bool across = content.width() > size.width();
        // The width is the widest that any page scrolling only downwards needs, so that it stays
        // the same whichever page is shown.
        int downwards = content.height() > size.height() ? content.width() + bar : 0;
        const QTabWidget* tabs = topTabs();
        if (tabs && m_scroll->widget()->layout()) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QSize page = contentExtent(m_scroll->widget(), tabs->widget(i)) + QSize(0, menuHeight);
                if (page.width() <= size.width() && page.height() > size.height())
                    downwards = std::max(downwards, page.width() + bar);
            }
        }
        if (!across)
            size.setWidth(std::max(size.width(), std::min(room.width(), downwards)));
        if (across && content.height() <= size.height())
            size.setHeight(std::max(size.height(), std::min(room.height(), content.height() + bar)));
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
            // Another page may need another room: the window takes a scroll bar's width for it.
            for (QTabWidget* tabs : findChildren<QTabWidget*>())
                connect(tabs, &QTabWidget::currentChanged, this, &CalcWindow::refit);
            if (m_scroll && m_scroll->widget()->layout())
                for (QTabWidget* tabs : m_scroll->widget()->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly))
                    keepTabBarInSight(tabs);
        }
        refit();
        runHandler([this] { FormShow(); });
    }
}

namespace {

// Holds a tab bar at the top of what the client area's scroll area shows: when a page scrolls,
// only its content moves, under the bar.
class TabBarPin : public QObject {
public:
    TabBarPin(QTabBar* bar, QScrollArea* scroll) : QObject(bar), bar_(bar), scroll_(scroll)
    {
        bar->setAutoFillBackground(true);
        bar->installEventFilter(this);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TabBarPin::pin);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The page control lays its bar out again on every resize and change of tab.
        if (event->type() == QEvent::Move || event->type() == QEvent::Show)
            pin();
        return false;
    }

private:
    void pin()
    {
        const int top = scroll_->verticalScrollBar()->value() - bar_->parentWidget()->y();
        if (bar_->y() != std::max(0, top))
            bar_->move(bar_->x(), std::max(0, top));
        bar_->raise();
    }

    QTabBar* bar_;
    QScrollArea* scroll_;
};

// The size a page needs to show every visible control it holds; a page control that its page
// lays out needs room for its own shown page's controls (or for those of the page given).
QSize contentExtent(const QWidget* page, const QWidget* shown)
{
    QRect all;
    for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisibleTo(page))
            continue;
        const auto* tabs = qobject_cast<const QTabWidget*>(child);
        if (tabs && tabs->currentWidget() && page->layout()) {
            const QSize frame = tabs->size() - tabs->currentWidget()->size();
            const QWidget* inside = shown && tabs->indexOf(const_cast<QWidget*>(shown)) >= 0 ? shown : tabs->currentWidget();
            all |= QRect(tabs->pos(), frame + contentExtent(inside, shown) + QSize(2, 2));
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
    // Pages that fill the client area need room for the shown page's controls and no more: a
    // window that shows them all does not scroll, one lower than they reach scrolls the page.
    QWidget* client = m_scroll->widget();
    if (client->layout())
        need = contentExtent(client);
    client->setMinimumSize(need);
}

void CalcWindow::refit()
{
    if (m_wantedSize.isValid())
        setWindowSize(m_wantedSize);
}

void CalcWindow::keepTabBarInSight(QTabWidget* tabs)
{
    new TabBarPin(tabs->tabBar(), m_scroll);
    tabs->installEventFilter(this);  // shown late (after the connect command): its pages need room then
}

bool CalcWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Once the shown page control has laid out its pages.
    if (event->type() == QEvent::Show && watched == topTabs())
        QTimer::singleShot(0, this, &CalcWindow::refit);
    return QMainWindow::eventFilter(watched, event);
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
