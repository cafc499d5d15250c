/*
 * Reads the chosen gearbox row into per-gear ratios and texts, then decides, from each gear's
 * presence and a tab's rule, which gears that tab computes. postSeriesWithMemo posts those gears'
 * rows and writes the memo as each row is stored. The same gear index runs through the ratio
 * arrays, PerGear flags and series lists, with the reverse as gear 0. Series lists come from the
 * window's result scheme and are cached per family and gear count. gearSeries turns a gear into a
 * list position, so it must be given lists built here.
 */
#include "manual_gearbox/manual_series.h"

#include "formulas/handler_error.h"
#include "formulas/traction.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_family.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <map>
#include <utility>

namespace zvk {

GearboxRatios readGearbox(const CheckingWindow& window, int lastGear)
{
    requireChosen(window, kGearboxList);
    const DataSet& row = window.query(kGearboxQuery);
    GearboxRatios g;
    // The reverse reads its own column and gears 1 … lastGear read the column named by their
    // number; slots above lastGear keep 0 and an empty text.
    for (int k = kReverse; k <= lastGear; ++k) {
        const StoredRatio ratio = storedRatio(row, k == kReverse ? kReverseRatio : QString::number(k));
        g.ratio[std::size_t(k)] = ratio.value;
        g.text[std::size_t(k)] = ratio.text;
    }
    g.count = row.asInteger(kGearCountColumn);
    // The row is rejected, naming the gearbox shown in the list, only when no gear from the
    // reverse to lastGear is present.
    bool someGear = false;
    for (int k = kReverse; k <= lastGear; ++k)
        someGear = someGear || gearPresent(g, k);
    if (!someGear)
        RejectInput(noGearText(window.componentCombo(kGearboxList)->currentText()));
    return g;
}

bool gearPresent(const GearboxRatios& gearbox, int gear)
{
    const std::size_t k = std::size_t(gear);
    return GearRatioPresent(gearbox.text[k], gearbox.ratio[k]);
}

bool gearComputed(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear)
{
    return gearPresent(gearbox, gear) && gearInRule(rule, gearbox, gear);
}

PerGear<bool> computedGears(const TabSeriesRule& rule, const GearboxRatios& gearbox, int lastGear)
{
    PerGear<bool> computed{};
    for (int g = kReverse; g <= lastGear; ++g)
        computed[std::size_t(g)] = gearComputed(rule, gearbox, g);
    return computed;
}

bool gearInRule(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear)
{
    // Gear 0 and below always pass, and gears past the rule's table never do; e.g. with 7
    // conditions, gear 7 is left out and gear 0 is kept.
    if (gear <= 0 || gear >= int(rule.gears.size()))
        return gear <= 0;
    const GearCondition& c = rule.gears[std::size_t(gear)];
    const std::size_t k = std::size_t(gear);
    // Each flag switches on one test, and the column-7 test looks at column 7 whatever the gear
    // is; e.g. minCount 6 with a row of 5 gears leaves the gear out.
    return gearbox.count >= c.minCount && (!c.needsText || !gearbox.text[k].isEmpty())
           && (!c.needsNonZero || gearbox.ratio[k] != 0.0) && (!c.needsColumn7NonZero || gearbox.ratio[7] != 0.0);
}

void addLines(MemoWriter& memo, const QStringList& lines)
{
    for (const QString& line : lines)
        memo.add(line);
}

void memoBlankBefore(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                     bool computed)
{
    // Whether column 7 holds a non-zero ratio is passed on, the same test needsColumn7NonZero
    // makes.
    addLines(memo, MemoBlanksBefore(rule.memo, gear, computed, gearbox.ratio[7] != 0.0));
}

void memoBlankAfter(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                    bool computed)
{
    addLines(memo, MemoBlanksAfter(rule.memo, gear, computed, gearbox.ratio[7] != 0.0));
}

void postSeriesWithMemo(ResultTabRecompute& run, const ResultSeriesList& series, const ManualGearSeriesSet& set,
                        const PerGear<bool>& computed, const TabSeriesRule& rule, const GearboxRatios& gearbox,
                        MemoWriter& memo, const MemoLineOf& lineOf)
{
    // set.series holds only the computed gears in ascending order, so next advances once per true
    // entry of computed.
    std::size_t next = 0;
    for (int g = kReverse; g < int(series.size()); ++g) {
        const bool gearComputed = computed[std::size_t(g)];
        memoBlankBefore(memo, rule, gearbox, g, gearComputed);
        if (gearComputed) {
            // The lambda reads g while postSeriesRows runs, so each memo line belongs to the gear
            // being posted.
            postSeriesRows(run, gearSeries(series, g), set.series[next++].rows,
                           [&](const DataSet& row) { memo.add(lineOf(g, row)); });
            // The end is raised right after the last computed gear; if it throws, the separators
            // after this gear and the separators of any later gears are not written.
            if (next == set.series.size()) {
                raiseFailure(set.end);
                refuseIfRefused(set.end);
            }
        }
        memoBlankAfter(memo, rule, gearbox, g, gearComputed);
    }
}

double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear)
{
    // Clamped into the edits: gear 0 maps to index 0 (gear 1), and a single shared edit serves
    // every gear; e.g. gear 3 with 7 edits gives index 2.
    const int index = std::min(std::max(gear, 1), int(variant.gearLimitEdits.size())) - 1;
    return editValue(window, variant.gearLimitEdits[index]);
}

