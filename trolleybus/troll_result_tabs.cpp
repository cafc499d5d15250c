#include "trolleybus/troll_result_tabs.h"

#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/shell_services.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"
#include "trolleybus/troll_catalogue.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <utility>

namespace zvk::trolley {

namespace {

using Check = InputCheck::Kind;

// Where the adhesion lines end, km/h.
constexpr double kLimitLineEnd = 30.0;

// Every row of a data set in stored order, as read(row) takes it.
template <class Row, class Read>
std::vector<Row> readRows(DataSet& source, Read read)
{
    std::vector<Row> rows;
    const int count = source.RecordCount();
    rows.reserve(std::size_t(count));
    for (int k = 1; k <= count; ++k) {
        source.setRecNo(k);
        rows.push_back(read(std::as_const(source)));
    }
    return rows;
}

// (V, value) of every row in stored order.
template <class Row>
std::vector<Row> readSpeedRows(DataSet& source, const QString& valueColumn)
{
    return readRows<Row>(source, [&valueColumn](const DataSet& row) {
        return Row{row.asFloat(kSpeedColumn), row.asFloat(valueColumn)};
    });
}

// The picture a speed column of a result data set is stored through.
AdhesionInputs adhesionInputs(CheckingWindow& window)
{
    DataSet& trolley = window.query(kTrolleyQuery);
    return {trolley.asFloat(kFirstAxleMassColumn), trolley.asFloat(kSecondAxleMassColumn),
            editValue(window, kAdhesionCoefficientEdit)};
}

// The rows of the net-torque table as the last showing of tab 6а left them, with the radius and
// the ratio that give their speeds as the data set stores them.
StoredTorqueInputs storedTorqueInputs(CheckingWindow& window, const QString& dataSet)
{
    StoredTorqueInputs in;
    in.r = dynamicRadius(window);
    in.i0 = axleRatio(window);
    in.netTorque = readRows<NetTorqueRow>(window.query(kNetTorqueQuery), [](const DataSet& row) {
        return NetTorqueRow{row.asInteger(kEngineSpeedColumn), row.asFloat(kTorqueColumn), !row.isNull(kTorqueColumn)};
    });
    in.speedPicture = columnPicture(window, dataSet, kSpeedColumn);
    return in;
}

BodyInputs bodyInputs(CheckingWindow& window)
{
    return {editValue(window, kGrossMassEdit), editValue(window, kAirResistanceEdit),
            editValue(window, kFrontalAreaEdit), editValue(window, kStreamliningEdit)};
}

// Refuses the tab when its series was refused; the rows are already written when a fault ends it.
void refuseIfRefused(const TabEnd& end)
{
    if (!end.refusal.isEmpty())
        RejectInput(end.refusal);
}

void raiseFailure(const TabEnd& end)
{
    if (end.failure)
        std::rethrow_exception(end.failure);
}

// The two points of an adhesion line: from standstill to 30 km/h at the limit.
void addLimitLine(CheckingWindow& window, const ChartSeriesName& name, double value, const QString& label)
{
    ChartSeries* line = chartSeries(window, name.chart, name.series);
    line->AddXY(0, value);
    line->AddXY(kLimitLineEnd, value, label);
}

void writeSpeedRows(ResultTabRecompute& run, DataSet& table, const QString& valueColumn,
                    const std::vector<SeriesPoint>& rows)
{
    for (std::size_t k = 0; k < rows.size(); ++k)
        run.appendRow(table, {{kSpeedColumn, rows[k].x}, {valueColumn, rows[k].y}}, int(k));
}

}  // namespace

void TabSheet9Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kForceQuery, kNetTorqueQuery, kGradeQuery},
                           {kForceSeries, kForceLimitSeries, kGradeSeries, kNetTorqueSeries});
    runInputChecks(&window, {
        {kTyreList, Check::NoSelection, kNoTyreMessage},
        {kAxleList, Check::NoSelection, QStringLiteral("Вы не выбрали мост.")},
        {kTrolleyList, Check::NoSelection, QStringLiteral("Вы не выбрали модель троллейбуса.")},
        {kGrossMassEdit, Check::ZeroValue, kZeroMassText},
    });
    TractionInputs in;
    in.r = dynamicRadius(window);
    in.i0 = axleRatio(window);
    in.m = editValue(window, kGrossMassEdit);
    in.f = editValue(window, kRollingResistanceEdit);
    in.motors = int(editValue(window, kMotorCountEdit));
    in.takeOff = editValue(window, kTakeOffEdit);
    // The motor is not checked: without a choice the curve holds every motor's points.
    in.curve = readRows<TorquePoint>(window.query(kEngineTorqueQuery), [](const DataSet& row) {
        return TorquePoint{row.asInteger(kRpmColumn), row.asFloat(kCurveTorqueColumn)};
    });
    in.adhesion = adhesionInputs(window);
    const TractionSeries out = TractionTabSeries(in);
    refuseIfRefused(out.end);

    // The results come into view as an open entry panel would show them.
    window.setOuterHeight(kEntryHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    moveFrameOnScreen(&window, window.frameGeometry().x(),
                      entryPanelTop(screen ? screen->geometry().height() : 0, outerHeight(&window)));

    DataSet& net = window.query(kNetTorqueQuery);
    for (std::size_t k = 0; k < out.netTorque.size(); ++k) {
        const NetTorqueRow& row = out.netTorque[k];
        if (row.torqueStored)
            run.appendRow(net, {{kEngineSpeedColumn, double(row.n_otbor)}, {kTorqueColumn, row.M_otbor}}, int(k));
        else
            run.appendRow(net, {{kEngineSpeedColumn, double(row.n_otbor)}}, int(k));
    }
    writeSpeedRows(run, window.query(kForceQuery), kForceColumn, out.force);
    DataSet& grade = window.query(kGradeQuery);
    for (std::size_t k = 0; k < out.grade.size(); ++k) {
        const GradeRow& row = out.grade[k];
        if (row.Uk)
            run.appendRow(grade, {{kSpeedColumn, row.V}, {kGradeColumn, *row.Uk}}, int(k));
        else
            run.appendRow(grade, {{kSpeedColumn, row.V}}, int(k));
    }
    run.commit();
    raiseFailure(out.end);

    numericEdit(window, kAdhesionForceEdit)->setValue(out.adhesionForce);
    addLimitLine(window, kForceLimitSeries, out.adhesionForce, QStringLiteral("Окружная сила по сцеплению"));
    if (out.askAboutTakeOff)
        ShowMessage(QStringLiteral("Вы уверены что отбор мощности отсутствует ?"));
}

