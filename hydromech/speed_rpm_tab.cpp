// Tab 9б: wheel force and road speed against engine (turbine) speed, with every speed point
// listed in a memo.
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {


// Tab_Temp_V<g>_ot_nt<series>
QString speedDataSet(const QString& series)
{
    return QStringLiteral("Query_Temp_V%1_ot_nt%2").arg(series.section(QLatin1Char('_'), 0, 0), series);
}

QStringList speedDataSets()
{
    QStringList out{speedDataSet(kForwardSeries), speedDataSet(kReverseSeries)};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << speedDataSet(gearRatioColumn(g));
    return out;
}

// The force series do not follow their tables: gear 1 is drawn by _6, gears 2 to 6 by _1 to _5.
QString forceSeriesOf(const QString& series)
{
    if (series == kForwardSeries || series == kReverseSeries)
        return QStringLiteral("LineSeries_F_ot_nt") + series;
    const int gear = series.toInt();
    return QStringLiteral("LineSeries_F_ot_nt_%1").arg(gear == 1 ? 6 : gear - 1);
}

QString speedSeriesOf(const QString& series)
{
    if (series == kForwardSeries || series == kReverseSeries)
        return QStringLiteral("LineSeries_V1_ot_nt") + series;
    return QStringLiteral("LineSeries_V%1_ot_nt_%1").arg(series);
}

QStringList allSeries()
{
    return QStringList{kReverseSeries, kForwardSeries} + QStringList{"1", "2", "3", "4", "5", "6"};
}

QStringList seriesNames(QString (*name)(const QString&))
{
    QStringList out;
    for (const QString& s : allSeries())
        out << name(s);
    return out;
}

void recompute(CheckingWindow& w)
{
    std::vector<ChartSeriesName> series = seriesOf(kRpmForceChart, seriesNames(forceSeriesOf));
    for (const ChartSeriesName& s : seriesOf(kSpeedRpmChart, seriesNames(speedSeriesOf)))
        series.push_back(s);
    const QStringList forceSets = seriesDataSets(kTurbineForceFamily);
    QStringList speedSets;  // in series order, reverse first
    for (const QString& suffix : seriesSuffixes())
        speedSets << speedDataSet(suffix);
    ResultTabRecompute run(w, forceSets + speedDataSets(), series);
    MemoWriter log(memo(w, kSpeedRpmMemo));
    log.clear();
    const SpeedRpmTabResult out = SpeedRpmTabSeries(ResultInputs(w).driveline());

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        writeSeriesRows(w, w.query(forceSets[s]), out.force[std::size_t(s)], kTurbineSpeedColumn, kForceColumn);
    QuotedRowWriter speeds(w, speedSets, out.speed, kTurbineSpeedColumn, kSpeedColumn);
    addMemoLines(log, out.memo, kTurbineSpeedColumn, kSpeedColumn,
                 [&](const MemoLine& line) -> const DataSet& { return speeds.upTo(line.table, line.row); });
    speeds.rest();
    leaveAt(w.query(kNetTorqueQuery), out.netRecord);
    if (out.failure)
        std::rethrow_exception(out.failure);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::SpeedVsRpm);
    Chart* force = addChart(page, kRpmForceChart, QStringLiteral("Тяговая характеристика силы на колёсах от частоты вращения коленвала."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("F, (kN);"), QRect(4, 4, 540, 470));
    Chart* speed = addChart(page, kSpeedRpmChart,
                            QStringLiteral("График зависимости скорости от частоты вращения коленвала двигателя и передачи (1-я передача внизу)."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("V, (км/ч);"), QRect(550, 4, 540, 470));
    for (const QString& s : allSeries()) {
        const bool converter = s == kForwardSeries || s == kReverseSeries;
        ChartSeries* f = force->addLineSeries(forceSeriesOf(s));
        f->setDataSource(&w.query(resultDataSet(kTurbineForceFamily, s)), kTurbineSpeedColumn, kForceColumn);
        ChartSeries* v = speed->addLineSeries(speedSeriesOf(s));
        v->setDataSource(&w.query(speedDataSet(s)), kTurbineSpeedColumn, kSpeedColumn);
        if (converter) {
            f->setColor(Qt::black);
            v->setColor(Qt::black);
        }
    }
    addMemo(page, kSpeedRpmMemo, {}, QRect(4, 500, 1086, 170));
    addLabel(page, kReverseNote, QRect(4, 478, 640, 17));
}

}  // namespace

void installSpeedVsRpmTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::SpeedVsRpm, buildControls, recompute);
}

}  // namespace zvk
