// Tabs 8 (dynamic characteristic), 9 (traction balance) and 10 (accelerations).
#include "meh_window_fixture.h"

#include <QLocale>
#include <QTextCursor>

using namespace zvk;
using namespace zvk::test;

namespace {

// Value-parameterised fixture: each TEST_P below runs once for every CheckingKind listed in the
// instantiation further down, which here means BusMeh and TruckMeh.
class DynamicTabs : public ::testing::TestWithParam<CheckingKind> {};

std::vector<QVariantList> dynamicRows(const MehTestWindow& w, const QString& table)
{
    // Rows come back in insertion order because of ORDER BY rowid. Each row holds V then D, so
    // callers read [0] as the speed and [1] as the dynamic factor.
    return w.stored(QStringLiteral("SELECT V, D FROM %1 ORDER BY rowid").arg(table));
}

}  // namespace

// n 1000, M 500, r 0.5, i 5, i0 6, k_w 0.6, A 6, m 10000.
TEST_P(DynamicTabs, DynamicFactorFromTheStoredSpeed)
{
    MehTestWindow w(GetParam());
    w.setLimits({2000, 2000, 2000, 2000});
    // Traction comes first because tab 8 reads tab 7а's results. Without it, tab 8 refuses with
    // the "not shown" message, as ChecksInOrderEmptyEveryTable exercises.
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const auto gear1 = dynamicRows(w, "Tab_Temp_D_ot_V1");
    ASSERT_EQ(gear1.size(), 1u);
    EXPECT_EQ(gear1[0][0].toDouble(), 6.3);
    EXPECT_NEAR(gear1[0][1].toDouble(), 0.2955437, 1e-7);
    const auto reverse = dynamicRows(w, "Tab_Temp_D_ot_V_R");
    ASSERT_EQ(reverse.size(), 1u);
    // The reverse table stores the same point with the speed negated (6.3 becomes -6.3). Its D is
    // compared exactly with gear 1's.
    EXPECT_EQ(reverse[0][0].toDouble(), -6.3);
    EXPECT_EQ(reverse[0][1].toDouble(), gear1[0][1].toDouble()) << "the same ratio, the same D";
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V5"), 0);

    // The same point on tab 9: resistance from the stored speed, equal in the reverse.
    w.showPage(CheckingPage::Balance);
    // rows() yields (V, F) pairs, so .second is the resistance force at the stored speed.
    const auto resistance = w.rows("Tab_Temp_F_soprotiv_1", "V", "F");
    ASSERT_EQ(resistance.size(), 1u);
    EXPECT_NEAR(resistance[0].second, 1.614384, 1e-9);
    const auto reverseResistance = w.rows("Tab_Temp_F_soprotiv_0_R", "V", "F");
    ASSERT_EQ(reverseResistance.size(), 1u);
    EXPECT_EQ(reverseResistance[0].first, -6.3);
    EXPECT_EQ(reverseResistance[0].second, resistance[0].second);
}

