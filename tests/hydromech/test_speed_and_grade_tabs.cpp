/*
 * Tests the speed-against-engine-speed page and the grade page of the result window through the
 * ResultTabWindow fixture. Each test fills turbine points, net-torque rows and numeric edits,
 * shows a page, then reads table rows, memo lines and shown messages. Most tests show the page a
 * second time and expect identical output, so rows and memo lines are replaced, not appended. The
 * grade tests run once for each of the two CheckingKind values. Two tests build the window from a
 * Drive with one gear ratio cleared.
 */
#include "result_tab_fixture.h"

#include "formulas/checked_math.h"
#include "formulas/traction.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// Four engine-speed rows, so every unlimited gear series gets four rows; a max_n limit of 1200
// keeps only 800, 1000 and 1200.
const std::vector<std::pair<int, double>> kNetRows{{800, 600}, {1000, 650}, {1200, 700}, {1400, 680}};

}  // namespace

// ---- speed and force against engine speed --------------------------------------------------------

TEST(SpeedVsRpmTab, ConverterRowsKeepTurbineSpeedsAndReverseSpeedsPositive)
{
    ResultTabWindow w(CheckingKind::BusGmp);
    // Only two turbine points are filled, so each converter series below has two rows.
    w.setTurbine(0, 1500, 400);
    w.setTurbine(4, 1800, 300);
    w.setNetTorque(kNetRows);
    w.numeric(QStringLiteral("max_n_3"))->setValue(900);  // not a limit here
    w.showPage(CheckingPage::SpeedVsRpm);
    EXPECT_TRUE(w.ui->shown.isEmpty());

    const auto forceReverse = tableRows(w, QStringLiteral("Tab_Temp_F_ot_nt1_100_R"), QStringLiteral("nt"), QStringLiteral("F"));
    ASSERT_EQ(forceReverse.size(), 2u);
    // The reverse force table stores the turbine speed negated, while the forward force table and
    // the reverse speed table keep 1500.
    EXPECT_EQ(forceReverse[0].first.toDouble(), -1500);
    EXPECT_EQ(tableRows(w, QStringLiteral("Tab_Temp_F_ot_nt1_100"), QStringLiteral("nt"), QStringLiteral("F"))[0].first.toDouble(), 1500);
    const auto speedReverse = tableRows(w, QStringLiteral("Tab_Temp_V1_ot_nt1_100_R"), QStringLiteral("nt"), QStringLiteral("V"));
    ASSERT_EQ(speedReverse.size(), 2u);
    EXPECT_EQ(speedReverse[0].first.toDouble(), 1500);
    EXPECT_EQ(speedReverse[0].second.toDouble(), 14.14);  // 1500·0.5·0.377 / 20 = 14.1375, two decimals at the 0.2 point
    EXPECT_EQ(speedReverse[1].second.toDouble(), 17.0);   // 16.965, one decimal elsewhere
    for (int g = 1; g <= 6; ++g) {
        // The name holds %1 twice and arg fills both, giving for example Tab_Temp_V3_ot_nt3.
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_nt%1").arg(g)), 4) << g;
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), 4) << g;
    }

    const QStringList memo = memoLines(w, QStringLiteral("MemoVотN"));
    // Fifteen blank lines, the same count as on an empty page, so the separators do not depend on
    // how much is written.
    EXPECT_EQ(memo.count(QString()), 15);
    // The first forward converter point gives 1500·0.5·0.377 / 15 = 18.85.
    EXPECT_EQ(memo[0], QStringLiteral("1-я перед ГТ точ.1: 1500 об/мин - 18.85 км/ч"));
    EXPECT_EQ(memo[7], QStringLiteral("Зад-я перед ГТ точ.1: 1500 об/мин - 14.14 км/ч"));
    // Gear lines are matched character for character, including the double space after the dash in
    // the second-gear line.
    EXPECT_TRUE(memo.contains(QStringLiteral("1-я перед:800об/мин - 10.1 км/ч")));
    EXPECT_TRUE(memo.contains(QStringLiteral("2-я перед:800об/мин -  15.1 км/ч")));

    // A second show must neither add rows nor repeat memo lines.
    w.showPage(CheckingPage::SpeedVsRpm);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_V1_ot_nt1_100_R")), 2);
    EXPECT_EQ(memoLines(w, QStringLiteral("MemoVотN")), memo);
}

