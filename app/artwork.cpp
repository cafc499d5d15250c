#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace zvk::art {

namespace {

QPixmap transparentCanvas(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor& light, const QColor& dark)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

void drawCylinder(QPainter& p, const QRectF& body)
{
    const qreal capH = body.height() * 0.3;
    QPainterPath side;
    side.moveTo(body.left(), body.top() + capH / 2);
    side.lineTo(body.left(), body.bottom() - capH / 2);
    side.arcTo(QRectF(body.left(), body.bottom() - capH, body.width(), capH), 180, 180);
    side.lineTo(body.right(), body.top() + capH / 2);
    side.closeSubpath();
    QLinearGradient g(body.left(), 0, body.right(), 0);
    g.setColorAt(0, QColor(120, 124, 130));
    g.setColorAt(0.4, QColor(205, 208, 212));
    g.setColorAt(1, QColor(96, 100, 106));
    p.setPen(QPen(QColor(70, 72, 76), 0.8));
    p.setBrush(g);
    p.drawPath(side);
    p.setBrush(QColor(222, 224, 228));
    p.drawEllipse(QRectF(body.left(), body.top(), body.width(), capH));
}

void drawOutlinedText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, const QColor& fill,
                      const QColor& outline)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(true);
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF b = path.boundingRect();
    path.translate(r.center() - b.center());
    p.setPen(QPen(outline, 1.0));
    p.setBrush(fill);
    p.drawPath(path);
}

// The ten menu images; index order is fixed because every menu refers to the images by index.
QPixmap menuImage(int index)
{
    QPixmap pm = transparentCanvas(16);
    QPainter p(&pm);
    prepare(p);
    switch (index) {
    case 0: {  // speech bubble with a question mark
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
        QPolygonF tail({QPointF(3.5, 11), QPointF(3.5, 15.5), QPointF(8, 11)});
        bubble.addPolygon(tail);
        bubble = bubble.simplified();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(bubble);
        drawOutlinedText(p, QRectF(0, 0, 16, 12), QStringLiteral("?"), 10, QColor(20, 60, 200), QColor(20, 60, 200));
        break;
    }
    case 1:  // question mark
        drawOutlinedText(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), 16, QColor(255, 210, 0), QColor(140, 100, 0));
        break;
    case 2:  // database
        drawCylinder(p, QRectF(2.5, 1, 11, 14));
        break;
    case 3:  // database with a plus sign
        drawCylinder(p, QRectF(0.5, 0.5, 10, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 150, 40));
        p.drawRect(QRectF(10, 7, 3, 9));
        p.drawRect(QRectF(7, 10, 9, 3));
        break;
    case 4: {  // letter i
        p.setPen(QPen(QColor(170, 30, 100), 0.8));
        p.setBrush(QColor(255, 105, 180));
        p.drawEllipse(QPointF(8, 3), 2.2, 2.2);
        p.drawRoundedRect(QRectF(6, 6.5, 4, 9), 1, 1);
        break;
    }
    case 5: {  // computer with monitor
        p.setPen(QPen(QColor(50, 50, 55), 1));
        p.setBrush(QColor(180, 182, 186));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 11), 1.5, 1.5);
        p.setBrush(verticalGradient(2, 10, QColor(110, 170, 255), QColor(20, 60, 160)));
        p.drawRect(QRectF(2, 2, 12, 8));
        p.setBrush(QColor(120, 122, 126));
        p.drawRect(QRectF(6.5, 11.5, 3, 2));
        p.drawRoundedRect(QRectF(3, 13.5, 10, 2), 1, 1);
        break;
    }
    case 6: {  // green pen
        p.translate(8, 8);
        p.rotate(45);
        p.setPen(QPen(QColor(0, 80, 20), 0.8));
        p.setBrush(QColor(40, 170, 60));
        p.drawRect(QRectF(-2, -8, 4, 11));
        p.setBrush(QColor(240, 210, 150));
        p.drawPolygon(QPolygonF({QPointF(-2, 3), QPointF(2, 3), QPointF(0, 7.5)}));
        break;
    }
    case 7: {  // line sketch
        p.setPen(QPen(QColor(30, 80, 210), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(1, 14), QPointF(5, 6), QPointF(9, 10), QPointF(14.5, 2)}));
        p.setPen(QPen(QColor(30, 80, 210), 0.8));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
        p.drawLine(QPointF(1, 1), QPointF(1, 15));
        break;
    }
    case 8: {  // floppy disk
        p.setPen(QPen(QColor(10, 40, 110), 0.8));
        p.setBrush(QColor(30, 90, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 1.5, 1.5);
        p.setBrush(QColor(210, 214, 220));
        p.drawRect(QRectF(4, 0.5, 8, 5));
        p.setBrush(QColor(30, 90, 200));
        p.drawRect(QRectF(9, 1.5, 2, 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 8, 10, 7.5));
        p.setPen(QPen(QColor(150, 160, 180), 0.7));
        p.drawLine(QPointF(4.5, 10.5), QPointF(11.5, 10.5));
        p.drawLine(QPointF(4.5, 12.5), QPointF(11.5, 12.5));
        break;
    }
    case 9: {  // downward arrow
        p.setPen(QPen(QColor(70, 70, 70), 0.8));
        p.setBrush(verticalGradient(0, 16, QColor(200, 200, 200), QColor(120, 120, 120)));
        p.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(10.5, 0.5), QPointF(10.5, 8), QPointF(14.5, 8),
                                 QPointF(8, 15.5), QPointF(1.5, 8), QPointF(5.5, 8)}));
        break;
    }
    default:
        break;
    }
    return pm;
}

