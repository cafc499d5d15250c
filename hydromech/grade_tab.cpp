// Tab 9в: the climbable grade of each series spread over its speeds, and one point per series at
// its top speed.
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

namespace zvk {

namespace {

const QString kFamily = QStringLiteral("Uk_ot_V");
const QString kTopSpeedDataSet = QStringLiteral("Query_Temp_Uk_ot_V");
const QString kReverseTopSpeedDataSet = QStringLiteral("Query_Temp_Uk_ot_V_R");
const QString kSpeedsChart = QStringLiteral("DBГрафикUkотV");
const QString kTopSpeedChart = QStringLiteral("ГрафикUk_Vmax");
const QString kMemo = QStringLiteral("MemoUkотV");

QString seriesName(const QString& suffix) { return QStringLiteral("LineSeries_Uk_ot_V_") + suffix; }
QStringList speedSeriesNames() { return prefixedSeries(seriesName(QString())); }

QString memoLine(const QString& prefix, const ResultRow& row)
{
    return prefix + row.text(QStringLiteral("Uk")) + QStringLiteral(" % - ") + row.text(QStringLiteral("V")) +
           QStringLiteral(" км/ч");
}

void writeConverterSeries(CheckingWindow& w, const ResultInputs& in, double grade, bool reverse, MemoWriter& log)
{
    const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
    if (!in.present(ratio))
        return;
    DataSet& table = w.query(resultDataSet(kFamily, reverse ? kReverseSeries : kForwardSeries));
    const TurbinePoints points = in.turbinePoints();
    for (int place = 0; place < kConverterPointCount; ++place) {
        const TurbinePoint& p = points[std::size_t(place)];
        if (p.M_t != 0) {
            ResultRow row(table, w.kind(), place);
            row.set(QStringLiteral("Uk"), grade);
            row.set(QStringLiteral("V"), ConverterSpeed(p.n_t, in.radius(), in.ratio(ratio), in.axleRatio(), reverse));
            row.post();
            const QString prefix = reverse ? QStringLiteral("Назад ГТ точ.%1: ") : QStringLiteral("1-я перед ГТ точ.%1: ");
            log.add(memoLine(prefix.arg(place + 1), row));
        }
        log.add(QString());
    }
}

void writeGearSeries(CheckingWindow& w, const ResultInputs& in, int gear, MemoWriter& log)
{
    if (!in.present(gearRatioColumn(gear)))
        return;
    DataSet& net = w.query(kNetTorqueQuery);
    DataSet& table = w.query(resultDataSet(kFamily, gearRatioColumn(gear)));
    // Gear 6 is not limited by its rpm limit here.
    const WalkExtent walk = gear == kAutomaticGearCount ? FullGearWalk(net.RecordCount())
                                                        : LimitedGearWalk(in.netTorqueSpeeds(), in.gearLimit(gear));
    for (int p = 1; p <= walk.visited; ++p) {
        net.setRecNo(p);
        ResultRow row(table, w.kind());
        row.set(QStringLiteral("Uk"), in.value(gearGradeEdit(gear)));
        row.set(QStringLiteral("V"), VehicleSpeed(net.asFloat(QStringLiteral("n_otbor")), in.radius(),
                                                  in.ratio(gearRatioColumn(gear)), in.axleRatio()));
        row.post();
        log.add(memoLine(QStringLiteral("%1-я перед: ").arg(gear), row));
    }
    leaveAt(net, walk.endRecord);
    log.add(QString());
}

// One row of the top-speed table: the series' grade with the speed of its last row, copied as
// text so that a series without rows gives an empty speed.
void writeTopSpeedRow(CheckingWindow& w, double grade, const QString& source, const QString& prefix, MemoWriter& log)
{
    ResultRow row(w.query(kTopSpeedDataSet), w.kind());
    row.set(QStringLiteral("Uk"), grade);
    row.setText(QStringLiteral("V"), w.query(source).asString(QStringLiteral("V")));
    row.post();
    log.add(memoLine(prefix, row));
}

void recompute(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultInputs in(w);
    std::vector<ChartSeriesName> series = seriesOf(kSpeedsChart, speedSeriesNames());
    series.push_back({kTopSpeedChart, QStringLiteral("LineSeries_Uk_ot_V")});
    series.push_back({kTopSpeedChart, QStringLiteral("LineSeries_Uk_ot_V_R")});
    ResultTabRecompute run(w, seriesDataSets(kFamily) + QStringList{kTopSpeedDataSet, kReverseTopSpeedDataSet}, series);
    MemoWriter log(memo(w, kMemo));
    log.clear();

    const double grade02 = in.value(v.grade02Edit);
    if (grade02 == 0)
        RejectInput(QStringLiteral("Уклон при ГТ_i=0 не может быть =0."));
    if (in.value(gearGradeEdit(1)) == 0)
        RejectInput(QStringLiteral("Уклон на 1 передаче не может быть =0."));

    log.add(QStringLiteral("График Uk от V на каждой передаче:"));
    writeConverterSeries(w, in, grade02, false, log);
    writeConverterSeries(w, in, grade02, true, log);
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        writeGearSeries(w, in, g, log);

    log.add(QStringLiteral("-------------------------"));
    log.add(QStringLiteral("График Uk от V max ВПЕРЁД:"));
    if (in.turbinePoints()[0].M_t != 0 && in.present(gearRatioColumn(1)))
        writeTopSpeedRow(w, grade02, resultDataSet(kFamily, kForwardSeries), QStringLiteral("1-я перед ГТ: "), log);
    log.add(QString());
    bool first = true;
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!in.present(gearRatioColumn(g)))
            continue;
        if (!first)
            log.add(QString());
        first = false;
        writeTopSpeedRow(w, in.value(gearGradeEdit(g)), resultDataSet(kFamily, gearRatioColumn(g)),
                         QStringLiteral("%1-я перед: ").arg(g), log);
    }
    run.commit();
}

