/*
 * Assembles the printed report of the automatic-transmission windows from the inputs and results
 * that the other tabs kept. The window kind picks a Variant with the bus or truck texts, the grade
 * edits and whether the force-against-engine-speed chart is printed. Each section function returns
 * report items, and hydromechReport appends them in a fixed order: inputs, joint operation and
 * turbine, traction, speed against engine speed, dynamics, balance and acceleration, then time,
 * distance and fuel. Values come from what a tab's reader kept, through readerKey and the tab's
 * own field table, so the report prints them in the same formats the tab used.
 */
#include "hydromech/hydromech_report.h"

#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/automatic_series.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/turbine_output_tab.h"
#include "reports/report_tab.h"
#include "reports/traction_report_parts.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"
#include "traction_common/engine_tab.h"
#include "traction_common/result_controls.h"

#include <iterator>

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

// Only CheckingKind::TruckGmp gets the truck texts, the extra gearbox line and no
// force-against-engine-speed chart. Every other kind falls through to the bus variant.
Variant variant(CheckingKind kind)
{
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
// The data sets of a tab's series as the report's columns: gears 1 to 6, then forward and reverse
// through the converter.
std::vector<Series> gmpSeries(const ResultSeriesList& series)
{
    // The column order is gears 1 to kAutomaticGearCount, then "1_ГТ" (forward) and "ЗХ_ГТ"
    // (reverse). Each entry pairs a column caption with the data set of the series at that index.
    std::vector<Series> out;
    for (int gear = 1; gear <= kAutomaticGearCount; ++gear)
        out.push_back({QString::number(gear), series[std::size_t(gearSeriesIndex(gear))].dataSet});
    out.push_back({QStringLiteral("1_ГТ"), series[std::size_t(kForwardSeriesIndex)].dataSet});
    out.push_back({QStringLiteral("ЗХ_ГТ"), series[std::size_t(kReverseSeriesIndex)].dataSet});
    return out;
}

// A table of a tab's quantity against speed.
ReportItem againstSpeedTable(const QString& caption, const ResultSeriesList& series)
{
    // The value column is taken from the first series, so every series passed here must share one
    // value column, and the list must not be empty.
    const QString& value = series.front().columns().value;
    return table(seriesTable({caption, value, value, {}, kSpeedColumn, "V", kKmh}, gmpSeries(series), equalWidths(16, 50)));
}

// --- sections --------------------------------------------------------------------------------

// The vehicle, the gearbox, the tyre and the axle as the traction tab read them; the converter, the
// engine and the take-offs as tab 7 read them.
std::vector<ReportItem> inputData(CheckingKind kind, const Variant& v)
{
    // The keys name what the traction tab and tab 7 read at their last showing. partRead then
    // picks one part of those inputs, here the vehicle inputs.
    const QString traction = CheckingWindow::readerKey(kind, CheckingPage::Traction);
    const QString jointOperation = CheckingWindow::readerKey(kind, CheckingPage::JointOperation);
    std::vector<ReportItem> items = {line({lit("ИСХОДНЫЕ ДАННЫЕ:")})};
    append(items, vehicleInputLines(partRead(traction, &TractionTabInputs::vehicle)));
    // For the truck only, the gearbox is named once more on its own line before the
    // automatic-gearbox line.
    if (v.gearboxLine)
        items.push_back(line({lit("Коробка передач: "), chosenName(traction, kGearboxList)}));
    const std::vector<ReportItem> rest = {
        line({lit("Автоматическая коробка передач: "), chosenName(traction, kGearboxList), lit(" с гидротрансформатором: "),
              chosenName(jointOperation, kConverterList)},
             ReportEnd::Continue),
        picture(kLoadCurveChart, ReportEnd::Paragraph),
        line({lit("Передаточные числа коробки передач: "),
              gearRatios(traction,
                         {gearRatioColumn(1), gearRatioColumn(2), gearRatioColumn(3), gearRatioColumn(4), gearRatioColumn(5),
                          gearRatioColumn(6)},
                         {{"; ", "R=", kReverseRatio}}),
              lit(".")}),
        engineLine(jointOperation),
        // A paragraph each, so that a page takes what fits of them.
        picture(kEngineTorqueChart, ReportEnd::Paragraph),
        picture(kEnginePowerChart, ReportEnd::Paragraph),
        picture(kEngineFuelChart, ReportEnd::Paragraph),
        tyreLine(traction),
        axleLine(traction),
    };
    append(items, rest);
    // The take-off lines print the powers as tab 7 read them, not as the take-off edits stand now.
    append(items, takeOffLines(partRead(jointOperation, &JointOperationInputs::powers)));
    items.push_back(inputDataRule());
    return items;
}

// The intersection points and the turbine figures are printed from what the joint-operation and
// turbine tabs kept, each looked up by edit name in that tab's field table.
std::vector<ReportItem> jointOperationAndTurbine(CheckingKind kind)
{
    const QString joint = CheckingWindow::readerKey(kind, CheckingPage::JointOperation);
    const QString turbine = CheckingWindow::readerKey(kind, CheckingPage::TurbineOutput);
    auto jointPoint = [&joint](const QString& edit) { return kept(joint, fieldNamed(jointPointFields(), edit)); };
    auto turbinePoint = [&turbine](const QString& edit) { return kept(turbine, fieldNamed(turbineOutputFields(), edit)); };
    std::vector<ReportItem> items = {
        line({lit("РЕЗУЛЬТАТЫ РАСЧЁТА:")}),
        line({lit("Внимание! Отрицательные значения при заднем ходе.")}),
        line({lit("Характеристика совместной работы двигателя и гидротрансформатора:")}),
        picture(kJointPowerChart, ReportEnd::Paragraph),
        picture(kTorqueChart, ReportEnd::Paragraph),
        line({lit(jointNoteText())}),
        line({lit(memoText(jointMemoLines()))}),
        line({lit(" Координаты точек пересечения кривых гидротрансформатора и момента двигателя:")}),
    };
    // The ratio as the texts name it and the suffix of the joint-point edits, in the order of the
    // turbine edits' curves.
    struct Curve {
        const char* ratio;
        const char* joint;
    };
    // The suffix builds the joint-point edit names. For example, ratio "0,6" reads the edits
    // kJointSpeedEditPrefix + "06" and kJointTorqueEditPrefix + "06".
    static const Curve curves[] = {{"0,9", "09"}, {"0,8", "08"}, {"0,6", "06"}, {"0,4", "04"}, {"0,2", "02"}};
    for (const Curve& c : curves)
        items.push_back(line({lit(QStringLiteral(" Частота n при i=%1 (мин-1)= ").arg(QLatin1String(c.ratio))),
                              jointPoint(kJointSpeedEditPrefix + c.joint),
                              lit(QStringLiteral(" Момент М при i=%1 (Nm)= ").arg(QLatin1String(c.ratio))),
                              jointPoint(kJointTorqueEditPrefix + c.joint)}));
    items.push_back(line({lit("Характеристика выхода системы двигатель+гидротрансформатор по Моменту:")}, ReportEnd::Continue));
    items.push_back(picture(kOutputTorqueChart, ReportEnd::Paragraph));
    items.push_back(line({lit("Характеристика выхода системы двигатель+гидротрансформатор по Мощности:")}, ReportEnd::Continue));
    items.push_back(picture(kOutputPowerChart, ReportEnd::Paragraph));
    items.push_back(line({lit("М, P и n  на турбинном колесе:")}));
    // The array index is passed to the turbine edit-name functions, so this order has to match the
    // order of the turbine edits' curves.
    for (int curve = 0; curve < int(std::size(curves)); ++curve) {
        const Curve& c = curves[curve];
        // Only the first speed of the turbine lines starts without a blank.
        items.push_back(line({lit((curve == 0 ? QString() : QStringLiteral(" ")) +
                                  QStringLiteral("Частота n при i=%1 (мин-1)= ").arg(QLatin1String(c.ratio))),
                              turbinePoint(turbineSpeedEditName(curve)),
                              lit(QStringLiteral(" Момент М при i=%1 (Nm)= ").arg(QLatin1String(c.ratio))),
                              turbinePoint(turbineTorqueEditName(curve)),
                              lit(QStringLiteral(" Мощность Р при i=%1 (КВт)= ").arg(QLatin1String(c.ratio))),
                              turbinePoint(turbinePowerEditName(curve))}));
    }
    return items;
}

// The field table is built from the window kind's automatic-results configuration, so the grade
// edits named by the Variant must be fields of that table.
std::vector<ReportItem> tractionCharacteristic(CheckingKind kind, const Variant& v)
{
    const QString traction = CheckingWindow::readerKey(kind, CheckingPage::Traction);
    const ResultFields<AutomaticTractionResult> fields = tractionFields(checkingWindowConfig(kind).automaticResults);
    auto value = [&](const QString& field) { return kept(traction, fieldNamed(fields, field)); };
    // The adhesion button computes the force again: the line prints the force and its plane as the
    // last of the two computed them.
    auto adhesion = [&](const QString& field) {
        return heldBy(kAdhesionForceEdit, {{traction, value(field)},
                                           {kRecalculateAdhesionButton, kept(kRecalculateAdhesionButton,
                                                                             fieldNamed(adhesionButtonFields(), field))}});
    };
    std::vector<ReportItem> items = {
        heading({lit("Тяговая характеристика:")}),
        line({lit("Максимальная скорость при выбранной частоте двигателя: "), value(kVmaxEdit), lit(" км/ч")}),
        picture(kForceChart, ReportEnd::Paragraph),
        picture(kGradeBarsChart, ReportEnd::Paragraph),
        adhesionForceLine(automaticAdhesionForceCaptions(), adhesion(kForceLimitPlane), adhesion(kAdhesionForceEdit)),
        mark(),
        line({lit("На 1 передаче c гидротрансформатором с i=0,2 преодолеваемый уклон = "), value(v.grade02), lit(" "),
              lit(" % это "), value(v.grade02Degrees), lit(" градусов.")}),
        line({lit("На 1 передаче c гидротрансформатором с i=0,9 преодолеваемый уклон = "), value(v.grade09),
              lit(v.gradeEnd)}),
    };
    // A line is printed for each of gears 1 to 6 only when gearInGearbox says the chosen gearbox
    // has that gear.
    for (int gear = 1; gear <= 6; ++gear)
        items.push_back(when(gearInGearbox(traction, gear),
                             line({lit(QStringLiteral("На %1 передаче без гидротрансформатора преодолеваемый уклон = ").arg(gear)),
                                   value(gearGradeEdit(gear)), lit(v.gradeEnd)})));
    items.push_back(mark());
    // Only the bus variant sets forceVsRpmChart, so only the bus report prints this chart and its
    // mark.
    if (v.forceVsRpmChart) {
        items.push_back(picture(kRpmForceChart, ReportEnd::Paragraph));
        items.push_back(mark());
    }
    return items;
}

// Prints the speed-against-turbine-speed table, with the same eight columns as the other tables,
// between the speed chart and the two grade charts.
std::vector<ReportItem> speedAgainstEngineSpeed(CheckingKind kind)
{
    return {
        picture(kSpeedRpmChart, ReportEnd::Paragraph),
        table(seriesTable({"Таблица V от n:", kSpeedColumn, "V", kKmh, kTurbineSpeedColumn, "n", {}},
                          gmpSeries(turbineSpeedSeries(kind)),
                          equalWidths(16, 50))),
        mark(),
        mark(),
        picture(kGearGradeChart, ReportEnd::Paragraph),
        mark(),
        picture(kTopGradeChart, ReportEnd::Paragraph),
    };
}

// The adhesion factor and the critical-speed memo come through dynamicFields, the same table tab
// 10 shows them with. The report therefore prints the factor with three decimals, and the memo as
// the tab last wrote it.
std::vector<ReportItem> dynamicCharacteristic(CheckingKind kind)
{
    const QString dynamic = CheckingWindow::readerKey(kind, CheckingPage::Dynamic);
    auto value = [&](const QString& field) { return kept(dynamic, fieldNamed(dynamicFields(), field)); };
    return {
        line({lit("Динамическая характеристика:")}),
        picture(kDynamicChart, ReportEnd::Paragraph),
        adhesionDynamicFactorLine(adhesionFactorCaptions(), value(kAdhesionFactorEdit)),
        line({value(kCriticalSpeedMemo)}),
        againstSpeedTable("Таблица D от V:", dynamicFactorSeries(kind)),
        mark(),
    };
}

// The balance caption lines depend on the kind's automatic-results configuration. The
// transparency, correction and memo values are the ones tab 12 kept.
std::vector<ReportItem> balanceAndAcceleration(CheckingKind kind)
{
    const QString acceleration = CheckingWindow::readerKey(kind, CheckingPage::Acceleration);
    auto value = [&](const QString& field) { return kept(acceleration, fieldNamed(accelerationFields(), field)); };
    std::vector<ReportItem> items = {
        line({lit("Тяговый баланс:")}),
        picture(kBalanceChart, ReportEnd::Paragraph),
    };
    append(items, balanceCaptionLines(automaticBalanceCaptions(checkingWindowConfig(kind).automaticResults)));
    append(items, {
        line({lit("Ускорение:")}),
        picture(kAccelerationChart, ReportEnd::Paragraph),
        line({lit(transparencyCaption()), lit(" "), value(kTransparencyEdit), lit(" "), value(kTransparencyVerdictLabel)}),
        line({lit(correctionCaption()), lit(" "), value(kConverterCorrectionEdit)}),
        line({value(kAccelerationMemo)}),
        mark(),
        againstSpeedTable("Таблица a от V:", accelerationSeries(kind)),
        mark(),
    });
    return items;
}

// The speed limit as tab 13 read it, as its edit showed it then; the acceleration limit, which no
// tab reads, as it stands.
ReportItem limitLine(CheckingKind kind, const QString& quantity)
{
    const InputReading limit =
        reading<TimeTabInputs>(CheckingWindow::readerKey(kind, CheckingPage::Time),
                               [](const TimeTabInputs& in) { return QVariant(in.limit.text); });
    // For example, quantity "Время" gives "Время разгона до а=:", followed by the acceleration
    // limit edit as it now stands and the speed limit as read.
    return line({lit(quantity + QStringLiteral(" разгона до а=:")), nowShown(kAccelerationLimitEdit), lit(" м/с2 и V="),
                 asRead({limit}, NumberFormat::general(), nowShown(kSpeedLimitEdit)), lit(" км/ч:")});
}

// Three blocks follow, each with a chart, its kept values and a table against speed: time,
// distance and fuel.
std::vector<ReportItem> timeDistanceAndFuel(CheckingKind kind)
{
    const QString time = CheckingWindow::readerKey(kind, CheckingPage::Time);
    const QString distance = CheckingWindow::readerKey(kind, CheckingPage::Distance);
    const ResultFields<TimeWalkResult> times = timeFields(checkingWindowConfig(kind).automaticResults);
    auto walked = [&](const QString& field) { return kept(distance, fieldNamed(distanceFields(), field)); };
    return {
        limitLine(kind, "Время"),
        picture(kTimeChart, ReportEnd::Paragraph),
        line({kept(time, fieldNamed(times, kTimeLabel))}),
        line({kept(time, fieldNamed(times, kTimeWarningMemo))}),
        mark(),
        againstSpeedTable("Таблица t от V:", timeSeries(kind)),
        mark(),

        limitLine(kind, "Путь"),
        picture(kDistanceChart, ReportEnd::Paragraph),
        line({walked(kDistanceLabel)}),
        filledLine(walked(kDistanceNoAccelerationLabel)),
        mark(),
        againstSpeedTable("Таблица s от V:", distanceSeries(kind)),
        mark(),

        line({lit("Путевой расход топлива:")}),
        picture(kFuelChart, ReportEnd::Paragraph),
        mark(),
        againstSpeedTable("Таблица G от V:", fuelSeries(kind)),
        mark(),
    };
}

}  // namespace

