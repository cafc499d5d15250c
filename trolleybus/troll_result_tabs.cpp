#include "trolleybus/troll_result_tabs.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/trolleybus.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/checking_window_parts.h"
#include "traction_common/component_tab.h"
#include "traction_common/page_controls.h"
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
const QString kNetTorque = QStringLiteral("ADOQuery_Temp_M_Otbor");
const QString kForce = QStringLiteral("Query_Temp_F_ot_V1");
const QString kGrade = QStringLiteral("Query_Temp_Uk_ot_V1");
const QString kDynamic = QStringLiteral("Query_Temp_D_ot_V1");
const QString kResistance = QStringLiteral("Query_Temp_F_soprotiv_1");
const QString kAcceleration = QStringLiteral("Query_Temp_a_ot_V1");
const QString kTime = QStringLiteral("Query_Temp_t_ot_V1");
const QString kDistance = QStringLiteral("Query_Temp_s_ot_V1");

// Inputs kept in edits.
const QString kMassEdit = QStringLiteral("spSkinNumericEdit_masa_polnaya");
const QString kRollingEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");
const QString kAirEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit");
const QString kAreaEdit = QStringLiteral("spSkinNumericEdit_Area_BUS");
const QString kStreamliningEdit = QStringLiteral("K_obtekaemosti");
const QString kAdhesionEdit = QStringLiteral("spSkinNumericEdit_k_scepl");
const QString kWheelsEdit = QStringLiteral("spSkinNumericEdit_z_koles");
const QString kForceLimitEdit = QStringLiteral("spSkinNumericEdit_F_scepl");
const QString kDynamicLimitEdit = QStringLiteral("spSkinNumericEdit_D_scepl");
const QString kAccelerationMemo = QStringLiteral("Memo_uskorenie");

// Series the tabs fill or clear.
const QString kForceSeries = QStringLiteral("LineSeries_F_ot_V_1");
const QString kForceLimitSeries = QStringLiteral("LineSeries_F_scepl");
const QString kGradeSeries = QStringLiteral("LineSeries_Uk_ot_V_1");
const QString kNetTorqueSeries = QStringLiteral("LineSeries_M_engin_otbor");
const QString kDynamicSeries = QStringLiteral("LineSeries_D_ot_V_1");
const QString kDynamicLimitSeries = QStringLiteral("LineSeries_D_scepl");
const QString kResistanceSeries = QStringLiteral("LineSeries_F_soprotiv");
const QString kAccelerationSeries = QStringLiteral("LineSeries_a_ot_V_1");
const QString kTimeSeries = QStringLiteral("LineSeries_t_ot_V_1");
const QString kDistanceSeries = QStringLiteral("LineSeries_s_ot_V_1");

// The divisors no earlier check covers, refused with the texts the catalogue entries use.
const QString kZeroRadiusText = QStringLiteral("Радиус не может быть равен нулю.");
const QString kZeroRatioText = QStringLiteral("Передаточное отношение не может быть равно нулю.");
const QString kZeroMassText = QStringLiteral("Полная масса не может быть =0.");

// Where the adhesion lines end, km/h.
constexpr double kLimitLineEnd = 30.0;


double edit(CheckingWindow& window, const QString& name)
{
    return requireControl<TspSkinNumericEdit>(&window, name)->Value();
}

void setEdit(CheckingWindow& window, const QString& name, double value)
{
    requireControl<TspSkinNumericEdit>(&window, name)->setValue(value);
}

// The radius, the axle ratio and the wheel inertia are those of the current catalogue records.
double radius(CheckingWindow& window) { return window.query(kTyreQuery).asFloat(QStringLiteral("R_din_shiny")); }
double axleRatio(CheckingWindow& window) { return window.query(kAxleQuery).asFloat(QStringLiteral("I_most")); }

void refuseZero(double value, const QString& message)
{
    if (value == 0.0)
        RejectInput(message);
}

ChartSeries& seriesNamed(CheckingWindow& window, const QString& name)
{
    for (Chart* chart : window.findChildren<Chart*>())
        if (ChartSeries* series = chart->series(name))
            return *series;
    throw std::logic_error("missing series " + name.toStdString());
}

