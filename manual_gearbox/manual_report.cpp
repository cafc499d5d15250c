/*
 * Builds the printed report of the bus and truck manual-gearbox windows. variant() picks the
 * settings each kind differs in, among them the gear count, font size, words, chart names and
 * table widths, plus the reader keys of the result tabs whose kept readings the lines print. The
 * section builders turn a Variant into ReportItem lists of lines, pictures, tables and marks;
 * manualReport assembles the title, the checks and the sections, in an order that differs between
 * truck and bus. installManualReportTab builds the definition for the window's kind and hands it
 * to the report tab.
 */
#include "manual_gearbox/manual_report.h"

#include "manual_gearbox/manual_names.h"
#include "manual_gearbox/manual_series.h"
#include "manual_gearbox/manual_tabs.h"
#include "reports/report_tab.h"
#include "reports/traction_report_parts.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"

namespace zvk {

namespace {

// What the bus and the truck report do differently.
struct Variant {
    // Selects the truck's branches throughout the section builders.
    bool truck;
    // Forward gear count, 10 for the truck and 6 for the bus; it is also the last gear passed to
    // manualSeries.
    int gears;
    double fontSize;
    QString vehicle;         // in the title
    QString defaultModel;
    QString gearWord;        // "На 1 передаче" / "На 1 передачи"
    QString powerChart;
    QString fuelChart;
    QString argumentUnit;    // after the speed headers of the tables against speed
    // Column widths of the series tables, passed to seriesTable.
    std::vector<double> widths;
    const ManualResultTabsVariant* tabs;  // the fields of the tabs whose results the lines print
    // The keys of the results the lines print (CheckingWindow::readerKey).
    QString tractionTab;
    QString dynamicTab;
    QString accelerationTab;
    QString timeTab;
    QString distanceTab;
};

// Fills the per-kind settings in aggregate order; the six trailing empty braces stand for tabs and
// the five keys, set below from the kind.
Variant variant(CheckingKind kind)
{
    Variant v;
    if (kind == CheckingKind::TruckMeh) {
        // The truck prints no unit after its speed headers.
        v = {true, 10, 9, QStringLiteral("Грузовик"), QStringLiteral("Модель грузовика"), QStringLiteral("передачи"),
             kManualTruckEnginePowerChart, kManualTruckEngineFuelChart, {}, equalWidths(22, 35), {}, {}, {}, {}, {}, {}};
    } else {
        // The bus's widths are equalWidths(13, 50) with one more width of 60 at the end.
        std::vector<double> widths = equalWidths(13, 50);
        widths.push_back(60);
        v = {false, 6, 10, QStringLiteral("Автобус"), QStringLiteral("Модель автобуса"), QStringLiteral("передаче"),
             kEnginePowerChart, kEngineFuelChart, QStringLiteral("(км/ч)"), std::move(widths), {}, {}, {}, {}, {}, {}};
    }
    v.tabs = &checkingWindowConfig(kind).manualTabs;
    v.tractionTab = CheckingWindow::readerKey(kind, CheckingPage::Traction);
    v.dynamicTab = CheckingWindow::readerKey(kind, CheckingPage::Dynamic);
    v.accelerationTab = CheckingWindow::readerKey(kind, CheckingPage::Acceleration);
    v.timeTab = CheckingWindow::readerKey(kind, CheckingPage::Time);
    v.distanceTab = CheckingWindow::readerKey(kind, CheckingPage::Distance);
    return v;
}

// --- tables: one column pair per gear, then the reverse ---------------------------------------

// The data sets of a family's series as the window names them: gears 1 … v.gears, then the reverse.
std::vector<Series> reportSeries(const Variant& v, ResultFamily family)
{
    const ResultSeriesList& series = manualSeries(family, v.gears);
    std::vector<Series> out;
    // For the bus this gives seven entries, named 1 to 6 and R; for the truck eleven.
    for (int gear = 1; gear <= v.gears; ++gear)
        out.push_back({QString::number(gear), gearSeries(series, gear).dataSet});
    out.push_back({QStringLiteral("R"), gearSeries(series, kReverse).dataSet});
    return out;
}

// A quantity of a family against speed.
SeriesTable againstSpeed(const Variant& v, const QString& caption, ResultFamily family)
{
    // The family's value column fills both value headings; speed is the argument column, with the
    // variant's unit.
    const QString& value = resultFamilyColumns(family).value;
    return seriesTable({caption, value, value, {}, kSpeedColumn, "V", v.argumentUnit}, reportSeries(v, family), v.widths);
}

// --- values the lines print ---------------------------------------------------------------------

// The shift time, the speed limit as its edit showed it, and the engine-speed limit of every gear
// (the truck's), as the tabs read them.
ReportPiece shiftTime(const Variant& v)
{
    // The time tab's kept shift time, formatted to kShiftTimeDecimals, combined by asRead with
    // what the edit now shows.
    return asRead({reading<ManualTimeInputs>(v.timeTab, [](const ManualTimeInputs& in) { return QVariant(in.shiftTime); })},
                  NumberFormat::fixed(kShiftTimeDecimals), nowShown(kShiftTimeEdit), kShiftTimeEdit);
}
ReportPiece speedLimit(const Variant& v)
{
    // The limit is kept as the edit's text, so it prints with no number format.
    return asRead({reading<ManualTimeInputs>(v.timeTab, [](const ManualTimeInputs& in) { return QVariant(in.limitText); })},
                  {}, nowShown(kSpeedLimitEdit));
}
ReportPiece engineSpeedLimit(const Variant& v)
{
    // The traction tab's netTorqueLimit, printed as a whole number; only truck lines use it.
    return asRead({reading<ManualTractionInputs>(v.tractionTab,
                                                 [](const ManualTractionInputs& in) { return QVariant(in.netTorqueLimit); })},
                  NumberFormat::whole(), nowShown(kEngineSpeedLimitEdit), kEngineSpeedLimitEdit);
}

// A gear's climbable grade as tab 7а computed it.
ReportPiece grade(const Variant& v, int gear) { return kept(v.tractionTab, manualGradeField(*v.tabs, gear)); }

// A field of the adhesion force as tab 7а or, later, its button computed it.
ReportPiece adhesionForce(const Variant& v, const ResultField<ManualAdhesionForce>& field)
{
    // heldBy chooses between the traction tab's reading and the recalculate button's, both keyed
    // on the adhesion force edit.
    return heldBy(kAdhesionForceEdit, {{v.tractionTab, kept(v.tractionTab, ofTraction(field))},
                                       {kRecalculateAdhesionButton, kept(kRecalculateAdhesionButton, field)}});
}

// --- sections --------------------------------------------------------------------------------

std::vector<ReportItem> inputData(const Variant& v)
{
    // Input data in print order: vehicle, gearbox and ratios, shift time, engine, the truck's
    // engine limit, engine charts, tyre, axle and take-offs, then a closing rule.
    std::vector<ReportItem> items = {line({lit("ИСХОДНЫЕ ДАННЫЕ:")})};
    append(items, vehicleInputLines(partRead(v.tractionTab, &ManualTractionInputs::vehicle)));
    items.push_back(line({lit("Коробка передач: "), chosenName(v.tractionTab, kGearboxList)}));

    QStringList forward;
    for (int gear = 1; gear <= v.gears; ++gear)
        forward << QString::number(gear);
    std::vector<GearRatioColumn> reverse;
    // The truck prints two reverse ratios, R1 and R2; the bus one, R.
    if (v.truck) {
        reverse.push_back({QStringLiteral("; "), QStringLiteral("R1="), kReverseRatio});
        reverse.push_back({QStringLiteral(" "), QStringLiteral("R2="), kSecondReverseRatio});
    } else {
        reverse.push_back({QStringLiteral("; "), QStringLiteral("R="), kReverseRatio});
    }
    items.push_back(line({lit("Передаточные числа коробки передач: "), gearRatios(v.tractionTab, forward, reverse), lit(".")}));
    items.push_back(line({lit("Время на переключение передач: "), shiftTime(v),
                          lit(v.truck ? QString() : QStringLiteral(" сек."))}));
    items.push_back(engineLine(v.tractionTab));
    if (v.truck)
        items.push_back(line({lit("Ограничение частоты вращение двиг. в расчёте: "), engineSpeedLimit(v), lit("об/мин.")}));
    // A paragraph each, so that a page takes what fits of them.
    append(items, {picture(kEngineTorqueChart, ReportEnd::Paragraph), picture(v.powerChart, ReportEnd::Paragraph),
                   picture(v.fuelChart, ReportEnd::Paragraph), tyreLine(v.tractionTab), axleLine(v.tractionTab)});
    append(items, takeOffLines(partRead(v.tractionTab, &ManualTractionInputs::takeOffs)));
    items.push_back(inputDataRule());
    return items;
}

// The two charts of the grade characteristic.
std::vector<ReportItem> gradeCharts()
{
    // Used by the truck after the traction results and by the bus after the
    // speed-against-engine-speed table.
    return {picture(kGearGradeChart, ReportEnd::Paragraph), mark(), picture(kTopGradeChart, ReportEnd::Paragraph)};
}

std::vector<ReportItem> tractionResults(const Variant& v)
{
    // The gear 1 line also prints the grade angle; each gear line appears only when gearInGearbox
    // finds that gear.
    std::vector<ReportItem> items = {
        heading({lit("РЕЗУЛЬТАТЫ РАСЧЁТА:")}),
        heading({lit("Тяговая характеристика:")}),
        line({lit("Максимальная скорость при выбранной частоте двигателя: "), kept(v.tractionTab, manualVmaxField()), lit(" км/ч")}),
        picture(kForceChart, ReportEnd::Paragraph),
        adhesionForceLine(manualAdhesionForceCaptions(), adhesionForce(v, fieldNamed(manualAdhesionFields(), kForceLimitPlane)),
                          adhesionForce(v, fieldNamed(manualAdhesionFields(), kAdhesionForceEdit))),
        picture(kGradeBarsChart, ReportEnd::Paragraph),
        picture(kTorqueChart, ReportEnd::Paragraph),
        when(gearInGearbox(v.tractionTab, 1),
             line({lit(QStringLiteral("На 1 %1 преодолеваемый уклон = ").arg(v.gearWord)), grade(v, 1),
                   lit(kGradePercentCaption), lit(" "), kept(v.tractionTab, manualGradeAngleField(*v.tabs)), lit(" "),
                   lit(kGradeDegreesCaption)})),
    };
    // Gears 2 to v.gears print only the percent value, gears 2 to 6 for the bus.
    for (int gear = 2; gear <= v.gears; ++gear)
        items.push_back(when(gearInGearbox(v.tractionTab, gear),
                             line({lit(QStringLiteral("На %1 %2 преодолеваемый уклон = ").arg(gear).arg(v.gearWord)),
                                   grade(v, gear), lit("%")})));
    items.push_back(mark());
    if (v.truck)
        append(items, gradeCharts());
    return items;
}

std::vector<ReportItem> speedAgainstEngineSpeed(const Variant& v)
{
    // Speed against the turbine speed column, one column pair per gear plus the reverse.
    std::vector<ReportItem> items = {
        picture(kSpeedRpmChart, ReportEnd::Paragraph),
        table(seriesTable({"Таблица V от n:", kSpeedColumn, "V", {}, kTurbineSpeedColumn, "n", {}},
                          reportSeries(v, ResultFamily::SpeedVsEngineSpeed), v.widths)),
    };
    // The bus places the grade charts here, after two marks.
    if (!v.truck) {
        append(items, {mark(), mark()});
        append(items, gradeCharts());
    }
    return items;
}

std::vector<ReportItem> dynamicCharacteristic(const Variant& v)
{
    std::vector<ReportItem> items = {
        line({lit("Динамическая характеристика:")}),
        picture(kDynamicChart, ReportEnd::Paragraph),
        adhesionDynamicFactorLine(adhesionFactorCaptions(), kept(v.dynamicTab, fieldNamed(manualDynamicFields(), kAdhesionFactorEdit))),
    };
    SeriesTable dynamic = againstSpeed(v, QStringLiteral("Таблица D от V:"), ResultFamily::DynamicFactor);
    if (v.truck) {
        // The truck replaces the fourth header's text before the table is added.
        dynamic.headers[3] = QStringLiteral("V2)");
        items.push_back(table(dynamic));
    } else {
        // Only the bus prints the critical-speed memo lines, above the table.
        append(items, {line({kept(v.dynamicTab, fieldNamed(manualDynamicFields(), kCriticalSpeedMemo))}), table(dynamic), mark()});
    }
    return items;
}

std::vector<ReportItem> tractionBalance()
{
    std::vector<ReportItem> items = {line({lit("Тяговый баланс:")}),
                                     picture(kBalanceChart, ReportEnd::Paragraph)};
    append(items, balanceCaptionLines(manualBalanceCaptions()));
    return items;
}

std::vector<ReportItem> accelerationAndTime(const Variant& v)
{
    // The acceleration line prints the first field of manualAccelerationFields, the memo lines of
    // the rows NoAcceleration flagged.
    std::vector<ReportItem> items = {
        line({lit("Ускорение:")}),
        picture(kAccelerationChart, ReportEnd::Paragraph),
        line({kept(v.accelerationTab, manualAccelerationFields().front())}),
        mark(),
        table(againstSpeed(v, QStringLiteral("Таблица a от V:"), ResultFamily::Acceleration)),
    };
    if (v.truck) {
        // The truck heads the time section with the engine speed at shifting; the bus with a plain
        // heading after a mark.
        items.push_back(heading({lit("Частота вращение коленвала двигателя при переключении = "),
                                 engineSpeedLimit(v), lit(" об/мин и тогда:")}));
    } else {
        append(items, {mark(), heading({lit("Время разгона:")})});
    }
    append(items, {
                      line({lit("Разгон до V="), speedLimit(v), lit(" км/ч:")}),
                      picture(kTimeChart, ReportEnd::Paragraph),
                      line({kept(v.timeTab, fieldNamed(manualTimeFields(), kTimeLabel))}),
                      filledLine(kept(v.timeTab, fieldNamed(manualTimeFields(), kTimeNoAccelerationLabel))),
                      mark(),
                      table(againstSpeed(v, QStringLiteral("Таблица t от V:"), ResultFamily::AccelerationTime)),
                      mark(),
                  });
    return items;
}

std::vector<ReportItem> distanceAndFuel(const Variant& v)
{
    // The distance part prints its kept summary and no-acceleration sentence; the fuel part only
    // its chart and table.
    return {
        line({lit("Путь разгона до V="), speedLimit(v), lit(" км/ч:")}),
        picture(kDistanceChart, ReportEnd::Paragraph),
        line({kept(v.distanceTab, fieldNamed(manualDistanceFields(), kDistanceLabel))}),
        filledLine(kept(v.distanceTab, fieldNamed(manualDistanceFields(), kDistanceNoAccelerationLabel))),
        mark(),
        table(againstSpeed(v, QStringLiteral("Таблица s от V:"), ResultFamily::AccelerationDistance)),
        mark(),
        line({lit("Путевой расход топлива:")}),
        picture(kFuelChart, ReportEnd::Paragraph),
        mark(),
        table(againstSpeed(v, QStringLiteral("Таблица G от V:"), ResultFamily::Fuel)),
        mark(),
    };
}

}  // namespace

ReportDefinition manualReport(CheckingKind kind)
{
    const Variant v = variant(kind);
    ReportDefinition report;
    report.layout.fontSize = v.fontSize;
    // The ratio columns checked for some gear: the reverse, then 1 to v.gears, seven columns for
    // the bus.
    QStringList ratioColumns{kReverseRatio};
    for (int gear = 1; gear <= v.gears; ++gear)
        ratioColumns << QString::number(gear);
    const ReportCheck someGear = someGearCheck(ratioColumns);
    // The checks also use the kind's vehicle combo from the window configuration.
    report.checks = tractionReportChecks(checkingWindowConfig(kind).vehicleCombo, {someGear});
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"%1 с механической трансмиссией\" модели: ").arg(v.vehicle)),
                     modelName()}};
    // Only the bus title gets a second line.
    if (!v.truck)
        report.title.push_back({lit("Расчёт производится в приложении для OS Windows \"ЛУМЕРКА\"")});

    std::vector<ReportItem> items = inputData(v);
    append(items, tractionResults(v));
    // The truck puts the dynamic characteristic and balance before the speed against engine speed,
    // with a mark between; the bus has speed against engine speed first and no mark. Both end with
    // acceleration, time, distance and fuel.
    if (v.truck) {
        append(items, dynamicCharacteristic(v));
        append(items, tractionBalance());
        items.push_back(mark());
        append(items, speedAgainstEngineSpeed(v));
    } else {
        append(items, speedAgainstEngineSpeed(v));
        append(items, dynamicCharacteristic(v));
        append(items, tractionBalance());
    }
    append(items, accelerationAndTime(v));
    append(items, distanceAndFuel(v));
    report.contents = contentsOf(std::move(items));
    return report;
}

void installManualReportTab(CheckingWindow& window)
{
    // The default model text comes from the kind's Variant, and the definition is built for the
    // same kind.
    installReportTab(window, window.page(CheckingPage::Report), QStringLiteral("Укажите более точную модель автобуса:"),
                     variant(window.kind()).defaultModel, manualReport(window.kind()));
}

}  // namespace zvk
