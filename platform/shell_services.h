#pragma once
// What every calculation window needs of the main window, without depending on the app library:
// the main window's position (parking) and its image list of menu icons; and the look that all
// windows share (font, centring).
#include <QColor>
#include <QFont>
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

// Tahoma where it is installed, else a close sans-serif; sizes in pixels, as the windows were
// laid out in pixels. Chinese text falls back to a CJK font by itself.
QFont uiFont(int pixelSize, bool bold = false);

// Single fixed border with only the system menu (close) among the border icons.
inline constexpr Qt::WindowFlags kSystemMenuOnlyFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The light sky blue of the calculation, about and versions windows.
inline const QColor kSkyBlue{166, 202, 240};

// Fills the widget's background with one colour.
void fillBackground(QWidget* widget, const QColor& colour);

// Places a top-level window in the middle of the primary screen (outer frame, as far as known).
void centreOnScreen(QWidget* window);

// Height of the title bar and borders of a top-level window. Until the window manager has
// framed the window it is unknown; then the main window's frame stands in for it.
int frameDecorationHeight(const QWidget* window);

}  // namespace zvk
