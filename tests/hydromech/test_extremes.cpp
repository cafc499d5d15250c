// Both automatic-transmission windows at the extremes: every numeric edit in turn holds ±1e308,
// 1e-300 or 0 while every calculation tab is shown on the starter components; no text shows
// "INF" or "NAN", no fault a cascade of boxes.
#include "result_tab_fixture.h"

#include "support/extremes_sweep.h"

using namespace zvk;
using namespace zvk::test;

namespace {

class GmpSweep : public ::testing::TestWithParam<SweepCase<CheckingKind>> {};

}  // namespace

TEST_P(GmpSweep, EveryInputEveryTab)
{
    GmpTestWindow w(GetParam().kind);
    chooseStarterComponents(w);
    std::vector<SweepCalculation> tabs;
    for (CheckingPage page : {CheckingPage::JointOperation, CheckingPage::TurbineOutput, CheckingPage::Traction,
                              CheckingPage::SpeedVsRpm, CheckingPage::Grade, CheckingPage::Dynamic,
                              CheckingPage::Balance, CheckingPage::Acceleration, CheckingPage::Time,
                              CheckingPage::Distance, CheckingPage::Fuel})
        tabs.push_back({QStringLiteral("tab %1").arg(int(page)), [&w, page] { w.showPage(page); }});
    for (const SweepCalculation& tab : tabs)
        tab.run();  // every table filled once before the sweep
    sweepNumericEdits(w.window.get(), w.ui.service, GetParam().value.value, tabs);
}

INSTANTIATE_TEST_SUITE_P(Windows, GmpSweep,
                         ::testing::ValuesIn(sweepCases({CheckingKind::BusGmp, CheckingKind::TruckGmp})), [](const auto& info) {
    return std::string(gmpName(info.param.kind)) + extremeValueName(info.param.value);
});
