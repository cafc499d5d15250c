// Tab 15: fuel per 100 km along the converter points and along the engine's fuel curve per gear.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/run_tab_parts.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QStringBuilder>

namespace zvk {

namespace {

const QString kMemo = QStringLiteral("Memo_Fuel");
const QString kReverseTable = QStringLiteral("Query_Temp_G_ot_V0_R");
const QString kForwardTable = QStringLiteral("Query_Temp_G_ot_V0");
const QString kUnderline = QString(20, QLatin1Char('_'));

QString gearTable(int gear) { return QStringLiteral("Query_Temp_G_ot_V%1").arg(gear); }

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

QString memoLine(const QString& label, const DataSet& row)
{
    return label % row.asString(kFuelColumn) % QStringLiteral("л/100км - ") % row.asString(kSpeedColumn) %
           QStringLiteral(" км/ч");
}

FuelRowStorage storageOf(CheckingWindow& w, const QString& table, int point)
{
    return {columnPicture(w, table, kSpeedColumn, point), columnPicture(w, table, kFuelColumn, point)};
}

FuelConverterInputs converterInputs(CheckingWindow& w, const ResultInputs& in, bool reverse)
{
    FuelConverterInputs s;
    const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
    s.present = in.present(ratio);
    s.ratio = in.ratio(ratio);
    s.resistance = w.query(reverse ? kReverseResistanceDataSet : gearResistanceDataSet(1)).asFloat(kForceColumn);
    for (int place = 0; place < kConverterPointCount; ++place)
        s.storage[std::size_t(place)] = storageOf(w, reverse ? kReverseTable : kForwardTable, place);
    return s;
}

std::vector<double> columnOf(DataSet& dataSet, const QString& column)
{
    return readAllRows<double>(dataSet, [&column](const DataSet& d) { return d.asFloat(column); });
}

FuelTabInputs readInputs(CheckingWindow& w)
{
    FuelTabInputs s;
    const QComboBox* engine = w.componentCombo(kEngineList);
    s.engineChosen = engine && engine->currentIndex() != -1;
    if (!s.engineChosen)
        return s;
    const ResultInputs in(w);
    s.points = in.turbinePoints();
    s.radius = in.radius();
    s.axleRatio = in.axleRatio();
    s.plusOneForward = resultTabVariant(w).fuelPlusOneForward;
    DataSet& fuel = w.query(kEngineFuelQuery);
    s.currentFuel = fuel.asFloat(kCurveFuelColumn);
    s.fuelCurve = readAllRows<FuelCurveRecord>(fuel, [](const DataSet& d) {
        return FuelCurveRecord{d.asFloat(kRpmColumn), d.asFloat(kCurveFuelColumn)};
    });
    s.power = columnOf(w.query(kEnginePowerQuery), kCurvePowerColumn);
    s.reverse = converterInputs(w, in, true);
    s.forward = converterInputs(w, in, false);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        FuelGearInputs& gear = s.gears[std::size_t(g - 1)];
        gear.present = in.present(gearRatioColumn(g));
        gear.ratio = in.ratio(gearRatioColumn(g));
        gear.rpmLimit = in.gearLimit(g);
        gear.resistance = columnOf(w.query(gearResistanceDataSet(g)), kForceColumn);
        gear.storage = storageOf(w, gearTable(g), 0);
    }
    return s;
}

// Writes a converter series' rows with their memo lines; false when its fault ends the showing.
bool writeConverterSeries(CheckingWindow& w, ResultTabRecompute& run, const FuelTabResult& result, bool reverse,
                          MemoWriter& log)
{
    const FuelSeriesResult& series = reverse ? result.reverse : result.forward;
    if (!series.computed)
        return true;
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    DataSet& table = w.query(reverse ? kReverseTable : kForwardTable);
    const bool failed = result.failure && result.failedSeries == (reverse ? 0 : 1);
    for (int place = 0; place < kConverterPointCount; ++place) {
        if (failed && place == result.failedPlace)
            return false;
        for (const FuelRow& r : series.rows) {
            if (r.place != place)
                continue;
            run.appendRow(table, {{kSpeedColumn, r.V}, {kFuelColumn, r.G}}, place);
            if (reverse)
                log.add(memoLine(QStringLiteral("1-я перед ГТ назад точка %1: ").arg(place + 1), table));
            else if (v.numberedForwardFuelLabels)
                log.add(memoLine(QStringLiteral("1-я перед ГТ вперёд точка %1: ").arg(place + 1), table));
            else
                log.add(memoLine(QStringLiteral("1-я перед ГТ:"), table));
        }
        if (reverse || v.numberedForwardFuelLabels || place == kConverterPointCount - 1)
            log.add(QString());
    }
    return true;
}

// Writes a gear's rows with their memo lines and leaves the curves where its walk left them.
void writeGearSeries(CheckingWindow& w, ResultTabRecompute& run, const FuelSeriesResult& series, int gear, MemoWriter& log)
{
    DataSet& table = w.query(gearTable(gear));
    for (const FuelRow& r : series.rows) {
        run.appendRow(table, {{kSpeedColumn, r.V}, {kFuelColumn, r.G}}, 0);
        log.add(memoLine(QStringLiteral("%1-я перед:").arg(gear), table));
    }
    leaveAt(w.query(kEngineFuelQuery), series.fuelRecord);
    leaveAt(w.query(kEnginePowerQuery), series.pairedRecord);
    leaveAt(w.query(gearResistanceDataSet(gear)), series.pairedRecord);
}

void recompute(CheckingWindow& w)
{
    const FuelTabInputs inputs = readInputs(w);
    const FuelTabResult result = FuelTabSeries(inputs);
    if (result.refusal)
        RejectInput(*result.refusal);
    ResultTabRecompute run(w, fuelTables(), seriesOf(kFuelChart, kSeries));
    MemoWriter log(memo(w, kMemo));
    log.clear();
    log.add(QStringLiteral("Расход топлива на передачах:"));
    log.add(QString(41, QLatin1Char('-')));
    const auto end = [&result] { std::rethrow_exception(result.failure); };
    if (!writeConverterSeries(w, run, result, true, log))
        end();
    log.add(kUnderline);
    if (!writeConverterSeries(w, run, result, false, log))
        end();
    for (const QString& line : {kUnderline, QString(), QStringLiteral("Движение без ГТ:"), QString()})
        log.add(line);
    bool first = true;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const FuelSeriesResult& series = result.gears[std::size_t(g - 1)];
        if (!series.computed)
            continue;
        if (!first)
            log.add(QString());
        first = false;
        writeGearSeries(w, run, series, g, log);
        if (result.failure && result.failedSeries == g + 1)
            end();
    }
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    Chart* chart = addChart(page, kFuelChart, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
                            QStringLiteral("G (л/100км);"), QRect(4, 4, 760, 640));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    const QStringList sets = fuelTables();
    for (int s = 0; s < kSeries.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(kSeries[s]);
        series->setDataSource(&w.query(sets[s]), kSpeedColumn, kFuelColumn);
        series->setSmooth(true);
        series->setPointerVisible(true);
        if (s < 2)
            series->setColor(Qt::black);
    }
    addMemo(page, kMemo, {}, QRect(770, 4, 320, 640));
    addReverseNote(page, QRect(4, 650, 640, 17));
}

}  // namespace

void installFuelTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Fuel, buildControls, recompute);
}

}  // namespace zvk
