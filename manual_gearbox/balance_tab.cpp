// Tab 9: the air and rolling resistance at every series point, drawn over the traction force.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"
#include "traction_common/page_controls.h"

#include <QLabel>

#include <utility>

namespace zvk {

namespace {

// Gathers the vehicle inputs, the net torque rows, the gearbox up to variant.lastGear and which
// gears the variant's balance rule computes, for TabSheet11Show.
ManualBalanceInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ManualBalanceInputs in;
    in.vehicle = readVehicleInputs(w);
    const GearboxRatios gearbox = readGearbox(w, last);
    in.netTorque = readSeriesRows(w, netTorqueSeries(w.kind()), LeaveAt::unmoved());
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.balance, gearbox, last);
    // The speed column's picture is taken from the reverse data set of the resistance family.
    in.speedPicture = columnPicture(w, gearSeries(manualSeries(ResultFamily::Resistance, last), kReverse).dataSet,
                                    kSpeedColumn);
    return in;
}

// Computes the resistance series, posts each gear's rows, raises a recorded failure only after all
// are posted, then commits and returns the set.
ManualGearSeriesSet TabSheet11Show(CheckingWindow& w, const ManualBalanceInputs& in, const ManualResultTabsVariant& variant)
{
    const ResultSeriesList& series = manualSeries(ResultFamily::Resistance, variant.lastGear);
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));
    // The whole set is computed before any row is posted.
    const ManualGearSeriesSet out = ManualBalanceSeries(in);
    for (const ManualGearSeries& s : out.series)
        postSeriesRows(run, gearSeries(series, s.gear), s.rows);
    raiseFailure(out.end);
    run.commit();
    return out;
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Balance);
    // The traction force of tab 7а under the resistance curves.
    Chart* chart = addSeriesChart(w, page, QStringLiteral("Тяговый баланс"), QStringLiteral("V, (км/ч)"),
                                  QStringLiteral("F, (kN);"), QRect(4, 4, 1084, 540), balanceForceSeries(variant.lastGear));
    // The resistance lines are bound to the same chart, so the curves stand over the traction
    // force drawn from balanceForceSeries.
    bindSeriesLines(w, chart, manualSeries(ResultFamily::Resistance, variant.lastGear));
    // The report reads the notes by these names.
    const BalanceCaptions& captions = manualBalanceCaptions();
    const std::pair<QString, QString> notes[] = {
        {kBalanceCaption1, captions.resistance},
        {kBalanceCaption2, captions.crossing},
        {kBalanceCaption3, captions.gear},
    };
    // The three notes stack 20 apart, at y = 550, 570 and 590, leaving the reverse note at 614.
    int y = 550;
    for (const auto& [name, note] : notes) {
        addLabel(page, note, QRect(4, y, 1084, 17), name);
        y += 20;
    }
    addReverseNote(page, QRect(4, 614, 600, 17));
}

}  // namespace

// Built once and shared: the tab's labels and the report's balanceCaptionLines print the same
// three sentences.
const BalanceCaptions& manualBalanceCaptions()
{
    static const BalanceCaptions captions{
        QStringLiteral("Гипербола- это сила сопротивлений Fв+Ff."),
        QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует максимально "
                       "возможной для данных условий скорости движения."),
        QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер "
                       "возможной для движения передачи."),
    };
    return captions;
}

void installBalanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    // No result fields are given: the report shows this tab through its chart picture and these
    // captions.
    window.defineResultTab(
        CheckingPage::Balance, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet11Show(window, in, variant); });
}

}  // namespace zvk
