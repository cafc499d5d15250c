/*
 * Builds the definition of the traction-dynamics report for a bus or a truck with a
 * hydromechanical transmission. variant() picks the few texts, edit names and optional parts that
 * differ by CheckingKind. Each section function returns its own list of report items.
 * hydromechReport checks the input, sets the title and joins the sections in a fixed order.
 * installHydromechReportTab builds that report for the window's kind and installs it on the
 * window's report page, together with the variant's model prompt and default model.
 */
#include "reports/hydromech_report.h"

#include "reports/report_tab.h"
#include "hydromech/automatic_names.h"
#include "traction_common/control_names.h"
#include "reports/traction_report_parts.h"
#include "traction_common/checking_window.h"

namespace zvk {

namespace {

// What the bus and the truck report do differently.
struct Variant {
    QString vehicle;       // in the title
    // modelPrompt and defaultModel go only to installReportTab; the report itself never uses them.
    QString modelPrompt;
    QString defaultModel;
    bool gearboxLine;      // "Коробка передач: " before the automatic gearbox line
    QString gradeEnd;      // after each grade of gears 1 to 6 and at i=0,9
    QString grade02;       // climbable grade through the converter at i=0,2, its angle, at i=0,9
    QString grade02Degrees;
    QString grade09;
    bool forceVsRpmChart;  // the chart of force against engine speed
};

Variant variant(CheckingKind kind)
{
    // Only TruckGmp takes the truck values: a gearbox line, "  %" after each grade, and no
    // force-against-engine-speed chart. Every other kind takes the bus values below.
    if (kind == CheckingKind::TruckGmp)
        return {QStringLiteral("Грузовик"),
                QStringLiteral("Укажите более точную модель грузовика:"),
                QStringLiteral("Модель грузовика"),
                true,
                QStringLiteral("  %"),
                kTruckGrade02Edit,
                kTruckGrade02DegreesEdit,
                kTruckGrade09Edit,
                false};
    return {QStringLiteral("Автобус"),
            QStringLiteral("Укажите более точную модель автобуса:"),
            QStringLiteral("Модель автобуса"),
            false,
            QStringLiteral("."),
            kBusGrade02Edit,
            kBusGrade02DegreesEdit,
            kBusGrade09Edit,
            true};
}

// --- the six tables: one column pair per series, gears 1 to 6, then the converter forward and
// in reverse ---------------------------------------------------------------------------------

const QString kKmh = QStringLiteral("(км/ч)");

// The eight series of a family whose data sets are named prefix + gear, then the two converter
// data sets.
std::vector<Series> gmpSeries(const QString& gearDataSet, const QString& forward, const QString& reverse)
{
    // The result always has eight series: gears 1 to 6 labelled "1" to "6", then "1_ГТ" and
    // "ЗХ_ГТ" for the converter forward and in reverse.
    std::vector<Series> out;
    for (int gear = 1; gear <= 6; ++gear)
        out.push_back({QString::number(gear), gearDataSet.arg(gear)});
    out.push_back({QStringLiteral("1_ГТ"), forward});
    out.push_back({QStringLiteral("ЗХ_ГТ"), reverse});
    return out;
}

// A table of a quantity against speed, from the data sets prefix + "1" … prefix + "1_100_R".
ReportItem againstSpeedTable(const QString& caption, const QString& value, const QString& prefix,
                             const QString& forward = QStringLiteral("1_100"),
                             const QString& reverse = QStringLiteral("1_100_R"))
{
    // The prefix gets a %1 marker added, so gmpSeries names the gear sets. For prefix
    // "Query_Temp_D_ot_V", gear 3 reads "Query_Temp_D_ot_V3", forward reads
    // "Query_Temp_D_ot_V1_100" and reverse reads "Query_Temp_D_ot_V1_100_R".
    return table(seriesTable({caption, value, value, {}, "V", "V", kKmh},
                             gmpSeries(prefix + QStringLiteral("%1"), prefix + forward, prefix + reverse),
                             equalWidths(16, 50)));
}

// --- sections --------------------------------------------------------------------------------

std::vector<ReportItem> inputData(const Variant& v)
{
    std::vector<ReportItem> items = {line({lit("ИСХОДНЫЕ ДАННЫЕ:")})};
    append(items, vehicleInputLines());
    // Only the truck variant adds this separate gearbox line; both variants then name the gearbox
    // again in the automatic-gearbox line.
    if (v.gearboxLine)
        items.push_back(line({lit("Коробка передач: "), shown("ComboBox_name_transmiss")}));
    // The gear ratios are fields "1" to "6" and "R1" of this one query, joined with "; " and
    // ending in "R=" and the reverse ratio.
    const QString gearbox = kGearboxQuery;
    const std::vector<ReportItem> rest = {
        line({lit("Автоматическая коробка передач: "), shown("ComboBox_name_transmiss"), lit(" с гидротрансформатором: "),
              shown("ComboBox_name_converter")},
             ReportEnd::Continue),
        picture("DBChart_Transmiss", ReportEnd::Paragraph),
        line({lit("Передаточные числа коробки передач: "), field(gearbox, "1"), lit("; "), field(gearbox, "2"), lit("; "),
              field(gearbox, "3"), lit("; "), field(gearbox, "4"), lit("; "), field(gearbox, "5"), lit("; "),
              field(gearbox, "6"), lit("; "), lit("R="), field(gearbox, "R1"), lit(".")}),
        engineLine(),
        picture("DBChart_Dvigatel_M"),
        picture("DBChart_Dvigatel_P"),
        picture("DBChart_Dvigatel_Fuel", ReportEnd::Paragraph),
        tyreLine(),
        axleLine(),
    };
    // The shared take-off lines and the closing rule follow the vehicle-specific lines, so they
    // always end the input data.
    append(items, rest);
    append(items, takeOffLines());
    items.push_back(inputDataRule());
    return items;
}

std::vector<ReportItem> jointOperationAndTurbine()
{
    std::vector<ReportItem> items = {
        line({lit("РЕЗУЛЬТАТЫ РАСЧЁТА:")}),
        line({lit("Внимание! Отрицательные значения при заднем ходе.")}),
        line({lit("Характеристика совместной работы двигателя и гидротрансформатора:")}),
        picture("DBChart_P_dvig", ReportEnd::Paragraph),
        picture("DBChart_Md_Mgt", ReportEnd::Paragraph),
        line({shown("Label37")}),
        line({shown("Memo_dvig_convector")}),
        line({lit(" Координаты точек пересечения кривых гидротрансформатора и момента двигателя:")}),
    };
    // The ratio as the texts name it, and the suffixes of the joint-point and turbine edits.
    struct Curve {
        const char* ratio;
        const char* joint;
        const char* turbine;
    };
    // The ratio text, the joint-point suffix and the turbine suffix do not follow one pattern. For
    // i=0,8 the joint edits end in "08" while the turbine edits end in "80"; for i=0,9 both end in
    // "09".
    static const Curve curves[] = {{"0,9", "09", "09"}, {"0,8", "08", "80"}, {"0,6", "06", "60"},
                                   {"0,4", "04", "40"}, {"0,2", "02", "20"}};
    // This gives five lines, from i=0,9 down to i=0,2, each pairing the engine speed and torque at
    // the joint point for that ratio.
    for (const Curve& c : curves)
        items.push_back(line({lit(QStringLiteral(" Частота n при i=%1 (мин-1)= ").arg(QLatin1String(c.ratio))),
                              shown(kJointSpeedEditPrefix + c.joint),
                              lit(QStringLiteral(" Момент М при i=%1 (Nm)= ").arg(QLatin1String(c.ratio))),
                              shown(kJointTorqueEditPrefix + c.joint)}));
    items.push_back(line({lit("Характеристика выхода системы двигатель+гидротрансформатор по Моменту:")}, ReportEnd::Continue));
    items.push_back(picture("DBChart_dvig_converter_M_vyhod", ReportEnd::Paragraph));
    items.push_back(line({lit("Характеристика выхода системы двигатель+гидротрансформатор по Мощности:")}, ReportEnd::Continue));
    items.push_back(picture("DBChart_dvig_converter_P_vyhod", ReportEnd::Paragraph));
    items.push_back(line({lit("М, P и n  на турбинном колесе:")}));
    bool first = true;
    for (const Curve& c : curves) {
        // Only the first speed of the turbine lines starts without a blank.
        items.push_back(line({lit((first ? QString() : QStringLiteral(" ")) +
                                  QStringLiteral("Частота n при i=%1 (мин-1)= ").arg(QLatin1String(c.ratio))),
                              shown(QStringLiteral("spSkinNumericEdit_n_turbina_") + c.turbine),
                              lit(QStringLiteral(" Момент М при i=%1 (Nm)= ").arg(QLatin1String(c.ratio))),
                              shown(QStringLiteral("spSkinNumericEdit_M_turbina_") + c.turbine),
                              lit(QStringLiteral(" Мощность Р при i=%1 (КВт)= ").arg(QLatin1String(c.ratio))),
                              shown(QStringLiteral("spSkinNumericEdit_P_turbina_") + c.turbine)}));
        first = false;
    }
    return items;
}

std::vector<ReportItem> tractionCharacteristic(const Variant& v)
{
    std::vector<ReportItem> items = {
        line({lit("Тяговая характеристика:")}),
        line({lit("Максимальная скорость при выбранной частоте двигателя: "), shown("Vmax"), lit(" км/ч")}),
        picture("DBChart_tyagovaya_h_ka", ReportEnd::Paragraph),
        picture("DBChart_podyem", ReportEnd::Paragraph),
        adhesionForceLine(),
        mark(),
        line({lit("На 1 передаче c гидротрансформатором с i=0,2 преодолеваемый уклон = "), shown(v.grade02), lit(" "),
              lit(" % это "), shown(v.grade02Degrees), lit(" градусов.")}),
        line({lit("На 1 передаче c гидротрансформатором с i=0,9 преодолеваемый уклон = "), shown(v.grade09),
              lit(v.gradeEnd)}),
    };
    // Each of gears 1 to 6 gets a grade line that is included under the condition
    // gearInGearbox(gear). For gear 4 it reads edit "spSkinNumericEdit_uklon_4" and ends with the
    // variant's gradeEnd.
    for (int gear = 1; gear <= 6; ++gear)
        items.push_back(when(gearInGearbox(gear),
                             line({lit(QStringLiteral("На %1 передаче без гидротрансформатора преодолеваемый уклон = ").arg(gear)),
                                   shown(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear)), lit(v.gradeEnd)})));
    items.push_back(mark());
    // Only the bus variant sets forceVsRpmChart, so only the bus report gets this chart and the
    // mark after it.
    if (v.forceVsRpmChart) {
        items.push_back(picture("DBChart_tyagovaya_h_ka_n", ReportEnd::Paragraph));
        items.push_back(mark());
    }
    return items;
}

std::vector<ReportItem> speedAgainstEngineSpeed()
{
    return {
        picture("DBChart_V_ot_n", ReportEnd::Paragraph),
        table(seriesTable({"Таблица V от n:", "V", "V", kKmh, "nt", "n", {}},
                          gmpSeries("Query_Temp_V%1_ot_nt%1", "Query_Temp_V1_ot_nt1_100", "Query_Temp_V1_ot_nt1_100_R"),
                          equalWidths(16, 50))),
        mark(),
        mark(),
        picture("DBГрафикUkотV", ReportEnd::Paragraph),
        mark(),
        picture("ГрафикUk_Vmax", ReportEnd::Paragraph),
    };
}

std::vector<ReportItem> dynamicCharacteristic()
{
    return {
        line({lit("Динамическая характеристика:")}),
        picture("DBChart_dinamik_haracteristik", ReportEnd::Paragraph),
        adhesionDynamicFactorLine(),
        line({shown("Memo_D_Vkrit")}),
        againstSpeedTable("Таблица D от V:", "D", "Query_Temp_D_ot_V"),
        mark(),
    };
}

std::vector<ReportItem> balanceAndAcceleration()
{
    std::vector<ReportItem> items = {
        line({lit("Тяговый баланс:")}),
        picture("DBChart_tyagovyi_ballans", ReportEnd::Paragraph),
    };
    append(items, balanceCaptionLines());
    append(items, {
        line({lit("Ускорение:")}),
        picture("DBChart_uskorenie", ReportEnd::Paragraph),
        line({shown("Label91"), lit(" "), shown("spSkinNumericEdit_prozrachnost"), lit(" "), shown("Label_prozrachnost")}),
        line({shown("Label92"), lit(" "), shown("spSkinNumericEdit_popravochnyi_koef_converter")}),
        line({shown("Memo_uskorenie")}),
        mark(),
        againstSpeedTable("Таблица a от V:", "a", "Query_Temp_a_ot_V"),
        mark(),
    });
    return items;
}

ReportItem limitLine(const QString& quantity)
{
    // For quantity "Время" the line reads "Время разгона до а=:" followed by edit Limit_a, " м/с2
    // и V=", edit Limit_V and " км/ч:".
    return line({lit(quantity + QStringLiteral(" разгона до а=:")), shown("Limit_a"), lit(" м/с2 и V="), shown("Limit_V"),
                 lit(" км/ч:")});
}

std::vector<ReportItem> timeDistanceAndFuel()
{
    // The time and distance sections share the same limits line and table layout; only their
    // charts, labels and data-set prefixes differ.
    return {
        limitLine("Время"),
        picture("DBChart_vremya_razgona", ReportEnd::Paragraph),
        line({shown("Label_V_za_sek")}),
        line({shown("Memo_Vnimanie")}),
        mark(),
        againstSpeedTable("Таблица t от V:", "t", "Query_Temp_t_ot_V"),
        mark(),

        limitLine("Путь"),
        picture("DBChart_put_razgona", ReportEnd::Paragraph),
        line({shown("Label_V_za_m")}),
        mark(),
        againstSpeedTable("Таблица s от V:", "s", "Query_Temp_s_ot_V"),
        mark(),

        line({lit("Путевой расход топлива:")}),
        picture("DBChart_rashod_topliva", ReportEnd::Paragraph),
        mark(),
        againstSpeedTable("Таблица G от V:", "G", "Query_Temp_G_ot_V", "0", "0_R"),
        mark(),
    };
}

}  // namespace