// --- button pictures, drawn on a 64 x 64 grid -----------------------------------------------

QLinearGradient steel(qreal top, qreal bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, QColor(225, 228, 232));
    g.setColorAt(0.5, QColor(160, 166, 174));
    g.setColorAt(1, QColor(95, 100, 110));
    return g;
}

void drawAutomatic(QPainter& p, const QColor& accent)
{
    const QPen outline(QColor(40, 44, 50), 1.2);
    p.setPen(outline);
    // input and output shafts
    p.setBrush(steel(29, 35));
    p.drawRect(QRectF(0, 29, 8, 6));
    p.drawRect(QRectF(56, 29, 8, 6));
    // torque converter bell
    QRadialGradient bell(QPointF(16, 28), 22);
    bell.setColorAt(0, accent.lighter(170));
    bell.setColorAt(1, accent.darker(140));
    p.setBrush(bell);
    p.drawEllipse(QRectF(5, 10, 24, 44));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 20, 14, 24));
    // gearbox body with a planetary set
    QPainterPath body;
    body.moveTo(26, 16);
    body.lineTo(50, 20);
    body.lineTo(57, 26);
    body.lineTo(57, 38);
    body.lineTo(50, 46);
    body.lineTo(26, 50);
    body.closeSubpath();
    p.setBrush(steel(16, 50));
    p.drawPath(body);
    p.setBrush(QColor(250, 250, 250, 180));
    p.drawEllipse(QPointF(42, 33), 9, 9);
    p.setBrush(accent);
    p.drawEllipse(QPointF(42, 33), 3, 3);
    for (int k = 0; k < 3; ++k) {
        const qreal a = qDegreesToRadians(90.0 + 120.0 * k);
        p.drawEllipse(QPointF(42 + 5.8 * qCos(a), 33 - 5.8 * qSin(a)), 2.2, 2.2);
    }
}

void drawManual(QPainter& p, const QColor& accent)
{
    p.setPen(QPen(QColor(40, 44, 50), 1.2));
    p.setBrush(steel(30, 60));
    p.drawRoundedRect(QRectF(6, 30, 52, 28), 5, 5);
    // shift pattern
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {18.0, 32.0, 46.0})
        p.drawLine(QPointF(x, 36), QPointF(x, 52));
    p.drawLine(QPointF(18, 44), QPointF(46, 44));
    // lever and knob
    p.setPen(QPen(QColor(40, 44, 50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 44), QPointF(32, 14));
    QRadialGradient knob(QPointF(29, 8), 9);
    knob.setColorAt(0, accent.lighter(160));
    knob.setColorAt(1, accent.darker(150));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(knob);
    p.drawEllipse(QPointF(32, 10), 8, 8);
}

