// Tab 9: the air and rolling resistance at every series point, drawn over the traction force.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QLabel>

namespace zvk {

namespace {


void showBalance(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::Resistance, kReverse, last),
                           familyLines(kBalanceChart, ResultFamily::Resistance, kReverse, last));

    ManualBalanceInputs in;
    in.vehicle = readVehicle(w, variant);
    const GearboxRatios gearbox = readGearbox(w, last);
    in.engineSpeeds = readNetTorqueSpeeds(w);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.balance, gearbox, last);
    in.speedPicture = columnPicture(w, seriesDataSet(ResultFamily::Resistance, kReverse), kSpeedColumn);
    postSeriesSet(run, w, ResultFamily::Resistance, ManualBalanceSeries(in));
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Balance);
    Chart* chart = addChart(page, kBalanceChart, QStringLiteral("Тяговый баланс"), QStringLiteral("V, (км/ч)"),
                            QStringLiteral("F, (kN);"), QRect(4, 4, 1084, 540));
    // The traction force of tab 7а under the resistance curves.
    bindFamilyLines(w, chart, ResultFamily::TractionForce, kReverse, variant.lastGear, QStringLiteral("Ballans_"));
    bindFamilyLines(w, chart, ResultFamily::Resistance, kReverse, variant.lastGear);
    const QStringList notes{
        QStringLiteral("Гипербола- это сила сопротивлений Fв+Ff."),
        QStringLiteral("Точка пересечения с гиперболой сопротивлений с тяговой характеристикой соответствует максимально возможной для данных условий скорости движения."),
        QStringLiteral("Кривая тяговой характеристики которой принадлежит эта точка пересечения, указывает на номер возможной для движения передачи."),
    };
    for (int k = 0; k < notes.size(); ++k)
        addLabel(page, notes[k], QRect(4, 550 + k * 20, 1084, 17), QStringLiteral("Label%1").arg(72 + k));
    addReverseNote(page, QRect(4, 614, 600, 17));
}

}  // namespace

void installBalanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Balance, buildControls, showBalance, variant);
}

}  // namespace zvk
