#pragma once
// What the result tabs 7а to 13 of the two manual-gearbox windows share: the window's
// description (every difference between bus and truck as data), the component values the tabs
// read, which gear series a tab computes, and the names of each series' data set and chart line.
#include "formulas/manual_tab_series.h"
#include "traction_common/checking_window_config.h"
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
class MemoWriter;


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

// Value of a numeric edit of the window.
double editValue(const CheckingWindow& window, const QString& edit);
// r, i0 from the chosen tyre and axle.
double dynamicRadius(const CheckingWindow& window);
double axleRatio(const CheckingWindow& window);
// The limit of a gear's series (max_n_<k>, or the one max_n of every gear); gear 0 takes gear 1's.
double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear);

// Data set and chart line names of a family's series; gear 0 is the reverse.
QString seriesDataSet(ResultFamily family, int gear);
QString seriesLine(ResultFamily family, int gear);

// The series line of a chart by name; a chart or line that is missing throws HandlerError.
ChartSeries* chartLine(const CheckingWindow& window, const QString& chart, const QString& line);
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
QPlainTextEdit* memo(const CheckingWindow& window, const QString& name);

// Adds lines to a result memo in one edit when it goes out of scope (also while a fault ends the
// handler, so the lines before the fault stay): a document edit per line would cost more than
// the rows the lines describe.
class MemoWriter {
public:
    explicit MemoWriter(QPlainTextEdit* memo) : memo_(memo) {}
    ~MemoWriter() { flush(); }
    MemoWriter(const MemoWriter&) = delete;
    MemoWriter& operator=(const MemoWriter&) = delete;
    // Empties the memo now.
    void clear();
    void add(const QString& line) { pending_ << line; }
    void flush();

private:
    QPlainTextEdit* memo_;
    QStringList pending_;
};
// The memo's lines, as a reader of the memo sees them.
QStringList memoLines(const QPlainTextEdit* memo);

// The red note of every result tab.
void addReverseNote(QWidget* page, const QRect& geometry);

// Builds a result tab's controls on its page and registers its showing (which recomputes through
// a ResultTabRecompute: one transaction, committed also when a check or a fault ends it).
using ResultTabStep = void (*)(CheckingWindow& window, const ManualResultTabsVariant& variant);
void installResultTab(CheckingWindow& window, const ManualResultTabsVariant& variant, CheckingPage page,
                      ResultTabStep buildControls, ResultTabStep show);

// The chart of an acceleration-run tab (time or distance) with its summary label above it.
Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& chartName, const QString& title,
                   const QString& bottomAxis, ResultFamily family, int lastGear, const QString& labelName);
// Posts the rows of one gear's series of a family in order (first column x, second y), calling
// afterRow with the data set standing on each row as stored.
void postSeries(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, int gear,
                const std::vector<SeriesPoint>& rows, const std::function<void(const DataSet& row)>& afterRow = {});
// Posts every series of the set, then raises its fault.
void postSeriesSet(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const GearSeriesSet& set);
void rethrowFailure(const std::exception_ptr& failure);

// Posts the series of an acceleration run in order, each after showing its summary caption on the
// label; an arithmetic fault ends one series silently, a limit reached ends the run.
void postRun(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const RunResult& result,
             QLabel* label);

// The texts a result column shows for a stored number: the general format, locale separator.
QString storedText(const QString& picture, double value);

// Common inputs of the result tabs, read when a tab computes.
ManualVehicle readVehicle(const CheckingWindow& window, const ManualResultTabsVariant& variant);

// Rows of Tab_Temp_M_Otbor as the tabs after 7а read them.
std::vector<NetTorqueSample> readNetTorque(const CheckingWindow& window);
std::vector<double> readNetTorqueSpeeds(const CheckingWindow& window);

// How a result column of a gear series stores its values in this window (its picture).
QString seriesPicture(const CheckingWindow& window, ResultFamily family, int gear, const QString& column);

// Edits and names the tabs pass to each other.
inline const QString kGrossMassEdit = QStringLiteral("spSkinNumericEdit_masa_polnaya");
inline const QString kFrontalAreaEdit = QStringLiteral("spSkinNumericEdit_Area_BUS");
inline const QString kAirResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit");
inline const QString kRollingResistanceEdit = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");
inline const QString kAdhesionCoefficientEdit = QStringLiteral("spSkinNumericEdit_k_scepl");
inline const QString kAdhesionForceEdit = QStringLiteral("spSkinNumericEdit_F_scepl");
inline const QString kAdhesionFactorEdit = QStringLiteral("spSkinNumericEdit_D_scepl");
inline const QString kGradeAngleEdit = QStringLiteral("spSkinNumericEdit_uklon_1_grad");
inline const QString kNetTorqueDataSet = QStringLiteral("ADOQuery_Temp_M_Otbor");
inline const QString kForceChart = QStringLiteral("DBChart_tyagovaya_h_ka");
inline const QString kDynamicChart = QStringLiteral("DBChart_dinamik_haracteristik");
inline const QString kAdhesionForceLine = QStringLiteral("LineSeries_F_scepl");
inline const QString kAdhesionFactorLine = QStringLiteral("LineSeries_D_scepl");
inline const QString kTorqueChart = QStringLiteral("DBChart_Md_Mgt");
inline const QString kNetTorqueLine = QStringLiteral("LineSeries_M_engin_otbor");
QString gradeEdit(int gear);  // NE_uklon_R for gear 0, spSkinNumericEdit_uklon_<k>
// "2-я перед:" style prefix of gear k, "R перед:" for the reverse.
QString gearPrefix(int gear);

}  // namespace zvk