ReportDefinition hydromechReport(CheckingKind kind)
{
    const Variant v = variant(kind);
    ReportDefinition report;
    // Each check pairs a control with the message for an empty choice or a zero value. The vehicle
    // combo is chosen by the window kind through checkingWindowConfig.
    report.checks = {
        notChosenCheck("ComboBox_name_transmiss", "Вы не выбрали наименование трансмиссии в закладке 1."),
        notChosenCheck("ComboBox_name_converter", "Вы не выбрали конвертер на закладке 1a."),
        notChosenCheck("ComboBox_name_dvigatel", "Вы не выбрали двигатель на закладке 2."),
        notChosenCheck("ComboBox_Shiny", "Вы не выбрали динамический радиум колёс."),
        notChosenCheck(checkingWindowConfig(kind).vehicleCombo, "Вы не выбрали модель автобуса."),
        zeroValuesCheck({"spSkinNumericEdit_D_scepl", "spSkinNumericEdit_Area_BUS"}, "Вы не открывали закладку №10."),
        zeroValuesCheck({"spSkinNumericEdit_masa_polnaya"}, "Полная масска не может быть =0."),
    };
    // The vehicle word from the variant goes inside the quoted title, and the model edit follows
    // it.
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"%1 с гидромеханической трансмиссией\" модели: ")
                             .arg(v.vehicle)),
                     shown(kModelEdit)}};
    std::vector<ReportItem> items;
    // The order of the sections here is the order of the report. Every section function builds a
    // fresh list on each call, and append adds its items to the end.
    for (const std::vector<ReportItem>& section :
         {inputData(v), jointOperationAndTurbine(), tractionCharacteristic(v), speedAgainstEngineSpeed(),
          dynamicCharacteristic(), balanceAndAcceleration(), timeDistanceAndFuel()})
        append(items, section);
    // The joined items are moved into contentsOf, so the list is not used after this point.
    report.contents = contentsOf(std::move(items));
    return report;
}

void installHydromechReportTab(CheckingWindow& window)
{
    // The variant is taken here only for the prompt and default model; hydromechReport builds its
    // own from the same kind.
    const Variant v = variant(window.kind());
    installReportTab(window, window.page(CheckingPage::Report), v.modelPrompt, v.defaultModel,
                     hydromechReport(window.kind()));
}

}  // namespace zvk
