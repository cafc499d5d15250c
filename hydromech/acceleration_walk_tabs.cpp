// Tabs 13 and 14: acceleration time and distance, pair by pair along the tables of the tab before
// (tab 10's dynamic factors, tab 13's times), up to the speed limit of the engine tab. Each series
// runs on its own: an arithmetic fault ends only that series, silently.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zvk {

namespace {

RunLimit speedLimit(CheckingWindow& w)
{
    const TspSkinNumericEdit* edit = numericEdit(w, kSpeedLimitEdit);
    return {edit->Value(), edit->Text()};
}

// The rows of each series' table in the tab before, as the walks read them.
std::vector<SeriesPoints> sourceRows(CheckingWindow& w, const ResultSeriesList& sources)
{
    std::vector<SeriesPoints> rows;
    for (const ResultSeries& source : sources)
        rows.push_back(readSeriesRows(w, source, LeaveAt::unmoved()));
    return rows;
}

// Writes the rows of the series that ran and their result lines, leaving each source on the last
// record its walk read, then ends as the series did; gives the result line it leaves shown.
template <class Row>
QString writeRunSeries(CheckingWindow& w, ResultTabRecompute& run, const RunTabResult<Row>& result,
                       const ResultSeriesList& sources, const ResultSeriesList& lines, const QString& resultLabel)
{
    QLabel* line = label(w, resultLabel);
    showBuiltLine(line);
    for (std::size_t s = 0; s < result.series.size(); ++s) {
        const RunSeriesResult<Row>& series = result.series[s];
        LeaveAt::record(series.sourceRecord).apply(w.query(sources[s].dataSet));
        postSeriesRows(run, lines[s], series.rows);
        if (!series.rows.empty()) {
            line->setVisible(true);
            if (series.resultLine)
                line->setText(*series.resultLine);
        }
    }
    raiseFailure(result.end);
    return line->text();
}

QString seriesName(int s)
{
    if (s == kReverseSeriesIndex)
        return GearSeriesName(0);
    if (s == kForwardSeriesIndex)
        return GearSeriesName(1) + QStringLiteral(" через ГТ");
    return GearSeriesName(s - gearSeriesIndex(1) + 1);
}

// Why the series that stored no time are empty, beside their times and their distances alike;
// `time` is what the time tab made of `in`.
QString emptySeriesSentence(const TimeTabInputs& in, const RunTabResult<SpeedTimeRow>& time)
{
    std::vector<TimeSeriesRun> runs;
    for (std::size_t s = 0; s < in.series.size(); ++s) {
        TimeSeriesRun run{seriesName(int(s)), in.series[s].rows, in.series[s].reverse};
        // The series that ran come first, in order.
        if (s < time.series.size()) {
            run.stored = !time.series[s].rows.empty();
            run.limitReached = time.series[s].walk.limitReached;
        }
        runs.push_back(std::move(run));
    }
    return EmptySeriesSentence(runs, in.vehicle.f, in.limit.text);
}

Chart* walkChart(QWidget* page, const QString& name, const QString& title, const QString& bottomAxis)
{
    Chart* chart = addChart(page, name, title, bottomAxis, QStringLiteral("V, (км/ч);"), QRect(4, 4, 1086, 480));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    return chart;
}

void bindWalkSeries(CheckingWindow& w, Chart* chart, const ResultSeriesList& lines)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const std::vector<ChartSeries*> bound = bindSeriesLines(w, chart, lines);
    for (ChartSeries* series : bound) {
        series->setPointerVisible(true);
        series->setPenWidth(2);
    }
    bound[kReverseSeriesIndex]->setColor(colorFromBgrNumber(v.reverseWalkColour));
    bound[kForwardSeriesIndex]->setColor(colorFromBgrNumber(v.converterSeriesColour));
}

QLabel* resultLabel(QWidget* page, const QString& name, const QString& caption, bool visible)
{
    QLabel* label = addLabel(page, caption, QRect(4, 490, 1086, 17), name);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setVisible(visible);
    keepBuiltLine(label);
    return label;
}

// ---- tab 13 ------------------------------------------------------------------------------------

TimeTabInputs readTimeInputs(CheckingWindow& w)
{
    TimeTabInputs in;
    in.vehicle = readVehicleInputs(w);
    in.sigma1 = editValue(w, kSigma1Edit);
    in.sigma2 = editValue(w, kSigma2Edit);
    in.limit = speedLimit(w);
    const std::vector<SeriesPoints> rows = sourceRows(w, dynamicFactorSeries(w.kind()));
    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        in.series.push_back({rows[std::size_t(s)], gearboxRatio(w, seriesRatioColumn(s)), s == kReverseSeriesIndex,
                             s < gearSeriesIndex(1)});
    return in;
}

