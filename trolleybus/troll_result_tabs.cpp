#include "trolleybus/troll_result_tabs.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/trolleybus.h"
#include "platform/shell_services.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"
#include "trolleybus/troll_catalogue.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace zvk::trolley {

namespace {

using Check = InputCheck::Kind;

// Result data sets of the window.
const QString kForce = QStringLiteral("Query_Temp_F_ot_V1");
const QString kGrade = QStringLiteral("Query_Temp_Uk_ot_V1");
const QString kDynamic = QStringLiteral("Query_Temp_D_ot_V1");
const QString kResistance = QStringLiteral("Query_Temp_F_soprotiv_1");
const QString kAcceleration = QStringLiteral("Query_Temp_a_ot_V1");
const QString kTime = QStringLiteral("Query_Temp_t_ot_V1");
const QString kDistance = QStringLiteral("Query_Temp_s_ot_V1");

// Inputs kept in edits.
const QString kStreamliningEdit = QStringLiteral("K_obtekaemosti");
const QString kWheelsEdit = QStringLiteral("spSkinNumericEdit_z_koles");
const QString kAccelerationMemo = QStringLiteral("Memo_uskorenie");

// Series the tabs fill or clear, by chart and series.
const ChartSeriesName kForceSeries{kForceChart, QStringLiteral("LineSeries_F_ot_V_1")};
const ChartSeriesName kForceLimitSeries{kForceChart, kAdhesionForceLine};
const ChartSeriesName kGradeSeries{QStringLiteral("График_Уклона_от_Скор"), QStringLiteral("LineSeries_Uk_ot_V_1")};
const ChartSeriesName kNetTorqueSeries{QStringLiteral("ГрафикМ_от_n_отбор"), QStringLiteral("LineSeries_M_engin_otbor")};
const ChartSeriesName kDynamicSeries{kDynamicChart, QStringLiteral("LineSeries_D_ot_V_1")};
const ChartSeriesName kDynamicLimitSeries{kDynamicChart, kAdhesionFactorLine};
const ChartSeriesName kResistanceSeries{QStringLiteral("DBChart_tyagovyi_ballans"), QStringLiteral("LineSeries_F_soprotiv")};
const ChartSeriesName kAccelerationSeries{QStringLiteral("DBChart_uskorenie"), QStringLiteral("LineSeries_a_ot_V_1")};
const ChartSeriesName kTimeSeries{kTimeChart, QStringLiteral("LineSeries_t_ot_V_1")};
const ChartSeriesName kDistanceSeries{kDistanceChart, QStringLiteral("LineSeries_s_ot_V_1")};

// The divisors no earlier check covers, refused with the texts the catalogue entries use.
const QString kZeroRadiusText = QStringLiteral("Радиус не может быть равен нулю.");
const QString kZeroRatioText = QStringLiteral("Передаточное отношение не может быть равно нулю.");
const QString kZeroMassText = QStringLiteral("Полная масса не может быть =0.");

// Where the adhesion lines end, km/h.
constexpr double kLimitLineEnd = 30.0;


void setEdit(CheckingWindow& window, const QString& name, double value)
{
    numericEdit(window, name)->setValue(value);
}


void refuseZero(double value, const QString& message)
{
    if (value == 0.0)
        RejectInput(message);
}

// The two points of an adhesion line: from standstill to 30 km/h at the limit.
void addLimitLine(CheckingWindow& window, const ChartSeriesName& name, double value, const QString& label)
{
    ChartSeries* line = chartSeries(window, name.chart, name.series);
    line->AddXY(0, value);
    line->AddXY(kLimitLineEnd, value, label);
}

}  // namespace