// The gear check covers the reverse ratio column and every gear's ratio column. The converter
// check refuses the report when no converter is chosen on tab 1a. The title joins the Variant's
// vehicle word with the model name.
ReportDefinition hydromechReport(CheckingKind kind)
{
    const Variant v = variant(kind);
    ReportDefinition report;
    QStringList ratioColumns{kReverseRatio};
    for (int gear = 1; gear <= kAutomaticGearCount; ++gear)
        ratioColumns << gearRatioColumn(gear);
    const ReportCheck someGear = someGearCheck(ratioColumns);
    report.checks = tractionReportChecks(checkingWindowConfig(kind).vehicleCombo,
                                         {someGear, notChosenCheck(kConverterList, "Вы не выбрали конвертер на закладке 1a.")});
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"%1 с гидромеханической трансмиссией\" модели: ")
                             .arg(v.vehicle)),
                     modelName()}};
    std::vector<ReportItem> items;
    // The sections are appended in this order, and the report's contents follow the same order.
    for (const std::vector<ReportItem>& section :
         {inputData(kind, v), jointOperationAndTurbine(kind), tractionCharacteristic(kind, v), speedAgainstEngineSpeed(kind),
          dynamicCharacteristic(kind), balanceAndAcceleration(kind), timeDistanceAndFuel(kind)})
        append(items, section);
    report.contents = contentsOf(std::move(items));
    return report;
}

void installHydromechReportTab(CheckingWindow& window)
{
    // The model prompt and default model come from the same Variant that hydromechReport picks for
    // this window kind.
    const Variant v = variant(window.kind());
    installReportTab(window, window.page(CheckingPage::Report), v.modelPrompt, v.defaultModel,
                     hydromechReport(window.kind()));
}

}  // namespace zvk