FieldValues TabSheet14Show(CheckingWindow& w, const TimeTabInputs& in)
{
    const ResultSeriesList sources = dynamicFactorSeries(w.kind());
    const ResultSeriesList lines = timeSeries(w.kind());
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    const RunTabResult<SpeedTimeRow> result = AccelerationTimeTabSeries(in);
    // The tab's memo says first why a series is empty, then its standing warning.
    QStringList memoLines = resultTabVariant(w).timeWarning;
    if (const QString why = emptySeriesSentence(in, result); !why.isEmpty())
        memoLines.prepend(why);
    memo(w, kTimeWarningMemo)->setPlainText(memoLines.join(QLatin1Char('\n')));
    FieldValues shown;
    shown.setLines(kTimeWarningMemo, memoLines);
    shown.set(kTimeLabel, writeRunSeries(w, run, result, sources, lines, kTimeLabel));
    run.commit();
    return shown;
}

// ---- tab 14 ------------------------------------------------------------------------------------

// Tab 14 reads tab 13's times, and what tab 13 reads, to say why a series is empty as tab 13 says it.
struct DistanceTabRead {
    DistanceTabInputs walk;
    TimeTabInputs time;
    bool operator==(const DistanceTabRead&) const = default;
};

DistanceTabRead readDistanceInputs(CheckingWindow& w)
{
    DistanceTabRead read;
    DistanceTabInputs& in = read.walk;
    in.vehicle = readVehicleInputs(w);
    in.limit = speedLimit(w);
    const std::vector<SeriesPoints> rows = sourceRows(w, timeSeries(w.kind()));
    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        in.series.push_back({rows[std::size_t(s)], s == kReverseSeriesIndex, s < gearSeriesIndex(1)});
    read.time = readTimeInputs(w);
    return read;
}

FieldValues TabSheet15Show(CheckingWindow& w, const DistanceTabRead& read)
{
    const ResultSeriesList sources = timeSeries(w.kind());
    const ResultSeriesList lines = distanceSeries(w.kind());
    const DistanceTabInputs& in = read.walk;
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    const RunTabResult<SpeedDistanceRow> result = AccelerationDistanceTabSeries(in);
    FieldValues shown;
    shown.set(kDistanceNoAccelerationLabel, emptySeriesSentence(read.time, AccelerationTimeTabSeries(read.time)));
    showNoAcceleration(w, kDistanceNoAccelerationLabel, shown.text(kDistanceNoAccelerationLabel));
    shown.set(kDistanceLabel, writeRunSeries(w, run, result, sources, lines, kDistanceLabel));
    run.commit();
    return shown;
}

}  // namespace

void installTimeTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Time);
    Chart* chart = walkChart(page, kTimeChart, QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"));
    bindWalkSeries(window, chart, timeSeries(window.kind()));
    resultLabel(page, kTimeLabel, QStringLiteral("До скорости...км/ч разгон за ...с."), false);
    addReverseNote(page, QRect(4, 512, 640, 17));
    QPlainTextEdit* warning = addMemo(page, kTimeWarningMemo, v.timeWarning, QRect(4, 536, 1086, 134));
    warning->setStyleSheet(kReverseNoteStyle);
    warning->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // a sentence on an empty series is long
    window.defineResultTab(
        CheckingPage::Time, [&window] { return readTimeInputs(window); },
        [&window](const TimeTabInputs& in) { return TabSheet14Show(window, in); });
    window.defineReadText<TimeTabInputs>(CheckingPage::Time, kSpeedLimitEdit, [](const TimeTabInputs& in) { return in.limit.text; });
}

void installDistanceTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Distance);
    Chart* chart = walkChart(page, kDistanceChart, QStringLiteral("Путь разгона."), QStringLiteral("S, (метров)"));
    bindWalkSeries(window, chart, distanceSeries(window.kind()));
    resultLabel(page, kDistanceLabel, v.distanceLabelCaption, v.distanceLabelShownAtStart);
    addReverseNote(page, QRect(4, 512, 640, 17));
    addNoAccelerationLabel(page, kDistanceNoAccelerationLabel, QRect(4, 536, 1086, 134));
    window.defineResultTab(
        CheckingPage::Distance, [&window] { return readDistanceInputs(window); },
        [&window](const DistanceTabRead& in) { return TabSheet15Show(window, in); });
}

}  // namespace zvk
