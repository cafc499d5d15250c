#pragma once
// Base of every calculation window: a main window with a menu whose OnShow and OnClose
// handlers are virtual functions. Closing only hides the window (it lives until the program ends).
#include <QMainWindow>

namespace zvk {

class CalcWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalcWindow(QWidget* parent = nullptr);

    // Sets a fixed client area, as the windows have a single fixed border.
    void setClientSize(int width, int height);

protected:
    virtual void FormShow() {}
    // Runs through the handler wrapper: an error is shown, and the window still hides.
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace zvk
