// Tab 7б: the speed of every gear against the engine speed of the net torque rows, and the
// engine torque before and after the take-offs.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

using SpeedRpmTabInputs = WithGearbox<ManualSpeedRpmInputs>;

// Reads the gearbox up to the variant's last gear, the net torque rows (through
// LeaveAt::unmoved()), the dynamic radius, the axle ratio and the gears the variant computes. The
// gearbox is also returned beside the inputs, because the showing needs it to post each gear's
// rows and memo lines.
SpeedRpmTabInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const GearboxRatios gearbox = readGearbox(w, variant.lastGear);
    ManualSpeedRpmInputs in;
    in.netTorque = readSeriesRows(w, netTorqueSeries(w.kind()), LeaveAt::unmoved());
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.speedRpm, gearbox, variant.lastGear);
    return {in, gearbox};
}

ManualGearSeriesSet TabSheet19Show(CheckingWindow& w, const SpeedRpmTabInputs& in, const ManualResultTabsVariant& variant)
{
    // Every gear's table is emptied, so that no earlier gearbox's rows outlive this showing.
    const ResultSeriesList& series = manualSeries(ResultFamily::SpeedVsEngineSpeed, variant.lastGear);
    // The recompute covers every gear's data set and chart line, and is committed only after every
    // row and memo line has been posted.
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));
    // The memo is cleared before any line is written, so it ends up holding only this showing's
    // gear lines.
    MemoWriter text(memo(w, kSpeedRpmMemo));
    text.clear();

    // The series come from the inputs alone; the window is only written to below.
    const ManualGearSeriesSet out = ManualSpeedRpmSeries(in.series);
    // Posts the rows of each computed gear and adds one memo line per gear, taken from a row's
    // turbine-speed and speed columns read as text.
    postSeriesWithMemo(run, series, out, in.series.computed, variant.speedRpm, in.gearbox, text,
                       [](int gear, const DataSet& row) {
                           return SpeedRpmMemoLine(gear, row.asString(kTurbineSpeedColumn), row.asString(kSpeedColumn));
                       });
    run.commit();
    return out;
}

// Lays out the speed chart with the memo to its right, and the torque chart below them.
void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::SpeedVsRpm);
    Chart* speed = addSeriesChart(
        w, page,
        QStringLiteral("График зависимости скорости от частоты вращения коленвала двигателя и передачи (1-я передача внизу)."),
        QStringLiteral(" nдв (об/мин)"), QStringLiteral("V, (км/ч);"), QRect(4, 4, 640, 340),
        manualSeries(ResultFamily::SpeedVsEngineSpeed, variant.lastGear));
    // Every gear line on the speed chart is drawn smoothed.
    for (ChartSeries* s : speed->seriesList())
        s->setSmooth(true);
    addResultMemo(page, kSpeedRpmMemo, QRect(652, 4, 436, 340));

    Chart* torque = addChart(page, kTorqueChart,
                             QStringLiteral("График момента двигателя от частоты его вращения (исходная кривая и кривая после отбора мощности)"),
                             QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m);"), QRect(4, 350, 640, 300));
    // The engine torque line is fed straight from the engine torque query, with rpm on x and curve
    // torque on y.
    torque->addLineSeries(kEngineTorqueLine)
        ->setDataSource(&w.query(kEngineTorqueQuery), kRpmColumn, kCurveTorqueColumn);
    // The net torque series is bound as the chart's second line; only the first line it binds is
    // coloured dark red.
    bindSeriesLines(w, torque, {netTorqueSeries(w.kind())}).front()->setColor(QColor(128, 0, 0));
    addReverseNote(page, QRect(652, 360, 436, 17));
}

}  // namespace

// Both lambdas hold window and variant by reference, so both must outlive the tab's registration.
// The controls are built first so that the reader and shower find them.
void installSpeedRpmTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::SpeedVsRpm, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet19Show(window, in, variant); });
}

}  // namespace zvk