namespace {

// The window with that many gears.
CheckingKind manualWindow(int lastGear) { return lastGear > 6 ? CheckingKind::TruckMeh : CheckingKind::BusMeh; }

// The chart that draws a family's gear series.
QString chartOf(ResultFamily family)
{
    // Families without a chart here, such as the per-series grade, throw; their lists are built by
    // their own functions.
    switch (family) {
    case ResultFamily::TractionForce:
        return kForceChart;
    case ResultFamily::SpeedVsEngineSpeed:
        return kSpeedRpmChart;
    case ResultFamily::Grade:
        return kGearGradeChart;
    case ResultFamily::DynamicFactor:
        return kDynamicChart;
    case ResultFamily::Resistance:
        return kBalanceChart;
    case ResultFamily::Acceleration:
        return kAccelerationChart;
    case ResultFamily::AccelerationTime:
        return kTimeChart;
    case ResultFamily::AccelerationDistance:
        return kDistanceChart;
    case ResultFamily::Fuel:
        return kFuelChart;
    default:
        throw HandlerError(QStringLiteral("the manual-gearbox windows have no series of this family"));
    }
}

// Every family has a reverse series but the grade, whose chart holds the converter lines instead.
int firstGear(ResultFamily family) { return family == ResultFamily::Grade ? 1 : kReverse; }

ResultSeriesList seriesOf(ResultFamily family, int lastGear)
{
    // More than 6 gears selects the truck window, 6 or fewer the bus window.
    const CheckingKind window = manualWindow(lastGear);
    if (family != ResultFamily::Grade)
        return schemeSeries(window, family, chartOf(family));
    // The grade's list names gears 1 … lastGear explicitly, so it has no reverse entry and
    // gearSeries offsets it by one.
    QStringList gears;
    for (int g = 1; g <= lastGear; ++g)
        gears << QString::number(g);
    return schemeSeries(window, family, chartOf(family), gears);
}

}  // namespace

const ResultSeriesList& manualSeries(ResultFamily family, int lastGear)
{
    // Every showing asks for its lists; they are selected once.
    static std::map<std::pair<ResultFamily, int>, ResultSeriesList> built;
    const std::pair key(family, lastGear);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    // Reached only on a miss; if seriesOf throws, nothing is stored and the next call tries again.
    return built.emplace(key, seriesOf(family, lastGear)).first->second;
}

ResultSeriesList balanceForceSeries(int lastGear)
{
    // The traction-force family, drawn on the balance chart and not on its own.
    return schemeSeries(manualWindow(lastGear), ResultFamily::TractionForce, kBalanceChart);
}

ResultSeriesList converterGradeSeries(int lastGear)
{
    return schemeSeries(manualWindow(lastGear), ResultFamily::Grade, kGearGradeChart,
                        {QStringLiteral("1_100"), QStringLiteral("1_100_R")});
}

ResultSeriesList topGradeSeries(int lastGear)
{
    return schemeSeries(manualWindow(lastGear), ResultFamily::GradePerSeries, kTopGradeChart, {QString(), QStringLiteral("R")});
}