void TabSheet10Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kDynamicQuery}, {kDynamicSeries, kDynamicLimitSeries});
    runInputChecks(&window, {
        {kAirResistanceEdit, Check::ZeroValue, QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.")},
        {kFrontalAreaEdit, Check::ZeroValue, QStringLiteral("Лобовая площадь не может быть =0.")},
        {kStreamliningEdit, Check::ZeroValue, QStringLiteral("К-т обтекаемости не может быть =0.")},
    });
    DynamicInputs in;
    in.torque = storedTorqueInputs(window, kDynamicQuery);
    in.body = bodyInputs(window);
    in.adhesion = adhesionInputs(window);
    const DynamicSeries out = DynamicTabSeries(in);
    refuseIfRefused(out.end);

    writeSpeedRows(run, window.query(kDynamicQuery), kDynamicFactorColumn, out.rows);
    run.commit();
    raiseFailure(out.end);

    numericEdit(window, kAdhesionFactorEdit)->setValue(out.adhesionFactor);
    addLimitLine(window, kDynamicLimitSeries, out.adhesionFactor, QStringLiteral("Динамический фактор по сцеплению"));
}

void TabSheet11Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kResistanceQuery}, {kResistanceSeries});
    ResistanceInputs in;
    in.torque = storedTorqueInputs(window, kResistanceQuery);
    in.body = bodyInputs(window);
    in.f = editValue(window, kRollingResistanceEdit);
    const ResistanceSeries out = ResistanceTabSeries(in);
    refuseIfRefused(out.end);

    writeSpeedRows(run, window.query(kResistanceQuery), kForceColumn, out.rows);
    raiseFailure(out.end);
}

