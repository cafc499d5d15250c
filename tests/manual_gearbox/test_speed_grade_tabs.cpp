// Tabs 7б (speed against engine speed) and 7в (grade characteristic).
#include "meh_window_fixture.h"

#include <QLocale>

using namespace zvk;
using namespace zvk::test;

namespace {

// The engine list is cleared so that only the given points remain, at 1000, 1100, … rpm. Ratios
// run from the reverse at index 0 to gear 6 (1), with the unused slots left empty.
Catalogue sixGears(int points)
{
    Catalogue k;
    k.gearCount = 6;
    k.ratios = {5, 5, 4, 3, 2, 1.5, 1, {}, {}, {}, {}};
    k.engine.clear();
    for (int p = 0; p < points; ++p)
        k.engine.push_back({1000 + 100 * p, 500});
    return k;
}

}  // namespace

TEST(SpeedRpmTab, MemoLinesOfTheFirstPoint)
{
    MehTestWindow w(CheckingKind::BusMeh, sixGears(1));
    // The Russian default locale makes the memo use decimal commas, for example 6,3.
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000, 2000, 2000});
    // Shown in this order because the speed tab reads what the traction tab stored.
    w.showInTurn({CheckingPage::Traction, CheckingPage::SpeedVsRpm});
    const QStringList memo = w.memo("MemoVотN");
    ASSERT_GE(memo.size(), 4);
    // At 1000 rpm, ratio 5 gives 6.3 km/h. Gear 2 (ratio 4) gives 6.3 · 5 / 4 ≈ 7.9, and gear 3
    // (ratio 3) gives 10.5.
    EXPECT_EQ(memo[0], "R перед:1000об/мин = -6,3 км/ч");
    // An empty line separates each gear's block.
    EXPECT_EQ(memo[1], "");
    EXPECT_EQ(memo[2], "1-я перед:1000об/мин - 6,3 км/ч");
    EXPECT_EQ(memo[4], "2-я перед:1000об/мин -  7,9 км/ч") << "two blanks after the hyphen in gear 2";
    EXPECT_EQ(memo[6], "3-я перед:1000об/мин - 10,5 км/ч");
    EXPECT_EQ(w.rows("Tab_Temp_V1_ot_nt1_100_R", "nt", "V"), (std::vector<std::pair<double, double>>{{1000, -6.3}}));
}

TEST(SpeedRpmTab, EverySeriesTakesEveryNetTorqueRow)
{
    MehTestWindow w(CheckingKind::BusMeh, sixGears(17));
    // Although tab 7а stops gears 2–6 early, each speed series must still take all 17 points.
    w.setLimits({2600, 1500, 1500, 1500, 1500, 1500});  // tab 7а stops gears 2 … 6 early
    w.showInTurn({CheckingPage::Traction, CheckingPage::SpeedVsRpm});
    for (int g = 1; g <= 6; ++g)
        EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), 17) << g;
    EXPECT_EQ(w.count("Tab_Temp_V1_ot_nt1_100_R"), 17);
    const QStringList memo = w.memo("MemoVотN");
    // Reverse plus six gears at 17 lines each is 119 lines, plus the 6 empty separators, giving
    // 125.
    EXPECT_EQ(memo.size(), 7 * 17 + 6);
    EXPECT_EQ(memo.count(QString()), 6);
    EXPECT_FALSE(memo.last().isEmpty()) << "no empty line after gear 6";
}

