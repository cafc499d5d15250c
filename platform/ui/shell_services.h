#pragma once
// What every calculation window needs of the main window, without depending on the app library:
// the main window's position (parking) and its image list of menu icons; and the look that all
// windows share (font, centring).
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace zvk {

// Registered by the main window when it is created.
void registerMainWindow(QWidget* mainWindow, const QList<QIcon>& imageList1);
QWidget* registeredMainWindow();

// Form_Glavn.ImageList1[index]; a null icon when there is no main window or no such image.
QIcon mainImageListIcon(int index);

// Registering also keeps every shown window's frame inside the screen's available area, whoever
// moves it.

// Opening half: Top := screen height - 30, then kept on the screen.
void MainWindowParkingDown();
// Closing half: Top := screen height - outer height - 272, then kept on the screen.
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

// Places a top-level window in the middle of the screen's available area (outer frame, as far as
// known).
void centreOnScreen(QWidget* window);

// Moves a top-level window's frame to (x, y), or as near as keeps the frame inside the screen's
// available area; a frame larger than the area keeps its top left corner in it.
void moveFrameOnScreen(QWidget* window, int x, int y);

// A top-level window's frame, title bar included, with the margins the window system reports
// now.
QRect outerFrame(const QWidget* window);

// The screen the window is on, else the primary screen; null when there is none.
QScreen* screenOf(const QWidget* window);
// The part of the window's screen that windows may take (without panels and docks).
QRect availableArea(const QWidget* window);
// The largest size a window can take with its frame inside the available area.
QSize largestWindowSize(const QWidget* window);

// Size of the title bar and borders of a top-level window. Until the window manager has
// framed the window it is unknown; then the main window's frame stands in for it.
QSize frameDecoration(const QWidget* window);
int frameDecorationHeight(const QWidget* window);

}  // namespace zvk
