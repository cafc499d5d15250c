/*
 * Computes the chart series of the manual-gearbox result tabs 7а to 13. Each tab is a function
 * from its inputs to per-gear series and a SeriesEnd. A SeriesEnd holds either a refusal text,
 * checked before anything is computed, or a captured exception, which ends the series but keeps
 * the rows stored before it. Gears run from the reverse up, or from gear 1 on tab 7в, and skip
 * those not computed. Later tabs take earlier tabs' results as inputs: the net-torque points of
 * 7а, the dynamic rows of 8 for tabs 10 and 11, and the time rows of 11 for tab 12.
 */
#include "formulas/manual_tab_series.h"

#include "formulas/checked_math.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

#include <QStringBuilder>

#include <algorithm>

namespace zvk {

double GearSpeed(int gear, double n, double r, double ratio, double i0)
{
    // The reverse has its own speed formula; every forward gear uses VehicleSpeed.
    return gear == kReverse ? ReverseVehicleSpeed(n, r, ratio, i0) : VehicleSpeed(n, r, ratio, i0);
}

namespace {

// Runs the series of every computed gear from firstGear on, in gear order, into `series`:
// fill(gear, rows) appends the gear's rows and returns false when nothing may follow them. A fault
// ends them all; it is returned.
template <class Fill>
std::exception_ptr everyComputedGear(std::vector<ManualGearSeries>& series, const PerGear<bool>& computed,
                                     int firstGear, Fill fill)
{
    // The gear's entry is pushed before fill runs, so a gear that throws stays in `series` with
    // the rows it had stored. A fill that returns false also stops the loop, but reports no fault.
    for (int g = firstGear; g <= kMaxGears; ++g) {
        if (!computed[std::size_t(g)])
            continue;
        series.push_back({g, {}});
        try {
            if (!fill(g, series.back().rows))
                return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }
    return nullptr;
}

// The same with one point per engine speed: point(gear, p).
template <class PointOf>
std::exception_ptr pointPerEngineSpeed(std::vector<ManualGearSeries>& series, const PerGear<bool>& computed,
                                       std::size_t speeds, PointOf point)
{
    // Every computed gear, from the reverse on, gets exactly `speeds` points, one per net-torque
    // row index.
    return everyComputedGear(series, computed, kReverse, [&](int g, std::vector<SeriesPoint>& rows) {
        for (std::size_t p = 0; p < speeds; ++p)
            rows.push_back(point(g, p));
        return true;
    });
}

SeriesEnd refused(const QString& message) { return {message, nullptr}; }

}  // namespace

// ---- 7а ----

SeriesEnd ManualTractionRefusal(const ManualTractionChoices& in)
{
    // The first missing choice wins: tyre, then axle, then vehicle, then a zero gross mass. An
    // empty SeriesEnd lets the tab go on.
    if (!in.tyreChosen)
        return refused(kNoTyreMessage);
    if (!in.axleChosen)
        return refused(kNoAxleMessage);
    if (!in.vehicleChosen)
        return refused(kNoVehicleMessage);
    if (in.grossMass == 0)
        return refused(kZeroGrossMassMessage);
    return {};
}

std::optional<int> HighestFilledGear(const PerGear<bool>& hasText, int lastGear)
{
    // Only gears 6 and up are scanned, downward from the last gear capped at kMaxGears. E.g. last
    // gear 8 with text in 7 but not in 8 gives 7; no text from 6 up gives nothing.
    for (int g = std::min(lastGear, kMaxGears); g >= 6; --g)
        if (hasText[std::size_t(g)])
            return g;
    return std::nullopt;
}

int TopGearPresent(int gearCount, std::optional<int> highestFilled, const PerGear<bool>& present)
{
    int top = VmaxGear(gearCount, highestFilled);
    // Steps down past gears beyond kMaxGears or not present. The max turns a search that ran out
    // into 0, meaning no top gear.
    while (top >= 1 && (top > kMaxGears || !present[std::size_t(top)]))
        --top;
    return std::max(top, 0);
}

ManualTractionResult ManualTractionSeries(const ManualTractionInputs& in)
{
    ManualTractionResult out;
    // The rows are copied before the failure test, so a fault in NetTorqueCurve still leaves the
    // rows it returned.
    const NetTorqueCurveResult netTorque = NetTorqueCurve(in.engineTorque, in.takeOffs, in.netTorqueLimit);
    std::vector<double> speeds;
    for (const NetTorqueRow& row : netTorque.rows) {
        out.netTorque.push_back({double(row.n_otbor), row.M_otbor});
        speeds.push_back(row.n_otbor);
    }
    out.end.failure = netTorque.failure;
    if (out.end.failure)
        return out;
    const SeriesPoints& curve = out.netTorque;
    const VehicleInputs& v = in.vehicle;

    // LimitedGearWalk caps how many net-torque rows each gear uses, and each row used gives a
    // speed and a traction force. The reverse's stored speed is overwritten row by row, so the
    // value from its last row stays.
    out.end.failure = everyComputedGear(out.force, in.forceComputed, kReverse, [&](int g, std::vector<SeriesPoint>& rows) {
        const double i = in.ratio[std::size_t(g)];
        const WalkExtent walk = LimitedGearWalk(speeds, in.forceLimit[std::size_t(g)]);
        for (int p = 0; p < walk.visited; ++p) {
            const SeriesPoint& row = curve[std::size_t(p)];
            const double V = GearSpeed(g, row.x, v.r, i, v.i0);
            rows.push_back({V, TractionForce(row.y, i, v.i0, v.r)});
            if (g == kReverse)
                out.reverseSpeed = StoredThroughPicture(in.speedPicture, V);
        }
        // Overwritten by each gear, so the row the last computed gear ended on is kept. An
        // endRecord of 0 gives −1, which is dropped below, as is any row after a fault.
        out.netTorqueRow = walk.endRecord - 1;
        return true;
    });
    if (out.netTorqueRow && (*out.netTorqueRow < 0 || out.end.failure))
        out.netTorqueRow.reset();
    if (out.end.failure)
        return out;

    try {
        // Grades from the row the last gear left the net torque on.
        const double M = out.netTorqueRow ? curve[std::size_t(*out.netTorqueRow)].y : 0.0;
        // These keep their earlier values unless the loop reaches gear 1 or the reverse.
        double gearOne = in.gearOneGradeBefore;
        double reverse = in.reverseGradeBefore;
        for (int g = kReverse; g <= in.lastGear; ++g) {
            const ManualGradeUse use = in.grade[std::size_t(g)];
            if (use == ManualGradeUse::Untouched)
                continue;
            double U = 0;
            // A gear that is neither Untouched nor Computed is stored with grade 0 and the
            // computed flag false. The reverse's computed grade is negated.
            if (use == ManualGradeUse::Computed) {
                const double grade = ClimbableGrade(M, in.ratio[std::size_t(g)], v.i0, v.r, v.m, v.f);
                U = g == kReverse ? -grade : grade;
            }
            out.grades.push_back({g, U, use == ManualGradeUse::Computed});
            if (g == 1)
                gearOne = U;
            else if (g == kReverse)
                reverse = U;
        }
        out.gearOneDegrees = GradeDegrees(gearOne, kGradeAngleFactor);
        out.reverseDegrees = GradeDegrees(reverse, kGradeAngleFactor);
        // A topGear below 1 means there is no top gear, so Vmax is 0.
        out.vmax = in.topGear >= 1 ? VehicleSpeed(in.vmaxEngineSpeed, v.r, in.ratio[std::size_t(in.topGear)], v.i0) : 0.0;
    } catch (...) {
        out.end.failure = std::current_exception();
    }
    return out;
}

// ---- 7б ----

ManualGearSeriesSet ManualSpeedRpmSeries(const ManualSpeedRpmInputs& in)
{
    ManualGearSeriesSet out;
    out.end.failure = pointPerEngineSpeed(out.series, in.computed, in.netTorque.size(), [&in](int g, std::size_t p) {
        const double n = in.netTorque[p].x;
        return SeriesPoint{n, GearSpeed(g, n, in.r, in.ratio[std::size_t(g)], in.i0)};
    });
    return out;
}

// ---- 7в ----

ManualGearSeriesSet ManualGradeSeries(const ManualGradeInputs& in)
{
    ManualGearSeriesSet out;
    // The check catches tab 7а not yet shown; an absent gear 1 leaves its grade 0 by itself.
    if (in.computed[1] && in.grade[1] == 0) {
        out.end = refused(kZeroGradeMessage);
        return out;
    }
    std::vector<double> speeds;
    for (const SeriesPoint& row : in.netTorque)
        speeds.push_back(row.x);
    // Starts at gear 1, so the reverse gets no grade series. Each visited engine speed pairs the
    // gear's road speed with the gear's single grade, which gives a level line.
    out.end.failure = everyComputedGear(out.series, in.computed, 1, [&](int g, std::vector<SeriesPoint>& rows) {
        const int visited = LimitedGearWalk(speeds, in.rowLimit[std::size_t(g)]).visited;
        for (int p = 0; p < visited; ++p) {
            const double V = VehicleSpeed(speeds[std::size_t(p)], in.r, in.ratio[std::size_t(g)], in.i0);
            rows.push_back({V, in.grade[std::size_t(g)]});
        }
        return true;
    });
    return out;
}

// ---- 8 ----

ManualDynamicResult ManualDynamicSeries(const ManualDynamicInputs& in)
{
    // Checked in this order: a zero air-resistance factor, tab 7а not shown, a zero frontal area.
    // The first that holds returns before any series is built.
    ManualDynamicResult out;
    const VehicleInputs& v = in.vehicle;
    // Tab 7а not shown leaves both its adhesion force and its grade of gear 1 at 0; without gear 1
    // that grade is 0 by itself and no adhesion (φ 0) gives no force, so there is nothing to check.
    if (v.kw == 0)
        out.end = refused(kZeroAirResistanceMessage);
    else if (in.computed[1] && in.adhesionForce == 0 && in.gearOneGrade == 0)
        out.end = refused(kTractionNotShownMessage);
    else if (v.A == 0)
        out.end = refused(kZeroAreaMessage);
    if (out.end.refusal)
        return out;

    out.end.failure = pointPerEngineSpeed(out.series, in.computed, in.netTorque.size(), [&](int g, std::size_t p) {
        const SeriesPoint& row = in.netTorque[p];
        const double i = in.ratio[std::size_t(g)];
        const double V = GearSpeed(g, row.x, v.r, i, v.i0);
        // The air-resistance term uses the speed as stored through the speed picture, while the
        // point's x is the speed as computed.
        const double Vs = StoredThroughPicture(in.speedPicture, V);
        return SeriesPoint{V, DynamicFactor(row.y, i, v.i0, v.r, v.kw, v.A, Vs, v.m, kGravity)};
    });
    if (out.end.failure)
        return out;
    // Taken after all gears from the reverse's last point, and only when the reverse has points.
    for (const ManualGearSeries& s : out.series)
        if (s.gear == kReverse && !s.rows.empty())
            out.reverseSpeed = StoredThroughPicture(in.speedPicture, s.rows.back().x);
    try {
        // A fault here keeps every gear's series and leaves adhesionFactor at its default.
        out.adhesionFactor = AdhesionDynamicFactor(v.phi, v.ma, v.m);
    } catch (...) {
        out.end.failure = std::current_exception();
    }
    return out;
}

// ---- 9 ----

ManualGearSeriesSet ManualBalanceSeries(const ManualBalanceInputs& in)
{
    const VehicleInputs& v = in.vehicle;
    ManualGearSeriesSet out;
    out.end.failure = pointPerEngineSpeed(out.series, in.computed, in.netTorque.size(), [&](int g, std::size_t p) {
        const double V = GearSpeed(g, in.netTorque[p].x, v.r, in.ratio[std::size_t(g)], v.i0);
        const double Vs = StoredThroughPicture(in.speedPicture, V);
        // The resistance depends only on the stored speed, not on the point's torque.
        return SeriesPoint{V, ResistanceForce(v.kw, v.A, Vs, v.f, v.m)};
    });
    return out;
}

// ---- 10 ----

ManualGearSeriesSet ManualAccelerationSeries(const ManualAccelerationInputs& in)
{
    ManualGearSeriesSet out;
    // The checks run in this order: sigma1, then sigma2, then tab 8 not yet shown, which shows as
    // its adhesion factor and frontal area both being 0.
    if (in.sigma1 == 0)
        out.end = refused(kZeroSigma1Message);
    else if (in.sigma2 == 0)
        out.end = refused(kZeroSigma2Message);
    else if (in.adhesionFactor == 0 && in.frontalArea == 0)
        out.end = refused(kDynamicNotShownMessage);
    if (out.end.refusal)
        return out;

    out.end.failure = everyComputedGear(out.series, in.computed, kReverse, [&in](int g, std::vector<SeriesPoint>& rows) {
        // δ depends on the gear's ratio, so it is worked out per gear. Each dynamic row keeps its
        // speed, and its factor becomes an acceleration. A gear with no dynamic rows gets an empty
        // series.
        const double delta = RotatingMassFactorOnePlusSigma(in.sigma1, in.sigma2, in.ratio[std::size_t(g)]);
        for (const SeriesPoint& row : in.dynamicRows[std::size_t(g)])
            rows.push_back({row.x, Acceleration(row.y, in.f, delta)});
        return true;
    });
    return out;
}

// ---- 11, 12 ----

namespace {

// A run row's speed and amount as whole numbers toward zero; none when one of them has none.
std::optional<std::pair<long long, long long>> wholeSpeedAndAmount(double speed, double amount)
{
    try {
        // Only ArithmeticError is caught; any other exception leaves the function.
        return std::pair(Trunc(speed), Trunc(amount));
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
}

// The captions of a run's rows in turn: a row whose caption cannot be written ends the series
// silently, that row kept, and the caption of the row before stays. True when a caption failed.
// Only the last caption written is seen, so only it is kept.
template <class SpeedAndAmount>
bool captionRows(ManualRunSeries& s, const SpeedAndAmount& speedAndAmount, bool distance, const QString& limitText)
{
    std::optional<std::pair<long long, long long>> shown;
    bool failed = false;
    for (std::size_t k = 0; k < s.rows.size(); ++k) {
        // Set for any run that has a row, even if its first caption fails. An empty run leaves it
        // as it was.
        s.captionShown = true;
        const auto [speed, amount] = speedAndAmount(k);
        const auto whole = wholeSpeedAndAmount(speed, amount);
        if (!whole) {
            // The failing row stays as the run's last row and the rows after it are dropped.
            // limitReached is cleared, so the failure does not stop the later gears.
            s.rows.resize(k + 1);
            s.limitReached = false;
            failed = true;
            break;
        }
        shown = whole;
    }
    // Built from the last row whose numbers were whole, so a caption that fails on the first row
    // leaves caption untouched.
    if (shown)
        s.caption = RunSentence{false, shown->first, shown->second, distance, limitText, true};
    return failed;
}

}  // namespace

ManualRunResult ManualTimeSeries(const ManualTimeInputs& in)
{
    ManualRunResult out;
    if (in.shiftTime == 0) {
        out.end = refused(kNoShiftTimeMessage);
        return out;
    }
    double lastForwardTime = 0;  // the last time a forward gear stored
    for (int g = kReverse; g <= kMaxGears; ++g) {
        if (!in.computed[std::size_t(g)])
            continue;
        ManualRunSeries s;
        s.gear = g;
        try {
            std::vector<SpeedFactorRow> rows;
            for (const SeriesPoint& p : in.dynamicRows[std::size_t(g)])
                rows.push_back({p.x, p.y});
            TimeWalkInputs walkIn;
            // Where the clock of the nearest earlier gear with rows stopped, plus the shift.
            walkIn.t0 = g >= 2 ? lastForwardTime + in.shiftTime : 0.0;
            walkIn.delta = RotatingMassFactorOnePlusSigma(in.sigma1, in.sigma2, in.ratio[std::size_t(g)]);
            walkIn.f = in.f;
            walkIn.reverse = g == kReverse;
            walkIn.speedLimit = in.speedLimit;
            const PairWalk<SpeedTimeRow> walk = AccelerationTimeWalk(rows, walkIn);
            for (const SpeedTimeRow& row : walk.rows)
                s.rows.push_back({row.V, row.t});
            s.limitReached = walk.limitReached;
            s.failure = walk.failure;
        } catch (...) {
            // This gear's series is not pushed; the gears before it stay.
            out.end.failure = std::current_exception();
            return out;
        }
        captionRows(s, [&s](std::size_t k) { return std::pair(s.rows[k].x, s.rows[k].y); }, false, in.limitText);
        // Read after captionRows, so a run cut short by a caption hands on the time of its kept
        // last row. The reverse never feeds the forward clock.
        if (g != kReverse && !s.rows.empty())
            lastForwardTime = s.rows.back().y;
        const bool stop = s.limitReached;
        out.series.push_back(std::move(s));
        if (stop)
            break;
    }
    return out;
}

ManualRunResult ManualDistanceSeries(const ManualDistanceInputs& in)
{
    ManualRunResult out;
    // Every showing starts from standstill, whatever an earlier showing closed at.
    double closingSpeed = 0;
    for (int g = kReverse; g <= kMaxGears; ++g) {
        if (!in.computed[std::size_t(g)])
            continue;
        ManualRunSeries s;
        s.gear = g;
        std::vector<SpeedTimeRow> rows;
        for (const SeriesPoint& p : in.timeRows[std::size_t(g)])
            rows.push_back({p.x, p.y});
        PairWalk<SpeedDistanceRow> walk;
        try {
            // From gear 2 on, the run starts at the distance covered while coasting through the
            // shift, from the speed the latest earlier gear closed at.
            const double s0 = g >= 2 ? ShiftCoastDistance(closingSpeed, in.f, in.shiftTime) : 0.0;
            walk = AccelerationDistanceWalk(rows, {s0, g == kReverse, in.speedLimit});
        } catch (...) {
            out.end.failure = std::current_exception();
            return out;
        }
        // When this gives nothing, closingSpeed keeps its value from an earlier gear.
        std::optional<double> closing = DistanceClosingSpeed(rows, walk, !in.closesAtLowerSpeed[std::size_t(g)]);
        for (const SpeedDistanceRow& row : walk.rows)
            s.rows.push_back({row.V, row.s});
        s.limitReached = walk.limitReached;
        s.failure = walk.failure;
        // Pairs distance row k with the speed of time row k + 1. A failed caption closes the gear
        // at the speed of its last kept row instead.
        if (captionRows(s, [&](std::size_t k) { return std::pair(rows[k + 1].V, s.rows[k].y); }, true, in.limitText))
            closing = s.rows.back().x;
        const bool stop = s.limitReached;
        out.series.push_back(std::move(s));
        // A gear that reaches the limit stops the showing before its closing speed is taken over.
        if (stop)
            break;
        if (closing)
            closingSpeed = *closing;
    }
    return out;
}

// ---- 13 ----

SeriesEnd ManualFuelEngineRefusal(bool engineChosen) { return engineChosen ? SeriesEnd{} : refused(kNoEngineMessage); }

SeriesEnd ManualFuelCurveRefusal(bool hasFuelRows) { return hasFuelRows ? SeriesEnd{} : refused(kNoFuelCurveMessage); }

ManualGearSeriesSet ManualFuelSeries(const ManualFuelInputs& in)
{
    ManualGearSeriesSet out;
    std::vector<double> speeds;
    for (const SeriesPoint& row : in.fuelCurve)
        speeds.push_back(row.x);
    // For each gear, the fuel curve's engine speeds are walked up to its rpm limit and row bound.
    // Each row taken combines the curve's consumption with the power and the gear's resistance at
    // the same index.
    out.end.failure = everyComputedGear(out.series, in.computed, kReverse, [&](int g, std::vector<SeriesPoint>& rows) {
        const int taken = FuelCurveWalk(speeds, in.rpmLimit[std::size_t(g)], in.rowBound[std::size_t(g)]).visited;
        const std::vector<SeriesPoint>& resistance = in.resistance[std::size_t(g)];
        for (int j = 0; j < taken; ++j) {
            const double V = GearSpeed(g, speeds[std::size_t(j)], in.r, in.ratio[std::size_t(g)], in.i0);
            // If power or resistance is shorter than the walk, the tab is refused. The gear keeps
            // its rows before j, and returning false stops every later gear without a failure.
            if (j >= int(in.power.size()) || j >= int(resistance.size())) {
                out.end = refused(kMissingFuelInputsMessage);
                return false;
            }
            const double Vs = StoredThroughPicture(in.speedPicture, V);
            rows.push_back({V, PathFuelConsumption(in.fuelCurve[std::size_t(j)].y, in.power[std::size_t(j)],
                                                   resistance[std::size_t(j)].y, Vs, g == kReverse, false)});
        }
        return true;
    });
    return out;
}

}  // namespace zvk
