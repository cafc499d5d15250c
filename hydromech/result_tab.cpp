/*
 * Holds what the result tabs of the automatic-transmission windows share. ResultInputs reads tyre,
 * axle, gearbox, vehicle and edit values from the window at the moment each is asked for, and
 * driveline() gathers them for one showing. Name helpers build the eight series' data-set names in
 * the order reverse, forward, gears 1 to 6. writeSeriesRows posts computed points row by row.
 * QuotedRowWriter posts them lazily, so that addMemoLines can read each quoted row back from its
 * data set.
 */
#include "hydromech/result_tab.h"

#include "formulas/number_format.h"
#include "formulas/traction.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/turbine_output_tab.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/db_connection.h"
#include "platform/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/input_tabs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringBuilder>

namespace zvk {

const AutomaticResultTabsVariant& resultTabVariant(const CheckingWindow& window)
{
    return window.config().automaticResults;
}

// The value depends on where the gearbox query currently stands; nothing here moves it.
double ResultInputs::ratio(const QString& column) const { return w_.query(kGearboxQuery).asFloat(column); }
bool ResultInputs::present(const QString& ratioColumn) const
{
    const DataSet& gearbox = w_.query(kGearboxQuery);
    // Both the column's text and its number are passed, so an empty field and a 0 can each be
    // recognised.
    return GearRatioPresent(gearbox.asString(ratioColumn), gearbox.asFloat(ratioColumn));
}

double ResultInputs::radius() const { return dynamicRadius(w_); }
double ResultInputs::axleRatio() const { return zvk::axleRatio(w_); }

double ResultInputs::drivenAxleMass() const
{
    const VehicleNames& names = w_.config().inputs.vehicle;
    return w_.query(names.query).asFloat(names.axleMassColumn);
}

TspSkinNumericEdit* ResultInputs::edit(const QString& name) const { return numericEdit(w_, name); }

double ResultInputs::value(const QString& numericEdit) const { return edit(numericEdit)->Value(); }

double ResultInputs::grossMass() const { return value(kGrossMassEdit); }
double ResultInputs::rolling() const { return value(kRollingResistanceEdit); }
double ResultInputs::airCoefficient() const { return value(kAirResistanceEdit); }
double ResultInputs::frontalArea() const { return value(kFrontalAreaEdit); }
double ResultInputs::adhesion() const { return value(kAdhesionCoefficientEdit); }
double ResultInputs::gearLimit(int gear) const { return value(gearLimitEdit(gear)); }

TurbinePoints ResultInputs::turbinePoints() const
{
    TurbinePoints points;
    // Place p reads the edits of curve kConverterCurveCount-1-p; for example, place 0 (0.2) reads
    // curve 4.
    for (int p = 0; p < kConverterPointCount; ++p)
        points[std::size_t(p)] = {value(turbinePointSpeedEdit(p)), value(turbinePointTorqueEdit(p))};
    return points;
}

AutomaticDriveline ResultInputs::driveline() const
{
    AutomaticDriveline line;
    line.r = radius();
    line.i0 = axleRatio();
    line.reversePresent = present(kReverseRatio);
    line.reverseRatio = ratio(kReverseRatio);
    // Gear g is stored at index g-1; its ratio is read even when the gear is absent.
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        line.gearPresent[std::size_t(g - 1)] = present(gearRatioColumn(g));
        line.gearRatio[std::size_t(g - 1)] = ratio(gearRatioColumn(g));
    }
    line.turbine = turbinePoints();
    line.netTorque = readNetTorque(w_);
    return line;
}

// Point places run 0.2 … 0.9; the turbine edits are named in curve order, which starts at 0.9.
QString turbinePointSpeedEdit(int place) { return turbineSpeedEditName(kConverterCurveCount - 1 - place); }
QString turbinePointTorqueEdit(int place) { return turbineTorqueEditName(kConverterCurveCount - 1 - place); }

QString resultDataSet(const QString& prefix, const QString& series)
{
    return kResultQueryPrefix + prefix + series;
}

QStringList seriesSuffixes()
{
    // This order is the series index used by seriesDataSets, prefixedSeries and QuotedRowWriter.
    QStringList out{kReverseSeries, kForwardSeries};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << gearRatioColumn(g);
    return out;
}

QStringList prefixedSeries(const QString& prefix)
{
    QStringList out;
    for (const QString& suffix : seriesSuffixes())
        out << prefix + suffix;
    return out;
}

QStringList seriesDataSets(const QString& prefix) { return prefixedSeries(kResultQueryPrefix + prefix); }

void writeSeriesRows(CheckingWindow& window, DataSet& dataSet, const PlacedSeries& rows, const QString& xColumn,
                     const QString& yColumn)
{
    for (const PlacedPoint& p : rows) {
        // Each point goes to the record at its place and is posted on its own.
        ResultRow row(window, dataSet, p.place);
        row.set(xColumn, p.point.x);
        row.set(yColumn, p.point.y);
        row.post();
    }
}

QuotedRowWriter::QuotedRowWriter(CheckingWindow& window, const QStringList& dataSets, const AutomaticSeriesRows& rows,
                                 QString xColumn, QString yColumn)
    : window_(window), dataSets_(dataSets), rows_(rows), xColumn_(std::move(xColumn)), yColumn_(std::move(yColumn))
{
}

const DataSet& QuotedRowWriter::upTo(int series, int row)
{
    DataSet& dataSet = window_.query(dataSets_[series]);
    const PlacedSeries& rows = rows_[std::size_t(series)];
    int& posted = posted_[std::size_t(series)];
    // posted_ counts the rows already written per series. Example: posted 0 and row 2 writes rows
    // 0 … 2 and sets posted to 3; a later upTo(s, 1) writes nothing and returns the data set as it
    // stands. row must be below the series' size.
    if (posted <= row) {
        writeSeriesRows(window_, dataSet, PlacedSeries(rows.begin() + posted, rows.begin() + row + 1), xColumn_, yColumn_);
        posted = row + 1;
    }
    return dataSet;
}

void QuotedRowWriter::rest()
{
    for (int s = 0; s < kAutomaticSeriesCount; ++s) {
        // Empty series are skipped, since size()-1 would be -1.
        if (!rows_[std::size_t(s)].empty())
            upTo(s, int(rows_[std::size_t(s)].size()) - 1);
    }
}

void addMemoLines(MemoWriter& memo, const std::vector<MemoLine>& lines, const QString& first, const QString& second,
                  const std::function<const DataSet&(const MemoLine&)>& rowOf)
{
    for (const MemoLine& line : lines) {
        // A negative table marks a fixed-text line, which needs no row.
        if (line.table < 0) {
            memo.add(line.prefix);
            continue;
        }
        const DataSet& row = rowOf(line);
        // The line is joined with QStringBuilder from the prefix, the first column's text, the
        // middle, the second column's text and the suffix.
        memo.add(line.prefix % row.asString(first) % line.middle % row.asString(second) % line.suffix);
    }
}

void leaveAt(DataSet& dataSet, int recNo)
{
    // Record numbers are 1-based; 0 or anything past RecordCount(), including every value on an
    // empty set, leaves the position unchanged.
    if (recNo >= 1 && recNo <= dataSet.RecordCount())
        dataSet.setRecNo(recNo);
}

QString wholeText(double value) { return QString::number(Trunc(value)); }

}  // namespace zvk
