// Tab 7в: the climbable grade of every gear, tab 7а's value spread over the gear's speeds, and
// one summary row per gear at its highest speed.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>
#include <QStringBuilder>

namespace zvk {

namespace {

const QString kConverter = QStringLiteral("Query_Temp_Uk_ot_V1_100");
const QString kConverterReverse = QStringLiteral("Query_Temp_Uk_ot_V1_100_R");

QString memoLine(int gear, const DataSet& row)
{
    return gearPrefix(gear) % QStringLiteral(" ") % row.asString(kGradeColumn) % QStringLiteral(" % - ")
           % row.asString(kSpeedColumn) % QStringLiteral(" км/ч");
}

ManualGradeInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    ManualGradeInputs in;
    in.grade[1] = editValue(w, gradeEdit(1));
    const GearboxRatios gearbox = readGearbox(w, variant.lastGear);
    in.engineSpeeds = readNetTorqueSpeeds(w);
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    for (int g = 1; g <= variant.lastGear; ++g) {
        const std::size_t k = std::size_t(g);
        in.computed[k] = gearComputed(variant.grade, gearbox, g);
        if (!in.computed[k])
            continue;
        in.grade[k] = editValue(w, gradeEdit(g));
        if (variant.gradeRowsLimited)
            in.rowLimit[k] = gearRpmLimit(w, variant, g);
    }
    return in;
}

void showGrade(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    // The same nine lines in both windows: the truck's gears 7 to 10 redraw from their wiped tables.
    std::vector<ChartSeriesName> lines{{kGearGradeChart, QStringLiteral("LineSeries_Uk_ot_V_1_100_R")}};
    for (const ChartSeriesName& line : familyLines(kGearGradeChart, ResultFamily::Grade, 1, 6))
        lines.push_back(line);
    lines.push_back({kTopGradeChart, kGradeLine});
    lines.push_back({kTopGradeChart, kReverseGradeLine});
    ResultTabRecompute run(w,
                           QStringList{kConverterReverse, kConverter} + familyDataSets(ResultFamily::Grade, 1, last)
                               + QStringList{kTopGradeQuery, kReverseTopGradeQuery},
                           lines);
    MemoWriter text(memo(w, kGradeMemo));
    text.clear();

    const ManualGradeInputs in = readInputs(w, variant);
    const ManualGradeResult out = ManualGradeSeries(in);
    if (out.zeroGradeRefused)
        RejectInput(kZeroGradeMessage);

    std::vector<int> computed;
    for (const ManualGearSeries& series : out.series.series) {
        computed.push_back(series.gear);
        postSeries(run, w, ResultFamily::Grade, series.gear, series.rows,
                   [&](const DataSet& row) { text.add(memoLine(series.gear, row)); });
        rethrowFailure(&series == &out.series.series.back() ? out.series.failure : nullptr);
        text.add(QString());
    }

    text.add(QStringLiteral("-------------------------"));
    text.add(QStringLiteral("График Uk от V max ВПЕРЁД:"));
    text.add(QString());

    DataSet& summary = w.query(kTopGradeQuery);
    for (int g : computed) {
        // The gear's highest speed: the text of its grade row posted last.
        const QString highest = w.query(seriesDataSet(ResultFamily::Grade, g)).asString(kSpeedColumn);
        summary.Insert();
        setResultValue(summary, w.kind(), kGradeColumn, in.grade[std::size_t(g)], 0);
        summary.setField(kSpeedColumn, highest);
        summary.Post();
        text.add(memoLine(g, summary));
        if (g != last)
            text.add(QString());
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Grade);
    Chart* gears = addChart(page, kGearGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по всем скоростям."),
                            QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), QRect(4, 4, 640, 330));
    bindFamilyLines(w, gears, ResultFamily::Grade, 1, variant.lastGear);
    for (const char* name : {"1_100", "1_100_R"}) {
        gears->addLineSeries(kGearGradeLinePrefix + QLatin1String(name))
            ->setDataSource(&w.query(kTopGradeQuery + QLatin1String(name)), kSpeedColumn,
                            kGradeColumn);
    }
    Chart* summary = addChart(page, kTopGradeChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по max скорости."),
                              QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), QRect(4, 340, 640, 320));
    ChartSeries* top = summary->addLineSeries(kGradeLine);
    top->setDataSource(&w.query(kTopGradeQuery), kSpeedColumn, kGradeColumn);
    top->setMarksVisible(true);
    top->setPenWidth(4);
    ChartSeries* reverse = summary->addLineSeries(kReverseGradeLine);
    reverse->setDataSource(&w.query(kReverseTopGradeQuery), kSpeedColumn, kGradeColumn);
    reverse->setPenStyle(Qt::DashLine);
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
    installResultTab(window, CheckingPage::Grade, buildControls, showGrade, variant);
}

}  // namespace zvk
