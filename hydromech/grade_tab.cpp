// Tab 9в: the climbable grade of each series spread over its speeds, and one point per series at
// its top speed.
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

namespace zvk {

namespace {


QString seriesName(const QString& suffix) { return kGearGradeLinePrefix + suffix; }
QStringList speedSeriesNames() { return prefixedSeries(seriesName(QString())); }

GradeTabInputs readInputs(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultInputs in(w);
    GradeTabInputs s;
    s.line = in.driveline();
    s.grade02 = in.value(v.grade02Edit);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        s.gearGrade[std::size_t(g - 1)] = in.value(gearGradeEdit(g));
        s.gearLimit[std::size_t(g - 1)] = in.gearLimit(g);
    }
    return s;
}

void recompute(CheckingWindow& w)
{
    std::vector<ChartSeriesName> series = seriesOf(kGearGradeChart, speedSeriesNames());
    series.push_back({kTopGradeChart, kGradeLine});
    series.push_back({kTopGradeChart, kReverseGradeLine});
    const QStringList sets = seriesDataSets(kGradeFamily);
    ResultTabRecompute run(w, sets + QStringList{kTopGradeQuery, kReverseTopGradeQuery}, series);
    MemoWriter log(memo(w, kGradeMemo));
    log.clear();
    const GradeTabResult out = GradeTabSeries(readInputs(w));
    if (out.refusal)
        RejectInput(*out.refusal);

    QuotedRowWriter rows(w, sets, out.rows, kSpeedColumn, kGradeColumn);
    // A top-speed row copies, as text, the speed of the row its series' data set stands on: the last
    // one written, or none (an empty speed).
    DataSet& top = w.query(kTopGradeQuery);
    std::size_t topWritten = 0;
    auto topRowUpTo = [&](int row) -> const DataSet& {
        for (; topWritten <= std::size_t(row); ++topWritten) {
            const TopSpeedRow& source = out.topSpeed[topWritten];
            ResultRow written(w, top);
            written.set(kGradeColumn, source.grade);
            written.setText(kSpeedColumn, w.query(sets[source.series]).asString(kSpeedColumn));
            written.post();
        }
        return top;
    };
    addMemoLines(log, out.memo, kGradeColumn, kSpeedColumn, [&](const MemoLine& line) -> const DataSet& {
        return line.table == kTopSpeedTable ? topRowUpTo(line.row) : rows.upTo(line.table, line.row);
    });
    rows.rest();
    leaveAt(w.query(kNetTorqueQuery), out.netRecord);
    if (out.failure)
        std::rethrow_exception(out.failure);
    run.commit();
}

Chart* gradeChart(QWidget* page, const QString& name, const QString& title, const QRect& geometry)
{
    Chart* chart = addChart(page, name, title, QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), geometry);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    return chart;
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Grade);
    Chart* speeds = gradeChart(page, kGearGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по всем скоростям."),
                               QRect(4, 4, 540, 470));
    const QStringList names = speedSeriesNames();
    const QStringList sets = seriesDataSets(kGradeFamily);
    for (int s = 0; s < names.size(); ++s) {
        ChartSeries* series = speeds->addLineSeries(names[s]);
        series->setDataSource(&w.query(sets[s]), kSpeedColumn, kGradeColumn);
        if (s == 0)
            series->setPenStyle(Qt::DashLine);
    }
    Chart* top = gradeChart(page, kTopGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по max скорости."),
                            QRect(550, 4, 540, 470));
    ChartSeries* forward = top->addLineSeries(kGradeLine);
    forward->setDataSource(&w.query(kTopGradeQuery), kSpeedColumn, kGradeColumn);
    forward->setPointerVisible(true);
    ChartSeries* reverse = top->addLineSeries(kReverseGradeLine);
    reverse->setDataSource(&w.query(kReverseTopGradeQuery), kSpeedColumn, kGradeColumn);
    reverse->setPointerVisible(true);
    reverse->setColor(Qt::black);
    reverse->setPenStyle(Qt::DashLine);
    addMemo(page, kGradeMemo, {}, QRect(4, 480, 1086, 190));
}

}  // namespace

void installGradeTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Grade, buildControls, recompute);
}

}  // namespace zvk
