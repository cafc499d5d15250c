#include "reports/traction_report_parts.h"

#include "formulas/traction.h"
#include "platform/dataset.h"

namespace zvk {

std::vector<ReportItem> vehicleInputLines()
{
    return {
        line({lit("Коэф-т сопротивления воздуха: "), shown("spSkinNumericEdit_koef_soprot_vozduha_edit")}),
        line({lit("Коэф-т сопротивления качению: "), shown("spSkinNumericEdit_koef_soprot_kachenie_edit")}),
        line({lit("Коэф-т сцепления с дорогой: "), shown("spSkinNumericEdit_k_scepl")}),
        line({lit("Лобовая площадь (м2) = "), shown("spSkinNumericEdit_Area_BUS")}),
        line({lit("Масса полная (kg) = "), shown("spSkinNumericEdit_masa_polnaya")}),
        line({lit("Масса на ведущем мосту (kg) = "), shown("Massa_veduh_most")}),
    };
}

ReportItem engineLine() { return line({lit("Двигатель: "), shown("ComboBox_name_dvigatel")}); }

ReportItem tyreLine() { return line({lit("Шины: "), shown("ComboBox_Shiny"), lit(" "), shown("Label_Rdin")}); }

ReportItem axleLine() { return line({lit("Мост ведущий: "), shown("ComboBox_Most")}); }

std::vector<ReportItem> takeOffLines()
{
    return {
        when(chosen("ComboBox_kompr_condicionera"),
             line({lit("Отбор мощности на компрессор кондиционера: "), shown("ComboBox_kompr_condicionera"), lit(" на "),
                   shown("spSkinNumericEdit_otbor_compressor"), lit(" КВт")})),
        when(chosen("ComboBox_nasos_ventilyatora"),
             line({lit("Отбор мощности на вентилятор: "), shown("ComboBox_nasos_ventilyatora"), lit(" на "),
                   shown("spSkinNumericEdit_otbor_nasos"), lit(" КВт")})),
    };
}

ReportCondition gearInGearbox(int gear)
{
    return [column = QString::number(gear)](const QObject& window) {
        const DataSet& gearbox = reportDataSet(window, kGearboxQuery);
        return GearRatioPresent(gearbox.asString(column), gearbox.asFloat(column));
    };
}

ReportItem inputDataRule() { return line({lit(QString(84, QLatin1Char('_')))}); }

ReportItem adhesionForceLine()
{
    return line({shown("Label64"), lit(" "), shown("Label70"), lit(" "), lit("= "), shown("spSkinNumericEdit_F_scepl"),
                 shown("Label65")});
}

ReportItem adhesionDynamicFactorLine()
{
    return line({shown("Label69"), lit(" "), shown("spSkinNumericEdit_D_scepl"), lit(" "), shown("Label71")});
}

std::vector<ReportItem> balanceCaptionLines()
{
    return {line({shown("Label72")}), line({shown("Label73"), shown("Label74")})};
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
    return t;
}

}  // namespace zvk
