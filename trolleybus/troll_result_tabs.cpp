#include "trolleybus/troll_result_tabs.h"

#include "formulas/driven_mass.h"
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/result_controls.h"
#include "trolleybus/troll_catalogue.h"

namespace zvk::trolley {

namespace {

using P = CheckingPage;

// Where the adhesion lines end, km/h.
constexpr double kLimitLineEnd = 30.0;

// An edit's value as a check reads it when it comes to it.
CheckedValue checkedReader(CheckingWindow& window, const QString& edit)
{
    return [&window, edit] { return checkedValue(&window, edit); };
}

// The masses on the driven axles of the chosen trolleybus, which together carry no more than the
// gross mass the calculation reads.
DrivenAxleMasses drivenAxleMasses(const CheckingWindow& window, double grossMass)
{
    const DataSet& trolley = window.query(kTrolleyQuery);
    const DrivenAxleMasses axles{trolley.asFloat(kFirstAxleMassColumn), trolley.asFloat(kSecondAxleMassColumn)};
    if (const std::optional<QString> refusal = DrivenMassRefusal(grossMass, {axles.first, axles.second}))
        RejectInput(*refusal);
    return axles;
}

// The vehicle, its streamlining and the net torque tab 6а stored, for a tab that stores its speeds
// in `dataSet`.
StoredTorqueInputs storedTorqueInputs(const CheckingWindow& window, const QString& dataSet)
{
    StoredTorqueInputs in;
    in.vehicle = readVehicleInputs(window);
    in.streamlining = editValue(window, kStreamliningEdit);
    in.netTorque = readSeriesRows(window, trolleySeries().netTorque, LeaveAt::unmoved());
    in.speedPicture = columnPicture(window, dataSet, kSpeedColumn);
    return in;
}

// The two points of an adhesion line: from standstill to 30 km/h at the limit.
void addLimitLine(const CheckingWindow& window, const ChartSeriesName& name, double value, const QString& label)
{
    ChartSeries* line = chartSeries(window, name.chart, name.series);
    line->AddXY(0, value);
    line->AddXY(kLimitLineEnd, value, label);
}

// The speed from which the trolleybus does not accelerate where the series stored nothing: the
// time series, and the distance series read from it.
PairTabResult pairResult(PairSeries out, const SeriesPoints& dynamic, double f)
{
    const std::optional<double> from = out.rows.empty() ? NoAccelerationSpeed(dynamic, f, false) : std::nullopt;
    return {std::move(out), from};
}

// The sentence a time or distance tab shows on it.
QVariant noAccelerationSentence(const PairTabResult& result)
{
    return result.noAccelerationFrom ? NoAccelerationSentence({{{}, *result.noAccelerationFrom}}) : QString();
}

// Tab 9 reads its series' inputs, and what its check read: the adhesion factor of tab 7 (a value
// typed over it is the user's), the frontal area and the number of wheels.
struct CheckedAccelerationInputs {
    double adhesionFactor = 0.0;
    double frontalArea = 0.0;
    double wheels = 0.0;
    AccelerationInputs series;
    bool operator==(const CheckedAccelerationInputs&) const = default;
};

// Tab 10 reads f alone: the rotating masses do not enter, δ stays 1.
struct TimeTabInputs {
    double f = 0.0;
    SeriesPoints dynamic;
    bool operator==(const TimeTabInputs&) const = default;
};

// Tab 11 reads the time rows, and the dynamic factors and f for its sentence.
struct DistanceTabInputs {
    SeriesPoints time;
    SeriesPoints dynamic;
    double f = 0.0;
    bool operator==(const DistanceTabInputs&) const = default;
};

// Tab 6.b draws what tab 6а stored and the chosen motor's curve: it reads nothing of its own.
struct DrawnInputs {
    bool operator==(const DrawnInputs&) const = default;
};

// ---- 6а: net torque, traction force, grade ---------------------------------------------------------

TractionInputs readTraction(CheckingWindow& window)
{
    refuseIfRefused(TractionTabCheck({componentChosen(window, kTyreList), componentChosen(window, kAxleList),
                                      componentChosen(window, kTrolleyList), checkedReader(window, kGrossMassEdit)}));
    TractionInputs in;
    in.vehicle = readVehicleInputs(window);
    in.motors = int(editValue(window, kMotorCountEdit));
    in.takeOff = editValue(window, kTakeOffEdit);
    // A motor never chosen is not checked: the curve then holds every motor's points. (A chosen
    // motor whose record went has stopped the tab before it reads.)
    in.curve = readCurve<TorquePoint>(
        window.query(kEngineTorqueQuery), kRpmColumn,
        [](const DataSet& row) { return TorquePoint{row.asInteger(kRpmColumn), row.asFloat(kCurveTorqueColumn)}; });
    in.axles = drivenAxleMasses(window, in.vehicle.m);
    return in;
}

// The show of tab 6а's result: the adhesion force on its field and as its line on the chart.
void showTraction(CheckingWindow& window, const TractionSeries& out)
{
    showFields(window, out, tractionFields());
    addLimitLine(window, kForceLimitSeries, out.adhesionForce, QStringLiteral("Окружная сила по сцеплению"));
    if (out.askAboutTakeOff)
        ShowMessage(QStringLiteral("Вы уверены что отбор мощности отсутствует ?"));
}

TractionSeries computeTraction(CheckingWindow& window, const TractionInputs& in)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Traction);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series, {kForceLimitSeries}));
    // The points' grid is left on the last point walked, where its navigator can still step.
    DataSet& curve = window.query(kEngineTorqueQuery);
    leaveOnCurvePoint(curve, kRpmColumn, int(in.curve.size())).apply(curve);
    const TractionSeries out = TractionTabSeries(in);
    refuseIfRefused(out.end);

    // The results come into view as an open entry panel would show them.
    window.setOuterHeight(kEntryHeight);
    moveFrameOnScreen(&window, window.frameGeometry().x(), entryPanelTop(&window));

    postSeriesRows(run, s.netTorque, out.netTorque);
    postSeriesRows(run, s.force, out.force);
    postSeriesRows(run, s.grade, out.grade);
    run.commit();
    raiseFailure(out.end);
    showTraction(window, out);
    return out;
}

