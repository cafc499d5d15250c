#pragma once
// Base of every calculation window: a main window with a menu whose OnShow and OnClose
// handlers are virtual functions. Closing only hides the window (it lives until the program ends).
#include <QMainWindow>

#include <QString>

class QMenu;
class QScrollArea;
class QTabWidget;

namespace zvk {

// Enter and Return press a focused button as Space does, in every window of the application
// (a dialog keeps Enter for its default button). Every calculation window installs it.
void installButtonKeys();

// Captions of the database and saves menus; some windows add the Chinese in parentheses.
struct DatabaseMenuCaptions {
    QString database = QStringLiteral("База данных");
    QString connect = QStringLiteral("Соединить");
    QString saves = QStringLiteral("Cохранения");  // first letter a Latin C
    QString backup = QStringLiteral("Сохранить копию БД");
};

class CalcWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalcWindow(QWidget* parent = nullptr);

    // Sets a fixed client area, as the windows have a single fixed border. The menu bar lies
    // outside the client area, so its height is added (again on show, if the menu came later).
    void setClientSize(int width, int height);
    QSize clientSize() const { return m_clientSize; }
    // The size without frame that the window asks for, before the screen bounds it.
    QSize wantedSize() const { return m_wantedSize; }
    // Fixes the height of the window's frame, title bar included.
    void setOuterHeight(int height);
    // Fits the size again when the window's frame has changed since it was last fitted.
    void fitToScreen();
    // Lets the client area scroll wherever the shown page's controls reach past what the window
    // shows.
    void fitClientToContent();
    // The page control that fills the client area, if any; nullptr otherwise.
    QTabWidget* topTabs() const;
    // Makes the next (step 1) or previous (step -1) enabled top tab the current one, wrapping
    // round; false when the window has no shown top tabs.
    bool stepTopTab(int step);

protected:
    // Menu entries named as the window's layout names them, with an image of the main window's
    // list (a negative index: no image).
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption, int imageIndex = -1);
    QAction* addMenuAction(QMenu* parent, const char* name, const QString& caption, int imageIndex = -1);

    // Object name, caption and the common font; systemMenuOnly leaves only the close button
    // among the border icons.
    void setUpFrame(const QString& name, const QString& caption, bool systemMenuOnly = true);
    // The "База данных" menu with its "Соединить" command, then the "Cохранения" menu, empty.
    void addDatabaseMenus(QMenu*& database, QAction*& connect, QMenu*& saves,
                          const DatabaseMenuCaptions& captions = {});
    // "Сохранить копию БД" in the saves menu.
    QAction* addBackupAction(QMenu* saves, const DatabaseMenuCaptions& captions = {});
    // An empty central widget, the client area of the given fixed size.
    QWidget* addClientArea(int width, int height);

    virtual void FormShow() {}
    // Runs through the handler wrapper: an error is shown, and the window still hides.
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyClientSize();
    // Fixes the window's size without its frame. On a screen too small for it the window takes
    // what the screen has, and its client area scrolls.
    void setWindowSize(QSize wanted);
    // The same size asked for again, for what the shown page needs now.
    void refit();
    // A page control filling the client area keeps its tab bar in place while its page scrolls.
    void keepTabBarInSight(QTabWidget* tabs);
    QSize m_clientSize;
    QSize m_wantedSize;
    QSize m_decorationUsed;
    bool m_sizeSettled = false;
    QScrollArea* m_scroll = nullptr;
};

}  // namespace zvk
