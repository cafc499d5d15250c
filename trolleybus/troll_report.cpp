#include "trolleybus/troll_report.h"

#include "formulas/checked_math.h"
#include "formulas/traction.h"
#include "formulas/trolleybus_tabs.h"
#include "platform/data/dataset.h"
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

// The readers of the input lines: tab 6а (the vehicle as tab 7 read it where 6а holds none).
const QString& tractionTab()
{
    static const QString key = CheckingWindow::readerKey(CheckingKind::Troll, CheckingPage::Traction);
    return key;
}

// A frontal area typed over the one the record's height and width give: the results read the
// area, so its line stands in place of theirs, which no result read.
bool areaInPlaceOfSizes(const ReportSource& source)
{
    const auto& w = dynamic_cast<const CheckingWindow&>(source);
    const std::optional<double> area = w.readNumber(kFrontalAreaEdit, tractionTab());
    if (!area)
        return false;
    const DataSet& trolley = w.query(kTrolleyQuery);
    try {
        return cmul(trolley.asFloat(kTrolleyHeightColumn), trolley.asFloat(kTrolleyWidthColumn)) != *area;
    } catch (const std::exception&) {
        return true;
    }
}

// The vehicle's lines, one paragraph as the memo shows them (each line ended): a value the
// calculations read from an edit as they read it, the others as the record holds them.
ReportItem vehicleLines(bool areaRead)
{
    const QString lineEnd = QStringLiteral("\r\n");
    std::vector<ReportPiece> pieces;
    for (const TrolleyMemoLine& memo : trolleyMemoLines()) {
        if (areaRead && memo.column == kTrolleyWidthColumn)
            continue;
        if (areaRead && memo.column == kTrolleyHeightColumn) {
            pieces.insert(pieces.end(), {lit(QStringLiteral("Лобовая площадь (m2) = ")), readBy(tractionTab(), kFrontalAreaEdit),
                                         lit(lineEnd)});
            continue;
        }
        pieces.insert(pieces.end(), {lit(memo.lead), memo.read ? readBy(tractionTab(), memo.column) : field(kTrolleyQuery, memo.column),
                                     lit(memo.tail + lineEnd)});
    }
    return when([areaRead](const ReportSource& source) { return areaInPlaceOfSizes(source) == areaRead; }, line(std::move(pieces)));
}

}  // namespace

ReportDefinition trolleybusReport()
{
    ReportDefinition report;
    report.layout = {DocxDocument::Orientation::Landscape, 10};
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
    report.contents = contentsOf({
        text(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ:")),
        vehicleLines(false),
        vehicleLines(true),
        line({lit(QStringLiteral("Двигатель: ")), readBy(tractionTab(), kEngineList)}, ReportEnd::Continue),
        chart(kMotorChart),
        line({lit(QStringLiteral("Количество двигателей: ")), readBy(tractionTab(), kMotorCountEdit)}),
        line({lit(QStringLiteral("Шины: ")), readBy(tractionTab(), kTyreList), lit(QStringLiteral(" ")), shown(kTyreRadiusLabel)}),
        // The axle memo's own line breaks end its paragraph.
        line({lit(QStringLiteral("Мост: ")), shown(kAxleMemo)}, ReportEnd::Continue),
        when(chosen(kTakeOffList), line({lit(QStringLiteral("Отбор мощности: ")), readBy(tractionTab(), kTakeOffList),
                                         lit(QStringLiteral(" на ")), readBy(tractionTab(), kTakeOffEdit), lit(QStringLiteral(" КВт"))})),
        text(QString(84, QLatin1Char('_'))),
        heading({lit(QStringLiteral("РЕЗУЛЬТАТЫ РАСЧЁТА:"))}),
        heading({lit(QStringLiteral("Тяговая характеристика:"))}),
        chart(kForceChart),
        line({shown(kForceLimitLead), lit(QStringLiteral(" ")), shown(kForceLimitPlane),
              lit(QStringLiteral(" = ")), shown(kAdhesionForceEdit), shown(kForceLimitTail)}),
        speedTable(QStringLiteral("Таблица F от V:"), kForceColumn, series.force.dataSet),
        mark(),
        chart(kTrolleyNetTorqueChart),
        mark(),
        chart(kTrolleyGradeChart),
        line({lit(QStringLiteral("Это при отборе мощности = ")), readBy(tractionTab(), kTakeOffEdit), lit(QStringLiteral(" КВт."))}),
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
