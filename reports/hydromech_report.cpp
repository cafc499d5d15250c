#include "reports/hydromech_report.h"

#include "reports/report_tab.h"
#include "traction_common/checking_window.h"

namespace zvk {

namespace {

// What the bus and the truck report do differently.
struct Variant {
    QString vehicle;       // in the title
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
    if (kind == CheckingKind::TruckGmp)
        return {QStringLiteral("Грузовик"),
                QStringLiteral("Укажите более точную модель грузовика:"),
                QStringLiteral("Модель грузовика"),
                true,
                QStringLiteral("  %"),
                QStringLiteral("spSkinNumericEdit_uklon_02"),
                QStringLiteral("spSkinNumericEdit_uklon_02_grad"),
                QStringLiteral("spSkinNumericEdit_uklon_09"),
                false};
    return {QStringLiteral("Автобус"),
            QStringLiteral("Укажите более точную модель автобуса:"),
            QStringLiteral("Модель автобуса"),
            false,
            QStringLiteral("."),
            QStringLiteral("NE_uklon_02"),
            QStringLiteral("NE_uklon_02_grad"),
            QStringLiteral("NE_uklon_09"),
            true};
}

// --- the six tables: one column pair per series, gears 1 to 6, then the converter forward and
// in reverse ---------------------------------------------------------------------------------

struct TableFamily {
    QString caption;
    QString value;         // the value column, also its header letter
    QString valueUnit;     // after the value header
    QString argument;      // the argument column
    QString argumentHeader;
    QString argumentUnit;
    QString gearDataSet;  // %1: the gear
    QString forwardDataSet;
    QString reverseDataSet;
};

SeriesTable seriesTable(const TableFamily& f)
{
    static const QStringList series = {QStringLiteral("1"), QStringLiteral("2"),    QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5"),    QStringLiteral("6"),
                                       QStringLiteral("1_ГТ"), QStringLiteral("ЗХ_ГТ")};
    SeriesTable t;
    t.caption = f.caption;
    for (const QString& s : series)
        t.headers << f.value + s + f.valueUnit << f.argumentHeader + s + f.argumentUnit;
    for (int gear = 1; gear <= 6; ++gear)
        t.pairs.push_back({f.gearDataSet.arg(gear), f.value, f.argument});
    t.pairs.push_back({f.forwardDataSet, f.value, f.argument});
    t.pairs.push_back({f.reverseDataSet, f.value, f.argument});
    t.widths = equalWidths(16, 50);
    return t;
}

const QString kKmh = QStringLiteral("(км/ч)");

TableFamily speedFamily(const QString& caption, const QString& value, const QString& prefix)
{
    return {caption, value, {}, QStringLiteral("V"), QStringLiteral("V"), kKmh, prefix + QStringLiteral("%1"),
            prefix + QStringLiteral("1_100"), prefix + QStringLiteral("1_100_R")};
}

// --- sections --------------------------------------------------------------------------------

std::vector<ReportItem> inputData(const Variant& v)
{
    std::vector<ReportItem> items = {
        line({lit("ИСХОДНЫЕ ДАННЫЕ:")}),
        line({lit("Коэф-т сопротивления воздуха: "), shown("spSkinNumericEdit_koef_soprot_vozduha_edit")}),
        line({lit("Коэф-т сопротивления качению: "), shown("spSkinNumericEdit_koef_soprot_kachenie_edit")}),
        line({lit("Коэф-т сцепления с дорогой: "), shown("spSkinNumericEdit_k_scepl")}),
        line({lit("Лобовая площадь (м2) = "), shown("spSkinNumericEdit_Area_BUS")}),
        line({lit("Масса полная (kg) = "), shown("spSkinNumericEdit_masa_polnaya")}),
        line({lit("Масса на ведущем мосту (kg) = "), shown("Massa_veduh_most")}),
    };
    if (v.gearboxLine)
        items.push_back(line({lit("Коробка передач: "), shown("ComboBox_name_transmiss")}));
    const QString gearbox = QStringLiteral("ADOQuery_Transmiss");
    const std::vector<ReportItem> rest = {
        line({lit("Автоматическая коробка передач: "), shown("ComboBox_name_transmiss"), lit(" с гидротрансформатором: "),
              shown("ComboBox_name_converter")},
             ReportEnd::Continue),
        picture("DBChart_Transmiss", ReportEnd::Paragraph),
        line({lit("Передаточные числа коробки передач: "), field(gearbox, "1"), lit("; "), field(gearbox, "2"), lit("; "),
              field(gearbox, "3"), lit("; "), field(gearbox, "4"), lit("; "), field(gearbox, "5"), lit("; "),
              field(gearbox, "6"), lit("; "), lit("R="), field(gearbox, "R1"), lit(".")}),
        line({lit("Двигатель: "), shown("ComboBox_name_dvigatel")}),
        picture("DBChart_Dvigatel_M"),
        picture("DBChart_Dvigatel_P"),
        picture("DBChart_Dvigatel_Fuel", ReportEnd::Paragraph),
        line({lit("Шины: "), shown("ComboBox_Shiny"), lit(" "), shown("Label_Rdin")}),
        line({lit("Мост ведущий: "), shown("ComboBox_Most")}),
        when(chosen("ComboBox_kompr_condicionera"),
             line({lit("Отбор мощности на компрессор кондиционера: "), shown("ComboBox_kompr_condicionera"), lit(" на "),
                   shown("spSkinNumericEdit_otbor_compressor"), lit(" КВт")})),
        when(chosen("ComboBox_nasos_ventilyatora"),
             line({lit("Отбор мощности на вентилятор: "), shown("ComboBox_nasos_ventilyatora"), lit(" на "),
                   shown("spSkinNumericEdit_otbor_nasos"), lit(" КВт")})),
        line({lit(QString(84, QLatin1Char('_')))}),
    };
    items.insert(items.end(), rest.begin(), rest.end());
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
    static const Curve curves[] = {{"0,9", "09", "09"}, {"0,8", "08", "80"}, {"0,6", "06", "60"},
                                   {"0,4", "04", "40"}, {"0,2", "02", "20"}};
    for (const Curve& c : curves)
        items.push_back(line({lit(QStringLiteral(" Частота n при i=%1 (мин-1)= ").arg(QLatin1String(c.ratio))),
                              shown(QStringLiteral("spSkinNumericEdit_int_n_") + c.joint),
                              lit(QStringLiteral(" Момент М при i=%1 (Nm)= ").arg(QLatin1String(c.ratio))),
                              shown(QStringLiteral("spSkinNumericEdit_int_M_") + c.joint)}));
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
        line({shown("Label64"), lit(" "), shown("Label70"), lit(" "), lit("= "), shown("spSkinNumericEdit_F_scepl"),
              shown("Label65")}),
        mark(),
        line({lit("На 1 передаче c гидротрансформатором с i=0,2 преодолеваемый уклон = "), shown(v.grade02), lit(" "),
              lit(" % это "), shown(v.grade02Degrees), lit(" градусов.")}),
        line({lit("На 1 передаче c гидротрансформатором с i=0,9 преодолеваемый уклон = "), shown(v.grade09),
              lit(v.gradeEnd)}),
    };
    for (int gear = 1; gear <= 6; ++gear)
        items.push_back(line({lit(QStringLiteral("На %1 передаче без гидротрансформатора преодолеваемый уклон = ").arg(gear)),
                              shown(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(gear)), lit(v.gradeEnd)}));
    items.push_back(mark());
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
        table(seriesTable({"Таблица V от n:", "V", kKmh, "nt", "n", {}, "Query_Temp_V%1_ot_nt%1", "Query_Temp_V1_ot_nt1_100",
                           "Query_Temp_V1_ot_nt1_100_R"})),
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
        line({shown("Label69"), lit(" "), shown("spSkinNumericEdit_D_scepl"), lit(" "), shown("Label71")}),
        line({shown("Memo_D_Vkrit")}),
        table(seriesTable(speedFamily("Таблица D от V:", "D", "Query_Temp_D_ot_V"))),
        mark(),
    };
}

