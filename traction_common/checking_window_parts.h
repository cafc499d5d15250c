#pragma once
// Small parts of the checking-window frame that touch other libraries' widgets (grids, charts,
// the menu bar's look), kept apart so the frame reads as the steps of its commands.
#include <QFont>
#include <QString>

class QMenuBar;
class QWidget;

namespace zvk {

class DataSet;
struct GridColumnSetting;

// Tahoma where installed, else a close sans-serif; sizes in pixels as the windows were laid out.
QFont checkingWindowFont(int pixelSize, bool bold = false);

// Centres a top-level window on the primary screen.
void centreWindowOnScreen(QWidget* window);

// Menu-bar items that show their icon and their caption side by side (Qt's styles show only the
// icon of a menu-bar item that has one).
void installIconAndTextMenuBarStyle(QMenuBar* bar);

// Hides a field of a data set from every grid below root that shows that data set.
void hideFieldInGrids(QWidget* root, DataSet& dataSet, const QString& field);

// Applies one column setting to the grid of that name below root; nothing if there is none.
void applyGridColumnSetting(QWidget* root, const GridColumnSetting& setting);

// Empties the chart series of that name below root; nothing if there is none.
void clearChartSeries(QWidget* root, const QString& seriesName);

}  // namespace zvk