TEST(SpeedRpmTab, MemoEndsOfShorterGearboxes)
{
    struct Case {
        const char* name;
        CheckingKind kind;
        int count;
        std::vector<std::optional<double>> ratios;
        QStringList ending;  // the memo's last lines
        std::vector<int> filled, empty;
    };
    using R = std::vector<std::optional<double>>;
    // The truck cases set ratios in slots 7, 8 and 10 beyond a gear count of 4. With 15.7 km/h for
    // ratio 2, ratio 1 gives 31.4, 0.5 gives 62.8 and 0.4 gives 78.5; each of these gears gets one
    // row.
    const std::vector<Case> cases{
        {"bus N 4", CheckingKind::BusMeh, 4, R{5, 5, 4, 3, 2, {}, {}, {}, {}, {}, {}},
         {"4-я перед:1000об/мин - 15,7 км/ч", "", ""}, {4}, {5, 6}},
        {"truck columns 7 and 8", CheckingKind::TruckMeh, 4, R{5, 5, 4, 3, 2, {}, {}, 1, 0.5, {}, {}},
         {"", "", "7-я перед:1000об/мин - 31,4 км/ч", "", "8-я перед:1000об/мин - 62,8 км/ч", ""}, {7, 8}, {5, 6, 9, 10}},
        {"truck column 8 without 7", CheckingKind::TruckMeh, 4, R{5, 5, 4, 3, 2, {}, {}, {}, 0.5, {}, 0.4},
         {"4-я перед:1000об/мин - 15,7 км/ч", "", "", "", "", "10-я перед:1000об/мин - 78,5 км/ч"}, {10}, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        Catalogue k;
        k.gearCount = c.count;
        k.ratios = c.ratios;
        MehTestWindow w(c.kind, k);
        QLocale::setDefault(QLocale(QLocale::Russian));
        w.setLimits({2000, 2000, 2000, 2000});
        w.showInTurn({CheckingPage::Traction, CheckingPage::SpeedVsRpm});
        const QStringList memo = w.memo("MemoVотN");
        // Only the tail of the memo, as long as ending, is compared.
        EXPECT_EQ(memo.mid(memo.size() - c.ending.size()), c.ending) << c.name;
        for (int g : c.filled)
            EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), 1) << c.name << " gear " << g;
        for (int g : c.empty)
            EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), 0) << c.name << " gear " << g;
    }
}

TEST(SpeedRpmTab, TruckForgetsTheRowsOfAnEarlierTenGearBox)
{
    Catalogue k;
    k.gearCount = 10;
    k.ratios = {5, 5, 4, 3, 2, 1.6, 1.4, 1.3, 1.2, 1.1, 0.9};
    MehTestWindow w(CheckingKind::TruckMeh, k);
    w.setLimits({2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::SpeedVsRpm});
    ASSERT_EQ(w.count("Tab_Temp_V7_ot_nt7"), 1);
    // A six-gear box from the starter catalogue.
    w.choose("ComboBox_name_transmiss", QStringLiteral("МКП-6 (механ., 6 ступ.)"));
    w.showInTurn({CheckingPage::Traction, CheckingPage::SpeedVsRpm});
    for (int g = 7; g <= 10; ++g)
        EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_V%1_ot_nt%1").arg(g)), 0) << g;
}

TEST(SpeedRpmTab, WithoutNetTorqueOnlyTheEmptyLines)
{
    MehTestWindow w(CheckingKind::BusMeh, sixGears(3));
    // With the traction tab never shown, the speed tab raises no message and its memo is six empty
    // lines.
    w.showPage(CheckingPage::SpeedVsRpm);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_EQ(w.memo("MemoVотN"), QStringList(6, QString()));
}

// ---- tab 7в ------------------------------------------------------------------------------------

