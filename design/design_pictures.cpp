/*
 * Draws pictures for the design windows at run time: the kerb-mass-per-person chart and copies of
 * main-window buttons. kerbMassGraph paints onto a white pixmap in layers: the grid and its
 * labels, then a hatched band with its two edge curves, then the frame and both axis titles on
 * top. mainWindowButtonPicture copies a button's current look from whatever main window is
 * registered.
 */
#include "design/design_pictures.h"

#include "platform/ui/shell_services.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>
#include <cmath>

namespace zvk {

namespace {

// The band's edges, kg per person against persons; both fall and flatten towards large buses.
double upperEdge(double persons) { return 80.0 + 100.0 * std::pow((165.0 - persons) / 135.0, 1.4); }
// Each power term is zero at its curve's right end, so upperEdge(165) is 80 kg and lowerEdge(155)
// is 72 kg, and upperEdge(30) is 180 kg, the chart's top. The sampling loops stop at 165 and 155
// because past them the base turns negative and std::pow with exponent 1.4 returns NaN.
double lowerEdge(double persons) { return 72.0 + 85.0 * std::pow((155.0 - persons) / 155.0, 1.4); }

}  // namespace

QPixmap kerbMassGraph(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);

    // Margins of 58 px left for the kg labels and the rotated title, 14 top, 20 right and 44
    // bottom for the persons labels and title; 58 + 20 = 78 and 14 + 44 = 58.
    const QRectF plot(58, 14, size.width() - 78, size.height() - 58);
    // Maps 0 to 200 persons across the plot and 60 to 180 kg up it, so (100, 120) lands at the
    // plot's centre.
    auto at = [&plot](double persons, double kg) {
        return QPointF(plot.left() + plot.width() * persons / 200.0,
                       plot.bottom() - plot.height() * (kg - 60.0) / 120.0);
    };

    p.setPen(QPen(QColor(190, 190, 190), 1));
    // Grid lines take the grey pen and labels the black one, and the grey is set again before the
    // next grid line is drawn.
    for (int persons = 0; persons <= 200; persons += 40) {
        p.drawLine(at(persons, 60), at(persons, 180));
        p.setPen(Qt::black);
        p.drawText(QRectF(at(persons, 60) + QPointF(-20, 4), QSizeF(40, 14)), Qt::AlignCenter, QString::number(persons));
        p.setPen(QPen(QColor(190, 190, 190), 1));
    }
    for (int kg = 60; kg <= 180; kg += 20) {
        p.drawLine(at(0, kg), at(200, kg));
        p.setPen(Qt::black);
        p.drawText(QRectF(at(0, kg) + QPointF(-34, -7), QSizeF(30, 14)), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(kg));
        p.setPen(QPen(QColor(190, 190, 190), 1));
    }

    QPolygonF upper;
    QPolygonF lower;
    // Samples are 2.5 persons apart: 55 points on the upper edge (30 to 165) and 63 on the lower
    // (0 to 155).
    for (double x = 30.0; x <= 165.0; x += 2.5)
        upper << at(x, upperEdge(x));
    for (double x = 0.0; x <= 155.0; x += 2.5)
        lower << at(x, lowerEdge(x));
    // The upper edge runs left to right and the lower edge is appended right to left, so the
    // outline goes once around the band without crossing itself.
    QPolygonF band = upper;
    for (auto it = lower.crbegin(); it != lower.crend(); ++it)
        band << *it;
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(40, 40, 160), Qt::BDiagPattern));
    p.drawPolygon(band);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 160), 2));
    p.drawPolyline(upper);
    p.drawPolyline(lower);

    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    p.drawText(QRectF(plot.left(), size.height() - 18, plot.width(), 16), Qt::AlignCenter,
               QStringLiteral("Нормальная вместимость(чел)"));
    p.save();
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -8, plot.height(), 16), Qt::AlignCenter,
               QStringLiteral("Снаряженная масса на 1 чел.(кг)"));
    p.restore();
    return pixmap;
}

QPixmap mainWindowButtonPicture(const QString& buttonName)
{
    QWidget* main = registeredMainWindow();
    auto* button = main ? main->findChild<QAbstractButton*>(buttonName) : nullptr;
    // grab() renders the button as it looks at the moment of the call, so the picture follows the
    // main window's current state.
    return button ? button->grab() : QPixmap();
}

}  // namespace zvk
