#pragma once
// The driven axles carry part of a vehicle's gross mass, never more than all of it: an adhesion
// force or dynamic factor from such masses (a factor above the adhesion coefficient) means nothing.
#include <QString>

#include <optional>
#include <vector>

namespace zvk {

// The refusal of a driven-axle mass (or the sum of the masses of two driven axles) above the gross
// mass, naming both; nothing while they fit. A gross mass of 0 is left to the checks and divisions
// that name it.
std::optional<QString> DrivenMassRefusal(double grossMass, const std::vector<double>& drivenAxleMasses);

}  // namespace zvk
