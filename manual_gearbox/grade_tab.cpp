// Tab 7в: the climbable grade of every gear, tab 7а's value spread over the gear's speeds, and
// one summary row per gear at its highest speed.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// One memo line per posted grade row, quoting the row's stored grade and speed text.
QString memoLine(int gear, const DataSet& row)
{
    return GradeMemoLine(gear, row.asString(kGradeColumn), row.asString(kSpeedColumn));
}

using GradeTabInputs = WithGearbox<ManualGradeInputs>;

GradeTabInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const GearboxRatios gearbox = readGearbox(w, variant.lastGear);
    ManualGradeInputs in;
    // Gear 1's grade is read whether or not gear 1 is computed.
    in.grade[1] = editValue(w, gradeEdit(1));
    in.netTorque = readSeriesRows(w, netTorqueSeries(w.kind()), LeaveAt::unmoved());
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    // The loop starts at gear 1, so the reverse's entries stay as ManualGradeInputs sets them.
    for (int g = 1; g <= variant.lastGear; ++g) {
        const std::size_t k = std::size_t(g);
        in.computed[k] = gearComputed(variant.grade, gearbox, g);
        if (!in.computed[k])
            continue;
        in.grade[k] = editValue(w, gradeEdit(g));
        // Only with variant.gradeRowsLimited does a computed gear get a row limit, taken from its
        // engine-speed limit.
        if (variant.gradeRowsLimited)
            in.rowLimit[k] = gearRpmLimit(w, variant, g);
    }
    return {in, gearbox};
}

// Posts each gear's grade rows with a memo line per row, then, after a heading, one summary row
// per gear at its highest speed into the forward top line, with its summary lines.
ManualGearSeriesSet TabSheet18Show(CheckingWindow& w, const GradeTabInputs& inputs, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    const ResultSeriesList& gears = manualSeries(ResultFamily::Grade, last);
    const ResultSeriesList converter = converterGradeSeries(last);  // forward, reverse
    const ResultSeriesList top = topGradeSeries(last);
    // The same nine lines in both windows: the truck's gears 7 to 10 redraw from their wiped tables.
    ResultSeriesList cleared{converter[1]};
    // Nine lines in all: the converter's reverse, the first six gear series and the two top
    // series, 1 + 6 + 2; gears must hold at least six entries.
    cleared.insert(cleared.end(), gears.begin(), gears.begin() + 6);
    cleared.insert(cleared.end(), top.begin(), top.end());
    // The converter's data sets are listed reverse first, then forward.
    ResultTabRecompute run(w, dataSetsOf({converter[1], converter[0]}) + dataSetsOf(gears) + dataSetsOf(top),
                           linesOf(cleared));
    MemoWriter text(memo(w, kGradeMemo));
    text.clear();

    const ManualGradeInputs& in = inputs.series;
    const ManualGearSeriesSet out = ManualGradeSeries(in);
    // A refusal stops the tab after the memo is cleared and before any row is posted.
    refuseIfRefused(out.end);

    for (const ManualGearSeries& series : out.series) {
        postSeriesRows(run, gearSeries(gears, series.gear), series.rows,
                       [&](const DataSet& row) { text.add(memoLine(series.gear, row)); });
        // The recorded failure is raised only after the last series is posted; with no series,
        // this loop never reaches it.
        if (&series == &out.series.back())
            raiseFailure(out.end);
        // Called after each gear's lines, with the variant's grade rule and the gearbox.
        memoBlankAfter(text, variant.grade, inputs.gearbox, series.gear, true);
    }

    addLines(text, GradeSummaryHeading());

    for (const ManualGearSeries& series : out.series) {
        // The gear's highest speed: the text of its grade row posted last.
        const QString highest = w.query(gearSeries(gears, series.gear).dataSet).asString(kSpeedColumn);
        // Every summary row goes to top[0], the forward top line, taking the speed text as
        // argument and the gear's grade from in.grade.
        const DataSet& row = postRowCopyingArgument(run, top[0], highest, in.grade[std::size_t(series.gear)]);
        addLines(text, GradeSummaryLines(series.gear, row.asString(kGradeColumn), row.asString(kSpeedColumn), last));
    }
    run.commit();
    return out;
}

// Two charts stack on the left, gear grades over y 4 to 334 and the per-gear maximum over 340 to
// 660, with the memo to their right from x 652.
void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Grade);
    Chart* gears = addSeriesChart(w, page, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по всем скоростям."),
                                  QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), QRect(4, 4, 640, 330),
                                  manualSeries(ResultFamily::Grade, variant.lastGear));
    bindSeriesLines(w, gears, converterGradeSeries(variant.lastGear));
    Chart* summary = addSeriesChart(w, page, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по max скорости."),
                                    QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), QRect(4, 340, 640, 320),
                                    topGradeSeries(variant.lastGear));
    // Index 0 is drawn thick with marks; index 1 is dashed.
    const ResultSeriesList topLines = topGradeSeries(variant.lastGear);  // forward, reverse
    ChartSeries* top = summary->series(topLines[0].line);
    top->setMarksVisible(true);
    top->setPenWidth(4);
    summary->series(topLines[1].line)->setPenStyle(Qt::DashLine);
    for (Chart* chart : {gears, summary}) {
        chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
        chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
        for (ChartSeries* s : chart->seriesList())
            s->setPointerVisible(true);
    }
    addResultMemo(page, kGradeMemo, QRect(652, 4, 436, 656));
}

}  // namespace

void installGradeTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Grade, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet18Show(window, in, variant); });
}

}  // namespace zvk
