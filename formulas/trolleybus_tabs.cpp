/*
 * Builds the result series of the trolleybus traction tabs from pure inputs. Each series function
 * first refuses on a zero divisor, and the first failing check's text wins. Otherwise it runs its
 * rows inside computeRows, which stores a thrown fault in SeriesEnd while keeping the rows already
 * pushed. The force, dynamic and resistance tabs read the stored net-torque rows. storedSpeed
 * gives them the speed each row stores. The acceleration tab uses the dynamic rows. The time and
 * distance tabs convert their input rows and pass them to the pair walks of result_walks,
 * recording through pairSeries where each walk's source was left. The separate Check functions
 * refuse a tab on unchosen records or zero inputs, evaluating their values lazily.
 */
#include "formulas/trolleybus_tabs.h"

#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "formulas/trolleybus.h"

namespace zvk::trolley {

// Shared refusal texts; firstZero holds pointers to them, so they must outlive each call.
const QString kZeroRadiusText = QStringLiteral("Радиус не может быть равен нулю.");
const QString kZeroRatioText = QStringLiteral("Передаточное отношение не может быть равно нулю.");
const QString kZeroMassText = QStringLiteral("Полная масса не может быть =0.");
const QString kTabSevenNotShownText = QStringLiteral("Вы не открывали закладку №7.");

namespace {

// The first check that fails refuses the tab with its text; the values after it are not read.
std::optional<QString> firstFailing(std::initializer_list<std::pair<std::function<bool()>, QString>> checks)
{
    // Checks run in list order and stop at the first failure, so the values of later checks are
    // never read.
    for (const auto& [fails, text] : checks)
        if (fails())
            return text;
    return std::nullopt;
}

// The first of the divisors that is zero refuses the tab with its text.
std::optional<QString> firstZero(std::initializer_list<std::pair<double, const QString*>> divisors)
{
    // E.g. r = 0 and i0 = 0 together refuse with the radius text, since r comes first.
    for (const auto& [value, text] : divisors)
        if (value == 0.0)
            return *text;
    return std::nullopt;
}

// Runs the rows of a series; a fault keeps the rows computed before it and ends the tab.
template <class Compute>
void computeRows(SeriesEnd& end, Compute&& compute)
{
    // Any exception type is captured, not only arithmetic faults; rows pushed before it remain in
    // the output.
    try {
        compute();
    } catch (...) {
        end.failure = std::current_exception();
    }
}

// The speed a net-torque row gives, as a row of tab 7 or 8 stores it.
double storedSpeed(const StoredTorqueInputs& in, const SeriesPoint& row)
{
    const VehicleInputs& v = in.vehicle;
    // Speed is passed through the speed picture, so later columns use the value a row stores
    // rather than the full double.
    return StoredThroughPicture(in.speedPicture, VehicleSpeed(row.x, v.r, v.i0));
}

// A pair walk as tabs 10 and 11 keep it: its rows, where its source is left, and the fault that
// ended it when that was not an arithmetic one.
template <class Row, class Value>
PairSeries pairSeries(const PairWalk<Row>& walk, std::size_t sourceRows, Value Row::*value)
{
    PairSeries out;
    out.rows.reserve(walk.rows.size());
    for (const Row& row : walk.rows)
        out.rows.push_back({row.V, row.*value});
    // A failure counts as one more pair. E.g. 5 rows and a failure give 6; an empty walk without
    // failure falls back to the source row count.
    const std::size_t pairs = walk.rows.size() + (walk.failure ? 1 : 0);
    out.sourceRecord = int(pairs > 0 ? pairs : sourceRows);
    // Whatever EndSeriesSilently throws for the walk's failure is captured into out.end.
    computeRows(out.end, [&] { EndSeriesSilently(walk.failure); });
    return out;
}

}  // namespace

TractionSeries TractionTabSeries(const TractionInputs& in)
{
    TractionSeries out;
    const VehicleInputs& v = in.vehicle;
    out.end.refusal = firstZero({{v.r, &kZeroRadiusText}, {v.i0, &kZeroRatioText}});
    if (out.end.refusal)
        return out;
    computeRows(out.end, [&] {
        out.netTorque.reserve(in.curve.size());
        for (const TorquePoint& p : in.curve) {
            const std::optional<double> M = StoredNetTorque(p.M, in.motors, in.takeOff, p.n);
            // A torque not above zero is stored as 0 with the flag cleared, so its force row below
            // is 0.
            out.netTorque.push_back({p.n, M.value_or(0.0), M.has_value()});
        }
        // The force and the grade take the torque as stored; both rows of a point share its speed,
        // which no column here is computed from.
        out.force.reserve(out.netTorque.size());
        for (const NetTorqueRow& row : out.netTorque)
            out.force.push_back({VehicleSpeed(row.n_otbor, v.r, v.i0),
                                 TractionForce(row.M_otbor, v.i0, v.r, kDrivelineEfficiency)});
        out.grade.reserve(out.netTorque.size());
        // Each grade row takes the speed of the force row with the same index.
        for (std::size_t k = 0; k < out.netTorque.size(); ++k)
            out.grade.push_back({out.force[k].x, StoredClimbableGrade(out.netTorque[k].M_otbor, v.i0,
                                                                      kGradeEfficiency, v.m, v.r, v.f)});
        out.adhesionForce = AdhesionForceLimit(in.axles.first, in.axles.second, v.phi);
        // The question is raised only for a take-off power of exactly 0.
        out.askAboutTakeOff = in.takeOff == 0.0;
    });
    return out;
}

DynamicSeries DynamicTabSeries(const DynamicInputs& in)
{
    DynamicSeries out;
    const StoredTorqueInputs& t = in.torque;
    const VehicleInputs& v = t.vehicle;
    // The mass is checked too, since the dynamic factor divides by m·g.
    out.end.refusal = firstZero({{v.r, &kZeroRadiusText}, {v.i0, &kZeroRatioText}, {v.m, &kZeroMassText}});
    if (out.end.refusal)
        return out;
    computeRows(out.end, [&] {
        // The air term squares the speed as the row stores it, in km/h.
        for (const SeriesPoint& row : t.netTorque) {
            const double V = storedSpeed(t, row);
            // row.y is the stored net torque, used as M.
            out.rows.push_back({V, DynamicFactor(row.y, v.i0, v.r, kDrivelineEfficiency, v.kw, v.A, V, t.streamlining, v.m)});
        }
        out.adhesionFactor = AdhesionDynamicFactor(in.axles.first, in.axles.second, v.m, v.phi);
    });
    return out;
}

ResistanceSeries ResistanceTabSeries(const StoredTorqueInputs& in)
{
    ResistanceSeries out;
    const VehicleInputs& v = in.vehicle;
    // Only the ratio is checked, because here no step divides by the radius or the mass.
    out.end.refusal = firstZero({{v.i0, &kZeroRatioText}});
    if (out.end.refusal)
        return out;
    computeRows(out.end, [&] {
        for (const SeriesPoint& row : in.netTorque) {
            const double V = storedSpeed(in, row);
            out.rows.push_back({V, ResistanceForce(v.kw, v.A, V, v.f, v.m, in.streamlining)});
        }
    });
    return out;
}

SeriesEnd TractionTabCheck(const TractionChecks& in)
{
    SeriesEnd end;
    // grossMass is called only when the three choices pass.
    end.refusal = firstFailing({
        {[&] { return !in.tyreChosen; }, kNoTyreMessage},
        {[&] { return !in.axleChosen; }, QStringLiteral("Вы не выбрали мост.")},
        {[&] { return !in.trolleyChosen; }, QStringLiteral("Вы не выбрали модель троллейбуса.")},
        {[&] { return in.grossMass() == 0.0; }, kZeroMassText},
    });
    return end;
}

SeriesEnd DynamicTabCheck(const DynamicChecks& in)
{
    SeriesEnd end;
    end.refusal = firstFailing({
        {[&] { return in.airResistance() == 0.0; }, QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.")},
        {[&] { return in.frontalArea() == 0.0; }, QStringLiteral("Лобовая площадь не может быть =0.")},
        {[&] { return in.streamlining() == 0.0; }, QStringLiteral("К-т обтекаемости не может быть =0.")},
    });
    return end;
}

SeriesEnd AccelerationTabCheck(double adhesionFactor, double frontalArea, const CheckedValue& wheels)
{
    SeriesEnd end;
    // Both values at 0 count as tab 7 never shown; wheels() is evaluated only when that test
    // passes.
    if (adhesionFactor == 0.0 && frontalArea == 0.0)
        end.refusal = kTabSevenNotShownText;
    else if (wheels() == 0.0)
        end.refusal = QStringLiteral("Количество колёс не может быть равен нулю.");
    return end;
}

AccelerationSeries AccelerationTabSeries(const AccelerationInputs& in)
{
    AccelerationSeries out;
    // With no dynamic rows or no rotating-mass inputs the result is empty, with neither refusal
    // nor failure.
    if (in.dynamic.empty() || !in.rotating)
        return out;
    const RotatingMassInputs& d = *in.rotating;
    const VehicleInputs& v = d.vehicle;
    out.end.refusal = firstZero({{v.r, &kZeroRadiusText}, {v.m, &kZeroMassText}});
    if (out.end.refusal)
        return out;
    computeRows(out.end, [&] {
        // One motor's inertia, whatever the number of motors.
        const double delta = RotatingMassFactor(d.motorInertia, v.i0, d.wheelInertia, d.wheels, v.m, v.r);
        for (const SeriesPoint& row : in.dynamic)
            out.rows.push_back({row.x, StoredThroughPicture(in.accelerationPicture, Acceleration(row.y, v.f, delta))});
    });
    return out;
}

std::optional<QString> ZeroAccelerationLine(double acceleration, const std::function<QString()>& speedText)
{
    // Zero, negative or NaN acceleration produces the line; speedText runs only then.
    if (acceleration > 0.0)
        return std::nullopt;
    return QStringLiteral("Ускор-е при скорости ") + speedText() + QStringLiteral("км/ч равно НУЛЮ.");
}

PairSeries TimeTabSeries(const SeriesPoints& dynamic, double f)
{
    std::vector<SpeedFactorRow> rows;
    rows.reserve(dynamic.size());
    for (const SeriesPoint& row : dynamic)
        rows.push_back({row.x, row.y});
    // All walk inputs except f keep their defaults.
    TimeWalkInputs in;
    in.f = f;
    return pairSeries(AccelerationTimeWalk(rows, in), rows.size(), &SpeedTimeRow::t);
}

PairSeries DistanceTabSeries(const SeriesPoints& time)
{
    std::vector<SpeedTimeRow> rows;
    rows.reserve(time.size());
    for (const SeriesPoint& row : time)
        rows.push_back({row.x, row.y});
    // Distance walks from the stored times with default inputs.
    return pairSeries(AccelerationDistanceWalk(rows, DistanceWalkInputs{}), rows.size(), &SpeedDistanceRow::s);
}

}  // namespace zvk::trolley
