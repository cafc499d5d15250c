/*
 * Plain functions: the reverse speed as the negated forward speed, the rotating-mass factor passed
 * through checked, and the gear of maximum speed.
 */
#include "formulas/manual_traction.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"

#include <cmath>
#include <numbers>

namespace zvk {

double ReverseVehicleSpeed(double n, double r, double i, double i0)
{
    return -VehicleSpeed(n, r, i, i0);
}

double RotatingMassFactorOnePlusSigma(double sigma1, double sigma2, double i)
{
    return checked(1.0 + sigma1 + sigma2 * (i * i));
}

int VmaxGear(int gearCount, std::optional<int> highestFilledGear)
{
    if (highestFilledGear)
        return *highestFilledGear;
    if (gearCount >= 6)
        return 6;
    // A filled gear wins; else 8 gears give 6, 5 give 5, 3 give 4.
    return gearCount == 5 ? 5 : 4;
}

}  // namespace zvk
