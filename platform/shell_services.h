#pragma once
// What every calculation window needs of the main window, without depending on the app library:
// the main window's position (parking) and its image list of menu icons.
#include <QIcon>
#include <QList>

class QWidget;

namespace zvk {

// Registered by the main window when it is created.
void registerMainWindow(QWidget* mainWindow, const QList<QIcon>& imageList1);
QWidget* registeredMainWindow();

// Form_Glavn.ImageList1[index]; a null icon when there is no main window or no such image.
QIcon mainImageListIcon(int index);

// Opening half: Top := screen height - 30.
void MainWindowParkingDown();
// Closing half: Top := screen height - outer height - 272. Not clamped to the screen.
void MainWindowParkingUp();

}  // namespace zvk
