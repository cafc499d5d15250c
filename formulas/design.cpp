#include "formulas/design.h"

#include "formulas/checked_math.h"
#include "formulas/gravity.h"

#include <cmath>

namespace zvk {

namespace {

double radians(double degrees) { return degrees * kDesignPi / 180.0; }

double product(const std::vector<double>& factors)
{
    double p = 1.0;  // 1 × f is f exactly, so the order of the factors is kept bit for bit
    for (double f : factors)
        p *= f;
    return p;
}

}  // namespace

double KerbMass(double massPerPerson, double capacity) { return massPerPerson * capacity; }

double GrossMass(double kerbMass, double personMass, double seats, double standingPlaces, double luggagePerPassenger)
{
    const double places = standingPlaces + seats;
    return kerbMass + personMass * (places + 1.0) + luggagePerPassenger * places;
}

double DrivenAxleMass(double grossMass, double drivenAxleShare) { return grossMass * drivenAxleShare; }

double FrontalArea(double height, double width) { return height * width; }

double GradeDegrees(double gradePercent) { return gradePercent * kDegreesPerGradePercent; }

double AirResistanceForce(double airCoefficient, double frontalArea, double designSpeed)
{
    return (airCoefficient * frontalArea) * designSpeed * designSpeed / 1000.0;
}

double GradeResistanceForce(double grossMass, double gradeDegrees)
{
    return (grossMass * kGravity) * std::sin(radians(gradeDegrees)) / 1000.0;
}

double RollingResistanceForce(double rollingCoefficient, double grossMass, double gradeDegrees)
{
    return ((rollingCoefficient * grossMass) * kGravity) * std::cos(radians(gradeDegrees)) / 1000.0;
}

double AccelerationResistanceForce(double grossMass, double acceleration) { return (grossMass * acceleration) / 1000.0; }

double RequiredWheelForce(double air, double grade, double rolling, double acceleration)
{
    return ((air + grade) + rolling) + acceleration;
}

double OverallRatio(double designRpm, double dynamicRadius, double designSpeed)
{
    return cdiv((designRpm * dynamicRadius) * kRatioSpeedFactor, designSpeed);
}

double SplitAxleRatio(double overallRatio, const std::vector<double>& chosenRatios)
{
    return cdiv(overallRatio, product(chosenRatios));
}

double RequiredEngineTorque(double wheelForce, double dynamicRadius, const std::vector<double>& ratios,
                            double efficiency)
{
    return cdiv((wheelForce * 1000.0) * dynamicRadius, product(ratios) * efficiency);
}

double RequiredEnginePower(double engineTorque, double designRpm)
{
    return checked(engineTorque * designRpm / kPowerDivisor);
}

double WheelTorque(double wheelForce, double dynamicRadius) { return wheelForce * 1000.0 * dynamicRadius; }

}  // namespace zvk
