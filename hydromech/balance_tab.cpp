// Tab 11: the resistance to motion beside the traction force that tab 9а left.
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

#include <QLabel>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_tyagovyi_ballans");
const QString kReverseDataSet = QStringLiteral("Query_Temp_F_soprotiv_100_R");

QString gearDataSet(int gear) { return QStringLiteral("Query_Temp_F_soprotiv_%1").arg(gear); }

QStringList resistanceDataSets()
{
    QStringList out{kReverseDataSet};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << gearDataSet(g);
    return out;
}

QStringList resistanceSeries()
{
    QStringList out{QStringLiteral("LineSeries_F_soprotiv_100_R"), QStringLiteral("LineSeries_F_soprotiv_0")};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << QStringLiteral("LineSeries_F_soprotiv_%1").arg(g);
    return out;
}

void writeRow(CheckingWindow& w, const ResultInputs& in, DataSet& table, int point, double V)
{
    ResultRow row(table, w.kind(), point);
    row.set(QStringLiteral("V"), V);
    row.set(QStringLiteral("F"), ResistanceForce(in.airCoefficient(), in.frontalArea(), row.read(QStringLiteral("V")),
                                                 in.rolling(), in.grossMass()));
    row.post();
}

void recompute(CheckingWindow& w)
{
    const ResultInputs in(w);
    ResultTabRecompute run(w, resistanceDataSets(), seriesOf(kChart, resistanceSeries()));

    DataSet& reverse = w.query(kReverseDataSet);
    for (const ConverterPoint& p : in.present(kReverseRatio) ? ConverterSeries(in.turbinePoints()) : std::vector<ConverterPoint>{})
        writeRow(w, in, reverse, p.place, ConverterSpeed(p.n_t, in.radius(), in.ratio(kReverseRatio), in.axleRatio(), true));

    DataSet& net = w.query(kNetTorqueQuery);
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        if (!in.present(gearRatioColumn(g)))
            continue;
        DataSet& table = w.query(gearDataSet(g));
        const WalkExtent walk = FullGearWalk(net.RecordCount());
        for (int p = 1; p <= walk.visited; ++p) {
            net.setRecNo(p);
            writeRow(w, in, table, 0,
                     VehicleSpeed(net.asFloat(QStringLiteral("n_otbor")), in.radius(), in.ratio(gearRatioColumn(g)), in.axleRatio()));
        }
    }
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Balance);
    Chart* chart = addChart(page, kChart, QStringLiteral("Тяговый баланс"), QStringLiteral("V, (км/ч)"), QStringLiteral("F, (kN);"),
                            QRect(4, 4, 1086, 500));
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    // The traction curves of tab 9а, then the resistance.
    for (const QString& set : seriesDataSets(QStringLiteral("F_ot_V")))
        chart->addLineSeries(QStringLiteral("LineSeries_balance_") + set.mid(int(qstrlen("Query_Temp_"))))
            ->setDataSource(&w.query(set), QStringLiteral("V"), QStringLiteral("F"));
    chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_100_R"))
        ->setDataSource(&w.query(kReverseDataSet), QStringLiteral("V"), QStringLiteral("F"));
    chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_0"))
        ->setDataSource(&w.query(QStringLiteral("Query_Temp_F_soprotiv_0")), QStringLiteral("V"), QStringLiteral("F"));
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_%1").arg(g))
            ->setDataSource(&w.query(gearDataSet(g)), QStringLiteral("V"), QStringLiteral("F"));

    // The report reads the Russian lines by name; the Chinese lines under them are unnamed.
    const auto& v = resultTabVariant(w);
    const std::pair<QString, QString> notes[] = {
        {QStringLiteral("Label72"), v.resistanceNote},
        {QStringLiteral("Label73"), QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует максимально возможной для данных условий скорости движения.") + v.crossingNoteEnd},
        {QString(), QStringLiteral("阻力雙曲線與牽引特性的交點對應於給定條件下的最大可能速度。")},
        {QStringLiteral("Label74"), QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер возможной для движения передачи.")},
        {QString(), QStringLiteral("此交點所屬的牽引特性曲線表示可以移動的檔位數。")},
    };
    int y = 510;
    for (const auto& [name, note] : notes) {
        addLabel(page, note, QRect(4, y, 1086, 17), name);
        y += 26;
    }
    QLabel* reverse = addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, y, 640, 17));
    reverse->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
}

}  // namespace

void installBalanceTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Balance, buildControls, recompute);
}

}  // namespace zvk
