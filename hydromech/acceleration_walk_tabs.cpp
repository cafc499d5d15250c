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

// Writes the rows of the series that ran, leaving each source on the last record its walk read.
template <class Row>
void writeRunSeries(CheckingWindow& w, ResultTabRecompute& run, const RunTabResult<Row>& result,
                    const ResultSeriesList& sources, const ResultSeriesList& lines)
{
    for (std::size_t s = 0; s < result.series.size(); ++s) {
        const RunSeriesResult<Row>& series = result.series[s];
        LeaveAt::record(series.sourceRecord).apply(w.query(sources[s].dataSet));
        postSeriesRows(run, lines[s], series.rows);
    }
}

// The result line a walk tab shows: that of the last series that stored rows and could write one;
// none while no series did, and the label reads as built.
template <class Row>
QVariant lastResultLine(const WalkTabResult<Row>& result)
{
    QVariant line;
    for (const RunSeriesResult<Row>& series : result.walks.series)
        if (!series.rows.empty() && series.resultLine)
            line = RunSentenceText(*series.resultLine);
    return line;
}

// The show of a walk tab's result: the result label as built, shown once a series stored rows, then
// the fields; then the fault that ended the walks, after their rows.
template <class Row>
void showWalks(CheckingWindow& w, const WalkTabResult<Row>& result, const ResultFields<WalkTabResult<Row>>& fields,
               const QString& resultLabel)
{
    QLabel* line = label(w, resultLabel);
    showBuiltLine(line);
    for (const RunSeriesResult<Row>& series : result.walks.series)
        if (!series.rows.empty())
            line->setVisible(true);
    showFields(w, result, fields);
    raiseFailure(result.walks.end);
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

TimeWalkResult TabSheet14Show(CheckingWindow& w, const TimeTabInputs& in)
{
    const ResultSeriesList sources = dynamicFactorSeries(w.kind());
    const ResultSeriesList lines = timeSeries(w.kind());
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    TimeWalkResult result{AccelerationTimeTabSeries(in), {}};
    result.emptySeries = emptySeriesSentence(in, result.walks);
    writeRunSeries(w, run, result.walks, sources, lines);
    showWalks(w, result, timeFields(resultTabVariant(w)), kTimeLabel);
    run.commit();
    return result;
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

DistanceWalkResult TabSheet15Show(CheckingWindow& w, const DistanceTabRead& read)
{
    const ResultSeriesList sources = timeSeries(w.kind());
    const ResultSeriesList lines = distanceSeries(w.kind());
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    DistanceWalkResult result{AccelerationDistanceTabSeries(read.walk),
                              emptySeriesSentence(read.time, AccelerationTimeTabSeries(read.time))};
    writeRunSeries(w, run, result.walks, sources, lines);
    showWalks(w, result, distanceFields(), kDistanceLabel);
    run.commit();
    return result;
}

}  // namespace

ResultFields<TimeWalkResult> timeFields(const AutomaticResultTabsVariant& variant)
{
    // The memo says first why a series is empty, then its standing warning.
    return {
        {kTimeWarningMemo, {},
         [warning = variant.timeWarning](const TimeWalkResult& r) {
             return QVariant(r.emptySeries.isEmpty() ? warning : QStringList{r.emptySeries} + warning);
         }},
        {kTimeLabel, {}, [](const TimeWalkResult& r) { return lastResultLine(r); }},
    };
}

const ResultFields<DistanceWalkResult>& distanceFields()
{
    static const ResultFields<DistanceWalkResult> fields{
        {kDistanceNoAccelerationLabel, {}, [](const DistanceWalkResult& r) { return QVariant(r.emptySeries); }},
        {kDistanceLabel, {}, [](const DistanceWalkResult& r) { return lastResultLine(r); }},
    };
    return fields;
}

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
        [&window](const TimeTabInputs& in) { return TabSheet14Show(window, in); }, timeFields(v));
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
        [&window](const DistanceTabRead& in) { return TabSheet15Show(window, in); }, distanceFields());
}

}  // namespace zvk