// A stored gross mass whose weight no double holds (m·g above the largest one): the checked
// arithmetic refuses it, instead of a D of 0 in every gear and a grade of -f.
TEST_P(DynamicTabs, GrossMassWhoseWeightOverflowsIsRefused)
{
    // With g near 9.81, 1e308·9.81 is about 9.8e308, above the largest double (about 1.8e308), so
    // computing the weight overflows.
    MehTestWindow w(GetParam(), Catalogue{.mass = 1e308});
    w.setLimits({2000, 2000, 2000, 2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    // Tab 7а's grade is the first to overflow; the dynamic tab then names it as not computed.
    ASSERT_FALSE(w.ui->texts().isEmpty());
    // Only the first message is pinned. Later messages, such as tab 8 naming tab 7а as not
    // computed, are left unchecked.
    EXPECT_EQ(w.ui->texts().front(), QStringLiteral("Floating point overflow"));
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V1"), 0);
}

TEST_P(DynamicTabs, AdhesionFactorAndItsLine)
{
    Catalogue k;
    k.mass = 12000;
    MehTestWindow w(GetParam(), k);
    w.setLimits({2000, 2000, 2000, 2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    EXPECT_EQ(w.value("spSkinNumericEdit_D_scepl"), 0.46875);
    // Shown twice: one line, not two pairs.
    w.showPage(CheckingPage::Dynamic);
    const QList<QPointF> line = w.control<Chart>("DBChart_dinamik_haracteristik")->series("LineSeries_D_scepl")->points();
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0], QPointF(-6, 0.46875));
    EXPECT_EQ(line[1], QPointF(30, 0.46875));
}

TEST_P(DynamicTabs, CriticalSpeeds)
{
    // One net torque point at 3772 rpm: gear 1 at 23.7 km/h, the reverse at -8.6 km/h.
    Catalogue k;
    // One engine point as a (speed, torque) pair, so each gear contributes a single critical
    // speed.
    k.engine = {{3772, 500}};
    // Index 0 is the reverse ratio and index N is gear N; an empty optional marks the gear absent.
    // Speeds scale inversely with the ratio and the memo truncates them. For example, 23.7·5/4 =
    // 29.6 gives 29, 23.7·5/2 = 59.25 gives 59, and 23.7·5/13.78 = 8.6 gives -8.
    k.ratios = {13.78, 5, 4, 3, 2, {}, {}, 1, {}, {}, {}};
    MehTestWindow w(GetParam(), k);
    // QLocale::setDefault is process-wide, so the Russian formatting stays in force for every test
    // that runs afterwards.
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({4000, 4000, 4000, 4000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    const QStringList memo = w.memo("Memo_D_Vkrit");
    const QString rule(48, QLatin1Char('-'));
    QStringList expected{
        "Величина D для грузовых автомобилей и автобусов на 1 передаче должна быть в интервале 0,3...0,5.",
        "Величина D для легковых автомобилей на 1 передаче должна быть в интервале 0,25...0,4.",
        "Величины критической скорости на передачах:",
        rule,
        "Задний ход: -8 км/ч.",
        "1-я: 23 км/ч.",
        "2-я: 29 км/ч.",
        "3-я: 39 км/ч.",
        "4-я: 59 км/ч.",
    };
    // Gears 5, 6 and 8 to 10 have no ratio: absent, so they have no line.
    if (GetParam() == CheckingKind::TruckMeh)
        expected << "7-я: 118 км/ч.";
    expected << rule << "Движение автомобиля со скоростью превышающей критеческую будет устойчивым !!!";
    EXPECT_EQ(memo, expected);
    // The memo's cursor is expected back at position 0, so the text shows from its first line.
    EXPECT_EQ(w.control<QPlainTextEdit>("Memo_D_Vkrit")->textCursor().position(), 0);
}

TEST_P(DynamicTabs, EmptyNetTorque)
{
    MehTestWindow w(GetParam());
    w.set("spSkinNumericEdit_F_scepl", 50);  // left from an earlier computation
    // No limits are set and tab 7а is not walked, so the net torque is empty. The stale adhesion
    // force of 50 must still yield no message, no rows, a line starting at x 0 and every critical
    // speed at 0.
    w.showPage(CheckingPage::Dynamic);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V1"), 0);
    EXPECT_EQ(w.control<Chart>("DBChart_dinamik_haracteristik")->series("LineSeries_D_scepl")->point(0).x(), 0);
    for (const QString& line : w.memo("Memo_D_Vkrit")) {
        if (line.endsWith(" км/ч.")) {
            EXPECT_TRUE(line.endsWith(": 0 км/ч.")) << line.toStdString();
        }
    }
}

TEST_P(DynamicTabs, ChecksInOrderEmptyEveryTable)
{
    // The inputs change before tab 7а is walked again; its results (as if it had not been shown)
    // after that.
    struct Case {
        const char* name;
        std::function<void(MehTestWindow&)> spoilInputs;
        std::function<void(MehTestWindow&)> spoilResults;
        QString message;  // empty: passes
    };
    const auto none = [](MehTestWindow&) {};
    const std::vector<Case> cases{
        {"no air resistance", [](MehTestWindow& w) {
             w.set("spSkinNumericEdit_koef_soprot_vozduha_edit", 0);
             w.set("spSkinNumericEdit_Area_BUS", 0);
         }, none, kZeroAirResistanceMessage},
        {"tab 7а not shown", [](MehTestWindow& w) { w.set("spSkinNumericEdit_Area_BUS", 0); },
         [](MehTestWindow& w) {
             w.set("spSkinNumericEdit_F_scepl", 0);
             w.set("spSkinNumericEdit_uklon_1", 0);
         }, kTractionNotShownMessage},
        {"no frontal area", [](MehTestWindow& w) { w.set("spSkinNumericEdit_Area_BUS", 0); }, none, kZeroAreaMessage},
        {"adhesion force 0 with a grade passes", none, [](MehTestWindow& w) { w.set("spSkinNumericEdit_F_scepl", 0); }, {}},
    };
    for (const Case& c : cases) {
        MehTestWindow w(GetParam());
        w.setLimits({2000, 2000, 2000, 2000});
        w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
        ASSERT_EQ(w.count("Tab_Temp_D_ot_V1"), 1) << c.name;
        c.spoilInputs(w);
        w.showPage(CheckingPage::Traction);
        c.spoilResults(w);
        // Clears the messages gathered by the earlier pages, so only tab 8's own messages are
        // compared.
        w.ui->clear();
        w.showPage(CheckingPage::Dynamic);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << c.name;
            EXPECT_EQ(w.count("Tab_Temp_D_ot_V1"), 1) << c.name;
            continue;
        }
        EXPECT_EQ(w.ui->texts(), QStringList{c.message}) << c.name;
        // A refusal empties the reverse table and every gear table up to lastGear, including gear
        // 1, which held a row at the start of the loop.
        EXPECT_EQ(w.count("Tab_Temp_D_ot_V_R"), 0) << c.name;
        for (int g = 1; g <= w.lastGear(); ++g)
            EXPECT_EQ(w.count(QStringLiteral("Tab_Temp_D_ot_V%1").arg(g)), 0) << c.name << g;
    }
}

// A road without adhesion (φ 0) gives tab 7а no adhesion force; a gearbox without gear 1 gives it
// no grade of gear 1. Either alone, or both, tab 8 and the tabs after it compute.
TEST_P(DynamicTabs, NoAdhesionComputesWithOrWithoutGearOne)
{
    const struct {
        const char* name;
        std::vector<std::optional<double>> ratios;
    } cases[] = {
        {"gear 1 present", {5, 5, 4, 3, 2, {}, {}, {}, {}, {}, {}}},
        {"gear 1 absent", {5, {}, 4, 3, 2, {}, {}, {}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MehTestWindow w(GetParam(), Catalogue{.ratios = c.ratios});
        w.setLimits({2000, 2000, 2000, 2000});
        // φ 0 leaves tab 7а with an adhesion force of 0, as checked just below. Every later tab
        // must still compute without any message.
        w.set(kAdhesionCoefficientEdit, 0);
        w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Balance, CheckingPage::Acceleration,
                      CheckingPage::Time, CheckingPage::Distance});
        EXPECT_EQ(w.ui->texts(), QStringList{});
        EXPECT_EQ(w.value("spSkinNumericEdit_F_scepl"), 0);
        // Gear 2 exists in both cases, so its dynamic and acceleration tables show that the chain
        // reached tab 10.
        EXPECT_EQ(w.count("Tab_Temp_D_ot_V2"), 1);
        EXPECT_EQ(w.count("Tab_Temp_a_ot_V2"), 1);
    }
}

// windowCaseName supplies readable test names for each kind.
INSTANTIATE_TEST_SUITE_P(Manual, DynamicTabs, ::testing::Values(CheckingKind::BusMeh, CheckingKind::TruckMeh),
                         windowCaseName);

TEST(DynamicTabsTruck, GearSixNeedsItsColumn)
{
    Catalogue k;
    // Six gears are declared, yet ratio index 6 is empty and index 7 holds 1. This shows that gear
    // 7 is handled by its own index rather than by the count.
    k.gearCount = 6;
    k.ratios = {5, 5, 4, 3, 2, 1.5, {}, 1, {}, {}, {}};
    MehTestWindow w(CheckingKind::TruckMeh, k);
    // A single limit value is given here, unlike the four used for the bus and truck tests above.
    w.setLimits({2000});
    // Gear 6's empty ratio makes it absent: tab 7а leaves it out without a message.
    w.showPage(CheckingPage::Traction);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.count("Tab_Temp_M_Otbor"), 1);
    // Absent gear 6 leaves its traction table empty while the power take-off table still gets its
    // row.
    EXPECT_EQ(w.count("Tab_Temp_F_ot_V6"), 0);
    // Sets a grade of gear 1 of 10 on tab 7а's edit before the later tabs are walked.
    w.set("spSkinNumericEdit_uklon_1", 10);
    w.showInTurn({CheckingPage::Dynamic, CheckingPage::Balance, CheckingPage::Acceleration});
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V5"), 1);
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V6"), 0);
    EXPECT_EQ(w.count("Tab_Temp_D_ot_V7"), 1) << "gear 7 in a table of its own";
    EXPECT_EQ(w.count("Tab_Temp_F_soprotiv_6"), 0);
    EXPECT_EQ(w.count("Tab_Temp_F_soprotiv_7"), 1);
    EXPECT_EQ(w.count("Tab_Temp_a_ot_V7"), 1);
}

// ---- accelerations -----------------------------------------------------------------------------

TEST(AccelerationTab, WorkedPointAndTheMemo)
{
    MehTestWindow w(CheckingKind::BusMeh);
    QLocale::setDefault(QLocale(QLocale::Russian));
    w.setLimits({2000, 2000, 2000, 2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Acceleration});
    ASSERT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    // Exact comparison: accelerations are stored rounded to three decimals. The reverse table
    // carries the same value at the negated speed.
    EXPECT_EQ(w.rows("Tab_Temp_a_ot_V1", "V", "a"), (std::vector<std::pair<double, double>>{{6.3, 1.137}}));
    EXPECT_EQ(w.rows("Tab_Temp_a_ot_V1_100_R", "V", "a"), (std::vector<std::pair<double, double>>{{-6.3, 1.137}}));

    // f chosen so that gear 1 accelerates by 0.0004 m/s² (stored 0,000) or 0.0006 (stored 0,001).
    const double D = w.rows("Tab_Temp_D_ot_V1", "V", "D").front().second;
    const QString line = QStringLiteral("Ускор-е на 1-й передаче при скорости 6,3 =0.");
    // The chosen offsets imply a = (D − f)·9.81/2.42 for this catalogue. So f = D −
    // 0.0004·2.42/9.81 gives a = 0.0004, stored as 0.000, and the 0.0006 case is stored as 0.001.
    w.set("spSkinNumericEdit_koef_soprot_kachenie_edit", D - 0.0004 * 2.42 / 9.81);
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Acceleration});
    EXPECT_EQ(w.rows("Tab_Temp_a_ot_V1", "V", "a").front().second, 0.0);
    // A stored zero acceleration adds a memo line for that gear and speed, here 6,3 with a decimal
    // comma under the Russian locale. The reverse gets a matching line at -6,3.
    EXPECT_TRUE(w.memo("Memo_uskorenie").contains(line));
    EXPECT_TRUE(w.memo("Memo_uskorenie").contains("Ускор-е на задней передаче при скорости -6,3 =0."));
    w.set("spSkinNumericEdit_koef_soprot_kachenie_edit", D - 0.0006 * 2.42 / 9.81);
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Acceleration});
    EXPECT_EQ(w.rows("Tab_Temp_a_ot_V1", "V", "a").front().second, 0.001);
    EXPECT_FALSE(w.memo("Memo_uskorenie").contains(line));
}