void TabSheet9Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kForce, kNetTorqueQuery, kGrade},
                           {kForceSeries, kForceLimitSeries, kGradeSeries, kNetTorqueSeries});
    runInputChecks(&window, {
        {kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали динамический радиум колёс.")},
        {kAxleList, Check::NoSelection, QStringLiteral("Вы не выбрали мост.")},
        {kTrolleyList, Check::NoSelection, QStringLiteral("Вы не выбрали модель троллейбуса.")},
        {kGrossMassEdit, Check::ZeroValue, kZeroMassText},
    });
    const double r = dynamicRadius(window);
    const double i0 = axleRatio(window);
    refuseZero(r, kZeroRadiusText);
    refuseZero(i0, kZeroRatioText);

    // The results come into view as an open entry panel would show them.
    window.setOuterHeight(kEntryHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    moveFrameOnScreen(&window, window.frameGeometry().x(),
                      entryPanelTop(screen ? screen->geometry().height() : 0, outerHeight(&window)));

    const double m = editValue(window, kGrossMassEdit);
    const double f = editValue(window, kRollingResistanceEdit);
    const int motors = int(editValue(window, kMotorCountEdit));
    const double takeOff = editValue(window, kTakeOffEdit);

    // The motor is not checked: without a choice the curve holds every motor's points.
    DataSet& curve = window.query(kMotorTorqueQuery);
    DataSet& net = window.query(kNetTorqueQuery);
    const int points = curve.RecordCount();
    for (int k = 1; k <= points; ++k) {
        curve.setRecNo(k);
        const int n = curve.asInteger(QStringLiteral("n"));
        if (const std::optional<double> Mo = StoredNetTorque(curve.asFloat(QStringLiteral("M")), motors, takeOff, n))
            run.appendRow(net, {{QStringLiteral("n_otbor"), double(n)}, {QStringLiteral("M_otbor"), *Mo}}, k - 1);
        else
            run.appendRow(net, {{QStringLiteral("n_otbor"), double(n)}}, k - 1);
    }

    // Force and grade from the stored net torque; an empty torque reads as 0.
    DataSet& force = window.query(kForce);
    DataSet& grade = window.query(kGrade);
    const int rows = net.RecordCount();
    auto speedOfRow = [&net, r, i0](int k) {
        net.setRecNo(k);
        return VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0);
    };
    for (int k = 1; k <= rows; ++k) {
        const double V = speedOfRow(k);
        const double F = TractionForce(net.asFloat(QStringLiteral("M_otbor")), i0, r, kDrivelineEfficiency);
        run.appendRow(force, {{QStringLiteral("V"), V}, {QStringLiteral("F"), F}}, k - 1);
    }
    for (int k = 1; k <= rows; ++k) {
        const double V = speedOfRow(k);
        if (const std::optional<double> Uk =
                StoredClimbableGrade(net.asFloat(QStringLiteral("M_otbor")), i0, kGradeEfficiency, m, r, f))
            run.appendRow(grade, {{QStringLiteral("V"), V}, {QStringLiteral("Uk"), *Uk}}, k - 1);
        else
            run.appendRow(grade, {{QStringLiteral("V"), V}}, k - 1);
    }
    run.commit();

    DataSet& trolley = window.query(kTrolleyQuery);
    const double limit = AdhesionForceLimit(trolley.asFloat(QStringLiteral("Massa_Trolley_most")),
                                            trolley.asFloat(QStringLiteral("Massa_Trolley_most_2")),
                                            editValue(window, kAdhesionCoefficientEdit));
    setEdit(window, kAdhesionForceEdit, limit);
    addLimitLine(window, kForceLimitSeries, limit, QStringLiteral("Окружная сила по сцеплению"));
    if (editValue(window, kTakeOffEdit) == 0.0)
        ShowMessage(QStringLiteral("Вы уверены что отбор мощности отсутствует ?"));
}

void TabSheet10Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kDynamic}, {kDynamicSeries, kDynamicLimitSeries});
    runInputChecks(&window, {
        {kAirResistanceEdit, Check::ZeroValue, QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.")},
        {kFrontalAreaEdit, Check::ZeroValue, QStringLiteral("Лобовая площадь не может быть =0.")},
        {kStreamliningEdit, Check::ZeroValue, QStringLiteral("К-т обтекаемости не может быть =0.")},
    });
    const double r = dynamicRadius(window);
    const double i0 = axleRatio(window);
    const double m = editValue(window, kGrossMassEdit);
    refuseZero(r, kZeroRadiusText);
    refuseZero(i0, kZeroRatioText);
    refuseZero(m, kZeroMassText);

    const double kw = editValue(window, kAirResistanceEdit);
    const double A = editValue(window, kFrontalAreaEdit);
    const double Kobt = editValue(window, kStreamliningEdit);
    DataSet& net = window.query(kNetTorqueQuery);
    DataSet& dynamic = window.query(kDynamic);
    const int rows = net.RecordCount();
    for (int k = 1; k <= rows; ++k) {
        net.setRecNo(k);
        const double Mo = net.asFloat(QStringLiteral("M_otbor"));
        // The air term takes the speed as the row stores it.
        run.appendRow(dynamic, {{QStringLiteral("V"), VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0)}},
                      k - 1, QStringLiteral("D"), [&](const DataSet& row) {
                          return DynamicFactor(Mo, i0, r, kDrivelineEfficiency, kw, A, row.asFloat(QStringLiteral("V")),
                                               Kobt, m);
                      });
    }
    run.commit();

    DataSet& trolley = window.query(kTrolleyQuery);
    const double limit = AdhesionDynamicFactor(trolley.asFloat(QStringLiteral("Massa_Trolley_most")),
                                               trolley.asFloat(QStringLiteral("Massa_Trolley_most_2")), m,
                                               editValue(window, kAdhesionCoefficientEdit));
    setEdit(window, kAdhesionFactorEdit, limit);
    addLimitLine(window, kDynamicLimitSeries, limit, QStringLiteral("Динамический фактор по сцеплению"));
}

