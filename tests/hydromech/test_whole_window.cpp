/*
 * Shows every calculation page of the hydromechanical window, one after another in
 * kCalculationPages order, on the starter database with the starter components chosen, for both
 * bus and truck. It then checks that no message was recorded and that each result table holds the
 * expected number of rows. Tables written by walks over the net-torque rows must match the row
 * count of Tab_Temp_M_Otbor. Gear force tables only need to be non-empty, because a gear limit can
 * stop those walks early. Other tables have fixed counts, and two must stay empty.
 */
#include "result_tab_fixture.h"

#include <QPlainTextEdit>

using namespace zvk;
using namespace zvk::test;

namespace {

class WholeWindow : public ::testing::TestWithParam<CheckingKind> {};

// The pages are shown in this order by the test below.
const CheckingPage kCalculationPages[] = {CheckingPage::JointOperation, CheckingPage::TurbineOutput, CheckingPage::Traction,
                                          CheckingPage::SpeedVsRpm,     CheckingPage::Grade,         CheckingPage::Dynamic,
                                          CheckingPage::Balance,        CheckingPage::Acceleration,  CheckingPage::Time,
                                          CheckingPage::Distance,       CheckingPage::Fuel};

}  // namespace

TEST_P(WholeWindow, EveryCalculationTabInOrderOnTheStarterDatabase)
{
    GmpTestWindow w(GetParam());
    chooseStarterComponents(w);
    for (CheckingPage page : kCalculationPages)
        w.showPage(page);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->texts().join(QStringLiteral(" | ")).toStdString();

    const int netRows = tableRowCount(w, QStringLiteral("Tab_Temp_M_Otbor"));
    // More than two net-torque rows, so matching that count means something.
    ASSERT_GT(netRows, 2);
    for (int g = 1; g <= 6; ++g) {
        // The walks that visit every net-torque row.
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), netRows) << g;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_nt%1").arg(g)), netRows) << g;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V%1").arg(g)), netRows) << g;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_soprotiv_%1").arg(g)), netRows) << g;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_a_ot_V%1").arg(g)), netRows) << g;
        // Only non-empty here, since a gear limit can cut this walk short.
        EXPECT_GT(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V%1").arg(g)), 0) << g;
    }
    for (const char* series : {"1_100", "1_100_R"}) {
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_V") + QLatin1String(series)), 5) << series;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_D_ot_V") + QLatin1String(series)), 5) << series;
    }
    // Fixed counts for the reverse time and distance series and for the G tables.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_t_ot_V1_100_R")), 4);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_s_ot_V1_100_R")), 3);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_G_ot_V0")), 5);
    EXPECT_GT(tableRowCount(w, QStringLiteral("Tab_Temp_G_ot_V1")), 0);
    // Written by no window.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_soprotiv_0")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V_R")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V")), 7);
}

// Each case name comes from gmpName of the window kind.
INSTANTIATE_TEST_SUITE_P(Windows, WholeWindow, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });
