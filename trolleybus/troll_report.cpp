#include "trolleybus/troll_report.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "reports/report_tab.h"
#include "traction_common/checking_window.h"
#include "traction_common/result_controls.h"
#include "trolleybus/troll_catalogue.h"
#include "trolleybus/troll_result_tabs.h"

namespace zvk::trolley {

namespace {

// A table of one result series against the speed, ending its paragraph.
ReportItem speedTable(const QString& caption, const QString& value, const QString& dataSet)
{
    ReportItem item = table(SeriesTable{caption, {value, kSpeedColumn}, {{dataSet, value, kSpeedColumn}},
                                        equalWidths(2, 50), kEngineTorqueQuery});
    item.end = ReportEnd::Paragraph;
    return item;
}

ReportItem chart(const QString& name) { return picture(name, ReportEnd::Paragraph); }

ReportItem text(const QString& literal) { return line({lit(literal)}); }

// What tab 6а read when it last computed; nullptr while it holds no result.
const TractionInputs* tractionRead(const QObject& window)
{
    const auto* w = dynamic_cast<const CheckingWindow*>(&window);
    return w ? w->keptInputs<TractionInputs>(CheckingPage::Traction) : nullptr;
}

// The vehicle as the results read it: tab 6а's, else tab 7's; nullptr while neither holds one.
const VehicleInputs* vehicleRead(const QObject& window)
{
    if (const TractionInputs* traction = tractionRead(window))
        return &traction->vehicle;
    const auto* w = dynamic_cast<const CheckingWindow*>(&window);
    const DynamicInputs* dynamic = w ? w->keptInputs<DynamicInputs>(CheckingPage::Dynamic) : nullptr;
    return dynamic ? &dynamic->torque.vehicle : nullptr;
}

// The frontal area the results read, where the record's height and width do not give it (an area
// typed over theirs): its line stands in place of theirs, which no result read.
void replaceSizesByTheAreaRead(const QObject& window, double area, QStringList& lines)
{
    const auto& w = dynamic_cast<const CheckingWindow&>(window);
    const DataSet& trolley = w.query(kTrolleyQuery);
    const QString heightColumn = QStringLiteral("Visota_Trolley");
    const QString widthColumn = QStringLiteral("Hirina_Trolley");
    bool given = false;
    try {
        given = cmul(trolley.asFloat(heightColumn), trolley.asFloat(widthColumn)) == area;
    } catch (const std::exception&) {
    }
    if (given)
        return;
    const QString areaLine = QStringLiteral("Лобовая площадь (m2) = ") + numericEdit(w, kFrontalAreaEdit)->printedText(area);
    for (const TrolleyMemoLine& line : trolleyMemoLines()) {
        if (line.column != heightColumn && line.column != widthColumn)
            continue;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(line.lead)) {
                if (line.column == heightColumn)
                    lines[i] = areaLine;
                else
                    lines.removeAt(i);
                break;
            }
    }
}

// The trolleybus memo as shown, but a line whose value the calculations read from an edit gives
// the value they read: the record's would stand beside results computed from another.
ReportPiece trolleyMemoAsRead()
{
    ReportPiece piece{ReportPiece::Kind::Computed, {}, {}};
    piece.compute = [](const QObject& window) {
        QStringList lines = shownText(window, kTrolleyMemo).split(QStringLiteral("\r\n"));
        const VehicleInputs* vehicle = vehicleRead(window);
        if (!vehicle)
            return lines.join(QStringLiteral("\r\n"));
        for (QString& shown : lines)
            for (const TrolleyMemoLine& line : trolleyMemoLines())
                if (line.read && shown.startsWith(line.lead))
                    shown = line.lead + FloatToStr(vehicle->*line.read) + line.tail;
        replaceSizesByTheAreaRead(window, vehicle->A, lines);
        return lines.join(QStringLiteral("\r\n"));
    };
    return piece;
}

// A value tab 6а read, as its edit shows it; the edit as shown while the tab holds no result.
ReportPiece tractionInput(const QString& edit, const std::function<QString(const TractionInputs&)>& text)
{
    ReportPiece piece{ReportPiece::Kind::Computed, {}, {}};
    piece.compute = [edit, text](const QObject& window) {
        const TractionInputs* read = tractionRead(window);
        return read ? text(*read) : shownText(window, edit);
    };
    return piece;
}

ReportPiece motorsRead()
{
    return tractionInput(kMotorCountEdit, [](const TractionInputs& in) { return QString::number(in.motors); });
}

ReportPiece takeOffRead()
{
    return tractionInput(kTakeOffEdit, [](const TractionInputs& in) { return FormatFixed(in.takeOff, kTakeOffDecimals); });
}

}  // namespace

