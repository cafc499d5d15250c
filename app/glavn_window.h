#pragma once
// The main window: chooses the calculation, shows the splash once, parks itself while
// calculation windows are open, and owns the menu images of every window.
#include <QIcon>
#include <QList>
#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;

class TForm_Glavn : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with all its controls.
    explicit TForm_Glavn(QWidget* parent = nullptr);
    // Builds the frame only (title, font, timer); the controls follow with buildControls(), or at
    // the latest when the first showing has closed the splash. Start-up puts the splash on the
    // screen this way before the controls are built.
    enum class Controls { Later };
    TForm_Glavn(Controls, QWidget* parent = nullptr);
    void buildControls();
    bool controlsBuilt() const { return m_controlsBuilt; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void N2Click();
    void N3Click();

    // Controls.
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox_ZVK = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton_Hkvoren = nullptr;
    QTimer* Timer1 = nullptr;
    QList<QIcon> ImageList1;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildButtons();
    // Shows a calculation window, parks the main window, and for the checking windows makes
    // their first tab current again.
    void openCalcWindow(QWidget* window, bool selectStartTab);
    // Shows a window modelessly: visible and in front.
    static void openInfoWindow(QWidget* window);

    bool m_shown = false;
    bool m_controlsBuilt = false;
};