void drawMotor(QPainter& p)
{
    p.setPen(QPen(QColor(30, 40, 60), 1.2));
    p.setBrush(steel(28, 34));
    p.drawRect(QRectF(50, 28, 13, 7));
    p.setBrush(verticalGradient(14, 52, QColor(120, 170, 240), QColor(20, 50, 120)));
    p.drawRoundedRect(QRectF(6, 16, 46, 34), 6, 6);
    p.setPen(QPen(QColor(15, 30, 70), 1));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(12 + i * 6, 18), QPointF(12 + i * 6, 48));
    p.setBrush(verticalGradient(6, 16, QColor(150, 190, 245), QColor(40, 80, 160)));
    p.drawRect(QRectF(20, 8, 16, 8));
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(255, 215, 0));
    p.drawPolygon(QPolygonF({QPointF(32, 18), QPointF(20, 36), QPointF(29, 36), QPointF(25, 50), QPointF(40, 30),
                             QPointF(31, 30), QPointF(36, 18)}));
}

void drawKnuckle(QPainter& p)
{
    p.setPen(QPen(QColor(40, 44, 50), 1.2));
    // spindle
    QPainterPath spindle;
    spindle.moveTo(26, 24);
    spindle.lineTo(62, 29);
    spindle.lineTo(62, 35);
    spindle.lineTo(26, 40);
    spindle.closeSubpath();
    p.setBrush(steel(24, 40));
    p.drawPath(spindle);
    // flange
    p.setBrush(steel(10, 54));
    p.drawRoundedRect(QRectF(24, 12, 7, 40), 2, 2);
    // yoke arms and kingpin
    p.setBrush(QColor(150, 60, 40));
    p.drawRoundedRect(QRectF(8, 8, 18, 9), 3, 3);
    p.drawRoundedRect(QRectF(8, 47, 18, 9), 3, 3);
    p.setBrush(steel(0, 64));
    p.drawRect(QRectF(13, 3, 8, 58));
}

void drawBeam(QPainter& p)
{
    p.setPen(QPen(QColor(40, 44, 50), 1.2));
    QPainterPath beam;
    beam.moveTo(8, 22);
    beam.lineTo(16, 22);
    beam.lineTo(24, 36);
    beam.lineTo(40, 36);
    beam.lineTo(48, 22);
    beam.lineTo(56, 22);
    beam.lineTo(56, 30);
    beam.lineTo(51, 30);
    beam.lineTo(43, 44);
    beam.lineTo(21, 44);
    beam.lineTo(13, 30);
    beam.lineTo(8, 30);
    beam.closeSubpath();
    p.setBrush(QColor(170, 60, 40));
    p.drawPath(beam);
    p.setBrush(steel(10, 40));
    p.drawRoundedRect(QRectF(1, 12, 9, 26), 3, 3);
    p.drawRoundedRect(QRectF(54, 12, 9, 26), 3, 3);
    p.setBrush(QColor(90, 90, 95));
    p.drawRect(QRectF(22, 31, 6, 4));
    p.drawRect(QRectF(36, 31, 6, 4));
}

