#pragma once
// The series of the trolleybus window's calculation tabs (net torque, traction force, grade,
// dynamic factor, resistance, acceleration, acceleration time and distance) as plain functions:
// each takes the values a showing reads at its start and returns the rows its tables are to hold,
// the values of its result fields and how it ends. The tab writes the rows in order and only then
// refuses or raises, so that what is stored is the same as when each row is written as it is
// computed.
#include "formulas/net_torque.h"
#include "formulas/series_point.h"
#include "formulas/vehicle_inputs.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zvk::trolley {

// The vehicle record of the trolleybus names no driven-axle mass (VehicleInputs::ma stays 0): it
// has two driven axles, whose masses the tabs that need them read from the chosen trolleybus.
struct DrivenAxleMasses {
    double first = 0.0;   // kg
    double second = 0.0;  // kg
    bool operator==(const DrivenAxleMasses&) const = default;
};

// ---- the checks a tab makes before it reads anything else ---------------------------------------

// An edit's value as a check reads it, when the check comes to it: a text that is no number raises
// its conversion error there.
using CheckedValue = std::function<double()>;

// Tab 6а: a tyre, an axle and a trolleybus chosen, then a gross mass that is not 0.
struct TractionChecks {
    bool tyreChosen = false;
    bool axleChosen = false;
    bool trolleyChosen = false;
    CheckedValue grossMass;
};
SeriesEnd TractionTabCheck(const TractionChecks& in);

// Tab 7: the air-resistance coefficient, the frontal area and the streamlining coefficient, each
// not 0, in this order.
struct DynamicChecks {
    CheckedValue airResistance;
    CheckedValue frontalArea;
    CheckedValue streamlining;
};
SeriesEnd DynamicTabCheck(const DynamicChecks& in);

// ---- traction: net torque, force and grade ----------------------------------------------------

struct TractionInputs {
    VehicleInputs vehicle;
    int motors = 1;
    double takeOff = 0.0;  // kW
    std::vector<TorquePoint> curve;
    DrivenAxleMasses axles;
    bool operator==(const TractionInputs&) const = default;
};

struct TractionSeries {
    std::vector<NetTorqueRow> netTorque;
    // x the speed as computed (the table stores it through its picture; no column here is
    // computed from it), y F (kN).
    SeriesPoints force;
    OptionalPoints grade;  // the speeds of force; the grade is empty where it is not above zero
    double adhesionForce = 0.0;  // kN; set only when every row was computed
    bool askAboutTakeOff = false;
    SeriesEnd end;
};
TractionSeries TractionTabSeries(const TractionInputs& in);

// ---- dynamic factor and resistance over the stored net torque ------------------------------------

// The vehicle with its streamlining coefficient (K_obt), the net torque as the last showing of
// tab 6а stored it (x n_otbor, y M_otbor: an empty torque reads as 0), and the picture through
// which a row of tab 7 or 8 stores its speed.
struct StoredTorqueInputs {
    VehicleInputs vehicle;
    double streamlining = 0.0;
    SeriesPoints netTorque;
    QString speedPicture;
    bool operator==(const StoredTorqueInputs&) const = default;
};

struct DynamicInputs {
    StoredTorqueInputs torque;
    DrivenAxleMasses axles;
    bool operator==(const DynamicInputs&) const = default;
};

struct DynamicSeries {
    SeriesPoints rows;            // x the speed as stored, y D
    double adhesionFactor = 0.0;  // set only when every row was computed
    SeriesEnd end;
};
DynamicSeries DynamicTabSeries(const DynamicInputs& in);

struct ResistanceSeries {
    SeriesPoints rows;  // x the speed as stored, y F (kN)
    SeriesEnd end;
};
ResistanceSeries ResistanceTabSeries(const StoredTorqueInputs& in);

// ---- accelerations over the stored dynamic factor -----------------------------------------------

// Tab 9 reads the adhesion factor of tab 7 and the frontal area: both still 0 mean tab 7 was never
// shown, and the tab is refused before its other check, a number of wheels that is not 0.
SeriesEnd AccelerationTabCheck(double adhesionFactor, double frontalArea, const CheckedValue& wheels);

// The vehicle and what the rotating-mass factor is computed from.
struct RotatingMassInputs {
    VehicleInputs vehicle;
    double motorInertia = 0.0;  // one motor's, kg·m²
    double wheelInertia = 0.0;  // one wheel's, kg·m²
    double wheels = 0.0;
    bool operator==(const RotatingMassInputs&) const = default;
};

struct AccelerationInputs {
    SeriesPoints dynamic;  // x V, y D as the dynamic-factor table holds them
    // Read only when there are rows: a table without rows never meets a fault of the factor.
    std::optional<RotatingMassInputs> rotating;
    QString accelerationPicture;
    bool operator==(const AccelerationInputs&) const = default;
};

struct AccelerationSeries {
    SeriesPoints rows;  // x V, y the acceleration as stored (m/s²)
    SeriesEnd end;
};
AccelerationSeries AccelerationTabSeries(const AccelerationInputs& in);

// The memo line of a stored acceleration row: "Ускор-е при скорости <the row's speed as stored>км/ч
// равно НУЛЮ." where the acceleration is not above zero, nothing otherwise. The speed's text is
// asked for only when there is a line.
std::optional<QString> ZeroAccelerationLine(double acceleration, const std::function<QString()>& speedText);

// ---- acceleration time and distance ----------------------------------------------------------------

// The rows of tab 10 or 11 over the rows of the tab before it. An arithmetic fault at a pair ends
// the series there silently; any other fault is the series' failure.
struct PairSeries {
    SeriesPoints rows;  // x V, y the time (s) or the distance (m)
    // The record the source table is left on: the first row of the last pair read, or its last row
    // when no pair was read (0: it has no rows).
    int sourceRecord = 0;
    SeriesEnd end;
};
// Over the dynamic-factor rows (x V, y D) with the rotating masses left out (δ = 1).
PairSeries TimeTabSeries(const SeriesPoints& dynamic, double f);
// Over the time rows (x V, y t).
PairSeries DistanceTabSeries(const SeriesPoints& time);

// The refusals of divisors no check of the tabs covers.
extern const QString kZeroRadiusText;
extern const QString kZeroRatioText;
extern const QString kZeroMassText;
// What tab 9 and the report say while tab 7 has not been shown.
extern const QString kTabSevenNotShownText;

}  // namespace zvk::trolley
