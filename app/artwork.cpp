#include "app/artwork.h"

#include "platform/ui/pictures.h"

#include <QPainter>
#include <QRect>

// Resources of a static library are registered by hand; the function must sit outside a namespace.
static void registerAppPictures() { Q_INIT_RESOURCE(app_pictures); }

namespace zvk::art {

namespace {

QString resource(const char* file)
{
    static const bool registered = (registerAppPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/pictures/") + QLatin1String(file);
}

}  // namespace

QList<QIcon> imageList1()
{
    // The order is fixed: every menu refers to its image by index.
    static const char* const kFiles[] = {
        "menu_00_help_bubble.svg", "menu_01_question.svg", "menu_02_database.svg", "menu_03_database_add.svg",
        "menu_04_info.svg",        "menu_05_computer.svg", "menu_06_pen.svg",      "menu_07_chart.svg",
        "menu_08_save.svg",        "menu_09_arrow_down.svg",
    };
    QList<QIcon> icons;
    for (const char* file : kFiles)
        icons.append(pictureIcon(resource(file)));
    return icons;
}

QPixmap buttonPicture(ButtonPicture picture, int size)
{
    static const char* const kFiles[] = {
        "button_automatic_bus.svg", "button_automatic_truck.svg", "button_manual_bus.svg",
        "button_manual_truck.svg",  "button_traction_motor.svg",  "button_steering_knuckle.svg",
        "button_axle_beam.svg",     "button_axle_housing.svg",
    };
    return picturePixmap(resource(kFiles[int(picture)]), size, size);
}

void drawEmblem(QPainter& p, const QRect& r) { paintPicture(p, resource("splash_emblem.svg"), r); }

void drawCrossedFlags(QPainter& p, const QRect& r) { paintPicture(p, resource("about_flags.svg"), r); }

void drawCodePattern(QPainter& p, const QRect& r) { paintPicture(p, resource("about_code_pattern.svg"), r); }

void drawSmallFlag(QPainter& p, const QRect& r)
{
    // A 28 x 25 picture centred in the band, at its own size.
    const QRectF flag(r.center().x() - 14, r.top(), 28, 25);
    paintPicture(p, resource("versions_flag.svg"), flag);
}

}  // namespace zvk::art