void drawHousing(QPainter& p)
{
    p.setPen(QPen(QColor(40, 44, 50), 1.2));
    p.setBrush(steel(27, 37));
    p.drawRect(QRectF(4, 27, 56, 10));
    p.setBrush(steel(18, 46));
    p.drawRoundedRect(QRectF(0, 20, 5, 24), 2, 2);
    p.drawRoundedRect(QRectF(59, 20, 5, 24), 2, 2);
    QRadialGradient banjo(QPointF(30, 28), 20);
    banjo.setColorAt(0, QColor(220, 120, 90));
    banjo.setColorAt(1, QColor(130, 40, 25));
    p.setBrush(banjo);
    p.drawEllipse(QPointF(32, 32), 16, 18);
    p.setBrush(QColor(200, 204, 210));
    p.drawEllipse(QPointF(32, 32), 9, 10);
    p.setBrush(QColor(60, 60, 64));
    for (int k = 0; k < 6; ++k) {
        const qreal a = qDegreesToRadians(60.0 * k);
        p.drawEllipse(QPointF(32 + 12.5 * qCos(a), 32 + 14 * qSin(a)), 1.2, 1.2);
    }
}

// Five-pointed star around c with outer radius r, first point at angle (degrees, 90 = up).
QPolygonF star(const QPointF& c, qreal r, qreal angle = 90)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const qreal rad = (i % 2 == 0) ? r : r * 0.382;
        const qreal a = qDegreesToRadians(angle + 36.0 * i);
        poly << QPointF(c.x() + rad * qCos(a), c.y() - rad * qSin(a));
    }
    return poly;
}

// A cloth fixed to a pole at `attach`, flying in direction `dir` (+1 right, -1 left), waving.
struct Cloth {
    QPointF attach;
    qreal dir;
    qreal width;
    qreal height;
    qreal amplitude;

    QPointF at(qreal t, qreal v) const  // t along the cloth 0..1, v down the cloth 0..1
    {
        const qreal wave = amplitude * qSin(2 * M_PI * 1.1 * t) * t;
        return QPointF(attach.x() + dir * t * width, attach.y() + v * height + wave);
    }
    QPolygonF band(qreal v0, qreal v1) const
    {
        QPolygonF poly;
        const int steps = 40;
        for (int i = 0; i <= steps; ++i)
            poly << at(qreal(i) / steps, v0);
        for (int i = steps; i >= 0; --i)
            poly << at(qreal(i) / steps, v1);
        return poly;
    }
};

void drawPole(QPainter& p, const QPointF& base, const QPointF& top)
{
    p.setPen(QPen(QColor(110, 70, 30), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, top);
    QRadialGradient knob(top - QPointF(3, 3), 12);
    knob.setColorAt(0, QColor(255, 240, 150));
    knob.setColorAt(1, QColor(190, 140, 20));
    p.setPen(QPen(QColor(120, 90, 10), 1));
    p.setBrush(knob);
    p.drawEllipse(top, 11, 11);
}

void drawShading(QPainter& p, const Cloth& c)
{
    // light and shade across the folds
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        const qreal t0 = qreal(i) / steps, t1 = qreal(i + 1) / steps;
        const qreal slope = qCos(2 * M_PI * 1.1 * (t0 + t1) / 2);
        QPolygonF strip({c.at(t0, 0), c.at(t1, 0), c.at(t1, 1), c.at(t0, 1)});
        p.setPen(Qt::NoPen);
        p.setBrush(slope > 0 ? QColor(255, 255, 255, int(40 * slope)) : QColor(0, 0, 0, int(-45 * slope)));
        p.drawPolygon(strip);
    }
}

}  // namespace

QList<QIcon> imageList1()
{
    QList<QIcon> icons;
    for (int i = 0; i < 10; ++i)
        icons.append(QIcon(menuImage(i)));
    return icons;
}

QPixmap buttonPicture(ButtonPicture picture, int size)
{
    QPixmap pm = transparentCanvas(size);
    QPainter p(&pm);
    prepare(p);
    p.scale(size / 64.0, size / 64.0);
    switch (picture) {
    case ButtonPicture::AutomaticTransmission:
        drawAutomatic(p, QColor(40, 110, 210));
        break;
    case ButtonPicture::AutomaticTransmissionTruck:
        drawAutomatic(p, QColor(230, 120, 20));
        break;
    case ButtonPicture::ManualGearbox:
        drawManual(p, QColor(40, 110, 210));
        break;
    case ButtonPicture::ManualGearboxTruck:
        drawManual(p, QColor(230, 120, 20));
        break;
    case ButtonPicture::TractionMotor:
        drawMotor(p);
        break;
    case ButtonPicture::SteeringKnuckle:
        drawKnuckle(p);
        break;
    case ButtonPicture::AxleBeam:
        drawBeam(p);
        break;
    case ButtonPicture::AxleHousing:
        drawHousing(p);
        break;
    }
    return pm;
}

