// Tab 15: fuel per 100 km along the converter points and along the engine's fuel curve per gear.
#include "formulas/converter_series.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QComboBox>
#include <QLabel>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_rashod_topliva");
const QString kMemo = QStringLiteral("Memo_Fuel");
const QString kReverseTable = QStringLiteral("Query_Temp_G_ot_V0_R");
const QString kForwardTable = QStringLiteral("Query_Temp_G_ot_V0");
const QString kUnderline = QString(20, QLatin1Char('_'));

QString gearTable(int gear) { return QStringLiteral("Query_Temp_G_ot_V%1").arg(gear); }
QString resistanceTable(int gear) { return QStringLiteral("Query_Temp_F_soprotiv_%1").arg(gear); }

QStringList fuelTables()
{
    QStringList out{kReverseTable, kForwardTable};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << gearTable(g);
    return out;
}

// Series of the chart in the order they draw the tables above.
const QStringList kSeries{QStringLiteral("LineSeries_G_ot_V0_R"), QStringLiteral("LineSeries_G_ot_V0"),
                          QStringLiteral("LineSeries_G_ot_V1"),   QStringLiteral("LineSeries_G_ot_V4"),
                          QStringLiteral("LineSeries_G_ot_V5"),   QStringLiteral("LineSeries_G_ot_V6"),
                          QStringLiteral("LineSeries_G_ot_V2"),   QStringLiteral("LineSeries_G_ot_V3")};

QString memoLine(const QString& label, const ResultRow& row)
{
    return label + row.text(QStringLiteral("G")) + QStringLiteral("л/100км - ") + row.text(QStringLiteral("V")) +
           QStringLiteral(" км/ч");
}

void writeConverterSeries(CheckingWindow& w, const ResultInputs& in, bool reverse, MemoWriter& log)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
    if (!in.present(ratio))
        return;
    DataSet& table = w.query(reverse ? kReverseTable : kForwardTable);
    // Every point reads the resistance and the specific consumption where those sets stand.
    DataSet& resistance = w.query(reverse ? QStringLiteral("Query_Temp_F_soprotiv_100_R") : resistanceTable(1));
    const DataSet& fuel = w.query(kEngineFuelQuery);
    const TurbinePoints points = in.turbinePoints();
    const std::vector<ConverterPoint> series = PoweredConverterSeries(points);
    for (int place = 0; place < kConverterPointCount; ++place) {
        for (const ConverterPoint& p : series) {
            if (p.place != place)
                continue;
            ResultRow row(table, w.kind(), place);
            row.set(QStringLiteral("V"), ConverterSpeed(p.n_t, in.radius(), in.ratio(ratio), in.axleRatio(), reverse));
            const double P = ShaftPower(p.M_t, p.n_t);
            const double G = PathFuelConsumption(fuel.asFloat(QStringLiteral("Fuel")), P, resistance.asFloat(QStringLiteral("F")),
                                                 row.read(QStringLiteral("V")), reverse, reverse || v.fuelPlusOneForward);
            row.set(QStringLiteral("G"), G);
            row.post();
            if (reverse)
                log.add(memoLine(QStringLiteral("1-я перед ГТ назад точка %1: ").arg(place + 1), row));
            else if (v.numberedForwardFuelLabels)
                log.add(memoLine(QStringLiteral("1-я перед ГТ вперёд точка %1: ").arg(place + 1), row));
            else
                log.add(memoLine(QStringLiteral("1-я перед ГТ:"), row));
        }
        if (reverse || v.numberedForwardFuelLabels || place == kConverterPointCount - 1)
            log.add(QString());
    }
}

std::vector<double> fuelCurveSpeeds(const DataSet& fuel)
{
    std::vector<double> speeds;
    const int n = fuel.fieldIndex(QStringLiteral("n"));
    for (int r = 0; r < fuel.rowCount(); ++r)
        speeds.push_back(fuel.value(r, n).toDouble());
    return speeds;
}

void writeGearSeries(CheckingWindow& w, const ResultInputs& in, int gear, MemoWriter& log)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    DataSet& fuel = w.query(kEngineFuelQuery);
    DataSet& power = w.query(kEnginePowerQuery);
    DataSet& resistance = w.query(resistanceTable(gear));
    DataSet& table = w.query(gearTable(gear));
    const WalkExtent walk = FuelCurveWalk(fuelCurveSpeeds(fuel), in.gearLimit(gear));
    for (int i = 1; i <= walk.visited; ++i) {
        // Power and resistance are matched to the fuel record by number; a gear whose walk runs
        // past either of them (tab 11 not shown, or a limit above gear 1's) ends here.
        if (i > power.RecordCount() || i > resistance.RecordCount())
            break;
        fuel.setRecNo(i);
        ResultRow row(table, w.kind());
        row.set(QStringLiteral("V"), VehicleSpeed(fuel.asFloat(QStringLiteral("n")), in.radius(),
                                                  in.ratio(gearRatioColumn(gear)), in.axleRatio()));
        power.setRecNo(i);
        resistance.setRecNo(i);
        row.set(QStringLiteral("G"),
                PathFuelConsumption(fuel.asFloat(QStringLiteral("Fuel")), power.asFloat(QStringLiteral("P")),
                                    resistance.asFloat(QStringLiteral("F")), row.read(QStringLiteral("V")), false,
                                    v.fuelPlusOneForward));
        row.post();
        log.add(memoLine(QStringLiteral("%1-я перед:").arg(gear), row));
    }
    leaveAt(fuel, walk.endRecord);
}

void recompute(CheckingWindow& w)
{
    const QComboBox* engine = w.componentCombo(kEngineList);
    if (!engine || engine->currentIndex() == -1)
        RejectInput(QStringLiteral("Вы не выбрали двигатель."));
    const ResultInputs in(w);
    ResultTabRecompute run(w, fuelTables(), seriesOf(kChart, kSeries));
    MemoWriter log(memo(w, kMemo));
    log.clear();
    log.add(QStringLiteral("Расход топлива на передачах:"));
    log.add(QString(41, QLatin1Char('-')));
    writeConverterSeries(w, in, true, log);
    log.add(kUnderline);
    writeConverterSeries(w, in, false, log);
    for (const QString& line : {kUnderline, QString(), QStringLiteral("Движение без ГТ:"), QString()})
        log.add(line);
    bool first = true;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!in.present(gearRatioColumn(g)))
            continue;
        if (!first)
            log.add(QString());
        first = false;
        writeGearSeries(w, in, g, log);
    }
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    Chart* chart = addChart(page, kChart, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
                            QStringLiteral("G (л/100км);"), QRect(4, 4, 760, 640));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    const QStringList sets = fuelTables();
    for (int s = 0; s < kSeries.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(kSeries[s]);
        series->setDataSource(&w.query(sets[s]), QStringLiteral("V"), QStringLiteral("G"));
        series->setSmooth(true);
        series->setPointerVisible(true);
        if (s < 2)
            series->setColor(Qt::black);
    }
    addMemo(page, kMemo, {}, QRect(770, 4, 320, 640));
    QLabel* note = addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, 650, 640, 17));
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
}

}  // namespace

void installFuelTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Fuel, buildControls, recompute);
}

}  // namespace zvk
