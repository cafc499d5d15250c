#pragma once
// What the windows with a stepped gearbox compute beyond the shared traction quantities
// (traction.h): the reverse speed, their rotating-mass factor, the stored value of a number and
// the gear that gives the maximum speed. Plain functions of their parameters;
// every division and result is checked, so a zero ratio, radius or mass raises ArithmeticError
// instead of writing inf or NaN.
#include "formulas/traction.h"

#include <QString>

#include <optional>
#include <vector>

namespace zvk {

inline constexpr double kSpeedFactor = 0.377;  // rpm · m → km/h for one ratio

// The reverse gear drives backwards: −(n · r · 0.377 / (i · i0)).
double ReverseVehicleSpeed(double n, double r, double i, double i0);
// The rotating-mass factor of the acceleration-time tab summed from 1 on: 1 + σ1 + σ2·i². The
// same quantity as RotatingMassFactorSigma, evaluated in the order these windows write it, which
// differs from that one in the last bit on some inputs.
double RotatingMassFactorOnePlusSigma(double sigma1, double sigma2, double i);

// The gear whose ratio gives the maximum speed: the highest filled one of the gears 6 … 10 when
// the gearbox row has any (highestFilledGear), else 6 for six gears or more, 5 for five, else 4.
int VmaxGear(int gearCount, std::optional<int> highestFilledGear = std::nullopt);

}  // namespace zvk
