// Tab 11: the resistance to motion beside the traction force that tab 9а left.
#include "formulas/automatic_traction_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QLabel>

namespace zvk {

namespace {

// Runs before the tab is recomputed and reads the vehicle, the driveline, and the picture of the
// speed column of each series' resistance data set. resistanceSeries must list at least
// kAutomaticSeriesCount series.
BalanceTabInputs readInputs(CheckingWindow& w)
{
    const ResultSeriesList lines = resistanceSeries(w.kind());
    BalanceTabInputs in;
    in.vehicle = readVehicleInputs(w);
    in.line = readDriveline(w);
    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        in.speedPicture[std::size_t(s)] = columnPicture(w, lines[std::size_t(s)].dataSet, kSpeedColumn);
    return in;
}

void TabSheet11Show(CheckingWindow& w, const BalanceTabInputs& in)
{
    const ResultSeriesList lines = resistanceSeries(w.kind());
    // The recompute run covers only the resistance data sets and lines. The traction rows of tab
    // 9а are drawn on this tab but never rewritten here.
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));
    const BalanceTabResult out = BalanceTabSeries(in);

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        postSeriesRows(run, lines[std::size_t(s)], out.rows[std::size_t(s)]);
    // The net-torque query is left at the record that the computation reports.
    LeaveAt::record(out.netRecord).apply(w.query(kNetTorqueQuery));
    raiseFailure(out.end);
    // Commit comes last: after every series is posted, after the net-torque position is set and
    // after any failure in out.end is raised.
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    QWidget* page = w.page(CheckingPage::Balance);
    // The chart is 1086 × 500 at the page's top left; the captions start just below it, at y =
    // 510.
    Chart* chart = addChart(page, kBalanceChart, QStringLiteral("Тяговый баланс"), QStringLiteral("V, (км/ч)"), QStringLiteral("F, (kN);"),
                            QRect(4, 4, 1086, 500));
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    // The traction curves of tab 9а, then the resistance.
    bindSeriesLines(w, chart, balanceTractionSeries(w.kind()));
    bindSeriesLines(w, chart, resistanceSeries(w.kind()));

    // The report reads the Russian lines by name; the Chinese lines under them are unnamed.
    const BalanceCaptions captions = automaticBalanceCaptions(resultTabVariant(w));
    const std::pair<QString, QString> notes[] = {
        {kBalanceCaption1, captions.resistance},
        {kBalanceCaption2, captions.crossing},
        {QString(), QStringLiteral("阻力雙曲線與牽引特性的交點對應於給定條件下的最大可能速度。")},
        {kBalanceCaption3, captions.gear},
        {QString(), QStringLiteral("此交點所屬的牽引特性曲線表示可以移動的檔位數。")},
    };
    // The five notes sit 26 pixels apart, at y = 510, 536, 562, 588 and 614, so the reverse note
    // lands at y = 640.
    int y = 510;
    for (const auto& [name, note] : notes) {
        addLabel(page, note, QRect(4, y, 1086, 17), name);
        y += 26;
    }
    addReverseNote(page, QRect(4, y, 640, 17));
}

}  // namespace

BalanceCaptions automaticBalanceCaptions(const AutomaticResultTabsVariant& variant)
{
    // The crossing caption is a fixed sentence followed by the variant's own ending. The
    // resistance caption comes whole from the variant.
    return {variant.resistanceNote,
            QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует "
                           "максимально возможной для данных условий скорости движения.")
                + variant.crossingNoteEnd,
            QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер "
                           "возможной для движения передачи.")};
}

void installBalanceTab(CheckingWindow& window)
{
    // Controls are built first. The two hooks registered after them capture the window by
    // reference; one reads the inputs and the other draws the result.
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Balance, [&window] { return readInputs(window); },
        [&window](const auto& in) { TabSheet11Show(window, in); });
}

}  // namespace zvk