void addLimitLine(CheckingWindow& window, const QString& series, double value, const QString& label)
{
    ChartSeries& line = seriesNamed(window, series);
    line.AddXY(0, value);
    line.AddXY(kLimitLineEnd, value, label);
}

// A result row: inserted, given its two values as the result scheme stores them, posted.
void writeRow(DataSet& table, const QString& argument, double argumentValue, const QString& value,
              std::optional<double> valueValue, int point)
{
    table.Insert();
    setResultValue(table, ResultWindow::Troll, argument, argumentValue, point);
    if (valueValue)
        setResultValue(table, ResultWindow::Troll, value, *valueValue, point);
    table.Post();
}

// One recomputation of a tab: its tables emptied and its series cleared first, so that a refused
// check leaves them empty; then the checks; then every row in one transaction.
void recompute(CheckingWindow& window, const QStringList& tables, const QStringList& series,
               const std::function<void()>& checks, const std::function<void()>& rows)
{
    {
        WriteBatch batch(window.connection());
        for (const QString& table : tables)
            WorkTableWipe(window.query(table));
        batch.commit();
    }
    for (const QString& name : series)
        seriesNamed(window, name).Clear();
    if (checks)
        checks();
    WriteBatch batch(window.connection());
    rows();
    batch.commit();
}

}  // namespace

void TabSheet9Show(CheckingWindow& window)
{
    recompute(
        window, {kForce, kNetTorque, kGrade}, {kForceSeries, kForceLimitSeries, kGradeSeries, kNetTorqueSeries},
        [&window] {
            runInputChecks(&window, {
                {kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали динамический радиум колёс.")},
                {kAxleList, Check::NoSelection, QStringLiteral("Вы не выбрали мост.")},
                {kTrolleyList, Check::NoSelection, QStringLiteral("Вы не выбрали модель троллейбуса.")},
                {kMassEdit, Check::ZeroValue, kZeroMassText},
            });
            refuseZero(radius(window), kZeroRadiusText);
            refuseZero(axleRatio(window), kZeroRatioText);
            window.setOuterHeight(kEntryHeight);
            const QScreen* screen = QGuiApplication::primaryScreen();
            window.move(window.frameGeometry().x(),
                        entryPanelTop(screen ? screen->geometry().height() : 0, outerHeight(&window)));
        },
        [&window] {
            const double r = radius(window);
            const double i0 = axleRatio(window);
            const double m = edit(window, kMassEdit);
            const double f = edit(window, kRollingEdit);
            const int motors = int(edit(window, kMotorCountEdit));
            const double takeOff = edit(window, kTakeOffEdit);

            DataSet& curve = window.query(kMotorTorqueQuery);
            DataSet& net = window.query(kNetTorque);
            const int points = curve.RecordCount();
            for (int k = 1; k <= points; ++k) {
                curve.setRecNo(k);
                const int n = curve.asInteger(QStringLiteral("n"));
                const std::optional<double> Mo = StoredNetTorque(curve.asFloat(QStringLiteral("M")), motors, takeOff, n);
                writeRow(net, QStringLiteral("n_otbor"), n, QStringLiteral("M_otbor"), Mo, k - 1);
            }

            DataSet& force = window.query(kForce);
            DataSet& grade = window.query(kGrade);
            const int rows = net.RecordCount();
            for (int k = 1; k <= rows; ++k) {
                net.setRecNo(k);
                const double V = VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0);
                const double Mo = net.asFloat(QStringLiteral("M_otbor"));
                writeRow(force, QStringLiteral("V"), V, QStringLiteral("F"),
                         TractionForce(Mo, i0, r, kDrivelineEfficiency), k - 1);
            }
            for (int k = 1; k <= rows; ++k) {
                net.setRecNo(k);
                const double V = VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0);
                const double Mo = net.asFloat(QStringLiteral("M_otbor"));
                writeRow(grade, QStringLiteral("V"), V, QStringLiteral("Uk"),
                         StoredClimbableGrade(Mo, i0, kGradeEfficiency, m, r, f), k - 1);
            }
        });

    DataSet& trolley = window.query(kTrolleyQuery);
    const double limit = AdhesionForceLimit(trolley.asFloat(QStringLiteral("Massa_Trolley_most")),
                                            trolley.asFloat(QStringLiteral("Massa_Trolley_most_2")),
                                            edit(window, kAdhesionEdit));
    setEdit(window, kForceLimitEdit, limit);
    addLimitLine(window, kForceLimitSeries, limit, QStringLiteral("Окружная сила по сцеплению"));
    if (edit(window, kTakeOffEdit) == 0.0)
        ShowMessage(QStringLiteral("Вы уверены что отбор мощности отсутствует ?"));
}

