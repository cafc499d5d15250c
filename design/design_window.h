#pragma once
// What the three design windows share as windows: frame, menu and closing.
#include "platform/calc_window.h"

class QAction;
class QMenu;

namespace zvk {

class DesignWindow : public CalcWindow {
    Q_OBJECT
public:
    DesignWindow(const QString& name, const QString& caption, QWidget* parent);

    QMenu* N1;
    QAction* N2;
    QMenu* C1;
    QAction* N4;

protected:
    void FormClose() override;
};

}  // namespace zvk
