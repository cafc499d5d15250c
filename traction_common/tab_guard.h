#pragma once
// The OnShow checks of the input tabs of a checking window: a tab shown while the tab before it
// has nothing chosen says so and sends the user back there; the tyre tab also refuses an engine
// speed of 0 for the maximum speed.
#include "traction_common/checking_window_config.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zvk {

class CheckingWindow;

// The engine-speed edit of the engine tab, and the query that holds the highest speed of the
// chosen engine's power curve.
inline const QString kMaxSpeedForVmaxEdit = QStringLiteral("max_n_Vmax");
inline const QString kMaxSpeedQuery = QStringLiteral("Query_MAX_n");

// One guard: when its list has no selection, the series are emptied, the message shown and the
// window goes back to the guard's page. The handler goes on either way.
void runTabGuard(CheckingWindow& window, const TabGuard& guard);
// When an engine is chosen and the engine speed for the maximum speed is exactly 0: the message,
// then the speed becomes the highest speed of the chosen engine's power curve.
void runEngineSpeedCheck(CheckingWindow& window, const QString& message);

// Registers the guards of the window's description as OnShow handlers of their pages.
void installTabGuards(CheckingWindow& window);

}  // namespace zvk