void TabSheet10Show(CheckingWindow& window)
{
    recompute(
        window, {kDynamic}, {kDynamicSeries, kDynamicLimitSeries},
        [&window] {
            runInputChecks(&window, {
                {kAirEdit, Check::ZeroValue, QStringLiteral("Коэф. сопротивл. воздуха не может быть =0.")},
                {kAreaEdit, Check::ZeroValue, QStringLiteral("Лобовая площадь не может быть =0.")},
                {kStreamliningEdit, Check::ZeroValue, QStringLiteral("К-т обтекаемости не может быть =0.")},
            });
            refuseZero(radius(window), kZeroRadiusText);
            refuseZero(axleRatio(window), kZeroRatioText);
            refuseZero(edit(window, kMassEdit), kZeroMassText);
        },
        [&window] {
            const double r = radius(window);
            const double i0 = axleRatio(window);
            const double m = edit(window, kMassEdit);
            const double kw = edit(window, kAirEdit);
            const double A = edit(window, kAreaEdit);
            const double Kobt = edit(window, kStreamliningEdit);
            DataSet& net = window.query(kNetTorque);
            DataSet& dynamic = window.query(kDynamic);
            const int rows = net.RecordCount();
            for (int k = 1; k <= rows; ++k) {
                net.setRecNo(k);
                dynamic.Insert();
                setResultValue(dynamic, ResultWindow::Troll, QStringLiteral("V"),
                               VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0), k - 1);
                // The air term takes the speed as the row stores it.
                const double V = dynamic.asFloat(QStringLiteral("V"));
                dynamic.setField(QStringLiteral("D"),
                                 DynamicFactor(net.asFloat(QStringLiteral("M_otbor")), i0, r, kDrivelineEfficiency,
                                               kw, A, V, Kobt, m));
                dynamic.Post();
            }
        });

    DataSet& trolley = window.query(kTrolleyQuery);
    const double limit = AdhesionDynamicFactor(trolley.asFloat(QStringLiteral("Massa_Trolley_most")),
                                               trolley.asFloat(QStringLiteral("Massa_Trolley_most_2")),
                                               edit(window, kMassEdit), edit(window, kAdhesionEdit));
    setEdit(window, kDynamicLimitEdit, limit);
    addLimitLine(window, kDynamicLimitSeries, limit, QStringLiteral("Динамический фактор по сцеплению"));
}

void TabSheet11Show(CheckingWindow& window)
{
    recompute(
        window, {kResistance}, {kResistanceSeries},
        [&window] { refuseZero(axleRatio(window), kZeroRatioText); },
        [&window] {
            const double r = radius(window);
            const double i0 = axleRatio(window);
            const double m = edit(window, kMassEdit);
            const double f = edit(window, kRollingEdit);
            const double kw = edit(window, kAirEdit);
            const double A = edit(window, kAreaEdit);
            const double Kobt = edit(window, kStreamliningEdit);
            DataSet& net = window.query(kNetTorque);
            DataSet& resistance = window.query(kResistance);
            const int rows = net.RecordCount();
            for (int k = 1; k <= rows; ++k) {
                net.setRecNo(k);
                resistance.Insert();
                setResultValue(resistance, ResultWindow::Troll, QStringLiteral("V"),
                               VehicleSpeed(net.asInteger(QStringLiteral("n_otbor")), r, i0), k - 1);
                const double V = resistance.asFloat(QStringLiteral("V"));
                resistance.setField(QStringLiteral("F"), ResistanceForce(kw, A, V, f, m, Kobt));
                resistance.Post();
            }
        });
}

