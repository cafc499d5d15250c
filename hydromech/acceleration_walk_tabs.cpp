// Tabs 13 and 14: acceleration time and distance, pair by pair along the tables of the tab before
// (tab 10's dynamic factors, tab 13's times), up to the speed limit of the engine tab. Each series
// runs on its own: an arithmetic fault ends only that series, silently.
#include "formulas/checked_math.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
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
#include <functional>

namespace zvk {

namespace {

const QString kTimeFamily = QStringLiteral("t_ot_V");
const QString kDistanceFamily = QStringLiteral("s_ot_V");
const QString kTimeLabel = QStringLiteral("Label_V_za_sek");
const QString kDistanceLabel = QStringLiteral("Label_V_za_m");

struct SeriesOfTab {
    QString series;  // table suffix
    QString ratio;   // gearbox column
    bool reverse;
};

std::vector<SeriesOfTab> seriesInOrder()
{
    std::vector<SeriesOfTab> out{{kReverseSeries, kReverseRatio, true}, {kForwardSeries, gearRatioColumn(1), false}};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out.push_back({gearRatioColumn(g), gearRatioColumn(g), false});
    return out;
}


QString limitText(CheckingWindow& w) { return numericEdit(w, kSpeedLimitEdit)->Text(); }

template <class Row, class Read>
std::vector<Row> readRows(DataSet& dataSet, Read read)
{
    std::vector<Row> rows;
    for (int p = 1; p <= dataSet.RecordCount(); ++p) {
        dataSet.setRecNo(p);
        rows.push_back(read(dataSet));
    }
    return rows;
}

// Where a pair walk leaves the table it read: on the last record it read.
template <class Walk>
void leaveSourceAt(DataSet& source, const Walk& walk)
{
    const int written = int(walk.rows.size());
    leaveAt(source, walk.limitReached ? written + 1 : walk.failure ? written + 2 : source.RecordCount());
}

// Writes the rows of a series' pair walk and its result line, and says whether the handler goes
// on: reaching the speed limit ends it, an arithmetic fault ends only the series.
template <class Row>
bool finishSeries(CheckingWindow& w, DataSet& source, DataSet& target, const PairWalk<Row>& walk, const QString& column,
                  double Row::*value, const QString& resultLabel, const std::function<QString()>& resultLine)
{
    leaveSourceAt(source, walk);
    for (const Row& r : walk.rows) {
        ResultRow row(target, w.kind());
        row.set(column, r.*value);
        row.set(QStringLiteral("V"), r.V);
        row.post();
    }
    if (!walk.rows.empty()) {
        QLabel* result = label(w, resultLabel);
        result->setVisible(true);
        result->setText(resultLine());
    }
    if (walk.limitReached)
        return false;
    EndSeriesSilently(walk.failure);
    return true;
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
        series->setDataSource(&w.query(sets[s]), x, QStringLiteral("V"));
        series->setPointerVisible(true);
        series->setPenWidth(2);
        if (s == 0)
            series->setColor(colorFromBgrNumber(resultTabVariant(w).reverseWalkColour));
        else if (s == 1)
            series->setColor(colorFromBgrNumber(589825));
    }
}

QLabel* resultLabel(QWidget* page, const QString& name, const QString& caption, bool visible)
{
    QLabel* label = addLabel(page, caption, QRect(4, 490, 1086, 17), name);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setVisible(visible);
    return label;
}

void addReverseNote(QWidget* page, int y)
{
    QLabel* note = addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, y, 640, 17));
    note->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
}

// ---- tab 13 ------------------------------------------------------------------------------------

