#pragma once
// What the result tabs 7а to 13 of the two manual-gearbox windows share: the window's
// description (every difference between bus and truck as data), the gearbox the tabs read, which
// gear series a tab computes, and the family's series as data: each series' data set and chart line.
#include "formulas/manual_memo.h"
#include "formulas/manual_tab_series.h"
#include "manual_gearbox/manual_names.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace zvk {

class Chart;
class CheckingWindow;
class DataSet;

// The current gearbox row.
struct GearboxRatios {
    std::array<double, kMaxGears + 1> ratio{};  // [0] = R1, [k] = column k
    std::array<QString, kMaxGears + 1> text{};  // the columns as text
    int count = 0;                              // КоличПередач
    bool operator==(const GearboxRatios&) const = default;
};
GearboxRatios readGearbox(const CheckingWindow& window, int lastGear);

// What a tab's series are computed from, with the gearbox row they were read from: the memo's
// blank lines and the gears left out follow that row.
template <class Series>
struct WithGearbox {
    Series series;
    GearboxRatios gearbox;
    bool operator==(const WithGearbox&) const = default;
};

// A gear whose ratio is empty or 0 is absent: no tab computes a series for it.
bool gearPresent(const GearboxRatios& gearbox, int gear);
bool gearComputed(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear);
// The tab's own rule alone, for a tab that walks the tables of an earlier one (an absent gear's
// tables are empty).
bool gearInRule(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear);
// Which gears 0 … lastGear a tab computes.
PerGear<bool> computedGears(const TabSeriesRule& rule, const GearboxRatios& gearbox, int lastGear);

// Adds the lines to the memo in order.
void addLines(MemoWriter& memo, const QStringList& lines);
// The memo separators before and after one gear's lines, as the tab's rule places them.
void memoBlankBefore(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                     bool computed);
void memoBlankAfter(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                    bool computed);

// Posts the set's series gear by gear, from the reverse to the last gear of `series`, adding to the
// memo the blank lines the tab's rule places around each gear and the line of each row as it is
// stored, so that a fault keeps the lines before it. The set's end comes right after the rows of
// its last series: its fault raised, or its refusal.
using MemoLineOf = std::function<QString(int gear, const DataSet& row)>;
void postSeriesWithMemo(ResultTabRecompute& run, const ResultSeriesList& series, const ManualGearSeriesSet& set,
                        const PerGear<bool>& computed, const TabSeriesRule& rule, const GearboxRatios& gearbox,
                        MemoWriter& memo, const MemoLineOf& lineOf);

// The limit of a gear's series (max_n_<k>, or the one max_n of every gear); gear 0 takes gear 1's.
double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear);

// ---- the family's series ----------------------------------------------------------------------------

// The series of a family on the chart of the tab that draws it, one per gear from the reverse
// (gear 0; the grades from gear 1) to lastGear, in that order, as the window's result scheme gives
// them (the window with lastGear gears): what the tab binds when it is built and wipes and clears
// when it is shown.
const ResultSeriesList& manualSeries(ResultFamily family, int lastGear);
// The traction force of tab 7а again on the balance chart, under the resistance lines.
ResultSeriesList balanceForceSeries(int lastGear);
// The grade chart's forward and reverse converter lines, which these windows leave empty.
ResultSeriesList converterGradeSeries(int lastGear);
// The forward and reverse lines of the grade at each gear's highest speed.
ResultSeriesList topGradeSeries(int lastGear);
// One gear's series of a list that manualSeries gave.
const ResultSeries& gearSeries(const ResultSeriesList& series, int gear);

// The rows of the gears given, as an earlier tab stored them; every set's current record stays
// where it stood.
PerGear<std::vector<SeriesPoint>> readGearRows(const CheckingWindow& window, const ResultSeriesList& series,
                                               const PerGear<bool>& gears);

// A chart with one line per series, each bound to the series' data set.
Chart* addSeriesChart(CheckingWindow& window, QWidget* parent, const QString& title, const QString& bottomAxis,
                      const QString& leftAxis, const QRect& geometry, const ResultSeriesList& series);
// A read-only memo with a vertical scroll bar; the texts of a series read back as memo text.
QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry);

// ---- acceleration runs (time and distance) ----------------------------------------------------------

// The chart of an acceleration-run tab with its summary label above it and the line on series
// without acceleration below it.
Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& title, const QString& bottomAxis,
                   const ResultSeriesList& series, const QString& labelName, const QString& noAccelerationName);
// What the time tab reads; the distance tab reads it too, to say why a gear is empty as the time
// tab says it.
ManualTimeInputs readTimeTabInputs(CheckingWindow& window, const ManualResultTabsVariant& variant);
// Why the gears the time tab computes and that stored no time are empty, beside their times and
// their distances alike; `time` is what the time tab made of `in`.
QString emptyGearsSentence(const ManualTimeInputs& in, const ManualRunResult& time);
// Posts the series of an acceleration run in order, each after showing its summary caption on the
// label; an arithmetic fault ends one series silently, a limit reached ends the run. Gives the
// caption it leaves on the label; none where the label reads as built.
std::optional<RunSentence> postRun(ResultTabRecompute& run, const ResultSeriesList& series, const ManualRunResult& result, QLabel* label);

}  // namespace zvk
