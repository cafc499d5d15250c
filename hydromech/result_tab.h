#pragma once
// What every result tab of the automatic-transmission windows shares: the readers of its inputs,
// the rows it writes into the result tables, and the order of a recomputation (wipe the tab's
// tables, clear its series, check, write the series, fill the fields).
#include "formulas/automatic_traction_tabs.h"
#include "formulas/converter_series.h"
#include "formulas/net_torque.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_tab.h"
#include "traction_common/result_tables.h"
#include "traction_common/tab_variants.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class TspSkinNumericEdit;

namespace zvk {

class CheckingWindow;
class ChartSeries;
class DataSet;

// The converter series and gears every result tab computes, in table-suffix form.
inline const QString kReverseSeries = QStringLiteral("1_100_R");
inline const QString kForwardSeries = QStringLiteral("1_100");

// Ratio columns of the gearbox record.
inline QString gearRatioColumn(int gear) { return QString::number(gear); }

// The eight series in the order the tabs wipe and draw them: reverse, forward, gears 1 to 6.
QStringList seriesSuffixes();
// Each suffix behind the prefix: ("LineSeries_a_ot_V", …) -> LineSeries_a_ot_V1_100_R, …
QStringList prefixedSeries(const QString& prefix);

// The grade edit of a gear on the traction tab, which the grade tab reads back.
inline QString gearGradeEdit(int gear) { return QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear); }

// What differs between the bus and the truck window on these tabs.
const AutomaticResultTabsVariant& resultTabVariant(const CheckingWindow& window);

// The inputs of a window's result tabs, each read when asked for; driveline() reads all that the
// series of a showing need at once.
class ResultInputs {
public:
    explicit ResultInputs(CheckingWindow& window) : w_(window) {}

    double ratio(const QString& column) const;  // of the current gearbox record
    // A gear (or converter series) whose ratio is empty or 0 is absent: no tab computes it.
    bool present(const QString& ratioColumn) const;
    double radius() const;                      // R_din_shiny of the current tyre
    double axleRatio() const;                   // I_most of the current axle
    double drivenAxleMass() const;              // of the current vehicle record
    double value(const QString& numericEdit) const;
    double grossMass() const;
    double rolling() const;
    double airCoefficient() const;
    double frontalArea() const;
    double adhesion() const;
    double gearLimit(int gear) const;  // max_n_<gear>
    // The five turbine points as tab 8 left its edits, in point order 0.2 … 0.9.
    TurbinePoints turbinePoints() const;
    // The tyre, axle, gearbox, turbine points and net-torque rows, read once.
    AutomaticDriveline driveline() const;

private:
    TspSkinNumericEdit* edit(const QString& name) const;

    CheckingWindow& w_;
};

// Object names of the turbine edits of a point (place 0 … 4 = 0.2 … 0.9).
QString turbinePointSpeedEdit(int place);
QString turbinePointTorqueEdit(int place);


// "Query_Temp_" + the table name without its prefix, of a family and series.
QString resultDataSet(const QString& prefix, const QString& series);  // ("F_ot_V", "1") -> Query_Temp_F_ot_V1
// The data sets of the eight series of a family: reverse, forward, gears 1 to 6.
QStringList seriesDataSets(const QString& prefix);

// Posts the rows of a series into its data set, x and y into the two columns given, each value in
// the format the scheme gives its point.
void writeSeriesRows(CheckingWindow& window, DataSet& dataSet, const PlacedSeries& rows, const QString& xColumn,
                     const QString& yColumn);

// Posts the rows of a tab's series as its memo lines come to quote them, so that each line reads
// its row back as stored.
class QuotedRowWriter {
public:
    // dataSets: one per series, in series order.
    QuotedRowWriter(CheckingWindow& window, const QStringList& dataSets, const AutomaticSeriesRows& rows, QString xColumn,
                    QString yColumn);
    // Posts the series' rows up to and including `row`; its data set then stands on that row.
    const DataSet& upTo(int series, int row);
    // Posts every row not posted yet.
    void rest();

private:
    CheckingWindow& window_;
    const QStringList& dataSets_;
    const AutomaticSeriesRows& rows_;
    QString xColumn_;
    QString yColumn_;
    std::array<int, kAutomaticSeriesCount> posted_{};
};

// Adds a tab's memo lines: a fixed text as it is, a quoting line with the texts of columns first
// and second of the row that rowOf gives for it.
void addMemoLines(MemoWriter& memo, const std::vector<MemoLine>& lines, const QString& first, const QString& second,
                  const std::function<const DataSet&(const MemoLine&)>& rowOf);

// Points the data set at the record the walk left it on (nothing when the set is empty).
void leaveAt(DataSet& dataSet, int recNo);


// The number of a memo line or label: a stored value in the general format.
QString wholeText(double value);  // truncated toward zero: "45", "-7", "0"

}  // namespace zvk
