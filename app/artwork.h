#pragma once
// The program's own pictures, kept as SVG files in app/pictures (a Qt resource).
#include <QIcon>
#include <QList>
#include <QPixmap>

class QPainter;
class QRect;

namespace zvk::art {

// The ten 16 x 16 menu images of the main window, in their fixed order.
QList<QIcon> imageList1();

// Pictures of the main window's buttons.
enum class ButtonPicture {
    AutomaticTransmission,
    AutomaticTransmissionTruck,
    ManualGearbox,
    ManualGearboxTruck,
    TractionMotor,
    SteeringKnuckle,
    AxleBeam,
    AxleHousing,
};
QPixmap buttonPicture(ButtonPicture picture, int size);

// Large pictures, drawn into the given rectangle.
void drawEmblem(QPainter& p, const QRect& r);        // splash: red emblem on white
void drawCrossedFlags(QPainter& p, const QRect& r);  // about window band, transparent
void drawCodePattern(QPainter& p, const QRect& r);   // about window: a code-like square pattern
void drawSmallFlag(QPainter& p, const QRect& r);     // versions window band

}  // namespace zvk::art
