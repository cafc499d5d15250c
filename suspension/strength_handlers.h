#pragma once
// The calculate buttons and section boxes of the suspension windows: what each calculation reads,
// its input checks, then the formulas with their results written into the windows' edits and judged.
#include "suspension/suspension_description.h"

#include <QString>

namespace zvk {

class SuspensionWindow;

// Kingpin-assembly window.
ButtonAction knuckleAction();        // knuckle tab "Расчитать / Пересчитать"
ButtonAction kingpinAction();        // kingpin tab "Расчитать / Пересчитать"
void kingpinLoadCaseTicked(SuspensionWindow& w, const QString& box);
ButtonAction bearingForceAction();   // tab 2.1
ButtonAction bearingRatioAction();   // tab 2.2 "Посчитать"
ButtonAction bearingLifeAction();    // tab 2.2 "Расчитать / Пересчитать"

// Axle-beam window.
ButtonAction beamAction();
void beamSectionTicked(SuspensionWindow& w, const QString& box);

// Axle-housing window.
ButtonAction housingAction();

}  // namespace zvk
