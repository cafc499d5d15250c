// Tab 9б: wheel force and road speed against engine (turbine) speed, with every speed point
// listed in a memo.
#include "formulas/automatic_traction_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// Reads only the vehicle inputs and the driveline; no other control of the window feeds this tab's
// computation.
SpeedRpmTabInputs readInputs(CheckingWindow& w) { return {readVehicleInputs(w), readDriveline(w)}; }

void TabSheet22Show(CheckingWindow& w, const SpeedRpmTabInputs& in)
{
    // Both lists come from the window's kind, so the series cleared here are the same ones
    // buildControls bound to the two charts.
    const ResultSeriesList force = turbineForceSeries(w.kind());
    const ResultSeriesList speed = turbineSpeedSeries(w.kind());
    // One recompute gets the data sets and chart lines of both families, so both charts are reset
    // in the same run and the commit at the end covers them together.
    ResultTabRecompute run(w, dataSetsOf(force) + dataSetsOf(speed), linesOf(force, linesOf(speed)));
    MemoWriter log(memo(w, kSpeedRpmMemo));
    // The memo is emptied first, so a new showing does not add its lines after those of the last
    // one.
    log.clear();
    const SpeedRpmTabResult out = SpeedRpmTabSeries(in);

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        postSeriesRows(run, force[std::size_t(s)], out.force[std::size_t(s)]);
    QuotedSeriesRows speeds(run, speed, out.speed);
    // Each memo line names a table and a row, and the lambda hands addMemoLines the speed data set
    // that upTo reaches for them; rest() then covers the speed rows past the last line the memo
    // asked for.
    addMemoLines(log, out.memo, kTurbineSpeedColumn, kSpeedColumn,
                 [&](const MemoLine& line) -> const DataSet& { return speeds.upTo(std::size_t(line.table), line.row); });
    speeds.rest();
    LeaveAt::record(out.netRecord).apply(w.query(kNetTorqueQuery));
    // The recorded end is checked only after every row, memo line and the net-torque record are in
    // place, and before the commit.
    raiseFailure(out.end);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::SpeedVsRpm);
    Chart* force = addChart(page, kRpmForceChart, QStringLiteral("Тяговая характеристика силы на колёсах от частоты вращения коленвала."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("F, (kN);"), QRect(4, 4, 540, 470));
    Chart* speed = addChart(page, kSpeedRpmChart,
                            QStringLiteral("График зависимости скорости от частоты вращения коленвала двигателя и передачи (1-я передача внизу)."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("V, (км/ч);"), QRect(550, 4, 540, 470));
    const std::vector<ChartSeries*> forceLines = bindSeriesLines(w, force, turbineForceSeries(w.kind()));
    const std::vector<ChartSeries*> speedLines = bindSeriesLines(w, speed, turbineSpeedSeries(w.kind()));
    // On both charts the reverse and forward converter series are drawn black, picked by the
    // shared series indices.
    for (const int converter : {kReverseSeriesIndex, kForwardSeriesIndex}) {
        forceLines[std::size_t(converter)]->setColor(Qt::black);
        speedLines[std::size_t(converter)]->setColor(Qt::black);
    }
    addMemo(page, kSpeedRpmMemo, {}, QRect(4, 500, 1086, 170));
    addLabel(page, kReverseNote, QRect(4, 478, 640, 17));
}

}  // namespace

void installSpeedVsRpmTab(CheckingWindow& window)
{
    buildControls(window);
    window.defineResultTab(
        CheckingPage::SpeedVsRpm, [&window] { return readInputs(window); },
        [&window](const auto& in) { TabSheet22Show(window, in); });
}

}  // namespace zvk