ReportDefinition trolleybusReport()
{
    ReportDefinition report;
    report.layout = {DocxDocument::Orientation::Landscape, 10};
    report.checks = {
        notChosenCheck(kEngineList, QStringLiteral("Вы не выбрали двигатель на закладке 2.")),
        notChosenCheck(kTyreList, kNoTyreMessage),
        notChosenCheck(kTrolleyList, QStringLiteral("Вы не выбрали модель автобуса.")),
        zeroValuesCheck({kAdhesionFactorEdit, kFrontalAreaEdit}, kTabSevenNotShownText),
        zeroValuesCheck({kGrossMassEdit},
                        QStringLiteral("Полная масска не может быть =0.")),
    };
    report.title = {{lit(QStringLiteral("РАСЧЁТ тяговой динамики: \"Троллейбуса или Электробуса\" модели: ")),
                     shown(kModelEdit)}};
    const TrolleySeries& series = trolleySeries();
    report.contents = contentsOf({
        text(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")),
        line({trolleyMemoAsRead()}),
        line({lit(QStringLiteral("Двигатель: ")), shown(kEngineList)}, ReportEnd::Continue),
        chart(kMotorChart),
        line({lit(QStringLiteral("Количество двигателей: ")), motorsRead()}),
        line({lit(QStringLiteral("Шины: ")), shown(kTyreList), lit(QStringLiteral(" ")), shown(kTyreRadiusLabel)}),
        // The axle memo's own line breaks end its paragraph.
        line({lit(QStringLiteral("Мост: ")), shown(kAxleMemo)}, ReportEnd::Continue),
        when(chosen(kTakeOffList), line({lit(QStringLiteral("Отбор мощности: ")), shown(kTakeOffList),
                                         lit(QStringLiteral(" на ")), takeOffRead(), lit(QStringLiteral(" КВт"))})),
        text(QString(84, QLatin1Char('_'))),
        text(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:")),
        text(QStringLiteral("Тяговая характеристика:")),
        chart(kForceChart),
        line({shown(kForceLimitLead), lit(QStringLiteral(" ")), shown(kForceLimitPlane),
              lit(QStringLiteral(" = ")), shown(kAdhesionForceEdit), shown(kForceLimitTail)}),
        speedTable(QStringLiteral("Таблица F от V:"), kForceColumn, series.force.dataSet),
        mark(),
        chart(kTrolleyNetTorqueChart),
        mark(),
        chart(kTrolleyGradeChart),
        line({lit(QStringLiteral("Это при отборе мощности = ")), takeOffRead(), lit(QStringLiteral(" КВт."))}),
        text(QStringLiteral("Динамическая характеристика:")),
        chart(kDynamicChart),
        line({shown(kDynamicLimitLead), lit(QStringLiteral(" ")), shown(kAdhesionFactorEdit),
              lit(QStringLiteral(" ")), shown(kDynamicLimitTail)}),
        speedTable(QStringLiteral("Таблица D от V:"), kDynamicFactorColumn, series.dynamic.dataSet),
        text(QStringLiteral("Тяговый баланс:")),
        chart(kBalanceChart),
        line({shown(kBalanceCaption1)}),
        line({shown(kBalanceCaption2), shown(kBalanceCaption3)}),
        text(QStringLiteral("Ускорение:")),
        chart(kAccelerationChart),
        speedTable(QStringLiteral("Таблица a от V:"), kAccelerationColumn, series.acceleration.dataSet),
        text(QStringLiteral("Время разгона:")),
        chart(kTimeChart),
        filledLine(kTimeNoAccelerationLabel),
        speedTable(QStringLiteral("Таблица t от V:"), kTimeColumn, series.time.dataSet),
        text(QStringLiteral("Путь разгона:")),
        chart(kDistanceChart),
        filledLine(kDistanceNoAccelerationLabel),
        speedTable(QStringLiteral("Таблица s от V:"), kDistanceColumn, series.distance.dataSet),
    });
    return report;
}

void installTrolleybusReport(CheckingWindow& window)
{
    installReportTab(window, window.page(CheckingPage::Report),
                     QStringLiteral("Укажите более точную модель троллейбуса:"), QStringLiteral("Модель троллейбуса"),
                     trolleybusReport());
}

}  // namespace zvk::trolley
