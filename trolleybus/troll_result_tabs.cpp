#include "trolleybus/troll_result_tabs.h"

#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "platform/chart.h"
#include "platform/control_lookup.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/shell_services.h"
#include "platform/ui_service.h"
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

// The masses on the driven axles of the chosen trolleybus.
DrivenAxleMasses drivenAxleMasses(const CheckingWindow& window)
{
    const DataSet& trolley = window.query(kTrolleyQuery);
    return {trolley.asFloat(kFirstAxleMassColumn), trolley.asFloat(kSecondAxleMassColumn)};
}

// The vehicle, its streamlining and the net torque as the last showing of tab 6а stored it, for a
// tab that stores its speeds in `dataSet`.
StoredTorqueInputs storedTorqueInputs(const CheckingWindow& window, const QString& dataSet)
{
    StoredTorqueInputs in;
    in.vehicle = readVehicleInputs(window);
    in.streamlining = editValue(window, kStreamliningEdit);
    in.netTorque = readSeriesRows(window, trolleySeries().netTorque, LeaveAt::last());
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

// The sentence when the series stored nothing because the trolleybus does not accelerate from
// its first speed: the time series, and the distance series read from it.
QString noAcceleration(const PairSeries& out, const SeriesPoints& dynamic, double f)
{
    if (!out.rows.empty())
        return {};
    if (const std::optional<double> speed = NoAccelerationSpeed(dynamic, f, false))
        return NoAccelerationSentence({{{}, *speed}});
    return {};
}

}  // namespace

void TabSheet9Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Traction);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series, {kForceLimitSeries}));
    refuseIfRefused(TractionTabCheck({componentChosen(window, kTyreList), componentChosen(window, kAxleList),
                                      componentChosen(window, kTrolleyList), checkedReader(window, kGrossMassEdit)}));
    TractionInputs in;
    in.vehicle = readVehicleInputs(window);
    in.motors = int(editValue(window, kMotorCountEdit));
    in.takeOff = editValue(window, kTakeOffEdit);
    // The motor is not checked: without a choice the curve holds every motor's points. The points'
    // grid is left on the last point, where its navigator can still step.
    DataSet& curve = window.query(kEngineTorqueQuery);
    const int points = curve.RecordCount();
    in.curve = readRows<TorquePoint>(
        curve, [](const DataSet& row) { return TorquePoint{row.asInteger(kRpmColumn), row.asFloat(kCurveTorqueColumn)}; },
        LeaveAt::record(points), points);
    in.axles = drivenAxleMasses(window);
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

    numericEdit(window, kAdhesionForceEdit)->setValue(out.adhesionForce);
    addLimitLine(window, kForceLimitSeries, out.adhesionForce, QStringLiteral("Окружная сила по сцеплению"));
    if (out.askAboutTakeOff)
        ShowMessage(QStringLiteral("Вы уверены что отбор мощности отсутствует ?"));
}

void TabSheet10Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Dynamic);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series, {kDynamicLimitSeries}));
    refuseIfRefused(DynamicTabCheck({checkedReader(window, kAirResistanceEdit), checkedReader(window, kFrontalAreaEdit),
                                     checkedReader(window, kStreamliningEdit)}));
    DynamicInputs in;
    in.torque = storedTorqueInputs(window, s.dynamic.dataSet);
    in.axles = drivenAxleMasses(window);
    const DynamicSeries out = DynamicTabSeries(in);
    refuseIfRefused(out.end);

    postSeriesRows(run, s.dynamic, out.rows);
    run.commit();
    raiseFailure(out.end);

    numericEdit(window, kAdhesionFactorEdit)->setValue(out.adhesionFactor);
    addLimitLine(window, kDynamicLimitSeries, out.adhesionFactor, QStringLiteral("Динамический фактор по сцеплению"));
}

void TabSheet11Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Balance);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    const ResistanceSeries out = ResistanceTabSeries(storedTorqueInputs(window, s.resistance.dataSet));
    refuseIfRefused(out.end);

    postSeriesRows(run, s.resistance, out.rows);
    raiseFailure(out.end);
}

void TabSheet12Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Acceleration);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    MemoWriter lines(memo(window, kAccelerationMemo));
    lines.clear();
    refuseIfRefused(AccelerationTabCheck(editValue(window, kAdhesionFactorEdit), editValue(window, kFrontalAreaEdit),
                                         checkedReader(window, kWheelsEdit)));

    AccelerationInputs in;
    in.dynamic = readSeriesRows(window, s.dynamic, LeaveAt::last());
    if (!in.dynamic.empty()) {
        RotatingMassInputs d;
        d.vehicle = readVehicleInputs(window);
        d.motorInertia = window.query(kEngineQuery).asFloat(kMotorInertiaColumn);
        d.wheelInertia = window.query(kTyreQuery).asFloat(kTyreInertiaColumn);
        d.wheels = editValue(window, kWheelsEdit);
        in.rotating = d;
    }
    in.accelerationPicture = columnPicture(window, s.acceleration.dataSet, kAccelerationColumn);
    const AccelerationSeries out = AccelerationTabSeries(in);
    refuseIfRefused(out.end);

    postSeriesRows(run, s.acceleration, out.rows, [&lines](const DataSet& row) {
        const auto speedText = [&row] { return row.asString(kSpeedColumn); };
        if (const std::optional<QString> line = ZeroAccelerationLine(row.asFloat(kAccelerationColumn), speedText))
            lines.add(*line);
    });
    raiseFailure(out.end);
}

// The series of tabs 10 and 11 end silently at the first pair that cannot be computed; a
// database error still ends the handler through the error box.
void TabSheet14Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Time);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    const double f = readVehicleInputs(window).f;  // the rotating masses do not enter: δ stays 1
    const SeriesPoints dynamic = readSeriesRows(window, s.dynamic, LeaveAt::unmoved());
    const PairSeries out = TimeTabSeries(dynamic, f);
    showNoAcceleration(window, kTimeNoAccelerationLabel, noAcceleration(out, dynamic, f));
    LeaveAt::record(out.sourceRecord).apply(window.query(s.dynamic.dataSet));
    postSeriesRows(run, s.time, out.rows);
    raiseFailure(out.end);
}

void TabSheet15Show(CheckingWindow& window)
{
    const TrolleySeries& s = trolleySeries();
    const ResultSeriesList series = tabSeries(P::Distance);
    ResultTabRecompute run(window, dataSetsOf(series), linesOf(series));
    const PairSeries out = DistanceTabSeries(readSeriesRows(window, s.time, LeaveAt::unmoved()));
    showNoAcceleration(window, kDistanceNoAccelerationLabel,
                       noAcceleration(out, readSeriesRows(window, s.dynamic, LeaveAt::unmoved()),
                                      readVehicleInputs(window).f));
    LeaveAt::record(out.sourceRecord).apply(window.query(s.time.dataSet));
    postSeriesRows(run, s.distance, out.rows);
    raiseFailure(out.end);
}

}  // namespace zvk::trolley
