// Tab 9в: the climbable grade of each series spread over its speeds, and one point per series at
// its top speed.
#include "formulas/automatic_traction_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

namespace zvk {

namespace {

// Gear g's grade edit goes to slot g - 1, and the 0.2 grade edit is named by the window's
// result-tab variant.
GradeTabInputs readInputs(CheckingWindow& w)
{
    GradeTabInputs s;
    s.vehicle = readVehicleInputs(w);
    s.line = readDriveline(w);
    s.grade02 = editValue(w, resultTabVariant(w).grade02Edit);
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        s.gearGrade[std::size_t(g - 1)] = editValue(w, gearGradeEdit(g));
    s.gearLimit = gearLimits(w);
    return s;
}

// The recompute is opened and the memo cleared before the computation runs, so a refusal at this
// point comes after the memo is already empty.
void TabSheet18Show(CheckingWindow& w, const GradeTabInputs& in)
{
    const ResultSeriesList lines = gradeSeries(w.kind());
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    MemoWriter log(memo(w, kGradeMemo));
    log.clear();
    const GradeTabResult out = GradeTabSeries(in);
    refuseIfRefused(out.end);

    QuotedSeriesRows rows(run, lines, out.rows);
    // A top-speed row copies, as text, the speed of the row its series' data set stands on: the last
    // one written, or none (an empty speed).
    std::vector<CopiedArgumentRow> topSpeeds;
    // Each top-speed entry carries its series and its grade, and the pairs are copied into
    // kTopSpeedTable.
    for (const TopSpeedRow& top : out.topSpeed)
        topSpeeds.push_back({top.series, top.grade});
    rows.copyArguments(kTopSpeedTable, std::move(topSpeeds));
    addMemoLines(log, out.memo, kGradeColumn, kSpeedColumn,
                 [&](const MemoLine& line) -> const DataSet& { return rows.upTo(std::size_t(line.table), line.row); });
    // rest posts the rows that no memo line reached. The net torque query is then set to the
    // computation's record, before the failure is raised and the run is committed.
    rows.rest();
    LeaveAt::record(out.netRecord).apply(w.query(kNetTorqueQuery));
    raiseFailure(out.end);
    run.commit();
}

// Both grade charts share these axis settings: bottom labels at the data points, turned 90
// degrees, and no decimals on either axis.
void addGradeChart(QWidget* page, const QString& name, const QString& title, const QRect& geometry)
{
    Chart* chart = addChart(page, name, title, QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), geometry);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Grade);
    addGradeChart(page, kGearGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по всем скоростям."),
                  QRect(4, 4, 540, 470));
    addGradeChart(page, kTopGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по max скорости."),
                  QRect(550, 4, 540, 470));
    // The reverse series is dashed. On the top-speed chart, the forward and reverse points show
    // markers, and the reverse one is black and dashed.
    const std::vector<ChartSeries*> lines = bindSeriesLines(w, gradeSeries(w.kind()));
    lines[kReverseSeriesIndex]->setPenStyle(Qt::DashLine);
    ChartSeries* forward = lines[kTopGradeSeries];
    forward->setPointerVisible(true);
    ChartSeries* reverse = lines[kReverseTopGradeSeries];
    reverse->setPointerVisible(true);
    reverse->setColor(Qt::black);
    reverse->setPenStyle(Qt::DashLine);
    addMemo(page, kGradeMemo, {}, QRect(4, 480, 1086, 190));
}

}  // namespace

// The controls must exist before the tab is defined, and the window must outlive both lambdas.
void installGradeTab(CheckingWindow& window)
{
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Grade, [&window] { return readInputs(window); },
        [&window](const auto& in) { TabSheet18Show(window, in); });
}

}  // namespace zvk
