#include "formulas/automatic_run_tabs.h"

#include "formulas/checked_math.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

namespace zvk {

namespace {

// The value a column holds once stored: through its picture, or the number itself.
double stored(const QString& picture, double value) { return picture.isEmpty() ? value : StoredThroughPicture(picture, value); }

// A number of a result line: truncated toward zero, in the general format.
QString whole(double value) { return QString::number(Trunc(value)); }

QString limitEnd(const RunLimit& limit)
{
    return QStringLiteral(" при ограничении в закладке 2 до V= ") + limit.text + QStringLiteral(" км/ч.");
}

// Adds a series' walk and its result line; false when the showing goes no further: the limit was
// reached or the line cannot be written.
template <class Row, class Line>
bool addRunSeries(RunTabResult<Row>& result, PairWalk<Row> walk, Line line)
{
    RunSeriesResult<Row> series{std::move(walk), std::nullopt};
    bool goOn = !series.walk.limitReached;
    if (!series.walk.rows.empty()) {
        try {
            series.resultLine = line(series.walk);
        } catch (const ArithmeticError&) {
            result.failure = std::current_exception();
            goOn = false;
        }
    }
    result.series.push_back(std::move(series));
    return goOn;
}

}  // namespace

AccelerationTabResult AccelerationTabSeries(const AccelerationTabInputs& in)
{
    AccelerationTabResult result;
    TransparencyFields fields;
    try {
        fields.transparency = ConverterTransparency(in.K08, in.K09);
    } catch (const ArithmeticError&) {
        result.failure = std::current_exception();
        return result;
    }
    fields.verdict = TransparencyVerdict(fields.transparency);
    fields.correction = ConverterCorrectionFactor(fields.transparency, in.typedCorrection);
    result.fields = fields;

    if (in.adhesionDynamic == 0 && in.frontalArea == 0) {
        result.refusal = QStringLiteral("Вы не открывали закладку №10.");
        return result;
    }

    for (const AccelerationSeriesInputs& s : in.series) {
        std::vector<AccelerationRow>& rows = result.series.emplace_back();
        for (const SpeedFactorRow& factor : s.rows) {
            try {
                const double delta = EmpiricalRotatingMassFactor(s.ratio, s.converter ? fields.correction : 1.0);
                const double a = Acceleration(factor.D, in.f, delta);
                rows.push_back({factor.V, a, s.gear > 0 && stored(in.accelerationPicture, a) <= 0});
            } catch (const ArithmeticError&) {
                result.failure = std::current_exception();
                return result;
            }
        }
    }
    return result;
}

RunTabResult<SpeedTimeRow> AccelerationTimeTabSeries(const TimeTabInputs& in)
{
    RunTabResult<SpeedTimeRow> result;
    double lastForwardTime = 0;  // the last time a forward series stored
    for (const TimeSeriesInputs& s : in.series) {
        TimeWalkInputs walkIn;
        // The gears continue from the last time stored before them (a gear without rows stores
        // none); the converter series start at 0.
        walkIn.t0 = s.converter ? 0.0 : lastForwardTime;
        walkIn.f = in.f;
        walkIn.reverse = s.reverse;
        walkIn.speedLimit = in.limit.value;
        PairWalk<SpeedTimeRow> walk;
        try {
            walkIn.delta = RotatingMassFactorSigma(in.sigma1, in.sigma2, s.ratio);
            walk = AccelerationTimeWalk(s.rows, walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        if (!s.reverse && !walk.rows.empty())
            lastForwardTime = walk.rows.back().t;
        const QString prefix = s.reverse ? QStringLiteral("При движении назад до скорости ") : QStringLiteral("До скорости ");
        const bool goOn = addRunSeries(result, std::move(walk), [&](const PairWalk<SpeedTimeRow>& w) {
            return prefix + whole(w.rows.back().V) + QStringLiteral(" км/ч разгон за ") + whole(w.rows.back().t) +
                   QStringLiteral(" с.") + limitEnd(in.limit);
        });
        if (!goOn)
            break;
    }
    return result;
}

RunTabResult<SpeedDistanceRow> AccelerationDistanceTabSeries(const DistanceTabInputs& in)
{
    RunTabResult<SpeedDistanceRow> result;
    double lastSpeedRead = 0;  // of the record the previous time table was left on
    for (const DistanceSeriesInputs& s : in.series) {
        DistanceWalkInputs walkIn;
        walkIn.reverse = s.reverse;
        walkIn.speedLimit = in.limit.value;
        PairWalk<SpeedDistanceRow> walk;
        try {
            // A gear starts from the distance coasted while shifting, which is none without a shift time.
            walkIn.s0 = s.converter ? 0.0 : ShiftCoastDistance(lastSpeedRead, in.f, 0.0);
            walk = AccelerationDistanceWalk(s.rows, walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        const int n = int(s.rows.size());
        const int left = PairWalkSourceRecord(walk, n);
        if (left >= 1 && left <= n)
            lastSpeedRead = s.rows[std::size_t(left - 1)].V;
        // The line names the speed reached: that of the last pair's second row.
        const bool goOn = addRunSeries(result, std::move(walk), [&](const PairWalk<SpeedDistanceRow>& w) {
            return QStringLiteral("До скорости ") + whole(w.nextSpeed) + QStringLiteral(" км/ч разгон за ") +
                   whole(w.rows.back().s) + QStringLiteral(" м.") + limitEnd(in.limit);
        });
        if (!goOn)
            break;
    }
    return result;
}

namespace {

// The points of a converter series; false when a fault ended the showing in it.
bool fuelConverterSeries(const FuelTabInputs& in, const FuelConverterInputs& s, bool reverse, FuelSeriesResult& out,
                         FuelTabResult& result)
{
    if (!s.present)
        return true;
    out.computed = true;
    const std::vector<ConverterPoint> points = PoweredConverterSeries(in.points);
    for (const ConverterPoint& p : points) {
        try {
            const double V = ConverterSpeed(p.n_t, in.radius, s.ratio, in.axleRatio, reverse);
            const double P = ShaftPower(p.M_t, p.n_t);
            const double G = PathFuelConsumption(in.currentFuel, P, s.resistance, stored(s.storage[std::size_t(p.place)].speed, V),
                                                 reverse, reverse || in.plusOneForward);
            out.rows.push_back({p.place, V, G});
        } catch (...) {
            result.failure = std::current_exception();
            result.failedPlace = p.place;
            return false;
        }
    }
    return true;
}

// A gear along the fuel curve; false when a fault ended the showing in it.
bool fuelGearSeries(const FuelTabInputs& in, const FuelGearInputs& g, FuelSeriesResult& out, FuelTabResult& result)
{
    if (!g.present)
        return true;
    out.computed = true;
    std::vector<double> speeds;
    speeds.reserve(in.fuelCurve.size());
    for (const FuelCurveRecord& r : in.fuelCurve)
        speeds.push_back(r.n);
    const WalkExtent walk = FuelCurveWalk(speeds, g.rpmLimit);
    for (int i = 1; i <= walk.visited; ++i) {
        // Power and resistance are matched to the fuel record by number; a gear whose walk runs
        // past either of them (tab 11 not shown, or a limit above gear 1's) ends here.
        if (i > int(in.power.size()) || i > int(g.resistance.size()))
            break;
        const std::size_t k = std::size_t(i - 1);
        out.fuelRecord = i;
        try {
            const double V = VehicleSpeed(in.fuelCurve[k].n, in.radius, g.ratio, in.axleRatio);
            const double Vs = stored(g.storage.speed, V);
            out.pairedRecord = i;
            const double G = PathFuelConsumption(in.fuelCurve[k].fuel, in.power[k], g.resistance[k], Vs, false, in.plusOneForward);
            out.rows.push_back({i, V, G});
        } catch (...) {
            result.failure = std::current_exception();
            return false;
        }
    }
    out.fuelRecord = walk.endRecord;
    return true;
}

}  // namespace

FuelTabResult FuelTabSeries(const FuelTabInputs& in)
{
    FuelTabResult result;
    if (!in.engineChosen) {
        result.refusal = QStringLiteral("Вы не выбрали двигатель.");
        return result;
    }
    result.failedSeries = 0;
    if (!fuelConverterSeries(in, in.reverse, true, result.reverse, result))
        return result;
    result.failedSeries = 1;
    if (!fuelConverterSeries(in, in.forward, false, result.forward, result))
        return result;
    for (std::size_t g = 0; g < in.gears.size(); ++g) {
        result.failedSeries = int(g) + 2;
        if (!fuelGearSeries(in, in.gears[g], result.gears[g], result))
            return result;
    }
    result.failedSeries = -1;
    return result;
}

}  // namespace zvk