TEST(SpeedVsRpmTab, NothingToWriteLeavesFifteenEmptyLines)
{
    // Neither turbine points nor torque rows are set, so nothing is computed for any series.
    ResultTabWindow w(CheckingKind::TruckGmp);
    w.showPage(CheckingPage::SpeedVsRpm);
    EXPECT_EQ(memoLines(w, QStringLiteral("MemoVотN")), QStringList(15, QString()));
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_nt1_100")), 0);
}

// A gearbox without a sixth ratio: gear 6 is absent, without a message.
TEST(SpeedVsRpmTab, MissingSixthRatioLeavesGearSixOut)
{
    Drive d;
    // A null sixth ratio.
    d.gears[5] = QVariant();
    ResultTabWindow w(CheckingKind::BusGmp, d);
    w.setNetTorque(kNetRows);
    w.showPage(CheckingPage::SpeedVsRpm);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_nt6")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_V6_ot_nt6")), 0);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_F_ot_nt5")), 4);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_V5_ot_nt5")), 4);
    const QStringList memo = memoLines(w, QStringLiteral("MemoVотN"));
    EXPECT_TRUE(memo.filter(QStringLiteral("6-я перед")).isEmpty());
    // With gear 6 absent, the fifth gear's line ends the memo.
    EXPECT_TRUE(memo.last().startsWith(QStringLiteral("5-я перед:"))) << memo.last().toStdString();
}

// ---- grade characteristic ---------------------------------------------------------------------

namespace {

class GradeTab : public ::testing::TestWithParam<CheckingKind> {};

// Gear 1 gets gear1 and gears 2 to 6 get 10 − g, that is 8, 7, 6, 5 and 4; the 0.2 grade goes into
// the edit whose name the window variant supplies.
void setGrades(const ResultTabWindow& w, double grade02, double gear1)
{
    w.numeric(resultTabVariant(*w.window).grade02Edit)->setValue(grade02);
    for (int g = 1; g <= 6; ++g)
        w.numeric(QStringLiteral("spSkinNumericEdit_uklon_%1").arg(g))->setValue(g == 1 ? gear1 : 10.0 - g);
}

// Every table of the grade page, each expected empty after a rejected input.
const QStringList kGradeTables{"Tab_Temp_Uk_ot_V1_100_R", "Tab_Temp_Uk_ot_V1_100", "Tab_Temp_Uk_ot_V1", "Tab_Temp_Uk_ot_V2",
                               "Tab_Temp_Uk_ot_V3",       "Tab_Temp_Uk_ot_V4",     "Tab_Temp_Uk_ot_V5", "Tab_Temp_Uk_ot_V6",
                               "Tab_Temp_Uk_ot_V",        "Tab_Temp_Uk_ot_V_R"};

}  // namespace

