// Tab 11: the resistance to motion beside the traction force that tab 9а left.
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/run_tab_parts.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QLabel>

namespace zvk {

namespace {


QStringList resistanceDataSets()
{
    QStringList out{kReverseResistanceDataSet};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << gearResistanceDataSet(g);
    return out;
}

QStringList resistanceSeries()
{
    QStringList out{QStringLiteral("LineSeries_F_soprotiv_100_R"), QStringLiteral("LineSeries_F_soprotiv_0")};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << QStringLiteral("LineSeries_F_soprotiv_%1").arg(g);
    return out;
}

void recompute(CheckingWindow& w)
{
    const ResultInputs in(w);
    const QStringList sets = resistanceDataSets();
    ResultTabRecompute run(w, sets, seriesOf(kBalanceChart, resistanceSeries()));

    // The data set of each series: no forward converter series here.
    std::array<QString, kAutomaticSeriesCount> seriesSets;
    seriesSets[kReverseSeriesIndex] = kReverseResistanceDataSet;
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        seriesSets[std::size_t(gearSeriesIndex(g))] = gearResistanceDataSet(g);
    BalanceTabInputs s;
    s.line = in.driveline();
    s.k_w = in.airCoefficient();
    s.A = in.frontalArea();
    s.f = in.rolling();
    s.m = in.grossMass();
    for (int i = 0; i < kAutomaticSeriesCount; ++i) {
        if (!seriesSets[std::size_t(i)].isEmpty())
            s.speedPicture[std::size_t(i)] = columnPicture(w, seriesSets[std::size_t(i)], kSpeedColumn);
    }
    const BalanceTabResult out = BalanceTabSeries(s);

    for (int i = 0; i < kAutomaticSeriesCount; ++i) {
        if (!seriesSets[std::size_t(i)].isEmpty())
            writeSeriesRows(w, w.query(seriesSets[std::size_t(i)]), out.rows[std::size_t(i)], kSpeedColumn, kForceColumn);
    }
    leaveAt(w.query(kNetTorqueQuery), out.netRecord);
    if (out.failure)
        std::rethrow_exception(out.failure);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Balance);
    Chart* chart = addChart(page, kBalanceChart, QStringLiteral("Тяговый баланс"), QStringLiteral("V, (км/ч)"), QStringLiteral("F, (kN);"),
                            QRect(4, 4, 1086, 500));
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    // The traction curves of tab 9а, then the resistance.
    for (const QString& set : seriesDataSets(kTractionFamily))
        chart->addLineSeries(QStringLiteral("LineSeries_balance_") + set.mid(int(qstrlen("Query_Temp_"))))
            ->setDataSource(&w.query(set), kSpeedColumn, kForceColumn);
    chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_100_R"))
        ->setDataSource(&w.query(kReverseResistanceDataSet), kSpeedColumn, kForceColumn);
    chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_0"))
        ->setDataSource(&w.query(QStringLiteral("Query_Temp_F_soprotiv_0")), kSpeedColumn, kForceColumn);
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        chart->addLineSeries(QStringLiteral("LineSeries_F_soprotiv_%1").arg(g))
            ->setDataSource(&w.query(gearResistanceDataSet(g)), kSpeedColumn, kForceColumn);

    // The report reads the Russian lines by name; the Chinese lines under them are unnamed.
    const auto& v = resultTabVariant(w);
    const std::pair<QString, QString> notes[] = {
        {kBalanceCaption1, v.resistanceNote},
        {kBalanceCaption2, QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует максимально возможной для данных условий скорости движения.") + v.crossingNoteEnd},
        {QString(), QStringLiteral("阻力雙曲線與牽引特性的交點對應於給定條件下的最大可能速度。")},
        {kBalanceCaption3, QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер возможной для движения передачи.")},
        {QString(), QStringLiteral("此交點所屬的牽引特性曲線表示可以移動的檔位數。")},
    };
    int y = 510;
    for (const auto& [name, note] : notes) {
        addLabel(page, note, QRect(4, y, 1086, 17), name);
        y += 26;
    }
    addReverseNote(page, QRect(4, y, 640, 17));
}

}  // namespace

void installBalanceTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Balance, buildControls, recompute);
}

}  // namespace zvk
