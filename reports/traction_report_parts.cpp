#include "reports/traction_report_parts.h"

#include "formulas/traction.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/control_names.h"
#include "traction_common/takeoff_tab.h"

namespace zvk {

std::vector<ReportCheck> tractionReportChecks(const QString& vehicleCombo, std::vector<ReportCheck> afterGearbox)
{
    std::vector<ReportCheck> checks = {
        notChosenCheck(kGearboxList, "Вы не выбрали наименование трансмиссии в закладке 1."),
        notChosenCheck(kEngineList, "Вы не выбрали двигатель на закладке 2."),
        notChosenCheck(kTyreList, kNoTyreMessage),
        notChosenCheck(vehicleCombo, "Вы не выбрали модель автобуса."),
        zeroValuesCheck({kAdhesionFactorEdit, kFrontalAreaEdit}, "Вы не открывали закладку №10."),
        zeroValuesCheck({kGrossMassEdit}, "Полная масска не может быть =0."),
    };
    checks.insert(checks.begin() + 1, afterGearbox.begin(), afterGearbox.end());
    return checks;
}

ReportPiece keptNumber(const QString& edit, KeptNumber kept)
{
    ReportPiece piece{ReportPiece::Kind::Computed, {}, {}};
    piece.compute = [edit, kept = std::move(kept)](const QObject& window) {
        const std::optional<double> value = kept ? kept(window) : std::nullopt;
        const auto* field = qobject_cast<const TspSkinNumericEdit*>(reportControl(window, edit));
        if (!value || !field)
            return shownText(window, edit);
        return field->printedText(*value);
    };
    return piece;
}

std::vector<ReportItem> vehicleInputLines(const KeptVehicle& kept)
{
    auto number = [&kept](const QString& edit, double VehicleInputs::*member) {
        return keptNumber(edit, [kept, member](const QObject& window) -> std::optional<double> {
            const VehicleInputs* vehicle = kept ? kept(window) : nullptr;
            return vehicle ? std::optional<double>(vehicle->*member) : std::nullopt;
        });
    };
    return {
        line({lit("Коэф-т сопротивления воздуха: "), number(kAirResistanceEdit, &VehicleInputs::kw)}),
        line({lit("Коэф-т сопротивления качению: "), number(kRollingResistanceEdit, &VehicleInputs::f)}),
        line({lit("Коэф-т сцепления с дорогой: "), number(kAdhesionCoefficientEdit, &VehicleInputs::phi)}),
        line({lit("Лобовая площадь (м2) = "), number(kFrontalAreaEdit, &VehicleInputs::A)}),
        line({lit("Масса полная (kg) = "), number(kGrossMassEdit, &VehicleInputs::m)}),
        line({lit("Масса на ведущем мосту (kg) = "), number(kDriveAxleMassEdit, &VehicleInputs::ma)}),
    };
}

ReportItem engineLine() { return line({lit("Двигатель: "), shown(kEngineList)}); }

ReportItem tyreLine() { return line({lit("Шины: "), shown(kTyreList), lit(" "), shown(kTyreRadiusLabel)}); }

ReportItem axleLine() { return line({lit("Мост ведущий: "), shown(kAxleList)}); }

std::vector<ReportItem> takeOffLines(const KeptTakeOffs& kept)
{
    auto power = [&kept](const QString& edit, double TakeOffPowers::*member) {
        return keptNumber(edit, [kept, member](const QObject& window) -> std::optional<double> {
            const TakeOffPowers* powers = kept ? kept(window) : nullptr;
            return powers ? std::optional<double>(powers->*member) : std::nullopt;
        });
    };
    return {
        when(chosen(kCompressorList),
             line({lit("Отбор мощности на компрессор кондиционера: "), shown(kCompressorList), lit(" на "),
                   power(kCompressorPowerEdit, &TakeOffPowers::compressor), lit(" КВт")})),
        when(chosen(kFanPumpList),
             line({lit("Отбор мощности на вентилятор: "), shown(kFanPumpList), lit(" на "),
                   power(kFanPumpPowerEdit, &TakeOffPowers::fanPump), lit(" КВт")})),
    };
}

ReportCondition gearInGearbox(int gear)
{
    return [column = QString::number(gear)](const QObject& window) {
        const DataSet& gearbox = reportDataSet(window, kGearboxQuery);
        return GearRatioPresent(gearbox.asString(column).trimmed(), gearbox.asFloatOrBlank(column));
    };
}

ReportPiece gearRatios(const QStringList& forwardColumns, const std::vector<GearRatioColumn>& reverse)
{
    std::vector<GearRatioColumn> columns;
    for (const QString& column : forwardColumns)
        columns.push_back({QStringLiteral("; "), QString(), column});
    columns.insert(columns.end(), reverse.begin(), reverse.end());
    ReportPiece piece{ReportPiece::Kind::Computed, {}, {}};
    piece.compute = [columns](const QObject& window) {
        const DataSet& gearbox = reportDataSet(window, kGearboxQuery);
        QString text;
        for (const GearRatioColumn& c : columns)
            if (GearRatioPresent(gearbox.asString(c.column).trimmed(), gearbox.asFloatOrBlank(c.column)))
                text += (text.isEmpty() ? QString() : c.separator) + c.label + gearbox.asString(c.column);
        return text;
    };
    return piece;
}

ReportItem inputDataRule() { return line({lit(QString(84, QLatin1Char('_')))}); }

ReportItem adhesionForceLine()
{
    return line({shown(kForceLimitLead), lit(" "), shown(kForceLimitPlane), lit(" "), lit("= "), shown(kAdhesionForceEdit),
                 shown(kForceLimitTail)});
}

ReportItem adhesionDynamicFactorLine()
{
    return line({shown(kDynamicLimitLead), lit(" "), shown(kAdhesionFactorEdit), lit(" "), shown(kDynamicLimitTail)});
}

std::vector<ReportItem> balanceCaptionLines()
{
    return {line({shown(kBalanceCaption1)}), line({shown(kBalanceCaption2), shown(kBalanceCaption3)})};
}

SeriesTable seriesTable(const SeriesColumns& c, const std::vector<Series>& series, std::vector<double> widths)
{
    SeriesTable t;
    t.caption = c.caption;
    for (const Series& s : series) {
        t.headers << c.valueLetter + s.name + c.valueUnit << c.argumentLetter + s.name + c.argumentUnit;
        t.pairs.push_back({s.dataSet, c.valueField, c.argumentField});
    }
    t.widths = std::move(widths);
    t.rowsDataSet = kEngineTorqueQuery;
    return t;
}

}  // namespace zvk
