#include "formulas/automatic_run_tabs.h"

#include "formulas/checked_math.h"
#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"

#include <QStringBuilder>

namespace zvk {

namespace {

// The value a column holds once stored: through its picture, or the number itself.
double stored(const QString& picture, double value) { return picture.isEmpty() ? value : StoredThroughPicture(picture, value); }


// Whether a series' fault ends the showing: an arithmetic one ends only its series.
bool endsShowing(const std::exception_ptr& failure)
{
    try {
        EndSeriesSilently(failure);
    } catch (...) {
        return true;
    }
    return false;
}

// Adds a series' walk, its rows as stored (x = V, y = the walk's value) and its result line; false
// when the showing goes no further: the limit was reached, the line cannot be written or a fault
// that is not arithmetic ended the walk.
template <class Row, class Value, class Line>
bool addRunSeries(RunTabResult<Row>& result, PairWalk<Row> walk, int sourceRows, Value value, Line line)
{
    RunSeriesResult<Row> series;
    series.walk = std::move(walk);
    series.rows.reserve(series.walk.rows.size());
    for (const Row& r : series.walk.rows)
        series.rows.push_back({r.V, r.*value});
    series.sourceRecord = PairWalkSourceRecord(series.walk, sourceRows);
    bool goOn = !series.walk.limitReached;
    if (!series.walk.rows.empty()) {
        try {
            series.resultLine = line(series.walk);
        } catch (const ArithmeticError&) {
            result.end.failure = std::current_exception();
            goOn = false;
        }
    }
    if (goOn && endsShowing(series.walk.failure)) {
        result.end.failure = series.walk.failure;
        goOn = false;
    }
    result.series.push_back(std::move(series));
    return goOn;
}

// A table's rows (x = V) as a walk reads them.
template <class Row>
std::vector<Row> walkRows(const SeriesPoints& rows)
{
    std::vector<Row> out;
    out.reserve(rows.size());
    for (const SeriesPoint& p : rows)
        out.push_back({p.x, p.y});
    return out;
}

}  // namespace

QString AccelerationMemoLine(int gear, const QString& speedText)
{
    return QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(gear) % speedText % QStringLiteral(" =0.");
}

AccelerationTabResult AccelerationTabSeries(const AccelerationTabInputs& in)
{
    AccelerationTabResult result;
    TransparencyFields fields;
    try {
        fields.transparency = ConverterTransparency(in.K08, in.K09);
    } catch (const ArithmeticError&) {
        result.end.failure = std::current_exception();
        return result;
    }
    fields.verdict = TransparencyVerdict(fields.transparency);
    fields.correction = ConverterCorrectionFactor(fields.transparency, in.typedCorrection);
    result.fields = fields;

    if (in.adhesionDynamic == 0 && in.vehicle.A == 0) {
        result.end.refusal = QStringLiteral("Вы не открывали закладку №10.");
        return result;
    }

    for (const AccelerationSeriesInputs& s : in.series) {
        AccelerationSeriesResult& series = result.series.emplace_back();
        // The walk reads every record; a fault leaves the table on the record it arose at.
        series.factorRecord = int(s.rows.size());
        for (const SeriesPoint& factor : s.rows) {
            try {
                const double delta = EmpiricalRotatingMassFactor(s.ratio, s.converter ? fields.correction : 1.0);
                const double a = Acceleration(factor.y, in.vehicle.f, delta);
                series.rows.push_back({factor.x, a});
                series.listed.push_back(s.gear > 0 && stored(in.accelerationPicture, a) <= 0);
            } catch (const ArithmeticError&) {
                result.end.failure = std::current_exception();
                series.factorRecord = int(series.rows.size()) + 1;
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
        walkIn.f = in.vehicle.f;
        walkIn.reverse = s.reverse;
        walkIn.speedLimit = in.limit.value;
        PairWalk<SpeedTimeRow> walk;
        try {
            walkIn.delta = RotatingMassFactorSigma(in.sigma1, in.sigma2, s.ratio);
            walk = AccelerationTimeWalk(walkRows<SpeedFactorRow>(s.rows), walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        if (!s.reverse && !walk.rows.empty())
            lastForwardTime = walk.rows.back().t;
        const bool goOn = addRunSeries(result, std::move(walk), int(s.rows.size()), &SpeedTimeRow::t,
                                       [&](const PairWalk<SpeedTimeRow>& w) {
                                           return RunSentence{s.reverse, Trunc(w.rows.back().V), Trunc(w.rows.back().t),
                                                              false, in.limit.text};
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
            walkIn.s0 = s.converter ? 0.0 : ShiftCoastDistance(lastSpeedRead, in.vehicle.f, 0.0);
            walk = AccelerationDistanceWalk(walkRows<SpeedTimeRow>(s.rows), walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        const int n = int(s.rows.size());
        const int left = PairWalkSourceRecord(walk, n);
        if (left >= 1 && left <= n)
            lastSpeedRead = s.rows[std::size_t(left - 1)].x;
        // The line names the speed reached: that of the last pair's second row.
        const bool goOn = addRunSeries(result, std::move(walk), n, &SpeedDistanceRow::s,
                                       [&](const PairWalk<SpeedDistanceRow>& w) {
                                           return RunSentence{false, Trunc(w.nextSpeed), Trunc(w.rows.back().s), true,
                                                              in.limit.text};
                                       });
        if (!goOn)
            break;
    }
    return result;
}

namespace {

// The points of a converter series; false when a fault ended the showing in it.
bool fuelConverterSeries(const FuelTabInputs& in, const FuelConverterInputs& s, bool reverse, FuelTabResult& result)
{
    if (!s.present)
        return true;
    const int series = reverse ? kReverseSeriesIndex : kForwardSeriesIndex;
    result.series[std::size_t(series)].computed = true;
    PlacedSeries& rows = result.rows[std::size_t(series)];
    const VehicleInputs& v = in.vehicle;
    for (const ConverterPoint& p : PoweredConverterSeries(in.points)) {
        try {
            const double V = ConverterSpeed(p.n_t, v.r, s.ratio, v.i0, reverse);
            const double P = ShaftPower(p.M_t, p.n_t);
            const double G = PathFuelConsumption(in.currentFuel, P, s.resistance, stored(s.storage[std::size_t(p.place)].speed, V),
                                                 reverse, reverse || in.plusOneForward);
            rows.push_back({{V, G}, p.place});
        } catch (...) {
            result.end.failure = std::current_exception();
            result.failedPlace = p.place;
            return false;
        }
    }
    return true;
}

// A gear along the fuel curve; false when a fault ended the showing in it.
bool fuelGearSeries(const FuelTabInputs& in, int gear, FuelTabResult& result)
{
    const FuelGearInputs& g = in.gears[std::size_t(gear - 1)];
    if (!g.present)
        return true;
    FuelSeriesResult& out = result.series[std::size_t(gearSeriesIndex(gear))];
    PlacedSeries& rows = result.rows[std::size_t(gearSeriesIndex(gear))];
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
        try {
            const double V = VehicleSpeed(in.fuelCurve[k].n, in.vehicle.r, g.ratio, in.vehicle.i0);
            const double Vs = stored(g.storage.speed, V);
            const double G = PathFuelConsumption(in.fuelCurve[k].fuel, in.power[k], g.resistance[k], Vs, false, in.plusOneForward);
            rows.push_back({{V, G}, 0});
        } catch (...) {
            result.end.failure = std::current_exception();
            return false;
        }
    }
    return true;
}

MemoLine fuelLine(const QString& label, int series, int row)
{
    return {label, QStringLiteral("л/100км - "), QStringLiteral(" км/ч"), series, row};
}

MemoLine plainLine(const QString& text) { return {text, {}, {}, -1, -1}; }

bool failedIn(const FuelTabResult& result, int series) { return result.end.failure && result.failedSeries == series; }

// The lines of a converter series: a row's line at each point place that gave one and, on reverse
// or with numbered labels, an empty line after every place (else one after the last); false at the
// place where a fault ended the showing.
bool listFuelConverterSeries(FuelTabResult& result, bool reverse, bool numbered)
{
    const int series = reverse ? kReverseSeriesIndex : kForwardSeriesIndex;
    if (!result.series[std::size_t(series)].computed)
        return true;
    const PlacedSeries& rows = result.rows[std::size_t(series)];
    for (int place = 0; place < kConverterPointCount; ++place) {
        if (failedIn(result, series) && place == result.failedPlace)
            return false;
        const QString label = reverse    ? QStringLiteral("1-я перед ГТ назад точка %1: ").arg(place + 1)
                              : numbered ? QStringLiteral("1-я перед ГТ вперёд точка %1: ").arg(place + 1)
                                         : QStringLiteral("1-я перед ГТ:");
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].place == place)
                result.memo.push_back(fuelLine(label, series, int(k)));
        }
        if (reverse || numbered || place == kConverterPointCount - 1)
            result.memo.push_back(plainLine(QString()));
    }
    return true;
}

void listFuel(FuelTabResult& result, bool numbered)
{
    const QString underline(20, QLatin1Char('_'));
    result.memo.push_back(plainLine(QStringLiteral("Расход топлива на передачах:")));
    result.memo.push_back(plainLine(QString(41, QLatin1Char('-'))));
    if (!listFuelConverterSeries(result, true, numbered))
        return;
    result.memo.push_back(plainLine(underline));
    if (!listFuelConverterSeries(result, false, numbered))
        return;
    for (const QString& line : {underline, QString(), QStringLiteral("Движение без ГТ:"), QString()})
        result.memo.push_back(plainLine(line));
    bool first = true;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const int series = gearSeriesIndex(g);
        if (!result.series[std::size_t(series)].computed)
            continue;
        if (!first)
            result.memo.push_back(plainLine(QString()));
        first = false;
        for (std::size_t k = 0; k < result.rows[std::size_t(series)].size(); ++k)
            result.memo.push_back(fuelLine(QStringLiteral("%1-я перед:").arg(g), series, int(k)));
        if (failedIn(result, series))
            return;
    }
}

}  // namespace

FuelTabResult FuelTabSeries(const FuelTabInputs& in)
{
    FuelTabResult result;
    if (!in.engineChosen) {
        result.end.refusal = QStringLiteral("Вы не выбрали двигатель.");
        return result;
    }
    auto computeAll = [&] {
        result.failedSeries = kReverseSeriesIndex;
        if (!fuelConverterSeries(in, in.reverse, true, result))
            return;
        result.failedSeries = kForwardSeriesIndex;
        if (!fuelConverterSeries(in, in.forward, false, result))
            return;
        for (int g = 1; g <= kAutomaticGearCount; ++g) {
            result.failedSeries = gearSeriesIndex(g);
            if (!fuelGearSeries(in, g, result))
                return;
        }
        result.failedSeries = -1;
    };
    computeAll();
    listFuel(result, in.numberedForwardLabels);
    return result;
}

}  // namespace zvk