void recomputeTimes(CheckingWindow& w)
{
    const ResultInputs in(w);
    ResultTabRecompute run(w, seriesDataSets(kTimeFamily),
                           seriesOf(QStringLiteral("DBChart_vremya_razgona"), prefixedSeries(QStringLiteral("LineSeries_t_ot_V_"))));

    double f = 0;
    double lastForwardTime = 0;  // the last time a forward series stored
    for (const SeriesOfTab& s : seriesInOrder()) {
        DataSet& factors = w.query(resultDataSet(QStringLiteral("D_ot_V"), s.series));
        DataSet& times = w.query(resultDataSet(kTimeFamily, s.series));
        const bool converter = s.series == kReverseSeries || s.series == kForwardSeries;
        if (converter)
            f = in.rolling();
        TimeWalkInputs walkIn;
        // The gears continue from the last time stored before them (a gear without rows stores
        // none); the converter series start at 0.
        walkIn.t0 = converter ? 0.0 : lastForwardTime;
        walkIn.f = f;
        walkIn.reverse = s.reverse;
        walkIn.speedLimit = in.value(kSpeedLimitEdit);
        PairWalk<SpeedTimeRow> walk;
        try {
            walkIn.delta = RotatingMassFactorSigma(in.value(kSigma1Edit), in.value(kSigma2Edit), in.ratio(s.ratio));
            walk = AccelerationTimeWalk(readRows<SpeedFactorRow>(factors,
                                                                 [](const DataSet& d) {
                                                                     return SpeedFactorRow{d.asFloat(QStringLiteral("V")),
                                                                                           d.asFloat(QStringLiteral("D"))};
                                                                 }),
                                        walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        const QString prefix = s.reverse ? QStringLiteral("При движении назад до скорости ") : QStringLiteral("До скорости ");
        const bool goOn = finishSeries(w, factors, times, walk, QStringLiteral("t"), &SpeedTimeRow::t, kTimeLabel, [&] {
            return prefix + wholeText(times.asFloat(QStringLiteral("V"))) + QStringLiteral(" км/ч разгон за ") +
                   wholeText(times.asFloat(QStringLiteral("t"))) + QStringLiteral(" с. при ограничении в закладке 2 до V= ") +
                   limitText(w) + QStringLiteral(" км/ч.");
        });
        if (!s.reverse && !walk.rows.empty())
            lastForwardTime = walk.rows.back().t;
        if (!goOn)
            break;
    }
    run.commit();
}

// ---- tab 14 ------------------------------------------------------------------------------------

void recomputeDistances(CheckingWindow& w)
{
    const ResultInputs in(w);
    ResultTabRecompute run(w, seriesDataSets(kDistanceFamily),
                           seriesOf(QStringLiteral("DBChart_put_razgona"), prefixedSeries(QStringLiteral("LineSeries_s_ot_V_"))));

    double lastSpeedRead = 0;
    double f = 0;
    for (const SeriesOfTab& s : seriesInOrder()) {
        DataSet& times = w.query(resultDataSet(kTimeFamily, s.series));
        DataSet& distances = w.query(resultDataSet(kDistanceFamily, s.series));
        const bool converter = s.series == kReverseSeries || s.series == kForwardSeries;
        if (s.series == gearRatioColumn(1))
            f = in.rolling();
        DistanceWalkInputs walkIn;
        walkIn.reverse = s.reverse;
        walkIn.speedLimit = in.value(kSpeedLimitEdit);
        PairWalk<SpeedDistanceRow> walk;
        try {
            // A gear starts from the distance coasted while shifting, which is none without a shift time.
            walkIn.s0 = converter ? 0.0 : ShiftCoastDistance(lastSpeedRead, f, 0.0);
            walk = AccelerationDistanceWalk(readRows<SpeedTimeRow>(times,
                                                                   [](const DataSet& d) {
                                                                       return SpeedTimeRow{d.asFloat(QStringLiteral("V")),
                                                                                           d.asFloat(QStringLiteral("t"))};
                                                                   }),
                                            walkIn);
        } catch (const ArithmeticError&) {
            walk.failure = std::current_exception();
        }
        // The label names the speed reached: that of the last pair's second row.
        const bool goOn = finishSeries(w, times, distances, walk, QStringLiteral("s"), &SpeedDistanceRow::s, kDistanceLabel, [&] {
            return QStringLiteral("До скорости ") + wholeText(walk.nextSpeed) + QStringLiteral(" км/ч разгон за ") +
                   wholeText(distances.asFloat(QStringLiteral("s"))) + QStringLiteral(" м. при ограничении в закладке 2 до V= ") +
                   limitText(w) + QStringLiteral(" км/ч.");
        });
        if (times.RecordCount() > 0)
            lastSpeedRead = times.asFloat(QStringLiteral("V"));
        if (!goOn)
            break;
    }
    run.commit();
}

}  // namespace

void installTimeTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Time);
    Chart* chart = walkChart(page, QStringLiteral("DBChart_vremya_razgona"), QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"));
    bindWalkSeries(window, chart, QStringLiteral("LineSeries_t_ot_V_"), kTimeFamily, QStringLiteral("t"));
    resultLabel(page, kTimeLabel, QStringLiteral("До скорости...км/ч разгон за ...с."), false);
    addReverseNote(page, 512);
    QPlainTextEdit* warning = addMemo(page, QStringLiteral("Memo_Vnimanie"), v.timeWarning, QRect(4, 536, 1086, 134));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    window.onPageShow(CheckingPage::Time, [&window] { recomputeTimes(window); });
}

void installDistanceTab(CheckingWindow& window)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(window);
    QWidget* page = window.page(CheckingPage::Distance);
    Chart* chart = walkChart(page, QStringLiteral("DBChart_put_razgona"), QStringLiteral("Путь разгона."), QStringLiteral("S, (метров)"));
    bindWalkSeries(window, chart, QStringLiteral("LineSeries_s_ot_V_"), kDistanceFamily, QStringLiteral("s"));
    resultLabel(page, kDistanceLabel, v.distanceLabelCaption, v.distanceLabelShownAtStart);
    addReverseNote(page, 512);
    window.onPageShow(CheckingPage::Distance, [&window] { recomputeDistances(window); });
}

}  // namespace zvk
