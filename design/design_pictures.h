#pragma once
// The pictures of the design windows, drawn at run time.
#include <QPixmap>
#include <QString>

namespace zvk {

// The graph the user reads the kerb mass per person from: kerb mass per person (60 to 180 kg)
// against the nominal capacity (0 to 200 persons), a hatched band between two falling curves.
QPixmap kerbMassGraph(const QSize& size);

// The main window's button of that name as it looks; a null pixmap while there is no main
// window or no such button.
QPixmap mainWindowButtonPicture(const QString& buttonName);

}  // namespace zvk