void drawEmblem(QPainter& p, const QRect& r)
{
    prepare(p);
    p.fillRect(r, Qt::white);
    const QColor red(200, 16, 30);
    const qreal h = r.height();
    const QPointF c(r.center().x() + 0.5, r.top() + h * 0.46);
    const qreal outer = h * 0.40, inner = h * 0.34, hole = h * 0.30;

    // gear ring
    QPainterPath gear;
    const int teeth = 18;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = 2 * M_PI * i / (teeth * 4);
        const qreal rad = (i % 4 < 2) ? outer : inner;
        const QPointF pt(c.x() + rad * qCos(a), c.y() + rad * qSin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath holePath;
    holePath.addEllipse(c, hole, hole);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(gear.subtracted(holePath));

    // a bus seen from the side inside the ring
    const qreal bw = hole * 1.5, bh = hole * 0.62;
    const QRectF bus(c.x() - bw / 2, c.y() - bh * 0.62, bw, bh);
    p.drawRoundedRect(bus, bh * 0.16, bh * 0.16);
    p.setBrush(Qt::white);
    const qreal winTop = bus.top() + bh * 0.14, winH = bh * 0.34;
    const qreal winW = bw * 0.13, gap = bw * 0.035;
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(bus.left() + bw * 0.06 + i * (winW + gap), winTop, winW, winH));
    p.drawRect(QRectF(bus.right() - bw * 0.11, winTop, bw * 0.07, bh * 0.62));  // door
    for (qreal fx : {0.22, 0.78}) {
        const QPointF wc(bus.left() + bw * fx, bus.bottom());
        p.setBrush(Qt::white);
        p.drawEllipse(wc, bh * 0.27, bh * 0.27);
        p.setBrush(red);
        p.drawEllipse(wc, bh * 0.2, bh * 0.2);
        p.setBrush(Qt::white);
        p.drawEllipse(wc, bh * 0.07, bh * 0.07);
    }

    // road and traction curves on both sides
    p.setPen(QPen(red, h * 0.018, Qt::SolidLine, Qt::RoundCap));
    const qreal road = r.top() + h * 0.93;
    p.drawLine(QPointF(r.left() + r.width() * 0.08, road), QPointF(r.right() - r.width() * 0.08, road));
    p.setPen(QPen(red, h * 0.012, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            QPainterPath curve;
            const qreal x0 = c.x() + side * (outer + h * 0.05);
            const qreal span = r.width() * 0.32 - outer * 0.5;
            const qreal top = c.y() - outer * (0.8 - 0.25 * k);
            for (int i = 0; i <= 30; ++i) {
                const qreal t = i / 30.0;
                const QPointF pt(x0 + side * span * t, top + (c.y() + outer * 0.8 - top) * (1 - 1 / (1 + 3 * t)));
                if (i == 0)
                    curve.moveTo(pt);
                else
                    curve.lineTo(pt);
            }
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
        }
    }
}