void TabSheet12Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kAccelerationQuery}, {kAccelerationSeries});
    MemoWriter lines(memo(window, kAccelerationMemo));
    lines.clear();
    if (editValue(window, kAdhesionFactorEdit) == 0.0 && editValue(window, kFrontalAreaEdit) == 0.0)
        RejectInput(QStringLiteral("Вы не открывали закладку №7."));
    runInputChecks(&window, {{kWheelsEdit, Check::ZeroText, QStringLiteral("Количество колёс не может быть равен нулю.")}});

    AccelerationInputs in;
    in.f = editValue(window, kRollingResistanceEdit);
    in.dynamic = readSpeedRows<SeriesPoint>(window.query(kDynamicQuery), kDynamicFactorColumn);
    if (!in.dynamic.empty()) {
        RotatingMassInputs d;
        d.r = dynamicRadius(window);
        d.m = editValue(window, kGrossMassEdit);
        d.motorInertia = window.query(kEngineQuery).asFloat(kMotorInertiaColumn);
        d.i0 = axleRatio(window);
        d.wheelInertia = window.query(kTyreQuery).asFloat(kTyreInertiaColumn);
        d.wheels = editValue(window, kWheelsEdit);
        in.rotating = d;
    }
    DataSet& acceleration = window.query(kAccelerationQuery);
    in.accelerationPicture = columnPicture(window, kAccelerationQuery, kAccelerationColumn);
    const AccelerationSeries out = AccelerationTabSeries(in);
    refuseIfRefused(out.end);

    for (std::size_t k = 0; k < out.rows.size(); ++k) {
        run.appendRow(acceleration, {{kSpeedColumn, out.rows[k].x}, {kAccelerationColumn, out.rows[k].y}}, int(k));
        if (!(out.rows[k].y > 0.0))
            lines.add(QStringLiteral("Ускор-е при скорости ") + acceleration.asString(kSpeedColumn)
                      + QStringLiteral("км/ч равно НУЛЮ."));
    }
    raiseFailure(out.end);
}

// Leaves the table a pair walk read on the first row of the last pair it read.
template <class Row>
void leaveOnLastPair(DataSet& source, const PairWalk<Row>& walk)
{
    const int pairs = int(walk.rows.size()) + (walk.failure ? 1 : 0);
    if (pairs > 0)
        source.setRecNo(pairs);
}

// The series of tabs 10 and 11 end silently at the first pair that cannot be computed; a
// database error still ends the handler through the error box.
void TabSheet14Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kTimeQuery}, {kTimeSeries});
    TimeWalkInputs in;
    in.f = editValue(window, kRollingResistanceEdit);  // the rotating masses do not enter: δ stays 1
    DataSet& dynamic = window.query(kDynamicQuery);
    DataSet& time = window.query(kTimeQuery);
    const PairWalk<SpeedTimeRow> walk = AccelerationTimeWalk(readSpeedRows<SpeedFactorRow>(dynamic, kDynamicFactorColumn), in);
    leaveOnLastPair(dynamic, walk);
    for (std::size_t k = 0; k < walk.rows.size(); ++k)
        run.appendRow(time, {{kTimeColumn, walk.rows[k].t}, {kSpeedColumn, walk.rows[k].V}}, int(k));
    EndSeriesSilently(walk.failure);
}

void TabSheet15Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kDistanceQuery}, {kDistanceSeries});
    DataSet& time = window.query(kTimeQuery);
    DataSet& distance = window.query(kDistanceQuery);
    const PairWalk<SpeedDistanceRow> walk =
        AccelerationDistanceWalk(readSpeedRows<SpeedTimeRow>(time, kTimeColumn), DistanceWalkInputs{});
    leaveOnLastPair(time, walk);
    for (std::size_t k = 0; k < walk.rows.size(); ++k)
        run.appendRow(distance, {{kDistanceColumn, walk.rows[k].s}, {kSpeedColumn, walk.rows[k].V}}, int(k));
    EndSeriesSilently(walk.failure);
}

}  // namespace zvk::trolley