TEST_P(GradeTab, SpreadsEachSeriesGradeAndCollectsTheTopSpeeds)
{
    ResultTabWindow w(GetParam());
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    setGrades(w, 31.4, 12.0);
    w.numeric(QStringLiteral("max_n_2"))->setValue(1200);
    w.numeric(QStringLiteral("max_n_6"))->setValue(500);  // gear 6 is not limited here
    w.showPage(CheckingPage::Grade);
    EXPECT_TRUE(w.ui->shown.isEmpty());

    for (const char* table : {"Tab_Temp_Uk_ot_V1_100", "Tab_Temp_Uk_ot_V1_100_R"}) {
        const auto rows = tableRows(w, QLatin1String(table), QStringLiteral("V"), QStringLiteral("Uk"));
        // Five rows per converter series, and each row carries the same 0.2 grade.
        ASSERT_EQ(rows.size(), 5u) << table;
        for (const auto& r : rows)
            EXPECT_EQ(r.second.toDouble(), 31.4) << table;
    }
    EXPECT_EQ(tableRows(w, QStringLiteral("Tab_Temp_Uk_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("Uk"))[0].first.toDouble(), -11.31);
    const auto gear2 = tableRows(w, QStringLiteral("Tab_Temp_Uk_ot_V2"), QStringLiteral("V"), QStringLiteral("Uk"));
    ASSERT_EQ(gear2.size(), 3u);  // 800, 1000, 1200 rpm
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V6")), 4);

    // Seven rows: top[0] is a converter point, and top[2] is the last row of the limited second
    // gear with the grade of 8 from setGrades.
    const auto top = tableRows(w, QStringLiteral("Tab_Temp_Uk_ot_V"), QStringLiteral("V"), QStringLiteral("Uk"));
    ASSERT_EQ(top.size(), 7u);
    EXPECT_EQ(top[0].first.toDouble(), 20.11);  // the 0.9 point: 1600·0.5·0.377 / 15 = 20.107
    EXPECT_EQ(top[2].first, gear2.back().first);
    EXPECT_EQ(top[2].second.toDouble(), 8.0);
    // No reverse top-speed rows are written.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V_R")), 0);

    const QStringList memo = memoLines(w, QStringLiteral("MemoUkотV"));
    // header; 2 × 5 × (point + empty); gears 4+3+4+4+4+4 rows and 6 empties; 2 separators;
    // converter line + empty; six gear lines with five empties
    EXPECT_EQ(memo.size(), 1 + 20 + 23 + 6 + 2 + 2 + 11);
    EXPECT_EQ(memo[1], QStringLiteral("1-я перед ГТ точ.1: 31.4 % - 15.08 км/ч"));
    // Index 11 follows the header and five forward points of two lines each: 1 + 2·5 = 11.
    EXPECT_EQ(memo[11], QStringLiteral("Назад ГТ точ.1: 31.4 % - -11.31 км/ч"));
    // The sixth gear's grade is 10 − 6 = 4, paired with the last top-speed row.
    EXPECT_EQ(memo.last(), QStringLiteral("6-я перед: 4 % - ") + top[6].first.toString() + QStringLiteral(" км/ч"));

    w.showPage(CheckingPage::Grade);
    EXPECT_EQ(memoLines(w, QStringLiteral("MemoUkотV")), memo);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V")), 7);
}

TEST_P(GradeTab, ChecksRejectBeforeAnythingIsWritten)
{
    const struct {
        double grade02, gear1;
        const char* message;
    } cases[] = {{0.0, 12.0, "Уклон при ГТ_i=0 не может быть =0."}, {31.4, 0.0, "Уклон на 1 передаче не может быть =0."}};
    for (const auto& c : cases) {
        ResultTabWindow w(GetParam());
        w.setAllTurbine(1200, 500);
        w.setNetTorque(kNetRows);
        setGrades(w, 31.4, 12.0);
        // This first show writes every table with valid grades, so the empty tables below show
        // that the rejection also clears earlier output.
        w.showPage(CheckingPage::Grade);
        setGrades(w, c.grade02, c.gear1);
        // Clearing the recorded messages leaves only those of the second show.
        w.ui->clear();
        w.showPage(CheckingPage::Grade);
        EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
        for (const QString& t : kGradeTables)
            EXPECT_EQ(tableRowCount(w, t), 0) << t.toStdString() << " " << c.message;
        EXPECT_TRUE(memoLines(w, QStringLiteral("MemoUkотV")).isEmpty());
    }
}

// Without a first ratio tab 9а leaves the 0.2 and gear-1 grades at 0; the checks that catch tab 9а
// not yet shown are not made, and the present series are written.
TEST_P(GradeTab, AbsentFirstGearComputesThePresentSeriesWithoutAMessage)
{
    Drive d;
    d.gears[0] = QVariant();
    ResultTabWindow w(GetParam(), d);
    w.setAllTurbine(1200, 500);
    w.setNetTorque(kNetRows);
    setGrades(w, 0.0, 0.0);
    w.showPage(CheckingPage::Grade);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V1_100")), 0);
    // The reverse converter series is still written, while the forward converter series and gear 1
    // stay empty.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V1_100_R")), 5);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V1")), 0);
    for (int g = 2; g <= 6; ++g)
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V%1").arg(g)), 4) << g;
    // Five top-speed rows, against seven when the first ratio is present.
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_Uk_ot_V")), 5);
}

TEST_P(GradeTab, NoRowsAnywhereGivesSixTopSpeedRowsWithoutSpeed)
{
    ResultTabWindow w(GetParam());
    setGrades(w, 31.4, 12.0);
    w.showPage(CheckingPage::Grade);
    const auto top = tableRows(w, QStringLiteral("Tab_Temp_Uk_ot_V"), QStringLiteral("V"), QStringLiteral("Uk"));
    // Six rows, one fewer than in the full case, and every speed is null.
    ASSERT_EQ(top.size(), 6u);
    for (const auto& r : top)
        EXPECT_TRUE(r.first.isNull());
}

// Each instance is named by gmpName of its kind.
INSTANTIATE_TEST_SUITE_P(Windows, GradeTab, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });
