#include "suspension/sketches.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>
#include <map>

namespace zvk {

namespace {

// Drawings are made on a 400 × 300 canvas and scaled to the control.
constexpr QSizeF kCanvas(400, 300);

const QColor kInk(20, 20, 20);
const QColor kForce(200, 0, 0);
const QColor kMetal(190, 200, 215);
const QColor kTyre(70, 70, 70);

// While set, every text drawn is noted here, in image coordinates.
QList<SketchText>* g_texts = nullptr;
// While set, texts are placed but not drawn.
bool g_withoutTexts = false;

// Texts keep their own shape and size however the drawing is stretched to its control: the box is
// placed as the drawing is, the text then drawn unscaled in it.
void text(QPainter& p, const QRectF& box, int flags, const QString& s)
{
    QRectF target = p.transform().mapRect(box);
    const qreal height = p.fontMetrics().height();
    if (target.height() < height)
        target.adjust(0, (target.height() - height) / 2, 0, (height - target.height()) / 2);
    p.save();
    p.resetTransform();
    if (!g_withoutTexts)
        p.drawText(target, flags, s);
    if (g_texts)
        g_texts->append({s, p.fontMetrics().boundingRect(target.toRect(), flags, s)});
    p.restore();
}

enum class Side { Above, Below, BelowLeft, BeforeTail };

// An arrow with its label in the given box (empty: no label).
void arrow(QPainter& p, QPointF from, QPointF to, const QString& label, const QRectF& box, int flags,
           const QColor& colour = kForce)
{
    p.save();
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    p.drawLine(from, to);
    const QLineF line(to, from);
    const double angle = qDegreesToRadians(line.angle());
    const QPointF a = to + QPointF(std::cos(angle + 0.4) * 9, -std::sin(angle + 0.4) * 9);
    const QPointF b = to + QPointF(std::cos(angle - 0.4) * 9, -std::sin(angle - 0.4) * 9);
    p.drawPolygon(QPolygonF({to, a, b}));
    if (!label.isEmpty())
        text(p, box, flags, label);
    p.restore();
}

void arrow(QPainter& p, QPointF from, QPointF to, const QString& label = {}, Side side = Side::Above,
           const QColor& colour = kForce)
{
    switch (side) {
    case Side::BelowLeft:
        return arrow(p, from, to, label, QRectF(to.x() - 68, to.y() + 2, 60, 16), Qt::AlignRight, colour);
    case Side::BeforeTail:
        return arrow(p, from, to, label, QRectF(from.x() - 64, from.y() - 8, 60, 16), Qt::AlignRight, colour);
    case Side::Above:
    case Side::Below:
        break;
    }
    return arrow(p, from, to, label, QRectF(to.x() + 4, side == Side::Above ? to.y() - 18 : to.y() + 2, 60, 16),
                 Qt::AlignLeft, colour);
}

// A dimension line with its symbol beside it, in the middle or at the given fraction of its length
// (where a size edit stands over the middle): above a level line, left of an upright one (right of
// it where asked), never on the line.
void dimension(QPainter& p, QPointF a, QPointF b, const QString& symbol, double at = 0.5, bool right = false)
{
    p.save();
    p.setPen(QPen(kInk, 1));
    p.drawLine(a, b);
    const QLineF line(a, b);
    const QLineF normal = line.normalVector();
    const QPointF tick(normal.dx() / normal.length() * 5, normal.dy() / normal.length() * 5);
    p.drawLine(a - tick, a + tick);
    p.drawLine(b - tick, b + tick);
    const QPointF mark = line.pointAt(at);
    if (!symbol.isEmpty() && std::abs(line.dy()) > std::abs(line.dx()))
        text(p, right ? QRectF(mark.x() + 5, mark.y() - 8, 60, 16) : QRectF(mark.x() - 65, mark.y() - 8, 60, 16),
             (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, symbol);
    else if (!symbol.isEmpty())
        text(p, QRectF(mark.x() - 30, mark.y() - 20, 60, 16), Qt::AlignCenter, symbol);
    p.restore();
}

void caption(QPainter& p, QPointF at, const QString& words)
{
    p.save();
    p.setPen(kInk);
    const QRectF box(at.x(), at.y() - p.fontMetrics().ascent(), p.fontMetrics().horizontalAdvance(words) + 1,
                     p.fontMetrics().height());
    text(p, box, Qt::AlignLeft | Qt::AlignTop, words);
    p.restore();
}

void wheel(QPainter& p, QRectF box)
{
    p.save();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kTyre);
    p.drawRoundedRect(box, 8, 8);
    p.setBrush(kMetal);
    p.drawRect(box.adjusted(box.width() * 0.2, box.height() * 0.3, -box.width() * 0.2, -box.height() * 0.3));
    p.restore();
}

void centreLine(QPainter& p, QPointF a, QPointF b)
{
    p.save();
    p.setPen(QPen(kInk, 1, Qt::DashDotLine));
    p.drawLine(a, b);
    p.restore();
}

void knuckleForces(QPainter& p)
{
    wheel(p, QRectF(40, 40, 70, 220));
    centreLine(p, QPointF(75, 20), QPointF(75, 285));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    // The knuckle body stands left of the dangerous-section edit and its caption.
    p.drawRect(QRectF(110, 135, 115, 30));   // trunnion
    p.drawRect(QRectF(225, 80, 30, 150));    // knuckle body
    centreLine(p, QPointF(190, 120), QPointF(190, 180));
    caption(p, QPointF(172, 118), QStringLiteral("I"));
    caption(p, QPointF(172, 195), QStringLiteral("I"));
    // The pin's diameter: its symbol above the pin, on paper, where the knuckle body leaves room.
    dimension(p, QPointF(205, 135), QPointF(205, 165), QString());
    p.setPen(kInk);
    text(p, QRectF(199, 110, 20, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("d"));
    dimension(p, QPointF(75, 215), QPointF(190, 215), QStringLiteral("c"));
    dimension(p, QPointF(25, 150), QPointF(25, 260), QStringLiteral("Rk"), 0.25);  // above the Rk edit
    arrow(p, QPointF(75, 300), QPointF(75, 262), QStringLiteral("Rz"), Side::BelowLeft);  // off the dark tyre
    // Below the tyre the side force's symbol stands past its tail, the braking force further right.
    arrow(p, QPointF(150, 268), QPointF(80, 268), QStringLiteral("Ry"), QRectF(157, 260, 30, 16),
          Qt::AlignLeft | Qt::AlignVCenter);
    arrow(p, QPointF(170, 290), QPointF(200, 290), QStringLiteral("Pт"), QRectF(206, 282, 30, 16),
          Qt::AlignLeft | Qt::AlignVCenter);
}

void kingpin(QPainter& p, bool skid)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    p.drawRect(QRectF(180, 30, 26, 240));  // kingpin
    centreLine(p, QPointF(193, 15), QPointF(193, 290));
    p.drawRect(QRectF(206, 115, 150, 45));  // beam end
    wheel(p, QRectF(40, 50, 60, 200));
    if (skid) {
        wheel(p, QRectF(300, 50, 60, 200));
        arrow(p, QPointF(140, 150), QPointF(180, 150), QStringLiteral("Fн"), Side::BeforeTail);
        arrow(p, QPointF(250, 220), QPointF(210, 220), QStringLiteral("Fв"), QRectF(254, 212, 40, 16), Qt::AlignLeft);
        caption(p, QPointF(30, 290), QStringLiteral("наружный шкворень"));
        caption(p, QPointF(250, 290), QStringLiteral("внутренний"));
        return;
    }
    dimension(p, QPointF(180, 20), QPointF(206, 20), QString());
    text(p, QRectF(135, 4, 40, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Дш"));  // left of the pin
    dimension(p, QPointF(70, 275), QPointF(193, 275), QStringLiteral("l"), 0.85);  // beside the l edit
    dimension(p, QPointF(230, 30), QPointF(230, 115), QStringLiteral("m"), 0.25, true);  // above the m edit
    dimension(p, QPointF(230, 160), QPointF(230, 270), QStringLiteral("n"));
    dimension(p, QPointF(160, 30), QPointF(160, 145), QStringLiteral("a"), 0.5, true);  // clear of the a edit
    dimension(p, QPointF(160, 145), QPointF(160, 270), QStringLiteral("b"), 0.5, true);
    dimension(p, QPointF(193, 185), QPointF(356, 185), QStringLiteral("C1"));
    dimension(p, QPointF(30, 150), QPointF(30, 250), QStringLiteral("Rk"));
    // Labels off the kingpin and its centre line, arrows clear of the size edits.
    arrow(p, QPointF(120, 40), QPointF(178, 40), QStringLiteral("F1"), Side::BeforeTail);
    arrow(p, QPointF(260, 260), QPointF(208, 260), QStringLiteral("F2"), QRectF(264, 252, 30, 16),
          Qt::AlignLeft | Qt::AlignVCenter);  // past the tail, clear of the n line
    arrow(p, QPointF(193, 110), QPointF(193, 70), QStringLiteral("F3"), QRectF(210, 74, 20, 16), Qt::AlignLeft);
    arrow(p, QPointF(335, 110), QPointF(335, 70), QStringLiteral("F4"));
    arrow(p, QPointF(270, 137), QPointF(270, 113), QStringLiteral("Q"));
}

void hubBearings(QPainter& p, bool driven)
{
    // The wheel leaves room below it, so that the sizes and forces at the road stand on paper.
    wheel(p, QRectF(60, 30, 70, 200));
    centreLine(p, QPointF(95, 10), QPointF(95, 290));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    p.drawRect(QRectF(130, 105, 220, 50));  // axle or housing
    if (driven)
        p.drawRect(QRectF(130, 122, 260, 16));  // half-shaft
    for (double x : {160.0, 260.0}) {  // bearings II and I
        p.drawEllipse(QPointF(x, 98), 10, 10);
        p.drawEllipse(QPointF(x, 162), 10, 10);
    }
    caption(p, QPointF(255, 80), QStringLiteral("I"));
    caption(p, QPointF(154, 80), QStringLiteral("II"));
    dimension(p, QPointF(160, 190), QPointF(260, 190), QStringLiteral("l"));
    dimension(p, QPointF(95, 250), QPointF(160, 250), QStringLiteral("a1"));
    dimension(p, QPointF(40, 130), QPointF(40, 230), QStringLiteral("Rk"), 0.25);  // above the Rk edit
    arrow(p, QPointF(95, 298), QPointF(95, 232), QStringLiteral("Rz"), QRectF(99, 262, 30, 16), Qt::AlignLeft);
    arrow(p, QPointF(20, 285), QPointF(60, 285), QStringLiteral("Ry"));
}

void brakingScheme(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    p.drawRect(QRectF(60, 80, 280, 24));  // beam
    wheel(p, QRectF(20, 40, 40, 110));
    wheel(p, QRectF(340, 40, 40, 110));
    // No room beside the wheel: the symbol stands above the line's top end.
    dimension(p, QPointF(10, 95), QPointF(10, 150), QString());
    caption(p, QPointF(0, 82), QStringLiteral("Rk"));
    // Below the wheel, where its dark face would swallow the red text.
    arrow(p, QPointF(40, 190), QPointF(40, 152), QStringLiteral("Rzt"), QRectF(0, 168, 34, 16),
          Qt::AlignRight | Qt::AlignVCenter);
    arrow(p, QPointF(80, 160), QPointF(50, 160), QStringLiteral("Rxt"), QRectF(54, 170, 60, 16), Qt::AlignLeft);
    // moment diagrams: bending in the vertical plane and torsion
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(255, 220, 220));
    p.drawPolygon(QPolygonF({QPointF(60, 200), QPointF(120, 250), QPointF(280, 250), QPointF(340, 200)}));
    p.setBrush(QColor(220, 230, 255));
    p.drawRect(QRectF(60, 260, 280, 25));
    caption(p, QPointF(350, 240), QStringLiteral("Mизг"));
    caption(p, QPointF(350, 280), QStringLiteral("Mкр"));
}

void axleSchemes(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    // drive axle
    p.drawRect(QRectF(40, 50, 320, 22));
    p.drawEllipse(QPointF(200, 61), 30, 24);
    caption(p, QPointF(40, 30), QStringLiteral("ведущий мост"));
    centreLine(p, QPointF(140, 40), QPointF(140, 85));
    caption(p, QPointF(116, 100), QStringLiteral("I-I"));  // left of the l2 edit
    dimension(p, QPointF(40, 115), QPointF(140, 115), QStringLiteral("l2"));
    // steered axle; its section marks end above their names, and the arms stand a text's height
    // apart, so that each symbol has paper between its own line and the one above
    p.drawRect(QRectF(40, 170, 320, 18));
    caption(p, QPointF(40, 154), QStringLiteral("управляемая ось"));
    for (double x : {110.0, 170.0, 230.0})
        centreLine(p, QPointF(x, 164), QPointF(x, 196));
    caption(p, QPointF(100, 215), QStringLiteral("I-I"));
    caption(p, QPointF(160, 215), QStringLiteral("II-II"));
    caption(p, QPointF(220, 215), QStringLiteral("III-III"));
    dimension(p, QPointF(40, 225), QPointF(110, 225), QStringLiteral("l1"));
    dimension(p, QPointF(40, 255), QPointF(170, 255), QStringLiteral("l'"), 0.85);  // clear of the l1 edit
    dimension(p, QPointF(40, 285), QPointF(230, 285), QStringLiteral("l3"), 0.85);  // clear of the l3 edit
}

void section(QPainter& p, bool doubleTee, bool hollow)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kMetal);
    // The section stands high enough for the B symbol to stand on paper below it.
    const QRectF outer(120, 50, 160, 180);
    if (doubleTee) {
        QPainterPath path;
        path.addRect(outer);
        path.addRect(QRectF(120, 90, 62, 100));
        path.addRect(QRectF(218, 90, 62, 100));
        p.drawPath(path.simplified());
        dimension(p, QPointF(120, 35), QPointF(182, 35), QStringLiteral("b/2"));  // above the flange, on paper
        dimension(p, QPointF(300, 90), QPointF(300, 190), QStringLiteral("h"));
    } else if (hollow) {
        QPainterPath path;
        path.addRect(outer);
        QPainterPath inner;
        inner.addRect(QRectF(145, 75, 110, 130));
        p.drawPath(path.subtracted(inner));
        dimension(p, QPointF(145, 190), QPointF(255, 190), QStringLiteral("b"));
        dimension(p, QPointF(235, 75), QPointF(235, 205), QStringLiteral("h"));
    } else {
        p.drawRect(outer);
    }
    dimension(p, QPointF(120, 260), QPointF(280, 260), QStringLiteral("B"));
    dimension(p, QPointF(90, 50), QPointF(90, 230), QStringLiteral("H"), 0.2);  // above the H edit
}

const std::map<QString, std::function<void(QPainter&)>>& drawings()
{
    static const std::map<QString, std::function<void(QPainter&)>> all = {
        {QStringLiteral("Image1_F_kulak"), knuckleForces},
        {QStringLiteral("Image_F_hkvoren"), [](QPainter& p) { kingpin(p, false); }},
        {QStringLiteral("Image_hkvoren_1"), [](QPainter& p) { kingpin(p, true); }},
        {QStringLiteral("Image3"), [](QPainter& p) { hubBearings(p, false); }},
        {QStringLiteral("Image2"), [](QPainter& p) { hubBearings(p, true); }},
        {QStringLiteral("Image_tormoz"), brakingScheme},
        {QStringLiteral("Image_shema"), axleSchemes},
        {QStringLiteral("ImageI"), [](QPainter& p) { section(p, true, false); }},
        {QStringLiteral("ImageII"), [](QPainter& p) { section(p, true, false); }},
        {QStringLiteral("ImageIII"), [](QPainter& p) { section(p, false, false); }},
        {QStringLiteral("ImageI_hollow"), [](QPainter& p) { section(p, false, true); }},
    };
    return all;
}

}  // namespace

QList<SketchText> suspensionSketchTexts(const QString& imageName, QSize size)
{
    QList<SketchText> texts;
    g_texts = &texts;
    suspensionSketch(imageName, size);
    g_texts = nullptr;
    return texts;
}

QImage suspensionSketchGround(const QString& imageName, QSize size)
{
    g_withoutTexts = true;
    QImage ground = suspensionSketch(imageName, size);
    g_withoutTexts = false;
    return ground;
}

QImage suspensionSketch(const QString& imageName, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kCanvas.width(), size.height() / kCanvas.height());
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const auto it = drawings().find(imageName);
    if (it != drawings().end())
        it->second(p);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kCanvas.width() - 1, kCanvas.height() - 1));
    return image;
}

}  // namespace zvk