TEST(GradeTab, GradeSpreadOverTheGearsSpeeds)
{
    Catalogue k;
    k.engine = {{1000, 500}, {1500, 500}, {2000, 500}};
    MehTestWindow w(CheckingKind::BusMeh, k);
    QLocale::setDefault(QLocale(QLocale::Russian));
    // Gear 2's limit of 1890 keeps only the 1000 and 1500 rpm points; the 2000 limits keep all
    // three.
    w.setLimits({2000, 1890, 2000, 2000});
    w.showPage(CheckingPage::Traction);
    // The grade is set after traction computes, and it is stored rounded: 14.26 becomes 14.3.
    w.set("spSkinNumericEdit_uklon_1", 14.26);
    w.showPage(CheckingPage::Grade);
    ASSERT_TRUE(w.ui->shown.isEmpty());
    const auto gear1 = w.rows("Tab_Temp_Uk_ot_V1", "V", "Uk");
    ASSERT_EQ(gear1.size(), 3u);
    for (const auto& row : gear1)
        EXPECT_EQ(row.second, 14.3);
    EXPECT_EQ(gear1[0].first, 6.3);
    const auto gear2 = w.rows("Tab_Temp_Uk_ot_V2", "V", "Uk");
    ASSERT_EQ(gear2.size(), 2u) << "1000 and 1500 rpm under the 1890 limit";
    const auto summary = w.rows("Tab_Temp_Uk_ot_V", "V", "Uk");
    // The summary has one row per bus gear, and gear 2's row takes its highest speed.
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[1].first, gear2[1].first) << "gear 2's highest speed, at 1500 rpm";
    EXPECT_EQ(summary[0].second, 14.3);
    EXPECT_EQ(w.count("Tab_Temp_Uk_ot_V5"), 0);
    const QStringList memo = w.memo("MemoUkотV");
    EXPECT_EQ(memo[0], "1-я перед: 14,3 % - 6,3 км/ч");
    EXPECT_TRUE(memo.contains("График Uk от V max ВПЕРЁД:"));
    EXPECT_TRUE(memo.contains("-------------------------"));
}

TEST(GradeTab, TruckTakesEveryRow)
{
    Catalogue k;
    k.engine = {{1000, 500}, {1500, 500}, {2000, 500}};
    // Slot 7 gets ratio 1, so truck gear 7 is computed alongside gears 1–4, each with all three
    // points; the summary has 5 rows.
    k.ratios[7] = 1;
    MehTestWindow w(CheckingKind::TruckMeh, k);
    w.setLimits({2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Grade});
    for (int g : {1, 2, 3, 4, 7})
        EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_Uk_ot_V%1").arg(g)), 3) << g;
    EXPECT_EQ(w.count("Tab_Temp_Uk_ot_V"), 5);
}

TEST(GradeTab, EmptyNetTorqueGivesEmptySummarySpeeds)
{
    // Grade shown without traction having computed: the summary still has 4 rows, with null
    // speeds.
    MehTestWindow w(CheckingKind::BusMeh);
    w.set("spSkinNumericEdit_uklon_1", 10);
    w.showPage(CheckingPage::Grade);
    const auto summary = w.stored("SELECT V, Uk FROM Tab_Temp_Uk_ot_V ORDER BY rowid");
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_TRUE(summary[0][0].isNull());
    EXPECT_EQ(w.count("Tab_Temp_Uk_ot_V1"), 0);
    // With no speed available, the memo line has nothing between the hyphen and км/ч.
    EXPECT_TRUE(w.memo("MemoUkотV").contains("1-я перед: 10 % -  км/ч"));
}

TEST(GradeTab, RejectLeavesEveryTableEmpty)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        MehTestWindow w(kind);
        w.setLimits({2000, 2000, 2000, 2000});
        w.showInTurn({CheckingPage::Traction, CheckingPage::Grade});
        ASSERT_GT(w.count("Tab_Temp_Uk_ot_V1"), 0);
        // A zero grade after a successful run must be refused and must empty every 7в table and
        // the memo.
        w.set("spSkinNumericEdit_uklon_1", 0);
        w.showPage(CheckingPage::Grade);
        EXPECT_EQ(w.ui->lastText(), kZeroGradeMessage) << mehName(kind);
        for (const char* table :
             {"Tab_Temp_Uk_ot_V", "Tab_Temp_Uk_ot_V_R", "Tab_Temp_Uk_ot_V1_100", "Tab_Temp_Uk_ot_V1_100_R"})
            EXPECT_EQ(w.count(table), 0) << mehName(kind) << " " << table;
        for (int g = 1; g <= w.lastGear(); ++g)
            EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_Uk_ot_V%1").arg(g)), 0) << mehName(kind) << g;
        EXPECT_TRUE(w.memo("MemoUkотV").isEmpty());
    }
}
