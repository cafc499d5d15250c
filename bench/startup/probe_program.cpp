// The program's own start-up for the start-up benchmark: the same entry as the program, with a
// probe that reports when the splash and the main window have been painted and when the splash
// was closed, and ends the program once the main window has been painted.
#include "app/application.h"
#include "paint_probe.h"

#include <QCoreApplication>

namespace {
// Runs inside the application object's constructor, before anything is shown.
void installProbe()
{
    qApp->installEventFilter(new zvk::bench::PaintProbe({QStringLiteral("Form_Zastavka"), QStringLiteral("Form_Glavn")},
                                                        {QStringLiteral("Form_Zastavka")}, QStringLiteral("Form_Glavn")));
}
}  // namespace

int main(int argc, char** argv)
{
    qAddPreRoutine(installProbe);
    return zvk::runApplication(argc, argv);
}
