/*
 * Computes the design estimate with checked arithmetic at every step, so any non-finite
 * intermediate raises ArithmeticError instead of flowing into later figures. The ratio functions
 * multiply a driveline's ratios left to right through product, and the grade forces turn degrees
 * into radians first.
 */
#include "formulas/design.h"

#include "formulas/checked_math.h"
#include "formulas/gravity.h"

#include <cmath>

namespace zvk {

namespace {

// Every step goes through the checked operations: an intermediate overflow is a fault of its own.
double radians(double degrees) { return cdiv(cmul(degrees, kDesignPi), 180.0); }

// An empty list gives 1, so SplitAxleRatio returns the overall ratio unchanged and
// RequiredEngineTorque divides by the efficiency alone.
double product(const std::vector<double>& factors)
{
    double p = 1.0;  // 1 × f is f exactly, so the order of the factors is kept bit for bit
    for (double f : factors)
        p = cmul(p, f);
    return p;
}

}  // namespace

double KerbMass(double massPerPerson, double capacity) { return cmul(massPerPerson, capacity); }

double GrossMass(double kerbMass, double personMass, double seats, double standingPlaces, double luggagePerPassenger)
{
    // Example: kerb 10000, person 70, 30 seats, 20 standing, luggage 10 gives places 50, then
    // 10000 + 70 × 51 = 13570, then + 10 × 50 = 14070.
    const double places = cadd(standingPlaces, seats);
    return cadd(cadd(kerbMass, cmul(personMass, cadd(places, 1.0))), cmul(luggagePerPassenger, places));
}

double DrivenAxleMass(double grossMass, double drivenAxleShare) { return cmul(grossMass, drivenAxleShare); }

double FrontalArea(double height, double width) { return cmul(height, width); }

double GradeDegrees(double gradePercent) { return cmul(gradePercent, kDegreesPerGradePercent); }

double AirResistanceForce(double airCoefficient, double frontalArea, double designSpeed)
{
    return cdiv(cmul(cmul(airCoefficient, frontalArea), cmul(designSpeed, designSpeed)), 1000.0);
}

double GradeResistanceForce(double grossMass, double gradeDegrees)
{
    // Mass × g gives newtons; dividing by 1000 gives kN.
    return cdiv(cmul(cmul(grossMass, kGravity), std::sin(radians(gradeDegrees))), 1000.0);
}

double RollingResistanceForce(double rollingCoefficient, double grossMass, double gradeDegrees)
{
    return cdiv(cmul(cmul(cmul(rollingCoefficient, grossMass), kGravity), std::cos(radians(gradeDegrees))), 1000.0);
}

double AccelerationResistanceForce(double grossMass, double acceleration)
{
    return cdiv(cmul(grossMass, acceleration), 1000.0);
}

double RequiredWheelForce(double air, double grade, double rolling, double acceleration)
{
    return cadd(cadd(cadd(air, grade), rolling), acceleration);
}

double OverallRatio(double designRpm, double dynamicRadius, double designSpeed)
{
    // Example: 2000 rpm × 0.5 m × 0.377 / 60 km/h ≈ 6.283.
    return cdiv(cmul(cmul(designRpm, dynamicRadius), kRatioSpeedFactor), designSpeed);
}

double SplitAxleRatio(double overallRatio, const std::vector<double>& chosenRatios)
{
    return cdiv(overallRatio, product(chosenRatios));
}

double RequiredEngineTorque(double wheelForce, double dynamicRadius, const std::vector<double>& ratios,
                            double efficiency)
{
    // The wheel force is turned from kN to N before the radius makes it a wheel torque in N·m.
    return cdiv(cmul(cmul(wheelForce, 1000.0), dynamicRadius), cmul(product(ratios), efficiency));
}

double RequiredEnginePower(double engineTorque, double designRpm)
{
    // Torque in N·m × rpm / 9550 gives kW.
    return cdiv(cmul(engineTorque, designRpm), kPowerDivisor);
}

double WheelTorque(double wheelForce, double dynamicRadius) { return cmul(cmul(wheelForce, 1000.0), dynamicRadius); }

}  // namespace zvk
