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
    explicit TForm_Glavn(QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void N2Click();
    void N3Click();

    // Controls.
    QLabel* Label1;
    QGroupBox* GroupBox_ZVK;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton_Hkvoren;
    QTimer* Timer1;
    QList<QIcon> ImageList1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;

protected:
    void showEvent(QShowEvent* event) override;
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
};
