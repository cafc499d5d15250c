#pragma once
// The calculate buttons and section boxes of the suspension windows: input checks, then the
// formulas with their results written into the windows' edits and judged.
#include <QString>

namespace zvk {

class SuspensionWindow;

// Kingpin-assembly window.
void knuckleCalculation(SuspensionWindow& w);     // knuckle tab "Расчитать / Пересчитать"
void kingpinCalculation(SuspensionWindow& w);     // kingpin tab "Расчитать / Пересчитать"
void kingpinLoadCaseTicked(SuspensionWindow& w, const QString& box);
void bearingForceCalculation(SuspensionWindow& w);  // tab 2.1
void bearingRatioCalculation(SuspensionWindow& w);  // tab 2.2 "Посчитать"
void bearingLifeCalculation(SuspensionWindow& w);   // tab 2.2 "Расчитать / Пересчитать"

// Axle-beam window.
void beamCalculation(SuspensionWindow& w);
void beamSectionTicked(SuspensionWindow& w, const QString& box);
// With no section ticked the beam's button only checks its inputs.
bool anyBeamSectionTicked(const SuspensionWindow& w);

// Axle-housing window.
void housingCalculation(SuspensionWindow& w);

}  // namespace zvk
