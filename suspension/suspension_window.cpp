#include "suspension/suspension_window.h"

#include "platform/shell_services.h"

#include <QMenu>
#include <QPainter>

namespace zvk {

QIcon pasteMenuIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(200, 150, 80));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 13), 1.5, 1.5);
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(QRectF(4, 1, 5, 3));
    p.setPen(QPen(QColor(80, 80, 90), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 6.5, 9, 9));
    p.setPen(QPen(QColor(40, 80, 200), 0.8));
    for (qreal y : {9.0, 11.0, 13.0})
        p.drawLine(QPointF(8, y), QPointF(14, y));
    return QIcon(pm);
}

SuspensionWindow::SuspensionWindow(Kind kind, const QString& name, const QString& caption, QWidget* parent)
    : CalcWindow(parent)
{
    // The axle-beam window keeps the default border icons; the other two show only the close button.
    setUpFrame(name, caption, kind != Kind::AxleBeam);
    fillBackground(this, kSkyBlue);
    addDatabaseMenus(N1, N2, C1);
    N5 = addMenu(nullptr, "N5", QStringLiteral("Вставить"));
    N5->setIcon(pasteMenuIcon());
    if (kind == Kind::Kingpin) {
        QMenu* save = addMenu(C1, "N4", QStringLiteral("Исходные данные:"), 7);
        addMenuAction(save, "N3", QStringLiteral("По поворотному кулаку и шкворню"));
        addMenuAction(save, "N8", QStringLiteral("По подшипникам"));
        QMenu* load = addMenu(N5, "N6", QStringLiteral("Исходные данные:"), 9);
        addMenuAction(load, "N7", QStringLiteral("По поворотному кулаку и шкворню"));
        addMenuAction(load, "N9", QStringLiteral("По подшипникам"));
    } else {
        addMenuAction(C1, "N4", QStringLiteral("Исходные данные"), 7);
        addMenuAction(N5, "N6", QStringLiteral("Исходные данные"), 9);
    }

    addClientArea(1100, 721);
    centreOnScreen(this);
}

void SuspensionWindow::FormClose() { MainWindowParkingUp(); }

}  // namespace zvk