TEST(AccelerationTab, Guards)
{
    // Each case sets both sigma edits, the frontal area, and a value for tab 8's adhesion factor.
    // An empty message means the acceleration tab must compute without any message.
    struct Case {
        const char* name;
        double sigma1, sigma2, adhesion, area;
        QString message;
    };
    const std::vector<Case> cases{
        {"both sigmas 0", 0, 0, 0.5, 6, kZeroSigma1Message},
        {"sigma2 0", 0.045, 0, 0.5, 6, kZeroSigma2Message},
        // Tab 8 refuses the zero area; the tab reading its factor sends the user back there.
        {"tab 8 refused", 0.045, 0.055, 0, 0,
         QStringLiteral("Закладка «8.Динамическая характеристика->» не рассчитана: расчёт остановлен сообщением "
                        "«Лобовая площадь не может быть =0.». Пройдите закладки заново, начиная с неё.")},
        {"adhesion factor 0 with an area passes", 0.045, 0.055, 0, 6, {}},
    };
    for (const Case& c : cases) {
        MehTestWindow w(CheckingKind::BusMeh);
        w.setLimits({2000, 2000, 2000, 2000});
        w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic, CheckingPage::Acceleration});
        ASSERT_EQ(w.count("Tab_Temp_a_ot_V1"), 1) << c.name;
        w.set("spSkinNumericEdit_sigma1", c.sigma1);
        w.set("spSkinNumericEdit_sigma2", c.sigma2);
        w.set("spSkinNumericEdit_Area_BUS", c.area);
        // Tabs 7а and 8 again with the new area; then tab 8's factor as if it had not been shown.
        w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
        // Written after tab 8 has run, so it overrides the factor tab 8 just computed.
        w.set("spSkinNumericEdit_D_scepl", c.adhesion);
        w.ui->clear();
        w.showPage(CheckingPage::Acceleration);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui->shown.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(w.ui->texts(), QStringList{c.message}) << c.name;
        // A refusal leaves both gear 1's acceleration table and its reverse empty.
        EXPECT_EQ(w.count("Tab_Temp_a_ot_V1"), 0) << c.name;
        EXPECT_EQ(w.count("Tab_Temp_a_ot_V1_100_R"), 0) << c.name;
    }
}

TEST(AccelerationTab, AnEmptyDynamicTableEmptiesOnlyItsSeries)
{
    MehTestWindow w(CheckingKind::BusMeh);
    w.setLimits({2000, 2000, 2000, 2000});
    w.showInTurn({CheckingPage::Traction, CheckingPage::Dynamic});
    // Empties only gear 2's dynamic table. Tab 10 must then skip just that gear's acceleration
    // series and still fill gears 1 and 3.
    WorkTableWipe(w.query("Query_Temp_D_ot_V2"));
    w.showPage(CheckingPage::Acceleration);
    EXPECT_EQ(w.count("Tab_Temp_a_ot_V2"), 0);
    EXPECT_EQ(w.count("Tab_Temp_a_ot_V1"), 1);
    EXPECT_EQ(w.count("Tab_Temp_a_ot_V3"), 1);
}
