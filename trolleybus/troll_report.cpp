/*
 * Builds the trolleybus report definition and installs it on the window's report page. Most pieces
 * print what a calculation tab read when it last ran, kept under that tab's reader key. Where no
 * reading was kept, they fall back to what an edit now shows or what the stored trolleybus record
 * now holds. The vehicle block is built twice, once with the record's height and width and once
 * with a typed frontal area; a condition on each keeps exactly one of them. The result sections
 * then follow in the order tractive force, net torque and grade, dynamic factor, balance,
 * acceleration, time and distance.
 */
#include "trolleybus/troll_report.h"

#include "formulas/checked_math.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "reports/report_tab.h"
#include "reports/traction_report_parts.h"
#include "traction_common/checking_window.h"
#include "traction_common/input_tabs.h"
#include "trolleybus/troll_catalogue.h"
#include "trolleybus/troll_result_tabs.h"

namespace zvk::trolley {

namespace {

// A table of one result series against the speed, ending its paragraph.
ReportItem speedTable(const QString& caption, const QString& value, const QString& dataSet)
{
    // Two equal-width columns, the result value and the speed, both taken from the named data set.
    ReportItem item = table(SeriesTable{caption, {value, kSpeedColumn}, {{dataSet, value, kSpeedColumn}},
                                        equalWidths(2, 50), kEngineTorqueQuery});
    item.end = ReportEnd::Paragraph;
    return item;
}

ReportItem chart(const QString& name) { return picture(name, ReportEnd::Paragraph); }

ReportItem text(const QString& literal) { return line({lit(literal)}); }

// The keys of the tabs whose results the report prints.
QString tabKey(CheckingPage tab) { return CheckingWindow::readerKey(CheckingKind::Troll, tab); }

// Tab 6а reads every component and the vehicle; the vehicle as tab 7 read it where 6а holds no
// reading.
PartRead<VehicleInputs> tractionVehicle() { return partRead(tabKey(CheckingPage::Traction), &TractionInputs::vehicle); }
PartRead<VehicleInputs> dynamicVehicle()
{
    return {tabKey(CheckingPage::Dynamic),
            [](const ResultInputs& in) -> const VehicleInputs& { return in.as<DynamicInputs>().torque.vehicle; }};
}
// Traction's reading comes first and the dynamic tab's second. areaInPlaceOfSizes takes the first
// one whose tab kept inputs, so the traction tab wins when both ran.
std::vector<InputReading> vehicleReadings(double VehicleInputs::*value)
{
    auto of = [value](const VehicleInputs& vehicle) { return QVariant(vehicle.*value); };
    return {tractionVehicle().of(of), dynamicVehicle().of(of)};
}

// The given column of the trolleybus chosen as the traction tab read it, from the trolleybus
// query.
ReportPiece trolleyColumn(const QString& column)
{
    return chosenColumn(tabKey(CheckingPage::Traction), kTrolleyList, column, kTrolleyQuery);
}

// The take-off power tab 6а read.
ReportPiece takeOffPower()
{
    // The take-off power the traction tab kept, with kTakeOffDecimals decimals. Where none was
    // kept, the edit's current text is printed.
    return asRead({reading<TractionInputs>(tabKey(CheckingPage::Traction),
                                           [](const TractionInputs& in) { return QVariant(in.takeOff); })},
                  NumberFormat::fixed(kTakeOffDecimals), nowShown(kTakeOffEdit));
}

// A frontal area typed over the one the record's height and width give: the results read the
// area, so its line stands in place of theirs, which no result read.
bool areaInPlaceOfSizes(const ReportSource& source)
{
    // With no kept reading from either tab, the function returns false and the sizes are printed.
    std::optional<double> area;
    for (const InputReading& reading : vehicleReadings(&VehicleInputs::A))
        if (const ResultInputs* in = keptInputs(source, reading.key); in && !area)
            area = reading.value(*in).toDouble();
    if (!area)
        return false;
    // Uses the record chosen as the traction tab read it when there is one; otherwise the
    // trolleybus query's current stored values.
    const std::optional<ChosenItem> trolley = chosenAsRead(source, tabKey(CheckingPage::Traction), kTrolleyList);
    auto size = [&](const QString& column) {
        // An empty or non-numeric size throws, and the catch below turns that into true, so the
        // area line is printed.
        const std::optional<double> value =
            StoredNumber(trolley ? trolley->columns.value(column) : source.storedNow(kTrolleyQuery, column));
        if (!value)
            throw ArithmeticError("no number");
        return *value;
    };
    try {
        // An exact comparison: with height 3.4 and width 2.5 the product is 8.5, so a kept area of
        // 8.5 prints the sizes and a typed 9 prints the area. A throw from cmul also gives true.
        return cmul(size(kTrolleyHeightColumn), size(kTrolleyWidthColumn)) != *area;
    } catch (const std::exception&) {
        return true;
    }
}

// The vehicle's lines, one paragraph as the memo shows them (each line ended): a value the
// calculations read from an edit as they read it, the others as the chosen record held them.
ReportItem vehicleLines(bool areaRead)
{
    // Every line ends with CRLF, as the memo shows them.
    const QString lineEnd = QStringLiteral("\r\n");
    std::vector<ReportPiece> pieces;
    for (const TrolleyMemoLine& memo : trolleyMemoLines()) {
        // In area mode the width line is dropped and the height line is replaced by the area line,
        // which falls back to the frontal-area edit's current text.
        if (areaRead && memo.column == kTrolleyWidthColumn)
            continue;
        if (areaRead && memo.column == kTrolleyHeightColumn) {
            pieces.insert(pieces.end(), {lit(QStringLiteral("Лобовая площадь (m2) = ")),
                                         asRead(vehicleReadings(&VehicleInputs::A), NumberFormat::fixed(kFrontalAreaDecimals),
                                                nowShown(kFrontalAreaEdit), kFrontalAreaEdit),
                                         lit(lineEnd)});
            continue;
        }
        pieces.insert(pieces.end(),
                      {lit(memo.lead),
                       memo.read ? asRead(vehicleReadings(memo.read), NumberFormat::general(), nowStored(kTrolleyQuery, memo.column))
                                 : trolleyColumn(memo.column),
                       lit(memo.tail + lineEnd)});
    }
    // Only prints when the source's answer matches areaRead, so of the calls with false and true
    // exactly one appears.
    return when([areaRead](const ReportSource& source) { return areaInPlaceOfSizes(source) == areaRead; }, line(std::move(pieces)));
}

}  // namespace

ReportDefinition trolleybusReport()
{
    const QString traction = tabKey(CheckingPage::Traction);
    ReportDefinition report;
    report.layout = {DocxDocument::Orientation::Landscape, 10};
    // The report stops with the given message when the motor, the tyre or the trolleybus is not
    // chosen, or when the listed values are zero.
    report.checks = {
        notChosenCheck(kEngineList, kNoTrolleybusMotorText),
        notChosenCheck(kTyreList, kNoTyreMessage),
        notChosenCheck(kTrolleyList, QStringLiteral("Вы не выбрали модель автобуса.")),
        zeroValuesCheck({kAdhesionFactorEdit, kFrontalAreaEdit}, kTabSevenNotShownText),
        zeroValuesCheck({kGrossMassEdit},
                        QStringLiteral("Полная масска не может быть =0.")),
    };
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"Троллейбуса или Электробуса\" модели: ")),
                     modelName()}};
    const TrolleySeries& series = trolleySeries();
    const InputTabsVariant& inputs = checkingWindowConfig(CheckingKind::Troll).inputs;
    std::vector<ReportItem> items = {
        text(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")),
        vehicleLines(false),
        vehicleLines(true),
        line({lit(QStringLiteral("Двигатель: ")), chosenName(traction, kEngineList)}, ReportEnd::Continue),
        chart(kMotorChart),
        line({lit(QStringLiteral("Количество двигателей: ")),
              asRead({reading<TractionInputs>(traction, [](const TractionInputs& in) { return QVariant(in.motors); })},
                     NumberFormat::whole(), nowShown(kMotorCountEdit))}),
        line({lit(QStringLiteral("Шины: ")), chosenName(traction, kTyreList), lit(QStringLiteral(" ")),
              chosenCaption(traction, kTyreList, trolleyTyreRadiusCaption(), kTyreRadiusLabel)}),
        // The axle memo's own line breaks end its paragraph.
        line({lit(QStringLiteral("Мост: ")), chosenMemo(traction, kAxleList, axleMemoLines(inputs), kAxleMemo)},
             ReportEnd::Continue),
        when(chosenWhenRead(traction, kTakeOffList),
             line({lit(QStringLiteral("Отбор мощности: ")), chosenName(traction, kTakeOffList), lit(QStringLiteral(" на ")),
                   takeOffPower(), lit(QStringLiteral(" КВт"))})),
        inputDataRule(),
        heading({lit(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:"))}),
        heading({lit(QStringLiteral("Тяговая характеристика:"))}),
        chart(kForceChart),
        adhesionForceLine(adhesionForceCaptions(), lit(adhesionForceCaptions().plane), kept(traction, tractionFields().front())),
        speedTable(QStringLiteral("Таблица F от V:"), kForceColumn, series.force.dataSet),
        mark(),
        chart(kTrolleyNetTorqueChart),
        mark(),
        chart(kTrolleyGradeChart),
        line({lit(QStringLiteral("Это при отборе мощности = ")), takeOffPower(), lit(QStringLiteral(" КВт."))}),
        text(QStringLiteral("Динамическая характеристика:")),
        chart(kDynamicChart),
        adhesionDynamicFactorLine(adhesionFactorCaptions(), kept(tabKey(CheckingPage::Dynamic), dynamicFields().front())),
        speedTable(QStringLiteral("Таблица D от V:"), kDynamicFactorColumn, series.dynamic.dataSet),
        text(QStringLiteral("Тяговый баланс:")),
        chart(kBalanceChart),
    };
    // The balance captions follow the balance chart, before the acceleration section.
    append(items, balanceCaptionLines(balanceCaptions()));
    append(items, {
        text(QStringLiteral("Ускорение:")),
        chart(kAccelerationChart),
        speedTable(QStringLiteral("Таблица a от V:"), kAccelerationColumn, series.acceleration.dataSet),
        text(QStringLiteral("Время разгона:")),
        chart(kTimeChart),
        filledLine(kept(tabKey(CheckingPage::Time), timeFields().front())),
        speedTable(QStringLiteral("Таблица t от V:"), kTimeColumn, series.time.dataSet),
        text(QStringLiteral("Путь разгона:")),
        chart(kDistanceChart),
        filledLine(kept(tabKey(CheckingPage::Distance), distanceFields().front())),
        speedTable(QStringLiteral("Таблица s от V:"), kDistanceColumn, series.distance.dataSet),
    });
    report.contents = contentsOf(std::move(items));
    return report;
}

void installTrolleybusReport(CheckingWindow& window)
{
    // The report page's prompt asks for a more exact trolleybus model. The name it takes is what
    // modelName() prints in the title.
    installReportTab(window, window.page(CheckingPage::Report),
                     QStringLiteral("Укажите более точную модель троллейбуса:"), QStringLiteral("Модель троллейбуса"),
                     trolleybusReport());
}

}  // namespace zvk::trolley
