#pragma once
// The controls and records every result tab of the checking windows reads and writes, found by
// name once and shared by the automatic, manual-gearbox and trolleybus windows.
#include "formulas/series_point.h"
#include "formulas/vehicle_inputs.h"
#include "platform/record/result_field.h"
#include "traction_common/checking_window.h"
#include "traction_common/result_tab.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class TspSkinNumericEdit;

namespace zvk {

class ChartSeries;

// A control the window must have; a missing one is a fault of the tab (std::logic_error).
TspSkinNumericEdit* numericEdit(const CheckingWindow& window, const QString& name);
double editValue(const CheckingWindow& window, const QString& name);
QPlainTextEdit* memo(const CheckingWindow& window, const QString& name);
QLabel* label(const CheckingWindow& window, const QString& name);
// A series of a chart; a missing chart or series throws HandlerError.
ChartSeries* chartSeries(const CheckingWindow& window, const QString& chart, const QString& series);

// R_din_shiny of the current tyre record and I_most of the current axle record.
double dynamicRadius(const CheckingWindow& window);
double axleRatio(const CheckingWindow& window);
// The vehicle from the shared input edits, the chosen tyre and axle, and the driven-axle mass of
// the chosen vehicle record, as a showing finds them.
VehicleInputs readVehicleInputs(const CheckingWindow& window);

// What «Пересчитать при изменении» reads: the adhesion of the vehicle and the grade angle as its
// edit holds it (typed over the computed one, or not).
struct AdhesionInputs {
    double phi = 0.0;
    double ma = 0.0;
    double angle = 0.0;
    bool operator==(const AdhesionInputs&) const = default;
};
AdhesionInputs readAdhesion(const CheckingWindow& window, const QString& angleEdit);

// The picture through which the window stores a column of a result data set at a point of its
// series ("0.0", …); empty when the column holds the number itself.
QString columnPicture(const CheckingWindow& window, const QString& dataSet, const QString& column, int point = 0);

// The speed of the first row of a dynamic-factor data set with the largest D, 0 when it has no
// rows: of the rows the set holds, not of whatever else its table holds.
double criticalSpeed(const DataSet& factor);

// The line of a time or distance tab saying which series stored nothing because the vehicle does
// not accelerate from its first speed, in one sentence (NoAccelerationSentence); empty while
// every series that ran moved. Its place is each tab's own.
inline const QString kTimeNoAccelerationLabel = QStringLiteral("Label_no_acceleration_t");
inline const QString kDistanceNoAccelerationLabel = QStringLiteral("Label_no_acceleration_s");
QLabel* addNoAccelerationLabel(QWidget* page, const QString& name, const QRect& geometry);

// A result line that a run writes only where its series give one ("До скорости … разгон за …"):
// kept as built, and each run starts from it so, as a new window shows it.
void keepBuiltLine(QLabel* line);
void showBuiltLine(QLabel* line);

// Puts each member of a result on the field that shows it (result_field.h): a number on its
// numeric edit, a line on its label, lines on its memo; none (an invalid value: a member the result
// does not hold) leaves the field as it shows. The one show of a tab's result.
void showField(const CheckingWindow& window, const QString& field, const QVariant& value);
template <class Result>
void showFields(const CheckingWindow& window, const Result& result, const ResultFields<Result>& fields)
{
    for (const ResultField<Result>& f : fields)
        if (const QVariant value = f.value(result); value.isValid())
            showField(window, f.field, value);
}

// The captions around a limit field (the adhesion force or factor), as its tab shows them and the
// report prints them: before it, the lead and (the force) the plane; after it, the tail.
struct LimitCaptions {
    QString lead;
    QString plane;
    QString tail;
};
// The adhesion factor's captions, the same in every window.
const LimitCaptions& adhesionFactorCaptions();
// The three captions under the traction balance chart.
struct BalanceCaptions {
    QString resistance;
    QString crossing;
    QString gear;
};

// The series of one chart, as a recomputation clears them.
std::vector<ChartSeriesName> seriesOf(const QString& chart, const QStringList& series);

// Adds lines to a result memo in one edit when flushed or when the writer goes (also while a
// fault ends the handler, so the lines before the fault stay): a document edit per line would
// cost more than the rows the lines describe. The memo then shows its first line, with the caret
// at its start and nothing selected.
class MemoWriter {
public:
    explicit MemoWriter(QPlainTextEdit* memo) : memo_(memo) {}
    ~MemoWriter() { flush(); }
    MemoWriter(const MemoWriter&) = delete;
    MemoWriter& operator=(const MemoWriter&) = delete;
    // The memo's old lines go, replaced by the lines added after this, or by none. They go at the
    // flush: nothing is drawn or asked of the user while a writer has lines pending, as every
    // message of a showing ends its handler first.
    void clear();
    void add(const QString& line) { pending_ << line; }
    void flush();
    // The memo's lines once the writer has flushed: what a calculation gives as the memo's value.
    QStringList lines() const;

private:
    QPlainTextEdit* memo_;
    QStringList pending_;
    bool replace_ = false;
};
// The lines a MemoWriter wrote, as a reader of the memo sees them (none after clear()).
QStringList memoLines(const QPlainTextEdit* memo);

// The critical-speed memo of a dynamic-factor tab reads the same in every gearbox around its speed
// lines: begin clears it and writes the advice on D and the rule above them, end writes the rule
// below them and the note on stability.
void beginCriticalSpeedMemo(MemoWriter& memo);
void endCriticalSpeedMemo(MemoWriter& memo);
// The memo's lines around the speed lines, as begin and end write them.
QStringList criticalSpeedMemoLines(const QStringList& speedLines);

}  // namespace zvk