std::vector<ReportItem> balanceAndAcceleration()
{
    return {
        line({lit("Тяговый баланс:")}),
        picture("DBChart_tyagovyi_ballans", ReportEnd::Paragraph),
        line({shown("Label72")}),
        line({shown("Label73"), shown("Label74")}),
        line({lit("Ускорение:")}),
        picture("DBChart_uskorenie", ReportEnd::Paragraph),
        line({shown("Label91"), lit(" "), shown("spSkinNumericEdit_prozrachnost"), lit(" "), shown("Label_prozrachnost")}),
        line({shown("Label92"), lit(" "), shown("spSkinNumericEdit_popravochnyi_koef_converter")}),
        line({shown("Memo_uskorenie")}),
        mark(),
        table(seriesTable(speedFamily("Таблица a от V:", "a", "Query_Temp_a_ot_V"))),
        mark(),
    };
}

ReportItem limitLine(const QString& quantity)
{
    return line({lit(quantity + QStringLiteral(" разгона до а=:")), shown("Limit_a"), lit(" м/с2 и V="), shown("Limit_V"),
                 lit(" км/ч:")});
}

std::vector<ReportItem> timeDistanceAndFuel()
{
    TableFamily fuel = speedFamily("Таблица G от V:", "G", "Query_Temp_G_ot_V");
    fuel.forwardDataSet = QStringLiteral("Query_Temp_G_ot_V0");
    fuel.reverseDataSet = QStringLiteral("Query_Temp_G_ot_V0_R");
    return {
        limitLine("Время"),
        picture("DBChart_vremya_razgona", ReportEnd::Paragraph),
        line({shown("Label_V_za_sek")}),
        line({shown("Memo_Vnimanie")}),
        mark(),
        table(seriesTable(speedFamily("Таблица t от V:", "t", "Query_Temp_t_ot_V"))),
        mark(),

        limitLine("Путь"),
        picture("DBChart_put_razgona", ReportEnd::Paragraph),
        line({shown("Label_V_za_m")}),
        mark(),
        table(seriesTable(speedFamily("Таблица s от V:", "s", "Query_Temp_s_ot_V"))),
        mark(),

        line({lit("Путевой расход топлива:")}),
        picture("DBChart_rashod_topliva", ReportEnd::Paragraph),
        mark(),
        table(seriesTable(fuel)),
        mark(),
    };
}

}  // namespace

