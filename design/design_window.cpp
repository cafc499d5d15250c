#include "design/design_window.h"

#include "platform/shell_services.h"

namespace zvk {

DesignWindow::DesignWindow(const QString& name, const QString& caption, QWidget* parent) : CalcWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(kSystemMenuOnlyFlags);
    setFont(uiFont(11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);
    setAutoFillBackground(true);

    N1 = addMenu(nullptr, "N1", QStringLiteral("База данных"), 2);
    N2 = addMenuAction(N1, "N2", QStringLiteral("Соединить"), 3);
    C1 = addMenu(nullptr, "C1", QStringLiteral("Cохранения"), 8);
    N4 = addMenuAction(C1, "N4", QStringLiteral("Сохранить копию БД"), 7);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    setClientSize(1100, 721);
    centreOnScreen(this);
}

void DesignWindow::FormClose() { MainWindowParkingUp(); }

}  // namespace zvk
