// The floor of the start-up benchmark: the smallest Qt Widgets program, one window with a line
// of text, reporting when that window has been painted.
#include "paint_probe.h"

#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.installEventFilter(new zvk::bench::PaintProbe({QStringLiteral("bare")}, {}, QStringLiteral("bare")));
    QLabel window(QStringLiteral("Расчёты тяговой динамики"));
    window.setObjectName(QStringLiteral("bare"));
    window.show();
    return app.exec();
}
