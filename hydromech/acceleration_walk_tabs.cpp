// Tabs 13 and 14: acceleration time and distance, pair by pair along the tables of the tab before
// (tab 10's dynamic factors, tab 13's times), up to the speed limit of the engine tab. Each series
// runs on its own: an arithmetic fault ends only that series, silently.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/run_tab_parts.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <exception>

namespace zvk {

namespace {


struct SeriesOfTab {
    QString series;  // table suffix
    QString ratio;   // gearbox column
    bool reverse;
    bool converter;
};

std::vector<SeriesOfTab> seriesInOrder()
{
    std::vector<SeriesOfTab> out{{kReverseSeries, kReverseRatio, true, true}, {kForwardSeries, gearRatioColumn(1), false, true}};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out.push_back({gearRatioColumn(g), gearRatioColumn(g), false, false});
    return out;
}

RunLimit speedLimit(CheckingWindow& w)
{
    const TspSkinNumericEdit* edit = numericEdit(w, kSpeedLimitEdit);
    return {edit->Value(), edit->Text()};
}

// Writes the rows of the series that ran and their result lines, leaving each source on the last
// record its walk read; an arithmetic fault has ended only its series, any other fault ends the
// showing.
template <class Row>
void writeRunSeries(CheckingWindow& w, ResultTabRecompute& run, const RunTabResult<Row>& result, const QString& sourceFamily,
                    const QString& targetFamily, const QString& column, double Row::*value, const QString& resultLabel)
{
    const QStringList suffixes = seriesSuffixes();
    for (std::size_t s = 0; s < result.series.size(); ++s) {
        const RunSeriesResult<Row>& series = result.series[s];
        DataSet& source = w.query(resultDataSet(sourceFamily, suffixes[int(s)]));
        DataSet& target = w.query(resultDataSet(targetFamily, suffixes[int(s)]));
        leaveAt(source, PairWalkSourceRecord(series.walk, source.RecordCount()));
        for (const Row& r : series.walk.rows)
            run.appendRow(target, {{column, r.*value}, {kSpeedColumn, r.V}}, 0);
        if (!series.walk.rows.empty()) {
            QLabel* line = label(w, resultLabel);
            line->setVisible(true);
            if (!series.resultLine)
                std::rethrow_exception(result.failure);
            line->setText(*series.resultLine);
        }
        if (!series.walk.limitReached)
            EndSeriesSilently(series.walk.failure);
    }
}

Chart* walkChart(QWidget* page, const QString& name, const QString& title, const QString& bottomAxis)
{
    Chart* chart = addChart(page, name, title, bottomAxis, QStringLiteral("V, (км/ч);"), QRect(4, 4, 1086, 480));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    return chart;
}

void bindWalkSeries(CheckingWindow& w, Chart* chart, const QString& prefix, const QString& family, const QString& x)
{
    const QStringList names = prefixedSeries(prefix);
    const QStringList sets = seriesDataSets(family);
    for (int s = 0; s < names.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(names[s]);
        series->setDataSource(&w.query(sets[s]), x, kSpeedColumn);
        series->setPointerVisible(true);
        series->setPenWidth(2);
        if (s == 0)
            series->setColor(colorFromBgrNumber(resultTabVariant(w).reverseWalkColour));
        else if (s == 1)
            series->setColor(colorFromBgrNumber(resultTabVariant(w).converterSeriesColour));
    }
}

QLabel* resultLabel(QWidget* page, const QString& name, const QString& caption, bool visible)
{
    QLabel* label = addLabel(page, caption, QRect(4, 490, 1086, 17), name);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setVisible(visible);
    return label;
}

// ---- tab 13 ------------------------------------------------------------------------------------

TimeTabInputs readTimeInputs(CheckingWindow& w)
{
    const ResultInputs in(w);
    TimeTabInputs s;
    s.sigma1 = in.value(kSigma1Edit);
    s.sigma2 = in.value(kSigma2Edit);
    s.f = in.rolling();
    s.limit = speedLimit(w);
    for (const SeriesOfTab& o : seriesInOrder()) {
        DataSet& factors = w.query(resultDataSet(kDynamicFactorFamily, o.series));
        s.series.push_back({speedRows<SpeedFactorRow>(factors, kDynamicFactorColumn), in.ratio(o.ratio), o.reverse, o.converter});
    }
    return s;
}

void recomputeTimes(CheckingWindow& w)
{
    const TimeTabInputs inputs = readTimeInputs(w);
    ResultTabRecompute run(w, seriesDataSets(kTimeFamily), seriesOf(kTimeChart, prefixedSeries(QStringLiteral("LineSeries_t_ot_V_"))));
    writeRunSeries(w, run, AccelerationTimeTabSeries(inputs), kDynamicFactorFamily, kTimeFamily, kTimeColumn,
                   &SpeedTimeRow::t, kTimeLabel);
    run.commit();
}

// ---- tab 14 ------------------------------------------------------------------------------------

DistanceTabInputs readDistanceInputs(CheckingWindow& w)
{
    const ResultInputs in(w);
    DistanceTabInputs s;
    s.f = in.rolling();
    s.limit = speedLimit(w);
    for (const SeriesOfTab& o : seriesInOrder()) {
        DataSet& times = w.query(resultDataSet(kTimeFamily, o.series));
        s.series.push_back({speedRows<SpeedTimeRow>(times, kTimeColumn), o.reverse, o.converter});
    }
    return s;
}

void recomputeDistances(CheckingWindow& w)
{
    const DistanceTabInputs inputs = readDistanceInputs(w);
    ResultTabRecompute run(w, seriesDataSets(kDistanceFamily),
                           seriesOf(kDistanceChart, prefixedSeries(QStringLiteral("LineSeries_s_ot_V_"))));
    writeRunSeries(w, run, AccelerationDistanceTabSeries(inputs), kTimeFamily, kDistanceFamily, kDistanceColumn,
                   &SpeedDistanceRow::s, kDistanceLabel);
    run.commit();
}

}  // namespace

void installTimeTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Time);
    Chart* chart = walkChart(page, kTimeChart, QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"));
    bindWalkSeries(window, chart, QStringLiteral("LineSeries_t_ot_V_"), kTimeFamily, kTimeColumn);
    resultLabel(page, kTimeLabel, QStringLiteral("До скорости...км/ч разгон за ...с."), false);
    addReverseNote(page, QRect(4, 512, 640, 17));
    QPlainTextEdit* warning = addMemo(page, kTimeWarningMemo, v.timeWarning, QRect(4, 536, 1086, 134));
    warning->setStyleSheet(kReverseNoteStyle);
    window.onPageShow(CheckingPage::Time, [&window] { recomputeTimes(window); });
}

void installDistanceTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Distance);
    Chart* chart = walkChart(page, kDistanceChart, QStringLiteral("Путь разгона."), QStringLiteral("S, (метров)"));
    bindWalkSeries(window, chart, QStringLiteral("LineSeries_s_ot_V_"), kDistanceFamily, kDistanceColumn);
    resultLabel(page, kDistanceLabel, v.distanceLabelCaption, v.distanceLabelShownAtStart);
    addReverseNote(page, QRect(4, 512, 640, 17));
    window.onPageShow(CheckingPage::Distance, [&window] { recomputeDistances(window); });
}

}  // namespace zvk
