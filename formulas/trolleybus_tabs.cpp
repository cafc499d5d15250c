#include "formulas/trolleybus_tabs.h"

#include "formulas/number_format.h"
#include "formulas/trolleybus.h"

namespace zvk::trolley {

const QString kZeroRadiusText = QStringLiteral("Радиус не может быть равен нулю.");
const QString kZeroRatioText = QStringLiteral("Передаточное отношение не может быть равно нулю.");
const QString kZeroMassText = QStringLiteral("Полная масса не может быть =0.");

namespace {

// The first of the divisors that is zero refuses the tab with its text.
QString firstZero(std::initializer_list<std::pair<double, const QString*>> divisors)
{
    for (const auto& [value, text] : divisors)
        if (value == 0.0)
            return *text;
    return {};
}

// Runs the rows of a series; a fault keeps the rows computed before it and ends the tab.
template <class Compute>
void computeRows(TabEnd& end, Compute&& compute)
{
    try {
        compute();
    } catch (...) {
        end.failure = std::current_exception();
    }
}

}  // namespace

TractionSeries TractionTabSeries(const TractionInputs& in)
{
    TractionSeries out;
    out.end.refusal = firstZero({{in.r, &kZeroRadiusText}, {in.i0, &kZeroRatioText}});
    if (!out.end.refusal.isEmpty())
        return out;
    computeRows(out.end, [&] {
        out.netTorque.reserve(in.curve.size());
        for (const TorquePoint& p : in.curve) {
            const std::optional<double> M = StoredNetTorque(p.M, in.motors, in.takeOff, p.n);
            out.netTorque.push_back({p.n, M.value_or(0.0), M.has_value()});
        }
        // The force and the grade take the torque as stored; both rows of a point share its speed,
        // which no column here is computed from.
        out.force.reserve(out.netTorque.size());
        for (const NetTorqueRow& row : out.netTorque)
            out.force.push_back({VehicleSpeed(row.n_otbor, in.r, in.i0),
                                 TractionForce(row.M_otbor, in.i0, in.r, kDrivelineEfficiency)});
        out.grade.reserve(out.netTorque.size());
        for (std::size_t k = 0; k < out.netTorque.size(); ++k)
            out.grade.push_back({out.force[k].x, StoredClimbableGrade(out.netTorque[k].M_otbor, in.i0,
                                                                      kGradeEfficiency, in.m, in.r, in.f)});
        out.adhesionForce = AdhesionForceLimit(in.adhesion.axleMass1, in.adhesion.axleMass2, in.adhesion.adhesion);
        out.askAboutTakeOff = in.takeOff == 0.0;
    });
    return out;
}

DynamicSeries DynamicTabSeries(const DynamicInputs& in)
{
    DynamicSeries out;
    const StoredTorqueInputs& t = in.torque;
    const BodyInputs& b = in.body;
    out.end.refusal = firstZero({{t.r, &kZeroRadiusText}, {t.i0, &kZeroRatioText}, {b.m, &kZeroMassText}});
    if (!out.end.refusal.isEmpty())
        return out;
    computeRows(out.end, [&] {
        // The air term squares the speed as the row stores it, in km/h.
        for (const NetTorqueRow& row : t.netTorque) {
            const double V = StoredThroughPicture(t.speedPicture, VehicleSpeed(row.n_otbor, t.r, t.i0));
            out.rows.push_back({V, DynamicFactor(row.M_otbor, t.i0, t.r, kDrivelineEfficiency, b.kw, b.area, V,
                                                 b.streamlining, b.m)});
        }
        out.adhesionFactor =
            AdhesionDynamicFactor(in.adhesion.axleMass1, in.adhesion.axleMass2, b.m, in.adhesion.adhesion);
    });
    return out;
}

ResistanceSeries ResistanceTabSeries(const ResistanceInputs& in)
{
    ResistanceSeries out;
    const StoredTorqueInputs& t = in.torque;
    const BodyInputs& b = in.body;
    out.end.refusal = firstZero({{t.i0, &kZeroRatioText}});
    if (!out.end.refusal.isEmpty())
        return out;
    computeRows(out.end, [&] {
        for (const NetTorqueRow& row : t.netTorque) {
            const double V = StoredThroughPicture(t.speedPicture, VehicleSpeed(row.n_otbor, t.r, t.i0));
            out.rows.push_back({V, ResistanceForce(b.kw, b.area, V, in.f, b.m, b.streamlining)});
        }
    });
    return out;
}

AccelerationSeries AccelerationTabSeries(const AccelerationInputs& in)
{
    AccelerationSeries out;
    if (in.dynamic.empty() || !in.rotating)
        return out;
    const RotatingMassInputs& d = *in.rotating;
    out.end.refusal = firstZero({{d.r, &kZeroRadiusText}, {d.m, &kZeroMassText}});
    if (!out.end.refusal.isEmpty())
        return out;
    computeRows(out.end, [&] {
        // One motor's inertia, whatever the number of motors.
        const double delta = RotatingMassFactor(d.motorInertia, d.i0, d.wheelInertia, d.wheels, d.m, d.r);
        for (const SeriesPoint& row : in.dynamic)
            out.rows.push_back({row.x, StoredThroughPicture(in.accelerationPicture, Acceleration(row.y, in.f, delta))});
    });
    return out;
}

}  // namespace zvk::trolley