void TabSheet12Show(CheckingWindow& window)
{
    auto* memo = requireControl<QPlainTextEdit>(&window, kAccelerationMemo);
    memo->clear();
    recompute(
        window, {kAcceleration}, {kAccelerationSeries},
        [&window] {
            if (edit(window, kDynamicLimitEdit) == 0.0 && edit(window, kAreaEdit) == 0.0)
                RejectInput(QStringLiteral("Вы не открывали закладку №7."));
            runInputChecks(&window, {{kWheelsEdit, Check::ZeroText,
                                      QStringLiteral("Количество колёс не может быть равен нулю.")}});
            refuseZero(radius(window), kZeroRadiusText);
            refuseZero(edit(window, kMassEdit), kZeroMassText);
        },
        [&window, memo] {
            const double f = edit(window, kRollingEdit);
            const double delta =
                RotatingMassFactor(window.query(kMotorQuery).asFloat(QStringLiteral("J")), axleRatio(window),
                                   window.query(kTyreQuery).asFloat(QStringLiteral("J_shiny")),
                                   edit(window, kWheelsEdit), edit(window, kMassEdit), radius(window));
            DataSet& dynamic = window.query(kDynamic);
            DataSet& acceleration = window.query(kAcceleration);
            const int rows = dynamic.RecordCount();
            for (int k = 1; k <= rows; ++k) {
                dynamic.setRecNo(k);
                const double a = Acceleration(dynamic.asFloat(QStringLiteral("D")), f, delta);
                writeRow(acceleration, QStringLiteral("V"), dynamic.asFloat(QStringLiteral("V")), QStringLiteral("a"), a,
                         k - 1);
                if (!(acceleration.asFloat(QStringLiteral("a")) > 0.0))
                    memo->appendPlainText(QStringLiteral("Ускор-е при скорости ") + acceleration.asString(QStringLiteral("V"))
                                          + QStringLiteral("км/ч равно НУЛЮ."));
            }
        });
}

void TabSheet14Show(CheckingWindow& window)
{
    recompute(window, {kTime}, {kTimeSeries}, {}, [&window] {
        const double f = edit(window, kRollingEdit);
        DataSet& dynamic = window.query(kDynamic);
        DataSet& time = window.query(kTime);
        double t = 0.0;
        const int rows = dynamic.RecordCount();
        for (int k = 1; k < rows; ++k) {
            double next = 0.0;
            double V = 0.0;
            try {
                dynamic.setRecNo(k + 1);
                const double V2 = dynamic.asFloat(QStringLiteral("V"));
                const double D2 = dynamic.asFloat(QStringLiteral("D"));
                dynamic.setRecNo(k);
                V = dynamic.asFloat(QStringLiteral("V"));
                next = t + AccelerationTimeStep(V, dynamic.asFloat(QStringLiteral("D")), V2, D2, f);
            } catch (const ArithmeticError&) {
                return;  // the series ends here, silently
            }
            writeRow(time, QStringLiteral("V"), V, QStringLiteral("t"), next, k - 1);
            t = time.asFloat(QStringLiteral("t"));  // the next step adds to the stored, rounded time
        }
    });
}

void TabSheet15Show(CheckingWindow& window)
{
    recompute(window, {kDistance}, {kDistanceSeries}, {}, [&window] {
        DataSet& time = window.query(kTime);
        DataSet& distance = window.query(kDistance);
        const int rows = time.RecordCount();
        for (int k = 1; k < rows; ++k) {
            double s = 0.0;
            double V = 0.0;
            try {
                time.setRecNo(k + 1);
                const double V2 = time.asFloat(QStringLiteral("V"));
                time.setRecNo(k);
                V = time.asFloat(QStringLiteral("V"));
                s = AccelerationDistance(V, V2, time.asFloat(QStringLiteral("t")));
            } catch (const ArithmeticError&) {
                return;  // the series ends here, silently
            }
            writeRow(distance, QStringLiteral("V"), V, QStringLiteral("s"), s, k - 1);
        }
    });
}

}  // namespace zvk::trolley
