#pragma once
// What the result tabs 7а to 13 of the two manual-gearbox windows share: the window's
// description (every difference between bus and truck as data), the component values the tabs
// read, which gear series a tab computes, and the names of each series' data set and chart line.
#include "traction_common/checking_window_config.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace zvk {

class Chart;
class ChartSeries;
class CheckingWindow;
class DataSet;

inline constexpr int kReverse = 0;  // the reverse gear's place among the series (gear 0)
inline constexpr int kMaxGears = 10;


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
struct StoredPair {
    double V = 0.0;
    double value = 0.0;
};
std::vector<StoredPair> readPairs(DataSet& dataSet, const QString& valueColumn);

// A read-only memo with a vertical scroll bar; the texts of a series read back as memo text.
QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry);


// The red note of every result tab.
void addReverseNote(QWidget* page, const QRect& geometry);


// The chart of an acceleration-run tab (time or distance) with its summary label above it.
Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& chartName, const QString& title,
                   const QString& bottomAxis, ResultFamily family, int lastGear, const QString& labelName);
// Shows the run's summary label after each stored row k: "До скорости 10 км/ч разгон за 0 с. при
// ограничении в закладке 2 до V= 62,00 км/ч.", speed and amount of speedAndAmount(k) as whole
// numbers toward zero; unit "с." or "м.". The label belongs inside the series' trap: a row whose
// caption cannot be written (a value beyond the whole-number range) ends the series silently, that
// row kept; its index is returned, and the label keeps the caption of the row before.
std::optional<std::size_t> showRunSummaries(QLabel* label, std::size_t rows,
                                            const std::function<std::pair<double, double>(std::size_t)>& speedAndAmount,
                                            const QString& unit, const QString& limitText);

// Posts the rows of a run (the speed and one value per row) in order.
template <class Row>
void postRunRows(ResultTabRecompute& run, DataSet& out, const QString& valueColumn, const std::vector<Row>& rows,
                 double Row::*value)
{
    for (int p = 0; p < int(rows.size()); ++p)
        run.appendRow(out, {{QStringLiteral("V"), rows[std::size_t(p)].V}, {valueColumn, rows[std::size_t(p)].*value}}, p);
}

// The texts a result column shows for a stored number: the general format, locale separator.
QString storedText(const QString& picture, double value);

// Common inputs of the result tabs, read when a tab computes.
struct VehicleInputs {
    double r = 0;    // DynamicRadius
    double i0 = 0;   // AxleRatio
    double m = 0;    // GrossMass
    double A = 0;    // FrontalArea
    double kw = 0;   // AirResistanceCoefficient
    double f = 0;    // RollingResistanceCoefficient
    double phi = 0;  // AdhesionCoefficient
    double ma = 0;   // DrivenAxleMass from the vehicle row
};
VehicleInputs readVehicleInputs(const CheckingWindow& window, const ManualResultTabsVariant& variant);

// Rows of Tab_Temp_M_Otbor as the tabs after 7а read them.
struct NetTorquePoint {
    double n = 0;
    double M = 0;
};
std::vector<NetTorquePoint> readNetTorque(const CheckingWindow& window);

// Edits and names the tabs pass to each other.
inline const QString kGradeAngleEdit = QStringLiteral("spSkinNumericEdit_uklon_1_grad");
inline const QString kNetTorqueDataSet = QStringLiteral("ADOQuery_Temp_M_Otbor");
inline const QString kTorqueChart = QStringLiteral("DBChart_Md_Mgt");
inline const QString kNetTorqueLine = QStringLiteral("LineSeries_M_engin_otbor");
QString gradeEdit(int gear);  // NE_uklon_R for gear 0, spSkinNumericEdit_uklon_<k>
// "2-я перед:" style prefix of gear k, "R перед:" for the reverse.
QString gearPrefix(int gear);

}  // namespace zvk