ReportDefinition hydromechReport(CheckingKind kind)
{
    const Variant v = variant(kind);
    ReportDefinition report;
    report.checks = {
        notChosenCheck("ComboBox_name_transmiss", "Вы не выбрали наименование трансмиссии в закладке 1."),
        notChosenCheck("ComboBox_name_converter", "Вы не выбрали конвертер на закладке 1a."),
        notChosenCheck("ComboBox_name_dvigatel", "Вы не выбрали двигатель на закладке 2."),
        notChosenCheck("ComboBox_Shiny", "Вы не выбрали динамический радиум колёс."),
        notChosenCheck(checkingWindowConfig(kind).vehicleCombo, "Вы не выбрали модель автобуса."),
        zeroValuesCheck({"spSkinNumericEdit_D_scepl", "spSkinNumericEdit_Area_BUS"}, "Вы не открывали закладку №10."),
        zeroValuesCheck({"spSkinNumericEdit_masa_polnaya"}, "Полная масска не может быть =0."),
    };
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"%1 с гидромеханической трансмиссией\" модели: ")
                             .arg(v.vehicle)),
                     shown(kModelEdit)}};
    std::vector<ReportItem> items;
    for (const std::vector<ReportItem>& section :
         {inputData(v), jointOperationAndTurbine(), tractionCharacteristic(v), speedAgainstEngineSpeed(),
          dynamicCharacteristic(), balanceAndAcceleration(), timeDistanceAndFuel()})
        items.insert(items.end(), section.begin(), section.end());
    report.contents = contentsOf(std::move(items));
    return report;
}

void installHydromechReportTab(CheckingWindow& window)
{
    const Variant v = variant(window.kind());
    installReportTab(window, window.page(CheckingPage::Report), v.modelPrompt, v.defaultModel,
                     hydromechReport(window.kind()));
}

}  // namespace zvk
