// Tab 15: fuel per 100 km along the converter points and along the engine's fuel curve per gear.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// The memo control is created in buildControls and written by TabSheet16Show.
const QString kMemo = QStringLiteral("Memo_Fuel");

// Returns the display pictures of the speed and fuel columns at one point of the table.
FuelRowStorage storageOf(CheckingWindow& w, const QString& table, int point)
{
    return {columnPicture(w, table, kSpeedColumn, point), columnPicture(w, table, kFuelColumn, point)};
}

// The field index is resolved once, and then the float of every row is read, with LeaveAt::unmoved
// passed for the cursor.
std::vector<double> columnOf(DataSet& dataSet, const QString& column)
{
    const int field = dataSet.requireField(column);
    return readRows<double>(dataSet, [field](const DataSet& d) { return d.asFloatAt(field); }, LeaveAt::unmoved());
}

FuelConverterInputs converterInputs(CheckingWindow& w, const ResultSeriesList& lines, const ResultSeriesList& resistance,
                                    int series)
{
    const bool reverse = series == kReverseSeriesIndex;
    FuelConverterInputs s;
    s.present = ratioPresent(w, seriesRatioColumn(series));
    s.ratio = gearboxRatio(w, seriesRatioColumn(series));
    // The forward series takes the resistance of gear 1, at the row tab 11 wrote last: where any
    // showing left the table's cursor would make the figure depend on how often tabs were shown.
    const int resistanceSeries = reverse ? kReverseSeriesIndex : gearSeriesIndex(1);
    DataSet& rows = w.query(resistance[std::size_t(resistanceSeries)].dataSet);
    const std::vector<double> forces = columnOf(rows, kForceColumn);
    // An empty table falls back to the current record's force. Otherwise the last row's force is
    // used, so forces {120, 140, 165} give 165.
    s.resistance = forces.empty() ? rows.asFloat(kForceColumn) : forces.back();
    // One storage entry is made for each converter point place, from 0 to kConverterPointCount -
    // 1.
    for (int place = 0; place < kConverterPointCount; ++place)
        s.storage[std::size_t(place)] = storageOf(w, lines[std::size_t(series)].dataSet, place);
    return s;
}

// When no engine is chosen, the inputs return with only engineChosen set to false and every other
// field at its default.
FuelTabInputs readInputs(CheckingWindow& w)
{
    const ResultSeriesList lines = fuelSeries(w.kind());
    const ResultSeriesList resistance = resistanceSeries(w.kind());
    FuelTabInputs s;
    s.engineChosen = componentChosen(w, kEngineList);
    if (!s.engineChosen)
        return s;
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    s.vehicle = readVehicleInputs(w);
    s.points = turbinePoints(w);
    s.plusOneForward = v.fuelPlusOneForward;
    s.numberedForwardLabels = v.numberedForwardFuelLabels;
    DataSet& fuel = w.query(kEngineFuelQuery);
    // The current fuel is the fuel query's current record. The fuel curve and the power curve are
    // read by engine speed from their queries.
    s.currentFuel = fuel.asFloat(kCurveFuelColumn);
    s.fuelCurve = readCurve<FuelCurveRecord>(
        fuel, kRpmColumn, [](const DataSet& d) { return FuelCurveRecord{d.asFloat(kRpmColumn), d.asFloat(kCurveFuelColumn)}; });
    const int power = w.query(kEnginePowerQuery).requireField(kCurvePowerColumn);
    s.power = readCurve<double>(w.query(kEnginePowerQuery), kRpmColumn, [power](const DataSet& d) { return d.asFloatAt(power); });
    s.reverse = converterInputs(w, lines, resistance, kReverseSeriesIndex);
    s.forward = converterInputs(w, lines, resistance, kForwardSeriesIndex);
    const std::array<double, kAutomaticGearCount> limits = gearLimits(w);
    // Gear g fills slot g - 1. Unlike a converter series, a gear keeps the force of every
    // resistance row, and its storage is taken from point 0 of its table.
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        const std::size_t series = std::size_t(gearSeriesIndex(g));
        FuelGearInputs& gear = s.gears[std::size_t(g - 1)];
        gear.present = ratioPresent(w, gearRatioColumn(g));
        gear.ratio = gearboxRatio(w, gearRatioColumn(g));
        gear.rpmLimit = limits[std::size_t(g - 1)];
        gear.resistance = columnOf(w.query(resistance[series].dataSet), kForceColumn);
        gear.storage = storageOf(w, lines[series].dataSet, 0);
    }
    return s;
}

// The formula runs and a refusal is raised before the recompute opens. The memo is then cleared
// before any row is written.
void TabSheet16Show(CheckingWindow& w, const FuelTabInputs& in)
{
    const ResultSeriesList lines = fuelSeries(w.kind());
    const FuelTabResult result = FuelTabSeries(in);
    refuseIfRefused(result.end);
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    MemoWriter log(memo(w, kMemo));
    log.clear();
    QuotedSeriesRows rows(run, lines, result.rows);
    // Each memo line asks for its table's rows up to its row, so that row is posted before the
    // line reads it. rest then posts whatever no memo line reached.
    addMemoLines(log, result.memo, kFuelColumn, kSpeedColumn,
                 [&](const MemoLine& line) -> const DataSet& { return rows.upTo(std::size_t(line.table), line.row); });
    rows.rest();
    // The curves stay where the user's choice left them: the converter points of the next showing
    // read the same fuel record.
    raiseFailure(result.end);
    run.commit();
}

// Every series is drawn smooth with point markers, and the two converter series are black.
void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    Chart* chart = addChart(page, kFuelChart, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
                            QStringLiteral("G (л/100км);"), QRect(4, 4, 760, 640));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    const std::vector<ChartSeries*> lines = bindSeriesLines(w, chart, fuelSeries(w.kind()));
    for (ChartSeries* series : lines) {
        series->setSmooth(true);
        series->setPointerVisible(true);
    }
    lines[kReverseSeriesIndex]->setColor(Qt::black);
    lines[kForwardSeriesIndex]->setColor(Qt::black);
    addMemo(page, kMemo, {}, QRect(770, 4, 320, 640));
    addReverseNote(page, QRect(4, 650, 640, 17));
}

}  // namespace

// The controls must exist before the tab is defined, and the window must outlive both lambdas.
void installFuelTab(CheckingWindow& window)
{
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Fuel, [&window] { return readInputs(window); },
        [&window](const auto& in) { TabSheet16Show(window, in); });
}

}  // namespace zvk
