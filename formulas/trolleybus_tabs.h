#pragma once
// The series of the trolleybus window's calculation tabs (net torque, traction force, grade,
// dynamic factor, resistance and acceleration) as plain functions: each takes the values a
// showing reads at its start and returns the rows its tables are to hold, the values of its
// result fields and how it ends. The tab writes the rows in order and only then refuses or
// raises, so that what is stored is the same as when each row is written as it is computed.
#include "formulas/net_torque.h"
#include "formulas/series_point.h"

#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace zvk::trolley {

// How a tab's computation ends: refused with a text before any row (empty when not refused), or
// a fault after the rows returned (nullptr when it ran to its end).
struct TabEnd {
    QString refusal;
    std::exception_ptr failure;
};

// A row of the grade table: the grade is empty when it is not above zero.
struct GradeRow {
    double V = 0.0;
    std::optional<double> Uk;
};

// The driven-axle masses of the chosen trolleybus and the adhesion coefficient.
struct AdhesionInputs {
    double axleMass1 = 0.0;
    double axleMass2 = 0.0;
    double adhesion = 0.0;
};

// ---- traction: net torque, force and grade ----------------------------------------------------

struct TractionInputs {
    double r = 0.0;   // dynamic radius, m
    double i0 = 0.0;  // axle ratio
    double m = 0.0;   // gross mass, kg
    double f = 0.0;   // rolling resistance coefficient
    int motors = 1;
    double takeOff = 0.0;  // kW
    std::vector<TorquePoint> curve;
    AdhesionInputs adhesion;
};

struct TractionSeries {
    std::vector<NetTorqueRow> netTorque;
    // x the speed as computed (the table stores it through its picture; no column here is
    // computed from it), y F (kN).
    std::vector<SeriesPoint> force;
    std::vector<GradeRow> grade;  // the speeds of force
    double adhesionForce = 0.0;  // kN; set only when every row was computed
    bool askAboutTakeOff = false;
    TabEnd end;
};
TractionSeries TractionTabSeries(const TractionInputs& in);

// ---- dynamic factor and resistance over the stored net torque ------------------------------------

// The net torque as the last showing of tab 6а stored it, and what turns its rpm into the speed a
// row of tab 7 or 8 stores.
struct StoredTorqueInputs {
    double r = 0.0;
    double i0 = 0.0;
    std::vector<NetTorqueRow> netTorque;
    QString speedPicture;
};

// The vehicle as the air and rolling terms see it.
struct BodyInputs {
    double m = 0.0;
    double kw = 0.0;            // air resistance coefficient
    double area = 0.0;          // frontal area, m²
    double streamlining = 0.0;  // K_obt
};

struct DynamicInputs {
    StoredTorqueInputs torque;
    BodyInputs body;
    AdhesionInputs adhesion;
};

struct DynamicSeries {
    std::vector<SeriesPoint> rows;  // x the speed as stored, y D
    double adhesionFactor = 0.0;    // set only when every row was computed
    TabEnd end;
};
DynamicSeries DynamicTabSeries(const DynamicInputs& in);

struct ResistanceInputs {
    StoredTorqueInputs torque;
    BodyInputs body;
    double f = 0.0;
};

struct ResistanceSeries {
    std::vector<SeriesPoint> rows;  // x the speed as stored, y F (kN)
    TabEnd end;
};
ResistanceSeries ResistanceTabSeries(const ResistanceInputs& in);

// ---- accelerations over the stored dynamic factor -----------------------------------------------

// What the rotating-mass factor is computed from.
struct RotatingMassInputs {
    double r = 0.0;
    double m = 0.0;
    double motorInertia = 0.0;  // one motor's, kg·m²
    double i0 = 0.0;
    double wheelInertia = 0.0;  // one wheel's, kg·m²
    double wheels = 0.0;
};

struct AccelerationInputs {
    std::vector<SeriesPoint> dynamic;  // x V, y D as the dynamic-factor table holds them
    double f = 0.0;
    // Read only when there are rows: a table without rows never meets a fault of the factor.
    std::optional<RotatingMassInputs> rotating;
    QString accelerationPicture;
};

struct AccelerationSeries {
    std::vector<SeriesPoint> rows;  // x V, y the acceleration as stored (m/s²)
    TabEnd end;
};
AccelerationSeries AccelerationTabSeries(const AccelerationInputs& in);

// The refusals of divisors no check of the tabs covers.
extern const QString kZeroRadiusText;
extern const QString kZeroRatioText;
extern const QString kZeroMassText;

}  // namespace zvk::trolley
