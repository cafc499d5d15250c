#pragma once
// Report contents the traction reports of every window share: the input lines as the tabs read
// them, the adhesion and balance lines, and the tables of result series.
#include "formulas/net_torque.h"
#include "formulas/vehicle_inputs.h"
#include "reports/printed_values.h"
#include "traction_common/result_controls.h"

namespace zvk {

// The checks before a traction report, in the order they are made: the gearbox, then what the
// family checks next (the converter of the automatic windows), the engine, tyre and vehicle, and
// the vehicle's inputs.
std::vector<ReportCheck> tractionReportChecks(const QString& vehicleCombo, std::vector<ReportCheck> afterGearbox = {});
// The chosen gearbox as it stands holds a gear among the ratio columns given, as every tab asks of
// it; else the report stops naming the gearbox.
ReportCheck someGearCheck(QStringList ratioColumns);

// Where a report finds a part of what a tab read (the vehicle, the take-off powers): the tab's key
// and the part in its kept inputs.
template <class Part>
struct PartRead {
    QString key;
    std::function<const Part&(const ResultInputs&)> part;

    // A value of the part, as report pieces read it.
    InputReading of(std::function<QVariant(const Part&)> value) const
    {
        return {key, [part = part, value = std::move(value)](const ResultInputs& in) { return value(part(in)); }};
    }
};
template <class Part, class Inputs>
PartRead<Part> partRead(const QString& key, Part Inputs::*member)
{
    return {key, [member](const ResultInputs& in) -> const Part& { return in.as<Inputs>().*member; }};
}

// "Коэф-т сопротивления воздуха: " … "Масса на ведущем мосту (kg) = ", one line each: the vehicle
// as the tab read it (the window's fields while it holds no reading).
std::vector<ReportItem> vehicleInputLines(const PartRead<VehicleInputs>& vehicle);
// "Двигатель: " + the engine as the tab `reader` read it (the list while it holds no reading).
ReportItem engineLine(const QString& reader);
// "Шины: " + the tyre as `reader` read it + " " + its dynamic radius as the tyre tab shows it.
ReportItem tyreLine(const QString& reader);
// "Мост ведущий: " + the axle as `reader` read it, a line of its own.
ReportItem axleLine(const QString& reader);
// The compressor and fan-pump lines, each only when its take-off was chosen, with the device and
// the power the tab read.
std::vector<ReportItem> takeOffLines(const PartRead<TakeOffPowers>& powers);
// The gear's ratio in the gearbox record the traction tab `reader` read (the chosen record while
// it holds none) is filled and not 0: an absent gear has no report lines, as it has no results.
ReportCondition gearInGearbox(const QString& reader, int gear);
// The ratios of the gears present in that gearbox record ("1; ; ; R=4,8" never happens): the
// forward columns as read, "; " between them, then each reverse column after its label ("R=") and
// its separator from what precedes it.
struct GearRatioColumn {
    QString separator;
    QString label;
    QString column;
};
ReportPiece gearRatios(const QString& reader, const QStringList& forwardColumns, const std::vector<GearRatioColumn>& reverse);
// The rule of 84 underscores that closes the input data.
ReportItem inputDataRule();
// The adhesion force between its captions: the lead, the plane, "= ", the force and the tail.
ReportItem adhesionForceLine(const LimitCaptions& captions, ReportPiece plane, ReportPiece force);
// The adhesion dynamic factor between its two captions.
ReportItem adhesionDynamicFactorLine(const LimitCaptions& captions, ReportPiece factor);
// The three captions of the traction balance: the first, then the other two in one paragraph.
std::vector<ReportItem> balanceCaptionLines(const BalanceCaptions& captions);

// A table of result series, one column pair per series: headers value letter + series name +
// value unit and argument letter + series name + argument unit.
struct SeriesColumns {
    QString caption;
    QString valueField;
    QString valueLetter;
    QString valueUnit;
    QString argumentField;
    QString argumentLetter;
    QString argumentUnit;
};
struct Series {
    QString name;     // in the headers: "1", "1_ГТ", "R"
    QString dataSet;
};
SeriesTable seriesTable(const SeriesColumns& columns, const std::vector<Series>& series, std::vector<double> widths);

}  // namespace zvk
