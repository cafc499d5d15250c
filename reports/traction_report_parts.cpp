#include "reports/traction_report_parts.h"

#include "formulas/traction.h"
#include "formulas/number_format.h"
#include "traction_common/control_names.h"
#include "traction_common/gearbox_tab.h"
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

std::vector<ReportItem> vehicleInputLines(const QString& reader)
{
    return {
        line({lit("Коэф-т сопротивления воздуха: "), readBy(reader, kAirResistanceEdit)}),
        line({lit("Коэф-т сопротивления качению: "), readBy(reader, kRollingResistanceEdit)}),
        line({lit("Коэф-т сцепления с дорогой: "), readBy(reader, kAdhesionCoefficientEdit)}),
        line({lit("Лобовая площадь (м2) = "), readBy(reader, kFrontalAreaEdit)}),
        line({lit("Масса полная (kg) = "), readBy(reader, kGrossMassEdit)}),
        line({lit("Масса на ведущем мосту (kg) = "), readBy(reader, kDriveAxleMassEdit)}),
    };
}

ReportItem engineLine(const QString& reader) { return line({lit("Двигатель: "), readBy(reader, kEngineList)}); }

ReportItem tyreLine(const QString& reader)
{
    return line({lit("Шины: "), readBy(reader, kTyreList), lit(" "), shown(kTyreRadiusLabel)});
}

ReportItem axleLine(const QString& reader) { return line({lit("Мост ведущий: "), readBy(reader, kAxleList)}); }

std::vector<ReportItem> takeOffLines(const QString& reader)
{
    return {
        when(chosen(kCompressorList),
             line({lit("Отбор мощности на компрессор кондиционера: "), readBy(reader, kCompressorList), lit(" на "),
                   readBy(reader, kCompressorPowerEdit), lit(" КВт")})),
        when(chosen(kFanPumpList),
             line({lit("Отбор мощности на вентилятор: "), readBy(reader, kFanPumpList), lit(" на "),
                   readBy(reader, kFanPumpPowerEdit), lit(" КВт")})),
    };
}

ReportCondition gearInGearbox(int gear)
{
    return [column = QString::number(gear)](const ReportSource& source) {
        const StoredRatio ratio = storedRatio(source.storedNow(kGearboxQuery, column));
        return GearRatioPresent(ratio.text, ratio.value);
    };
}

ReportPiece gearRatios(const QStringList& forwardColumns, const std::vector<GearRatioColumn>& reverse)
{
    std::vector<GearRatioColumn> columns;
    for (const QString& column : forwardColumns)
        columns.push_back({QStringLiteral("; "), QString(), column});
    columns.insert(columns.end(), reverse.begin(), reverse.end());
    return {[columns](const ReportSource& source) {
        QString text;
        for (const GearRatioColumn& c : columns) {
            const QVariant stored = source.storedNow(kGearboxQuery, c.column);
            if (const StoredRatio ratio = storedRatio(stored); GearRatioPresent(ratio.text, ratio.value))
                text += (text.isEmpty() ? QString() : c.separator) + c.label + StoredValueText(stored);
        }
        return text;
    }};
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
