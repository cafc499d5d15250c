#pragma once
// The vehicle as every traction series sees it: what the input tabs and the chosen components give
// the result tabs of each window, read at the start of a showing.

namespace zvk {

struct VehicleInputs {
    double r = 0;    // dynamic radius of the tyre, m
    double i0 = 0;   // axle ratio
    double m = 0;    // gross mass, kg
    double A = 0;    // frontal area, m²
    double kw = 0;   // air resistance coefficient
    double f = 0;    // rolling resistance coefficient
    double phi = 0;  // adhesion coefficient
    double ma = 0;   // mass on the driven axle, kg (0 where the vehicle record has no such column)
    bool operator==(const VehicleInputs&) const = default;
};

}  // namespace zvk
