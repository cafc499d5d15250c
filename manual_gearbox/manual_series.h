#pragma once
// What the result tabs 7а to 13 of the two manual-gearbox windows share: the window's
// description (every difference between bus and truck as data), the component values the tabs
// read, which gear series a tab computes, and the names of each series' data set and chart line.
#include "formulas/manual_tab_series.h"
#include "manual_gearbox/manual_names.h"
#include "traction_common/checking_window_config.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <exception>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace zvk {

class Chart;
class ChartSeries;
class CheckingWindow;
class DataSet;


// The current gearbox row.
struct GearboxRatios {
    std::array<double, kMaxGears + 1> ratio{};  // [0] = R1, [k] = column k
    std::array<QString, kMaxGears + 1> text{};  // the columns as text
    int count = 0;                              // КоличПередач
};
GearboxRatios readGearbox(const CheckingWindow& window, int lastGear);

// A gear whose ratio is empty or 0 is absent: no tab computes a series for it.
bool gearPresent(const GearboxRatios& gearbox, int gear);
bool gearComputed(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear);
// The tab's own rule alone, for a tab that walks the tables of an earlier one (an absent gear's
// tables are empty).
bool gearInRule(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear);
// Which gears 0 … lastGear a tab computes.
PerGear<bool> computedGears(const TabSeriesRule& rule, const GearboxRatios& gearbox, int lastGear);
// The memo separators before and after one gear's lines, as the tab's rule places them.
void memoBlankBefore(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                     bool computed);
void memoBlankAfter(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                    bool computed);

// The limit of a gear's series (max_n_<k>, or the one max_n of every gear); gear 0 takes gear 1's.
double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear);

// Data set and chart line names of a family's series; gear 0 is the reverse.
QString seriesDataSet(ResultFamily family, int gear);
QString seriesLine(ResultFamily family, int gear);

// The data sets and chart lines of a family's series firstGear … lastGear (0: from the reverse),
// in that order: what a tab's showing wipes and clears.
QStringList familyDataSets(ResultFamily family, int firstGear, int lastGear);
std::vector<ChartSeriesName> familyLines(const QString& chart, ResultFamily family, int firstGear, int lastGear);
// Adds a chart with one line per series of a family, each bound to the series' data set.
Chart* addFamilyChart(CheckingWindow& window, QWidget* parent, const QString& name, const QString& title,
                      const QString& bottomAxis, const QString& leftAxis, const QRect& geometry,
                      ResultFamily family, int lastGear);
// Binds one more line per series firstGear … lastGear of a family to an existing chart.
void bindFamilyLines(CheckingWindow& window, Chart* chart, ResultFamily family, int firstGear, int lastGear,
                     const QString& linePrefix = {});


// Reads every row of a data set as (V, value) pairs in stored order.
std::vector<SeriesPoint> readPairs(DataSet& dataSet, const QString& valueColumn);
// The rows of a family's series of the gears given, as an earlier tab stored them.
PerGear<std::vector<SeriesPoint>> readSeriesPairs(const CheckingWindow& window, ResultFamily family,
                                                  const PerGear<bool>& gears);

// A read-only memo with a vertical scroll bar; the texts of a series read back as memo text.
QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry);


// The chart of an acceleration-run tab (time or distance) with its summary label above it.
Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& chartName, const QString& title,
                   const QString& bottomAxis, ResultFamily family, int lastGear, const QString& labelName);
// Posts the rows of one gear's series of a family in order (first column x, second y), calling
// afterRow with the data set standing on each row as stored.
void postSeries(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, int gear,
                const std::vector<SeriesPoint>& rows, const std::function<void(const DataSet& row)>& afterRow = {});
// Posts every series of the set, then raises its fault.
void postSeriesSet(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const ManualGearSeriesSet& set);
void rethrowFailure(const std::exception_ptr& failure);

// Posts the series of an acceleration run in order, each after showing its summary caption on the
// label; an arithmetic fault ends one series silently, a limit reached ends the run.
void postRun(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const ManualRunResult& result,
             QLabel* label);

// Common inputs of the result tabs, read when a tab computes.
ManualVehicle readVehicle(const CheckingWindow& window, const ManualResultTabsVariant& variant);

// Rows of Tab_Temp_M_Otbor as the tabs after 7а read them.
std::vector<double> readNetTorqueSpeeds(const CheckingWindow& window);

// Edits and names the tabs pass to each other.
// "2-я перед:" style prefix of gear k, "R перед:" for the reverse.
QString gearPrefix(int gear);

}  // namespace zvk
