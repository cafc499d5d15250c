/*
 * Builds the report contents shared by traction reports: the checks run before a report, the input
 * lines, the gear ratio text and conditions, the caption lines and the SeriesTable specs. Most
 * pieces are lambdas over a ReportSource, so values are read when the report runs, not when the
 * item is built. Values come from what a tab read, or from the window's current fields and records
 * while no reading is held.
 */
#include "reports/traction_report_parts.h"

#include "formulas/traction.h"
#include "traction_common/control_names.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/input_tabs.h"
#include "traction_common/takeoff_tab.h"

namespace zvk {

ReportCheck someGearCheck(QStringList ratioColumns)
{
    // The check passes at the first column holding a present gear. Only when none does, it rejects
    // with the gearbox name the list shows.
    return refusingCheck([ratioColumns = std::move(ratioColumns)](const ReportSource& source) {
        for (const QString& column : ratioColumns) {
            const StoredRatio ratio = storedRatio(source.storedNow(kGearboxQuery, column));
            if (GearRatioPresent(ratio.text, ratio.value))
                return;
        }
        RejectInput(noGearText(source.shownNow(kGearboxList)));
    });
}

std::vector<ReportCheck> tractionReportChecks(const QString& vehicleCombo, std::vector<ReportCheck> afterGearbox)
{
    // Order before the insert: gearbox, engine, tyre, vehicle, then the two zero-value checks.
    std::vector<ReportCheck> checks = {
        notChosenCheck(kGearboxList, "Вы не выбрали наименование трансмиссии в закладке 1."),
        notChosenCheck(kEngineList, "Вы не выбрали двигатель на закладке 2."),
        notChosenCheck(kTyreList, kNoTyreMessage),
        notChosenCheck(vehicleCombo, "Вы не выбрали модель автобуса."),
        zeroValuesCheck({kAdhesionFactorEdit, kFrontalAreaEdit}, "Вы не открывали закладку №10."),
        zeroValuesCheck({kGrossMassEdit}, "Полная масска не может быть =0."),
    };
    // Inserted at index 1, right after the gearbox check: one converter check gives gearbox,
    // converter, engine, tyre, vehicle, zero checks.
    checks.insert(checks.begin() + 1, afterGearbox.begin(), afterGearbox.end());
    return checks;
}

std::vector<ReportItem> vehicleInputLines(const PartRead<VehicleInputs>& vehicle)
{
    // The array fixes the print order. Each edit is looked up in vehicleFields for its member
    // pointer and decimals; an edit missing there prints no line.
    const std::pair<QString, QString> lines[] = {
        {"Коэф-т сопротивления воздуха: ", kAirResistanceEdit},  {"Коэф-т сопротивления качению: ", kRollingResistanceEdit},
        {"Коэф-т сцепления с дорогой: ", kAdhesionCoefficientEdit}, {"Лобовая площадь (м2) = ", kFrontalAreaEdit},
        {"Масса полная (kg) = ", kGrossMassEdit},                {"Масса на ведущем мосту (kg) = ", kDriveAxleMassEdit},
    };
    std::vector<ReportItem> items;
    for (const auto& [lead, edit] : lines)
        for (const VehicleField& field : vehicleFields())
            if (field.edit == edit)
                items.push_back(line({lit(lead),
                                      asRead({vehicle.of([value = field.value](const VehicleInputs& in) { return in.*value; })},
                                             NumberFormat::fixed(field.decimals), nowShown(edit), edit)}));
    return items;
}

ReportItem engineLine(const QString& reader) { return line({lit("Двигатель: "), chosenName(reader, kEngineList)}); }

ReportItem tyreLine(const QString& reader)
{
    return line({lit("Шины: "), chosenName(reader, kTyreList), lit(" "),
                 chosenCaption(reader, kTyreList, tyreRadiusCaption(), kTyreRadiusLabel)});
}

ReportItem axleLine(const QString& reader) { return line({lit("Мост ведущий: "), chosenName(reader, kAxleList)}); }

std::vector<ReportItem> takeOffLines(const PartRead<TakeOffPowers>& powers)
{
    // Each line is shown only when chosenWhenRead holds for its list. The power is read through
    // the given member pointer of TakeOffPowers.
    auto takeOff = [&powers](const QString& lead, const QString& list, const QString& edit, double TakeOffPowers::*power) {
        const ReportPiece read = asRead({powers.of([power](const TakeOffPowers& p) { return p.*power; })},
                                        NumberFormat::fixed(kTakeOffPowerDecimals), nowShown(edit), edit);
        return when(chosenWhenRead(powers.key, list),
                    line({lit(lead), chosenName(powers.key, list), lit(" на "), read, lit(" КВт")}));
    };
    return {
        takeOff("Отбор мощности на компрессор кондиционера: ", kCompressorList, kCompressorPowerEdit, &TakeOffPowers::compressor),
        takeOff("Отбор мощности на вентилятор: ", kFanPumpList, kFanPumpPowerEdit, &TakeOffPowers::fanPump),
    };
}

namespace {

// A ratio column of the gearbox record as the traction tab read it, else as the chosen record holds it.
QVariant storedRatioColumn(const ReportSource& source, const QString& reader, const QString& column)
{
    const std::optional<ChosenItem> gearbox = chosenAsRead(source, reader, kGearboxList);
    // Uses the columns of the gearbox record as the tab read it when one exists; otherwise the
    // current gearbox query's value.
    return gearbox ? gearbox->columns.value(column) : source.storedNow(kGearboxQuery, column);
}

}  // namespace

ReportCondition gearInGearbox(const QString& reader, int gear)
{
    // The ratio column is named by the gear number as text: gear 3 reads column "3".
    return [reader, column = QString::number(gear)](const ReportSource& source) {
        const StoredRatio ratio = storedRatio(storedRatioColumn(source, reader, column));
        return GearRatioPresent(ratio.text, ratio.value);
    };
}

ReportPiece gearRatios(const QString& reader, const QStringList& forwardColumns, const std::vector<GearRatioColumn>& reverse)
{
    std::vector<GearRatioColumn> columns;
    // Forward columns get "; " as separator and no label; reverse columns keep their own and come
    // after all forward ones.
    for (const QString& column : forwardColumns)
        columns.push_back({QStringLiteral("; "), QString(), column});
    columns.insert(columns.end(), reverse.begin(), reverse.end());
    return {[reader, columns](const ReportSource& source) {
        QString text;
        for (const GearRatioColumn& c : columns)
            if (const StoredRatio ratio = storedRatio(storedRatioColumn(source, reader, c.column));
                GearRatioPresent(ratio.text, ratio.value))
                text += (text.isEmpty() ? QString() : c.separator) + c.label + ratio.text;
        return text;
    }};
}

// A single literal piece of 84 underscores forms the line.
ReportItem inputDataRule() { return line({lit(QString(84, QLatin1Char('_')))}); }

ReportItem adhesionForceLine(const LimitCaptions& captions, ReportPiece plane, ReportPiece force)
{
    return line({lit(captions.lead), lit(" "), std::move(plane), lit(" "), lit("= "), std::move(force), lit(captions.tail)});
}

ReportItem adhesionDynamicFactorLine(const LimitCaptions& captions, ReportPiece factor)
{
    return line({lit(captions.lead), lit(" "), std::move(factor), lit(" "), lit(captions.tail)});
}

std::vector<ReportItem> balanceCaptionLines(const BalanceCaptions& captions)
{
    // Two paragraphs: the resistance caption alone, then the crossing and gear captions joined on
    // one line.
    return {line({lit(captions.resistance)}), line({lit(captions.crossing), lit(captions.gear)})};
}

SeriesTable seriesTable(const SeriesColumns& c, const std::vector<Series>& series, std::vector<double> widths)
{
    SeriesTable t;
    t.caption = c.caption;
    for (const Series& s : series) {
        // Two headers and one pair per series, so series "1" and "R" give four headers and two
        // pairs; the widths are not checked here, and AddSeriesTable throws when their count
        // differs.
        t.headers << c.valueLetter + s.name + c.valueUnit << c.argumentLetter + s.name + c.argumentUnit;
        t.pairs.push_back({s.dataSet, c.valueField, c.argumentField});
    }
    t.widths = std::move(widths);
    // The engine torque data set sets the minimum number of data rows.
    t.rowsDataSet = kEngineTorqueQuery;
    return t;
}

}  // namespace zvk