const ResultSeries& gearSeries(const ResultSeriesList& series, int gear)
{
    // Grade lists start at gear 1, so grade gear 3 sits at position 2, while other families' gear
    // 3 sits at position 3; at() throws for a gear outside the list, including any gear of an
    // empty list.
    const int first = series.empty() ? 0 : firstGear(series.front().family);
    return series.at(std::size_t(gear - first));
}

PerGear<std::vector<SeriesPoint>> readGearRows(const CheckingWindow& window, const ResultSeriesList& series,
                                               const PerGear<bool>& gears)
{
    PerGear<std::vector<SeriesPoint>> rows{};
    // Every gear up to kMaxGears is checked, and gears not flagged keep empty vectors.
    for (int g = kReverse; g <= kMaxGears; ++g)
        if (gears[std::size_t(g)])
            rows[std::size_t(g)] = readSeriesRows(window, gearSeries(series, g), LeaveAt::unmoved());
    return rows;
}

Chart* addSeriesChart(CheckingWindow& window, QWidget* parent, const QString& title, const QString& bottomAxis,
                      const QString& leftAxis, const QRect& geometry, const ResultSeriesList& series)
{
    // The chart takes the first series' chart name, so the list must not be empty.
    Chart* chart = addChart(parent, series.front().chart, title, bottomAxis, leftAxis, geometry);
    bindSeriesLines(window, chart, series);
    return chart;
}

QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry)
{
    QPlainTextEdit* m = addMemo(parent, name, {}, geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No undo history is kept for the text.
    m->setUndoRedoEnabled(false);
    return m;
}

Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& title, const QString& bottomAxis,
                   const ResultSeriesList& series, const QString& labelName, const QString& noAccelerationName)
{
    QWidget* parent = window.page(page);
    Chart* chart = addSeriesChart(window, parent, title, bottomAxis, QStringLiteral("V, (км/ч);"),
                                  QRect(4, 30, 1084, 600), series);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    QLabel* label = addLabel(parent, QStringLiteral("До скорости...км/ч разгон за ...с."), QRect(4, 6, 800, 17), labelName);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    // The label stays hidden until postRun meets a series whose captionShown is set.
    label->setVisible(false);
    keepBuiltLine(label);
    addReverseNote(parent, QRect(4, 640, 600, 17));
    addNoAccelerationLabel(parent, noAccelerationName, QRect(4, 658, 1084, 34));
    return chart;
}

QString emptyGearsSentence(const ManualTimeInputs& in, const ManualRunResult& time)
{
    std::vector<TimeSeriesRun> runs;
    // Only computed gears appear in time.series, so one iterator walks them beside g; a computed
    // gear with no entry keeps the run's default stored and limitReached.
    auto ran = time.series.begin();  // the gears that ran come first, in order
    for (int g = kReverse; g <= kMaxGears; ++g) {
        if (!in.computed[std::size_t(g)])
            continue;
        TimeSeriesRun run{GearSeriesName(g), in.dynamicRows[std::size_t(g)], g == kReverse};
        if (ran != time.series.end() && ran->gear == g) {
            run.stored = !ran->rows.empty();
            run.limitReached = ran->limitReached;
            ++ran;
        }
        runs.push_back(std::move(run));
    }
    return EmptySeriesSentence(runs, in.f, in.limitText);
}

std::optional<RunSentence> postRun(ResultTabRecompute& run, const ResultSeriesList& series, const ManualRunResult& result,
                                   QLabel* label)
{
    showBuiltLine(label);
    // Stays empty when no series carries a caption, so nothing is returned.
    std::optional<RunSentence> shown;
    for (const ManualRunSeries& s : result.series) {
        if (s.captionShown)
            label->setVisible(true);
        // Later captions overwrite earlier ones, so the last one posted is both shown and
        // returned.
        if (s.caption) {
            shown = s.caption;
            label->setText(RunSentenceText(*shown));
        }
        postSeriesRows(run, gearSeries(series, s.gear), s.rows);
        EndSeriesSilently(s.failure);
        // A reached limit returns before the later series and before result.end is raised.
        if (s.limitReached)
            return shown;
    }
    raiseFailure(result.end);
    return shown;
}

}  // namespace zvk