Chart* gradeChart(QWidget* page, const QString& name, const QString& title, const QRect& geometry)
{
    Chart* chart = addChart(page, name, title, QStringLiteral("V, (км/ч) ;"), QStringLiteral("Уклон, (%);"), geometry);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    return chart;
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Grade);
    Chart* speeds = gradeChart(page, kSpeedsChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по всем скоростям."),
                               QRect(4, 4, 540, 470));
    const QStringList names = speedSeriesNames();
    const QStringList sets = seriesDataSets(kFamily);
    for (int s = 0; s < names.size(); ++s) {
        ChartSeries* series = speeds->addLineSeries(names[s]);
        series->setDataSource(&w.query(sets[s]), QStringLiteral("V"), QStringLiteral("Uk"));
        if (s == 0)
            series->setPenStyle(Qt::DashLine);
    }
    Chart* top = gradeChart(page, kTopSpeedChart, QStringLiteral("Тяговая характеристика по преодолеваемому уклону по max скорости."),
                            QRect(550, 4, 540, 470));
    ChartSeries* forward = top->addLineSeries(QStringLiteral("LineSeries_Uk_ot_V"));
    forward->setDataSource(&w.query(kTopSpeedDataSet), QStringLiteral("V"), QStringLiteral("Uk"));
    forward->setPointerVisible(true);
    ChartSeries* reverse = top->addLineSeries(QStringLiteral("LineSeries_Uk_ot_V_R"));
    reverse->setDataSource(&w.query(kReverseTopSpeedDataSet), QStringLiteral("V"), QStringLiteral("Uk"));
    reverse->setPointerVisible(true);
    reverse->setColor(Qt::black);
    reverse->setPenStyle(Qt::DashLine);
    addMemo(page, kMemo, {}, QRect(4, 480, 1086, 190));
}

}  // namespace

void installGradeTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Grade, buildControls, recompute);
}

}  // namespace zvk
