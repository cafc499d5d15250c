#include "design/design_window.h"

#include "platform/shell_services.h"

namespace zvk {

DesignWindow::DesignWindow(const QString& name, const QString& caption, QWidget* parent) : CalcWindow(parent)
{
    setUpFrame(name, caption);
    fillBackground(this, kSkyBlue);
    addDatabaseMenus(N1, N2, C1);
    N4 = addBackupAction(C1);
    addClientArea(1100, 721);
    centreOnScreen(this);
}

void DesignWindow::FormClose() { MainWindowParkingUp(); }

}  // namespace zvk