// ---- 6.b: the net torque as tab 6а stored it ---------------------------------------------------------

DrawnInputs readDrawn(CheckingWindow&) { return {}; }
void showDrawn(CheckingWindow&, const DrawnInputs&) {}

// ---- 7: dynamic factor -------------------------------------------------------------------------------

DynamicInputs readDynamic(CheckingWindow& window)
{
    refuseIfRefused(DynamicTabCheck({checkedReader(window, kAirResistanceEdit), checkedReader(window, kFrontalAreaEdit),
                                     checkedReader(window, kStreamliningEdit)}));
    DynamicInputs in;
    in.torque = storedTorqueInputs(window, trolleySeries().dynamic.dataSet);
    in.axles = drivenAxleMasses(window, in.torque.vehicle.m);
    return in;
}

// The show of tab 7's result: the adhesion factor on its field and as its line on the chart.
void showDynamic(CheckingWindow& window, const DynamicSeries& out)
{
    showFields(window, out, dynamicFields());
    addLimitLine(window, kDynamicLimitSeries, out.adhesionFactor, QStringLiteral("Динамический фактор по сцеплению"));
}

DynamicSeries computeDynamic(CheckingWindow& window, const DynamicInputs& in)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Dynamic);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series, {kDynamicLimitSeries}));
    LeaveAt::last().apply(window.query(s.netTorque.dataSet));
    const DynamicSeries out = DynamicTabSeries(in);
    refuseIfRefused(out.end);

    postSeriesRows(run, s.dynamic, out.rows);
    run.commit();
    raiseFailure(out.end);
    showDynamic(window, out);
    return out;
}

// ---- 8: resistance -----------------------------------------------------------------------------------

StoredTorqueInputs readBalance(CheckingWindow& window)
{
    return storedTorqueInputs(window, trolleySeries().resistance.dataSet);
}

void computeBalance(CheckingWindow& window, const StoredTorqueInputs& in)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Balance);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    LeaveAt::last().apply(window.query(s.netTorque.dataSet));
    const ResistanceSeries out = ResistanceTabSeries(in);
    refuseIfRefused(out.end);

    postSeriesRows(run, s.resistance, out.rows);
    raiseFailure(out.end);
}

// ---- 9: accelerations --------------------------------------------------------------------------------

CheckedAccelerationInputs readAcceleration(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    refuseIfRefused(AccelerationTabCheck(editValue(window, kAdhesionFactorEdit), editValue(window, kFrontalAreaEdit),
                                         checkedReader(window, kWheelsEdit)));
    CheckedAccelerationInputs tab;
    tab.adhesionFactor = editValue(window, kAdhesionFactorEdit);
    tab.frontalArea = editValue(window, kFrontalAreaEdit);
    tab.wheels = editValue(window, kWheelsEdit);
    AccelerationInputs& in = tab.series;
    in.dynamic = readSeriesRows(window, s.dynamic, LeaveAt::unmoved());
    if (!in.dynamic.empty()) {
        RotatingMassInputs d;
        d.vehicle = readVehicleInputs(window);
        // The motor the list shows, never a record another choice left current.
        if (!componentChosen(window, kEngineList))
            RejectInput(kNoMotorForPointText);
        d.motorInertia = window.query(kEngineQuery).asFloat(kMotorInertiaColumn);
        d.wheelInertia = window.query(kTyreQuery).asFloat(kTyreInertiaColumn);
        d.wheels = editValue(window, kWheelsEdit);
        in.rotating = d;
    }
    in.accelerationPicture = columnPicture(window, s.acceleration.dataSet, kAccelerationColumn);
    return tab;
}

