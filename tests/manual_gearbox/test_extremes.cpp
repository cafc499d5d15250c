// Both manual-gearbox windows at the extremes: every numeric edit in turn holds ±1e308, 1e-300
// or 0 while every calculation tab is shown; no text shows "INF" or "NAN", no fault a cascade.
#include "meh_window_fixture.h"

#include "support/extremes_sweep.h"

#include <QLocale>

using namespace zvk;
using namespace zvk::test;

namespace {

class ManualSweep : public ::testing::TestWithParam<SweepCase<CheckingKind>> {};

}  // namespace

TEST_P(ManualSweep, EveryInputEveryTab)
{
    Catalogue k;
    k.engine = {{1000, 500}, {1500, 550}, {2000, 520}};
    MehTestWindow w(GetParam().kind, k);
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000});
    std::vector<SweepCalculation> tabs;
    for (CheckingPage page : {CheckingPage::Traction, CheckingPage::TractionByTorque, CheckingPage::SpeedVsRpm,
                              CheckingPage::Grade, CheckingPage::Dynamic, CheckingPage::Balance,
                              CheckingPage::Acceleration, CheckingPage::Time, CheckingPage::Distance,
                              CheckingPage::Fuel})
        if (w.window->pageIndex(page) >= 0)
            tabs.push_back({QStringLiteral("tab %1").arg(int(page)), [&w, page] { w.showPage(page); }});
    if (w.kind == CheckingKind::BusMeh)
        tabs.push_back({QStringLiteral("adhesion recompute"), [&w] { w.click("Button_perecalcule_F_scepl"); }});
    for (const SweepCalculation& tab : tabs)
        tab.run();  // every table filled once before the sweep
    sweepNumericEdits(w.window.get(), w.ui.service, GetParam().value.value, tabs);
}

INSTANTIATE_TEST_SUITE_P(Manual, ManualSweep,
                         ::testing::ValuesIn(sweepCases({CheckingKind::BusMeh, CheckingKind::TruckMeh})), [](const auto& info) {
    return std::string(mehName(info.param.kind)) + extremeValueName(info.param.value);
});
