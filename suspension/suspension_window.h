#pragma once
// What the three suspension windows share as windows: frame, menu and closing.
#include "platform/calc_window.h"

class QAction;
class QMenu;

namespace zvk {

class SuspensionWindow : public CalcWindow {
    Q_OBJECT
public:
    enum class Kind { Kingpin, AxleBeam, AxleHousing };
    SuspensionWindow(Kind kind, const QString& name, const QString& caption, QWidget* parent);

    QMenu* N1;
    QAction* N2;
    QMenu* C1;
    QMenu* N5;

protected:
    void FormClose() override;
};

// The picture of the "Вставить" menu, which is not one of the main window's images.
QIcon pasteMenuIcon();

}  // namespace zvk