// The memo's lines are written as the rows they quote are stored, so that a fault while storing
// leaves the lines before it.
AccelerationTabResult computeAcceleration(CheckingWindow& window, const CheckedAccelerationInputs& tab)
{
    const AccelerationInputs& in = tab.series;
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Acceleration);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    MemoWriter lines(memo(window, kAccelerationMemo));
    lines.clear();
    LeaveAt::last().apply(window.query(s.dynamic.dataSet));
    const AccelerationSeries out = AccelerationTabSeries(in);
    refuseIfRefused(out.end);

    postSeriesRows(run, s.acceleration, out.rows, [&lines](const DataSet& row) {
        const auto speedText = [&row] { return row.asString(kSpeedColumn); };
        if (const std::optional<QString> line = ZeroAccelerationLine(row.asFloat(kAccelerationColumn), speedText))
            lines.add(*line);
    });
    raiseFailure(out.end);
    return {out, lines.lines()};
}

// ---- 10 and 11: acceleration time and distance ----------------------------------------------------
// Their series end silently at the first pair that cannot be computed; a database error still ends
// the showing through the error box.

TimeTabInputs readTime(CheckingWindow& window)
{
    TimeTabInputs in;
    in.f = readVehicleInputs(window).f;
    in.dynamic = readSeriesRows(window, trolleySeries().dynamic, LeaveAt::unmoved());
    return in;
}

PairTabResult computeTime(CheckingWindow& window, const TimeTabInputs& in)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Time);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    const PairTabResult out = pairResult(TimeTabSeries(in.dynamic, in.f), in.dynamic, in.f);
    showFields(window, out, timeFields());
    LeaveAt::record(out.series.sourceRecord).apply(window.query(s.dynamic.dataSet));
    postSeriesRows(run, s.time, out.series.rows);
    raiseFailure(out.series.end);
    return out;
}

DistanceTabInputs readDistance(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    DistanceTabInputs in;
    in.time = readSeriesRows(window, s.time, LeaveAt::unmoved());
    in.dynamic = readSeriesRows(window, s.dynamic, LeaveAt::unmoved());
    in.f = readVehicleInputs(window).f;
    return in;
}

PairTabResult computeDistance(CheckingWindow& window, const DistanceTabInputs& in)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Distance);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    const PairTabResult out = pairResult(DistanceTabSeries(in.time), in.dynamic, in.f);
    showFields(window, out, distanceFields());
    LeaveAt::record(out.series.sourceRecord).apply(window.query(s.time.dataSet));
    postSeriesRows(run, s.distance, out.series.rows);
    raiseFailure(out.series.end);
    return out;
}

}  // namespace

const ResultFields<TractionSeries>& tractionFields()
{
    static const ResultFields<TractionSeries> fields{
        {kAdhesionForceEdit, NumberFormat::fixed(1), [](const TractionSeries& r) { return QVariant(r.adhesionForce); }}};
    return fields;
}

const ResultFields<DynamicSeries>& dynamicFields()
{
    static const ResultFields<DynamicSeries> fields{
        {kAdhesionFactorEdit, NumberFormat::fixed(3), [](const DynamicSeries& r) { return QVariant(r.adhesionFactor); }}};
    return fields;
}

const ResultFields<PairTabResult>& timeFields()
{
    static const ResultFields<PairTabResult> fields{{kTimeNoAccelerationLabel, {}, noAccelerationSentence}};
    return fields;
}

const ResultFields<PairTabResult>& distanceFields()
{
    static const ResultFields<PairTabResult> fields{{kDistanceNoAccelerationLabel, {}, noAccelerationSentence}};
    return fields;
}

const LimitCaptions& adhesionForceCaptions()
{
    static const LimitCaptions captions{QStringLiteral("Окружная сила по сцеплению:"),
                                        QStringLiteral("на горизонтальной плоскости"),
                                        QStringLiteral("kN (жёлтая горизонтальная линия)")};
    return captions;
}

const BalanceCaptions& balanceCaptions()
{
    static const BalanceCaptions captions{
        QStringLiteral("Гипербола (зелёная)- это сила сопротивлений Fв+Ff."),
        QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой "
                       "соответствует максимально возможной для данных условий скорости движения."),
        QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, "
                       "указывает на номер возможной для движения передачи."),
    };
    return captions;
}

void defineResultTabs(CheckingWindow& window)
{
    window.defineResultTab(
        P::Traction, [&window] { return readTraction(window); },
        [&window](const auto& in) { return computeTraction(window, in); }, tractionFields());
    window.defineResultTab(
        P::TractionByTorque, [&window] { return readDrawn(window); },
        [&window](const auto& in) { showDrawn(window, in); });
    window.defineResultTab(
        P::Dynamic, [&window] { return readDynamic(window); },
        [&window](const auto& in) { return computeDynamic(window, in); }, dynamicFields());
    window.defineResultTab(
        P::Balance, [&window] { return readBalance(window); },
        [&window](const auto& in) { computeBalance(window, in); });
    window.defineResultTab(
        P::Acceleration, [&window] { return readAcceleration(window); },
        [&window](const auto& in) { return computeAcceleration(window, in); });
    window.defineResultTab(
        P::Time, [&window] { return readTime(window); },
        [&window](const auto& in) { return computeTime(window, in); }, timeFields());
    window.defineResultTab(
        P::Distance, [&window] { return readDistance(window); },
        [&window](const auto& in) { return computeDistance(window, in); }, distanceFields());
}

}  // namespace zvk::trolley
