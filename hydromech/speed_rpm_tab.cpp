// Tab 9б: wheel force and road speed against engine (turbine) speed, with every speed point
// listed in a memo.
#include "formulas/result_walks.h"
#include "formulas/traction.h"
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

const QString kForceFamily = QStringLiteral("F_ot_nt");
const QString kRpmForceChart = QStringLiteral("DBChart_tyagovaya_h_ka_n");
const QString kSpeedChart = QStringLiteral("DBChart_V_ot_n");
const QString kMemo = QStringLiteral("MemoVотN");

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

QString gearMemoLine(int gear, const ResultRow& row)
{
    const QString gap = gear == 2 ? QStringLiteral("об/мин -  ") : QStringLiteral("об/мин - ");
    return QStringLiteral("%1-я перед:").arg(gear) + row.text(QStringLiteral("nt")) + gap + row.text(QStringLiteral("V")) +
           QStringLiteral(" км/ч");
}

void writeForces(CheckingWindow& w, const ResultInputs& in)
{
    const CheckingKind rw = w.kind();
    for (const bool reverse : {false, true}) {
        const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
        if (!in.present(ratio))
            continue;
        DataSet& table = w.query(resultDataSet(kForceFamily, reverse ? kReverseSeries : kForwardSeries));
        for (const ConverterPoint& p : ConverterSeries(in.turbinePoints())) {
            ResultRow row(table, rw, p.place);
            row.set(QStringLiteral("nt"), reverse ? -p.n_t : p.n_t);
            row.set(QStringLiteral("F"), TractionForce(p.M_t, in.ratio(ratio), in.axleRatio(), in.radius()));
            row.post();
        }
    }
    DataSet& net = w.query(kNetTorqueQuery);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!in.present(gearRatioColumn(g)))
            continue;
        DataSet& table = w.query(resultDataSet(kForceFamily, gearRatioColumn(g)));
        const WalkExtent walk = FullGearWalk(net.RecordCount());
        for (int p = 1; p <= walk.visited; ++p) {
            net.setRecNo(p);
            ResultRow row(table, rw);
            row.set(QStringLiteral("nt"), net.asFloat(QStringLiteral("n_otbor")));
            row.set(QStringLiteral("F"), TractionForce(net.asFloat(QStringLiteral("M_otbor")), in.ratio(gearRatioColumn(g)),
                                                      in.axleRatio(), in.radius()));
            row.post();
        }
    }
}

void writeSpeeds(CheckingWindow& w, const ResultInputs& in, MemoWriter& log)
{
    const CheckingKind rw = w.kind();
    const std::vector<ConverterPoint> points = ConverterSeries(in.turbinePoints());
    for (const bool reverse : {false, true}) {
        const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
        if (!in.present(ratio))
            continue;
        DataSet& table = w.query(speedDataSet(reverse ? kReverseSeries : kForwardSeries));
        const QString prefix = reverse ? QStringLiteral("Зад-я перед ГТ точ.") : QStringLiteral("1-я перед ГТ точ.");
        for (int place = 0; place < kConverterPointCount; ++place) {
            for (const ConverterPoint& p : points) {
                if (p.place != place)
                    continue;
                // The reverse rows keep the positive speed beside the forward ones.
                ResultRow row(table, rw, p.place);
                row.set(QStringLiteral("nt"), p.n_t);
                row.set(QStringLiteral("V"), VehicleSpeed(p.n_t, in.radius(), in.ratio(ratio), in.axleRatio()));
                row.post();
                log.add(prefix + QString::number(place + 1) + QStringLiteral(": ") + row.text(QStringLiteral("nt")) +
                        QStringLiteral(" об/мин - ") + row.text(QStringLiteral("V")) + QStringLiteral(" км/ч"));
            }
            log.add(QString());
        }
    }
    DataSet& net = w.query(kNetTorqueQuery);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!in.present(gearRatioColumn(g)))
            continue;
        if (g > 1)
            log.add(QString());
        DataSet& table = w.query(speedDataSet(gearRatioColumn(g)));
        const WalkExtent walk = FullGearWalk(net.RecordCount());
        for (int p = 1; p <= walk.visited; ++p) {
            net.setRecNo(p);
            ResultRow row(table, rw);
            row.set(QStringLiteral("nt"), net.asFloat(QStringLiteral("n_otbor")));
            row.set(QStringLiteral("V"), VehicleSpeed(net.asFloat(QStringLiteral("n_otbor")), in.radius(),
                                                      in.ratio(gearRatioColumn(g)), in.axleRatio()));
            row.post();
            log.add(gearMemoLine(g, row));
        }
    }
}

void recompute(CheckingWindow& w)
{
    const ResultInputs in(w);
    std::vector<ChartSeriesName> series = seriesOf(kRpmForceChart, seriesNames(forceSeriesOf));
    for (const ChartSeriesName& s : seriesOf(kSpeedChart, seriesNames(speedSeriesOf)))
        series.push_back(s);
    ResultTabRecompute run(w, seriesDataSets(kForceFamily) + speedDataSets(), series);
    MemoWriter log(memo(w, kMemo));
    log.clear();
    writeForces(w, in);
    writeSpeeds(w, in, log);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::SpeedVsRpm);
    Chart* force = addChart(page, kRpmForceChart, QStringLiteral("Тяговая характеристика силы на колёсах от частоты вращения коленвала."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("F, (kN);"), QRect(4, 4, 540, 470));
    Chart* speed = addChart(page, kSpeedChart,
                            QStringLiteral("График зависимости скорости от частоты вращения коленвала двигателя и передачи (1-я передача внизу)."),
                            QStringLiteral(" nдв (об/мин)"), QStringLiteral("V, (км/ч);"), QRect(550, 4, 540, 470));
    for (const QString& s : allSeries()) {
        const bool converter = s == kForwardSeries || s == kReverseSeries;
        ChartSeries* f = force->addLineSeries(forceSeriesOf(s));
        f->setDataSource(&w.query(resultDataSet(kForceFamily, s)), QStringLiteral("nt"), QStringLiteral("F"));
        ChartSeries* v = speed->addLineSeries(speedSeriesOf(s));
        v->setDataSource(&w.query(speedDataSet(s)), QStringLiteral("nt"), QStringLiteral("V"));
        if (converter) {
            f->setColor(Qt::black);
            v->setColor(Qt::black);
        }
    }
    addMemo(page, kMemo, {}, QRect(4, 500, 1086, 170));
    addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, 478, 640, 17));
}

}  // namespace

void installSpeedVsRpmTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::SpeedVsRpm, buildControls, recompute);
}

}  // namespace zvk