void TabSheet11Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kResistance}, {kResistanceSeries});
    const double i0 = axleRatio(window);
    refuseZero(i0, kZeroRatioText);

    const double r = dynamicRadius(window);
    const double m = editValue(window, kGrossMassEdit);
    const double f = editValue(window, kRollingResistanceEdit);
    const double kw = editValue(window, kAirResistanceEdit);
    const double A = editValue(window, kFrontalAreaEdit);
    const double Kobt = editValue(window, kStreamliningEdit);
    DataSet& net = window.query(kNetTorqueQuery);
    DataSet& resistance = window.query(kResistance);
    const int rows = net.RecordCount();
    for (int k = 1; k <= rows; ++k) {
        net.setRecNo(k);
        run.appendRow(resistance,
                      {{QStringLiteral("V"), VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0)}}, k - 1,
                      QStringLiteral("F"), [&](const DataSet& row) {
                          return ResistanceForce(kw, A, row.asFloat(QStringLiteral("V")), f, m, Kobt);
                      });
    }
}

void TabSheet12Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kAcceleration}, {kAccelerationSeries});
    QPlainTextEdit* box = memo(window, kAccelerationMemo);
    box->clear();
    if (editValue(window, kAdhesionFactorEdit) == 0.0 && editValue(window, kFrontalAreaEdit) == 0.0)
        RejectInput(QStringLiteral("Вы не открывали закладку №7."));
    runInputChecks(&window, {{kWheelsEdit, Check::ZeroText, QStringLiteral("Количество колёс не может быть равен нулю.")}});
    const double f = editValue(window, kRollingResistanceEdit);
    // Computed with each row, so a table without rows never meets a fault of the factor.
    const auto rotatingMassFactor = [&window] {
        const double r = dynamicRadius(window);
        const double m = editValue(window, kGrossMassEdit);
        refuseZero(r, kZeroRadiusText);
        refuseZero(m, kZeroMassText);
        // One motor's inertia, whatever the number of motors.
        return RotatingMassFactor(window.query(kEngineQuery).asFloat(QStringLiteral("J")), axleRatio(window),
                                  window.query(kTyreQuery).asFloat(QStringLiteral("J_shiny")),
                                  editValue(window, kWheelsEdit), m, r);
    };
    DataSet& dynamic = window.query(kDynamic);
    DataSet& acceleration = window.query(kAcceleration);
    const int rows = dynamic.RecordCount();
    for (int k = 1; k <= rows; ++k) {
        dynamic.setRecNo(k);
        const double a = Acceleration(dynamic.asFloat(QStringLiteral("D")), f, rotatingMassFactor());
        run.appendRow(acceleration, {{QStringLiteral("V"), dynamic.asFloat(QStringLiteral("V"))}, {QStringLiteral("a"), a}},
                      k - 1);
        if (!(acceleration.asFloat(QStringLiteral("a")) > 0.0))
            box->appendPlainText(QStringLiteral("Ускор-е при скорости ") + acceleration.asString(QStringLiteral("V"))
                                  + QStringLiteral("км/ч равно НУЛЮ."));
    }
}

// Reads (V, value) of every row in stored order.
template <class Row>
std::vector<Row> readSpeedRows(DataSet& source, const QString& valueColumn)
{
    std::vector<Row> rows;
    for (int k = 1; k <= source.RecordCount(); ++k) {
        source.setRecNo(k);
        rows.push_back({source.asFloat(QStringLiteral("V")), source.asFloat(valueColumn)});
    }
    return rows;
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
    ResultTabRecompute run(window, {kTime}, {kTimeSeries});
    TimeWalkInputs in;
    in.f = editValue(window, kRollingResistanceEdit);  // the rotating masses do not enter: δ stays 1
    DataSet& dynamic = window.query(kDynamic);
    DataSet& time = window.query(kTime);
    const PairWalk<SpeedTimeRow> walk = AccelerationTimeWalk(readSpeedRows<SpeedFactorRow>(dynamic, QStringLiteral("D")), in);
    leaveOnLastPair(dynamic, walk);
    for (std::size_t k = 0; k < walk.rows.size(); ++k)
        run.appendRow(time, {{QStringLiteral("t"), walk.rows[k].t}, {QStringLiteral("V"), walk.rows[k].V}}, int(k));
    EndSeriesSilently(walk.failure);
}

void TabSheet15Show(CheckingWindow& window)
{
    ResultTabRecompute run(window, {kDistance}, {kDistanceSeries});
    DataSet& time = window.query(kTime);
    DataSet& distance = window.query(kDistance);
    const PairWalk<SpeedDistanceRow> walk =
        AccelerationDistanceWalk(readSpeedRows<SpeedTimeRow>(time, QStringLiteral("t")), DistanceWalkInputs{});
    leaveOnLastPair(time, walk);
    for (std::size_t k = 0; k < walk.rows.size(); ++k)
        run.appendRow(distance, {{QStringLiteral("s"), walk.rows[k].s}, {QStringLiteral("V"), walk.rows[k].V}}, int(k));
    EndSeriesSilently(walk.failure);
}

}  // namespace zvk::trolley