void drawCrossedFlags(QPainter& p, const QRect& r)
{
    prepare(p);
    const qreal w = r.width(), h = r.height();
    const qreal cx = r.left() + w / 2;
    const QPointF leftTop(cx - w * 0.17, r.top() + h * 0.09), leftBase(cx + w * 0.10, r.bottom() - h * 0.03);
    const QPointF rightTop(cx + w * 0.17, r.top() + h * 0.09), rightBase(cx - w * 0.10, r.bottom() - h * 0.03);
    const qreal clothW = w * 0.30, clothH = qMin(h * 0.45, clothW * 0.66), amp = clothH * 0.1;

    // white, blue and red stripes, flying left
    const Cloth left{leftTop + QPointF(-4, 10), -1, clothW, clothH, amp};
    const QColor stripes[] = {QColor(250, 250, 250), QColor(0, 57, 166), QColor(213, 43, 30)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(stripes[i]);
        p.drawPolygon(left.band(i / 3.0, (i + 1) / 3.0));
    }
    drawShading(p, left);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(left.band(0, 1));

    // red with five yellow stars, flying right
    const Cloth right{rightTop + QPointF(4, 10), 1, clothW, clothH, amp};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 41, 16));
    p.drawPolygon(right.band(0, 1));
    p.setBrush(QColor(255, 222, 0));
    p.drawPolygon(star(right.at(0.17, 0.27), clothH * 0.15));
    const qreal small[4][2] = {{0.33, 0.10}, {0.40, 0.20}, {0.40, 0.33}, {0.33, 0.43}};
    for (const auto& s : small)
        p.drawPolygon(star(right.at(s[0], s[1]), clothH * 0.05, 110));
    drawShading(p, right);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(right.band(0, 1));

    drawPole(p, leftBase, leftTop);
    drawPole(p, rightBase, rightTop);
}

void drawCodePattern(QPainter& p, const QRect& r)
{
    constexpr int n = 25;
    p.fillRect(r, Qt::white);
    const qreal quiet = 1.5;  // light margin, in modules
    const qreal mw = r.width() / (n + 2 * quiet), mh = r.height() / (n + 2 * quiet);
    auto cell = [&](int x, int y) {
        return QRectF(r.left() + (x + quiet) * mw, r.top() + (y + quiet) * mh, mw + 0.5, mh + 0.5);
    };
    bool dark[n][n] = {};
    bool fixed[n][n] = {};
    auto finder = [&](int ox, int oy) {
        for (int y = -1; y <= 7; ++y)
            for (int x = -1; x <= 7; ++x) {
                const int gx = ox + x, gy = oy + y;
                if (gx < 0 || gy < 0 || gx >= n || gy >= n)
                    continue;
                fixed[gy][gx] = true;
                const bool ring = x == 0 || x == 6 || y == 0 || y == 6;
                const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                dark[gy][gx] = x >= 0 && x <= 6 && y >= 0 && y <= 6 && (ring || core);
            }
    };
    finder(0, 0);
    finder(n - 7, 0);
    finder(0, n - 7);
    for (int i = 8; i < n - 8; ++i) {
        fixed[6][i] = fixed[i][6] = true;
        dark[6][i] = dark[i][6] = (i % 2 == 0);
    }
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
            const int gx = 18 + x, gy = 18 + y;
            fixed[gy][gx] = true;
            dark[gy][gx] = qMax(qAbs(x), qAbs(y)) != 1;
        }
    quint32 seed = 52u;  // fixed, so the picture is the same every run
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            seed = seed * 1664525u + 1013904223u;
            if (!fixed[y][x])
                dark[y][x] = (seed >> 24) % 5 < 2;
        }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (dark[y][x])
                p.drawRect(cell(x, y));
}

void drawSmallFlag(QPainter& p, const QRect& r)
{
    prepare(p);
    const QRectF cloth(r.center().x() - 11, r.center().y() - 7, 24, 15);
    p.setPen(QPen(QColor(110, 70, 30), 2));
    p.drawLine(QPointF(cloth.left() - 1, cloth.top() - 2), QPointF(cloth.left() - 1, r.bottom()));
    const QColor stripes[] = {QColor(250, 250, 250), QColor(0, 57, 166), QColor(213, 43, 30)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(stripes[i]);
        p.drawRect(QRectF(cloth.left(), cloth.top() + i * cloth.height() / 3, cloth.width(), cloth.height() / 3));
    }
    p.setPen(QPen(QColor(110, 110, 110), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cloth);
}

}  // namespace zvk::art
