#pragma once
// The design estimate of a bus or trolleybus: masses, frontal area, grade angle, the resistance
// forces at one design speed, the overall ratio and its split, and the engine (or motor) torque
// and power that give the required wheel force. Units as the design windows enter them: masses
// in kg, forces in kN, speed in km/h (squared as such, no division by 3.6), engine speed in rpm,
// torque in N·m, power in kW, radius in m.
#include <vector>

namespace zvk {

inline constexpr double kDesignPi = 3.141592653589793;
// Grade angle per percent of grade used by the design estimate (the checking windows use 0.572).
inline constexpr double kDegreesPerGradePercent = 0.56;
// 2π × 3.6 / 60: wheel speed in rpm × radius in m → km/h.
inline constexpr double kRatioSpeedFactor = 0.377;
inline constexpr double kPowerDivisor = 9550.0;

// Kerb mass from the mass per person read off the graph and the nominal capacity.
double KerbMass(double massPerPerson, double capacity);

// Kerb mass + persons with the driver (places + 1) + luggage of the passengers (places only),
// added in that order; places = standing + seats.
double GrossMass(double kerbMass, double personMass, double seats, double standingPlaces, double luggagePerPassenger);

double DrivenAxleMass(double grossMass, double drivenAxleShare);

double FrontalArea(double height, double width);

double GradeDegrees(double gradePercent);

// The four resistance forces at the design speed; the grade angle in degrees.
double AirResistanceForce(double airCoefficient, double frontalArea, double designSpeed);
double GradeResistanceForce(double grossMass, double gradeDegrees);
double RollingResistanceForce(double rollingCoefficient, double grossMass, double gradeDegrees);
double AccelerationResistanceForce(double grossMass, double acceleration);
double RequiredWheelForce(double air, double grade, double rolling, double acceleration);

// The ratio that turns the design rpm into the design speed. A zero speed raises ArithmeticError.
double OverallRatio(double designRpm, double dynamicRadius, double designSpeed);

// The ratio left for the axle once the overall ratio is divided by the product of the chosen
// ratios (converter and first gear, or first gear alone). A zero product raises ArithmeticError.
double SplitAxleRatio(double overallRatio, const std::vector<double>& chosenRatios);

// Torque at the engine: wheel force × radius over (product of the driveline ratios × efficiency),
// the ratios multiplied in the given order. A zero divisor raises ArithmeticError.
double RequiredEngineTorque(double wheelForce, double dynamicRadius, const std::vector<double>& ratios,
                            double efficiency);

double RequiredEnginePower(double engineTorque, double designRpm);

// Torque at the wheels from the required wheel force, N·m.
double WheelTorque(double wheelForce, double dynamicRadius);

}  // namespace zvk
