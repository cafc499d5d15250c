#pragma once
// Report contents the traction reports of every window share: the input lines read from the
// input tabs, the adhesion and balance lines, and the tables of result series.
#include "reports/report_contents.h"

namespace zvk {

// The checks before a traction report, in the order they are made: the gearbox, then what the
// family checks next (the converter of the automatic windows), the engine, tyre and vehicle, and
// the vehicle's inputs.
std::vector<ReportCheck> tractionReportChecks(const QString& vehicleCombo, std::vector<ReportCheck> afterGearbox = {});

// "Коэф-т сопротивления воздуха: " … "Масса на ведущем мосту (kg) = ", one line each: the vehicle
// as the tab `reader` read it (CheckingWindow::readerKey; the window's fields while it holds none).
std::vector<ReportItem> vehicleInputLines(const QString& reader);
// "Двигатель: " + the engine as the tab `reader` read it (the list while no tab holds a reading).
ReportItem engineLine(const QString& reader);
// "Шины: " + the tyre as `reader` read it + " " + its dynamic radius.
ReportItem tyreLine(const QString& reader);
// "Мост ведущий: " + the axle as `reader` read it, a line of its own.
ReportItem axleLine(const QString& reader);
// The compressor and fan-pump lines, each only when its take-off is chosen, with the device and
// the power the tab `reader` read.
std::vector<ReportItem> takeOffLines(const QString& reader);
// The gear's ratio in the chosen gearbox record is filled and not 0: an absent gear has no
// report lines, as it has no results.
ReportCondition gearInGearbox(int gear);
// The ratios of the gears present in the chosen gearbox record ("1; ; ; R=4,8" never happens):
// the forward columns as stored, "; " between them, then each reverse column after its label
// ("R=") and its separator from what precedes it.
struct GearRatioColumn {
    QString separator;
    QString label;
    QString column;
};
ReportPiece gearRatios(const QStringList& forwardColumns, const std::vector<GearRatioColumn>& reverse);
// The rule of 84 underscores that closes the input data.
ReportItem inputDataRule();
// The adhesion force at the grade angle of tab 9а/7а.
ReportItem adhesionForceLine();
// The adhesion dynamic factor between its two captions.
ReportItem adhesionDynamicFactorLine();
// The three captions of the traction balance: Label72, then Label73 and Label74 in one paragraph.
std::vector<ReportItem> balanceCaptionLines();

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
