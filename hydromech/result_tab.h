#pragma once
// What every result tab of the automatic-transmission windows shares: the inputs it reads at the
// moment of use, the rows it writes into the result tables, and the order of a recomputation
// (wipe the tab's tables, clear its series, check, write the series, fill the fields).
#include "formulas/converter_series.h"
#include "formulas/net_torque.h"
#include "traction_common/result_tables.h"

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
inline constexpr int kAutomaticGearCount = 6;

// Ratio columns of the gearbox record.
inline const QString kReverseRatio = QStringLiteral("R1");
inline QString gearRatioColumn(int gear) { return QString::number(gear); }

// What differs between the bus and the truck window on the result tabs.
struct ResultTabVariant {
    QString grade02Edit;         // forward grade at the 0.2 point
    QString grade02DegreesEdit;  // its angle
    QString grade09Edit;         // forward grade at the 0.9 point
    QString grade02Caption;      // "ГТ_i=0" / "ГТ_i=0,2"
    QString grade09Caption;      // "ГТ_i=0,8" / "ГТ_i=0,9"
    QString tractionSpeedAxis;   // X axis of the traction chart
    bool vmaxAfterConverterSeries = false;
    bool adhesionButtonRerunsTab = false;
    double forwardGravity = 9.81;       // g of the dynamic factor on the forward series and gears
    QString dynamicGearOneSeries;       // the series drawing Query_Temp_D_ot_V1
    bool reverseCriticalSpeed = false;  // "Задний ход с ГТ: " opens the critical speeds
    bool fuelPlusOneForward = false;    // + 1 in the forward fuel formula, not only on reverse
    bool numberedForwardFuelLabels = false;
    QStringList timeWarning;            // Memo_Vnimanie
    unsigned reverseTimeColour = 0;     // of the reverse series on the time and distance charts
    QString distanceLabelCaption;
    bool distanceLabelShownAtStart = false;
    bool unreachedSpeedsNote = false;   // Label_ne_vse_V on the accelerations tab
    QString resistanceNote;             // first fixed label of the balance tab
};
const ResultTabVariant& resultTabVariant(const CheckingWindow& window);

// The inputs of a window's result tabs, each read when asked for.
class ResultInputs {
public:
    explicit ResultInputs(CheckingWindow& window) : w_(window) {}

    double ratio(const QString& column) const;  // of the current gearbox record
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
    // n_otbor of every net-torque row, in stored order (a Null reads 0).
    std::vector<double> netTorqueSpeeds() const;

    CheckingWindow& window() const { return w_; }

private:
    TspSkinNumericEdit* edit(const QString& name) const;

    CheckingWindow& w_;
};

// Object names of the turbine edits of a point (place 0 … 4 = 0.2 … 0.9).
QString turbinePointSpeedEdit(int place);
QString turbinePointTorqueEdit(int place);

// A row being added to a result data set: inserted at once, cancelled unless posted, so that a
// fault in its computation leaves no half-written row behind.
class ResultRow {
public:
    ResultRow(DataSet& dataSet, ResultWindow window, int point = 0);
    ~ResultRow();
    ResultRow(const ResultRow&) = delete;
    ResultRow& operator=(const ResultRow&) = delete;

    // Stores the value as the scheme says for the column of this table.
    ResultRow& set(const QString& column, double value);
    // Stores a text as it is (a value copied from another row).
    ResultRow& setText(const QString& column, const QString& text);
    // The value as stored: a picture's text read back.
    double read(const QString& column) const;
    QString text(const QString& column) const;
    void post();

private:
    DataSet& dataSet_;
    ResultWindow window_;
    int point_;
    bool posted_ = false;
};

ResultWindow resultWindowOf(const CheckingWindow& window);

// The steps every result tab begins with: empties the named data sets in this order and clears
// the named chart series (object names looked up on the window, whatever tab holds them).
void wipeResultTables(CheckingWindow& window, const QStringList& dataSets);
void clearSeries(CheckingWindow& window, const QString& chart, const QStringList& series);

ChartSeries* chartSeries(CheckingWindow& window, const QString& chart, const QString& series);
TspSkinNumericEdit* numericEdit(CheckingWindow& window, const QString& name);
QPlainTextEdit* memo(CheckingWindow& window, const QString& name);
QLabel* label(CheckingWindow& window, const QString& name);

// Runs a result tab's recomputation as one write batch: what it wrote before an error stays,
// and a refused commit ends the handler with its message.
void runResultTab(CheckingWindow& window, const std::function<void()>& recompute);

// "Query_Temp_" + the table name without its prefix, of a family and series.
QString resultDataSet(const QString& prefix, const QString& series);  // ("F_ot_V", "1") -> Query_Temp_F_ot_V1
// The data sets of the eight series of a family: reverse, forward, gears 1 to 6.
QStringList seriesDataSets(const QString& prefix);

// Points the data set at the record the walk left it on (nothing when the set is empty).
void leaveAt(DataSet& dataSet, int recNo);

// The lines a handler writes into a memo: emptied at the start, and what was added shows in the
// memo when the handler ends, also when an error ends it.
class MemoLog {
public:
    explicit MemoLog(QPlainTextEdit* memo) : memo_(memo) {}
    ~MemoLog();
    MemoLog(const MemoLog&) = delete;
    MemoLog& operator=(const MemoLog&) = delete;
    void add(const QString& line) { lines_ << line; }

private:
    QPlainTextEdit* memo_;
    QStringList lines_;
};

// The number of a memo line or label: a stored value in the general format.
QString wholeText(double value);  // truncated toward zero: "45", "-7", "0"

}  // namespace zvk
