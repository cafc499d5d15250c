// The trolleybus window at the extremes: a catalogue product that overflows, and every numeric
// edit in turn holding ±1e308, 1e-300 or 0 while every calculation tab is shown and the report
// saved.
#include "troll_fixture.h"

#include "formulas/checked_math.h"
#include "support/extremes_sweep.h"
#include "support/report_fixture.h"

using namespace zvk;
using namespace zvk::test;

namespace {

const QStringList kCalculationTabs{"TabSheet9", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"};

}  // namespace

// Height × width of a catalogue trolleybus beyond the range: the overflow box, and the area edit
// keeps a number that the later tabs can read.
TEST(TrollExtremes, FrontalAreaProductOverflows)
{
    TrollWindow w;
    w.addTestCatalogue({{1000, 1000}, {1500, 1100}});
    storeElsewhere(w.db.databasePath(),
                   QStringLiteral("UPDATE Tab_Trolley SET Visota_Trolley = 1e200, Hirina_Trolley = 1e200 WHERE Model_Trolley = ?"),
                   {kTestTrolley});
    w.connect();
    w.choose(QStringLiteral("ComboBox_Trolley"), kTestTrolley);
    EXPECT_EQ(w.ui->texts(), QStringList{kOverflow});
    EXPECT_EQ(nonFiniteTexts(w.window.get()), QStringList{});
    w.ui->clear();
    w.show(QStringLiteral("TabSheet10"));
    for (const QString& text : w.ui->texts())
        EXPECT_FALSE(text.contains(QStringLiteral("is not a valid"))) << text.toStdString();
}

namespace {

class TrollSweep : public ::testing::TestWithParam<ExtremeValue> {};

}  // namespace

TEST_P(TrollSweep, EveryInputEveryTab)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {1500, 1100}, {2000, 1050}});
    w.setValue(QStringLiteral("NE_отбор"), 5);
    std::vector<SweepCalculation> tabs;
    for (const QString& tab : kCalculationTabs)
        tabs.push_back({tab, [&w, tab] { w.show(tab); }});
    ReportSession session;
    tabs.push_back(reportRun(w.ui.service, session.target(), [&w] { w.click(QStringLiteral("SpeedButton_Word")); }));
    for (const SweepCalculation& tab : tabs)
        tab.run();  // every table filled once before the sweep
    sweepNumericEdits(w.window.get(), w.ui.service, GetParam().value, tabs);
}

INSTANTIATE_TEST_SUITE_P(Troll, TrollSweep, ::testing::ValuesIn(kExtremeValues),
                         [](const auto& info) { return extremeValueName(info.param); });
