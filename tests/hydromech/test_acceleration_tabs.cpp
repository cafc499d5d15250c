/*
 * Drives the acceleration, acceleration-time and acceleration-distance tabs of the
 * automatic-transmission window. Each test writes dynamic-factor, time or acceleration rows into
 * the work tables as the earlier tabs would leave them, shows the tab, and reads back the stored
 * rows, the memo lines and the result labels. ConverterWindow adds a converter whose first two
 * curves carry chosen K values, and these pick the correction factor. TimeWindow fixes f at 0.015
 * and δ at 1.2 so that each time step can be traced by hand. Showing a tab a second time checks
 * that its results are rewritten, not appended.
 */
#include "result_tab_fixture.h"

#include "formulas/checked_math.h"
#include "formulas/number_format.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace zvk;
using namespace zvk::test;

namespace {

using Rows = std::vector<std::pair<double, double>>;

// This is f, set to 0.015 in each window below; accelerations and times both subtract it from D.
const QString kF = QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit");

// A converter whose 0.8 and 0.9 curves have the given K on their first point.
std::function<void(DbConnection&)> converterWith(double K08, double K09)
{
    // The first curve table gets one point with i 0.9 and K09, the second one with i 0.8 and K08,
    // and the last three curves stay empty.
    return [=](DbConnection& c) {
        seedConverter(c, QStringLiteral("Тест-ГТ"), {{{1000, 500, K09, 0.9}}, {{1000, 500, K08, 0.8}}, {}, {}, {}});
    };
}

// Starts from the result-tab drive, whose first gear is 3.0, chooses this converter by name and
// types f. ui->clear drops the messages raised during set-up, so a test sees only those of the tab
// it shows.
struct ConverterWindow : ResultTabWindow {
    ConverterWindow(CheckingKind kind, double K08, double K09) : ResultTabWindow(kind, {}, converterWith(K08, K09))
    {
        chooseConverter(QStringLiteral("Тест-ГТ"));
        numeric(kF)->setValue(0.015);
        ui->clear();
    }
};

// These helpers read the transparency verdict label and the correction-factor edit, which the
// acceleration tab may overwrite.
QString verdict(const GmpTestWindow& w) { return w.control<QLabel>(QStringLiteral("Label_prozrachnost"))->text(); }
double correction(const GmpTestWindow& w) { return w.numeric(QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter"))->Value(); }

}  // namespace

// ---- accelerations ------------------------------------------------------------------------------

TEST(AccelerationTab, TransparencyChoosesTheCorrectionFactorOfTheConverterRows)
{
    // Every case types 0.5 as the factor. K08 1.2 and 2.0 give the transparent verdict and replace
    // the factor with 0.9 and 0.6. K08 0.8 gives the other verdict and keeps 0.5. K08 1.0 leaves
    // the label without a verdict and also keeps 0.5.
    const struct {
        double K08;
        const char* verdict;
        double factor;  // after a typed 0.5
        double a;       // (0.3 − 0.015)·9.81 / (3²·0.03·factor + 0.94), stored with three decimals
    } cases[] = {{1.2, "значит ГТ - прозрачный.", 0.9, 2.363}, {2.0, "значит ГТ - прозрачный.", 0.6, 2.537},
                 {0.8, "значит ГТ - не прозрачный.", 0.5, 2.601}, {1.0, "значит ГТ - ", 0.5, 2.601}};
    // For K08 1.2: (0.3 − 0.015)·9.81 = 2.79585, divided by 9·0.03·0.9 + 0.94 = 1.183, gives
    // 2.3633, which is stored as 2.363.
    for (const auto& c : cases) {
        ConverterWindow w(CheckingKind::BusGmp, c.K08, 1.0);
        w.putRows(QStringLiteral("Query_Temp_D_ot_V1_100"), QStringLiteral("V"), QStringLiteral("D"), {{10.0, 0.3}});
        w.numeric(kAdhesionFactorEdit)->setValue(0.4);
        w.numeric(QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter"))->setValue(0.5);
        w.showPage(CheckingPage::Acceleration);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << c.K08;
        EXPECT_EQ(verdict(w), QString::fromUtf8(c.verdict)) << c.K08;
        EXPECT_EQ(correction(w), c.factor) << c.K08;
        // The K of the 0.8 curve is also copied into an edit of its own.
        EXPECT_EQ(w.value(QStringLiteral("spSkinNumericEdit_prozrachnost")), c.K08) << c.K08;
        const auto rows = tableRows(w, QStringLiteral("Tab_Temp_a_ot_V1_100"), QStringLiteral("V"), QStringLiteral("a"));
        ASSERT_EQ(rows.size(), 1u) << c.K08;
        EXPECT_EQ(rows[0].second.toDouble(), c.a) << c.K08;
    }
}

// K08 3.0 falls in neither range and the factor was never typed, so it stays 0. The 3²·0.03·factor
// term then vanishes, leaving D − f over 0.94 alone.
TEST(AccelerationTab, FirstShowingOutsideBothRangesUsesNoCorrection)
{
    ConverterWindow w(CheckingKind::TruckGmp, 3.0, 1.0);
    w.putRows(QStringLiteral("Query_Temp_D_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("D"), {{-11.3, 0.3}});
    w.numeric(kAdhesionFactorEdit)->setValue(0.4);
    w.showPage(CheckingPage::Acceleration);
    EXPECT_EQ(correction(w), 0.0);
    const auto rows = tableRows(w, QStringLiteral("Tab_Temp_a_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("a"));
    ASSERT_EQ(rows.size(), 1u);
    // The reverse row keeps its negative speed in the result table.
    EXPECT_EQ(rows[0].first.toDouble(), -11.3);
    EXPECT_EQ(rows[0].second.toDouble(), 2.974);  // (0.3 − 0.015)·9.81 / 0.94 = 2.97431…
}

TEST(AccelerationTab, GearRowsWithoutAccelerationAreListed)
{
    ConverterWindow w(CheckingKind::BusGmp, 1.2, 1.0);
    w.putRows(QStringLiteral("Query_Temp_D_ot_V2"), QStringLiteral("V"), QStringLiteral("D"), {{12.3, 0.3}, {40.5, 0.015}, {50, 0.01}});
    w.putRows(QStringLiteral("Query_Temp_D_ot_V1_100"), QStringLiteral("V"), QStringLiteral("D"), {{5, 0.01}});
    w.numeric(kAdhesionFactorEdit)->setValue(0.4);
    w.showPage(CheckingPage::Acceleration);
    const auto rows = tableRows(w, QStringLiteral("Tab_Temp_a_ot_V2"), QStringLiteral("V"), QStringLiteral("a"));
    // Gear 2's D of 0.015 equals f and 0.01 is below it. Both of those rows get a memo line
    // reporting 0, and the one at 40.5 is stored as 0. The converter row whose D is below f is
    // stored as a negative value and listed nowhere.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].second.toDouble(), 0.0);
    EXPECT_EQ(memoLines(w, QStringLiteral("Memo_uskorenie")),
              (QStringList{QStringLiteral("Ускор-е на 2-й передаче при скорости 40.5 =0."),
                           QStringLiteral("Ускор-е на 2-й передаче при скорости 50 =0.")}));
    EXPECT_LT(tableRows(w, QStringLiteral("Tab_Temp_a_ot_V1_100"), QStringLiteral("V"), QStringLiteral("a"))[0].second.toDouble(), 0);

    // A second showing rewrites the table and the memo, so there are still three rows and two
    // lines.
    w.showPage(CheckingPage::Acceleration);
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_a_ot_V2")), 3);
    EXPECT_EQ(memoLines(w, QStringLiteral("Memo_uskorenie")).size(), 2);
}

TEST(AccelerationTab, CheckAndZeroTopCurveRatioEndAfterTheWipe)
{
    {
        ConverterWindow w(CheckingKind::BusGmp, 1.2, 1.0);
        w.putRows(QStringLiteral("Query_Temp_a_ot_V3"), QStringLiteral("V"), QStringLiteral("a"), {{12, 1}});
        // With Area_BUS at 0 the tab refuses with a single message naming tab 10. The gear-3 row
        // placed beforehand is gone all the same, because the result table is wiped before the
        // check.
        w.numeric(QStringLiteral("spSkinNumericEdit_Area_BUS"))->setValue(0);
        w.showPage(CheckingPage::Acceleration);
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не открывали закладку №10.")});
        EXPECT_EQ(verdict(w), QStringLiteral("значит ГТ - "));  // a refused tab shows no verdict
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_a_ot_V3")), 0);
    }
    {
        // K09 of 0 on the first curve stops the tab with the division-by-zero message, again only
        // after the wipe.
        ConverterWindow w(CheckingKind::TruckGmp, 1.2, 0.0);
        w.putRows(QStringLiteral("Query_Temp_a_ot_V3"), QStringLiteral("V"), QStringLiteral("a"), {{12, 1}});
        w.showPage(CheckingPage::Acceleration);
        EXPECT_EQ(w.ui->texts(), QStringList{QString::fromLatin1(kDivisionByZero)});
        EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_a_ot_V3")), 0);
    }
}

// ---- acceleration time --------------------------------------------------------------------------

namespace {

// Dynamic-factor rows for every series and a δ of 1.2 whatever the ratio.
struct TimeWindow : ResultTabWindow {
    // sigma1 of 0.2 with sigma2 of 0 is what yields δ 1.2. Limit_V's 62 is the speed limit that
    // the labels and the memo quote.
    explicit TimeWindow(CheckingKind kind = CheckingKind::BusGmp) : ResultTabWindow(kind)
    {
        numeric(kF)->setValue(0.015);
        numeric(QStringLiteral("spSkinNumericEdit_sigma1"))->setValue(0.2);
        numeric(QStringLiteral("spSkinNumericEdit_sigma2"))->setValue(0);
        numeric(QStringLiteral("Limit_V"))->setText(QStringLiteral("62"));
    }
    // series is the suffix shared by a dynamic-factor data set and its time table, such as 1_100,
    // 1_100_R or a gear number.
    void factors(const QString& series, const Rows& rows) const
    {
        putRows(QStringLiteral("Query_Temp_D_ot_V") + series, QStringLiteral("V"), QStringLiteral("D"), rows);
    }
    Rows times(const QString& series) const
    {
        Rows out;
        for (const auto& r : tableRows(*this, QStringLiteral("Tab_Temp_t_ot_V") + series, QStringLiteral("V"), QStringLiteral("t")))
            out.emplace_back(r.first.toDouble(), r.second.toDouble());
        return out;
    }
    QString label(const char* name) const { return control<QLabel>(QLatin1String(name))->text(); }
};

}  // namespace

TEST(TimeTab, ChainsTheSeriesFromTheStoredTimes)
{
    TimeWindow w;
    w.factors(QStringLiteral("1_100_R"), {{-2, 0.3}, {-4, -0.3}, {-6, 0.3}});
    w.factors(QStringLiteral("1_100"), {{10, 0.30}, {20, 0.30}, {30, 0.20}});
    w.factors(QStringLiteral("1"), {{30, 0.2}, {40, 0.2}});
    w.factors(QStringLiteral("2"), {{40, 0.1}, {50, 0.1}});
    w.showPage(CheckingPage::Time);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    // Each pair's time is 2δ·(V2 − V1)/3.6 divided by (D1 + D2 − f)·9.81, summed and stored at the
    // pair's first speed with two decimals. From 10 to 20, 6.667/5.739 gives 1.16; from 20 to 30,
    // 6.667/4.758 adds 1.40, making 2.56.
    EXPECT_EQ(w.times(QStringLiteral("1_100")), (Rows{{10, 1.16}, {20, 2.56}}));
    ASSERT_EQ(w.times(QStringLiteral("1_100_R")).size(), 2u);
    EXPECT_GT(w.times(QStringLiteral("1_100_R"))[0].second, 0);  // absolute speeds on reverse
    // Gear 1 starts from the converter series' last stored time of 2.56, not from zero, and its
    // one pair adds 1.765 s.
    const double gear1 = 2.56 + 2.4 * (40 / 3.6 - 30 / 3.6) / ((0.4 - 0.015) * 9.81);
    ASSERT_EQ(w.times(QStringLiteral("1")).size(), 1u);
    EXPECT_NEAR(w.times(QStringLiteral("1"))[0].second, gear1, 0.005);
    EXPECT_GT(w.times(QStringLiteral("2"))[0].second, w.times(QStringLiteral("1"))[0].second);
    // The label quotes the speed of the last stored time row, 40 in gear 2, together with that
    // time truncated.
    EXPECT_EQ(w.label("Label_V_za_sek"), QStringLiteral("До скорости 40 км/ч разгон за ") +
                                             QString::number(Trunc(w.times(QStringLiteral("2"))[0].second)) +
                                             QStringLiteral(" с. при ограничении в закладке 2 до V= 62 км/ч."));

    // Showing the tab again rewrites the rows rather than appending to them.
    w.showPage(CheckingPage::Time);
    EXPECT_EQ(w.times(QStringLiteral("1_100")), (Rows{{10, 1.16}, {20, 2.56}}));
}

// The forward converter series ends at the first speed where D is not above f, and gear 1 goes on
// from its last stored time: δ 1.2, f 0.015, gear 1 (30, 0.2) (40, 0.2) adding 1.765 s. A series
// left empty so says why, first in the time tab's memo and on the distance tab.
TEST(TimeTab, TheForwardSeriesEndsWhereTheVehicleStopsAccelerating)
{
    // The speed where D first stops being above f is quoted with one decimal, as the tab formats
    // it.
    const QString converterStays =
        QStringLiteral("Разгон на 1-й передаче через ГТ не рассчитан: при скорости %1 км/ч динамический фактор не "
                       "больше коэффициента сопротивления качению (D ≤ f), машина не разгоняется.")
            .arg(FormatFloat("0.0", 10));
    // In "a dip" the pair 20 to 30 has 0.3 + 0.01 − 0.015 = 0.295, so it still runs (1.16 + 2.30 =
    // 3.46), and the series ends at 30, where D is 0.01. In "a dip to f and a rise" only 10 to 20
    // runs. When the first speed is already at f nothing is stored and gear 1 starts from 0,
    // giving 1.77.
    const struct {
        const char* name;
        Rows factors;
        Rows forward;
        double gear1;
    } cases[] = {
        {"always above f", {{10, 0.3}, {20, 0.3}, {30, 0.2}}, {{10, 1.16}, {20, 2.56}}, 4.33},
        {"a dip", {{10, 0.3}, {20, 0.3}, {30, 0.01}, {40, 0.3}}, {{10, 1.16}, {20, 3.46}}, 5.23},
        {"a dip to f and a rise", {{10, 0.3}, {20, 0.015}, {30, 0.3}, {40, 0.3}}, {{10, 2.27}}, 4.04},
        {"the first speed at f", {{10, 0.015}, {20, 0.3}, {30, 0.3}}, {}, 1.77},
        {"falling to f", {{10, 0.3}, {20, 0.3}, {30, 0.015}, {40, 0.01}}, {{10, 1.16}, {20, 3.43}}, 5.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeWindow w;
        w.factors(QStringLiteral("1_100"), c.factors);
        w.factors(QStringLiteral("1"), {{30, 0.2}, {40, 0.2}});
        w.showPage(CheckingPage::Time);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        EXPECT_EQ(w.times(QStringLiteral("1_100")), c.forward);
        EXPECT_EQ(w.times(QStringLiteral("1")), (Rows{{30, c.gear1}}));
        // Only an empty series has a reason. Otherwise the memo starts with its usual first line
        // and the distance label is empty.
        const QString why = c.forward.empty() ? converterStays : QString();
        const QStringList memo = w.control<QPlainTextEdit>(QStringLiteral("Memo_Vnimanie"))->toPlainText().split('\n');
        EXPECT_EQ(memo.front(), why.isEmpty() ? QStringLiteral("Внимание!") : why);
        w.showPage(CheckingPage::Distance);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        EXPECT_EQ(w.label("Label_no_acceleration_s"), why);
    }
}

// A series left empty says why beside its time and distance alike, in one sentence for the series
// that do not accelerate from their first speed (whether or not they ran) and one for those the
// speed limit (62 km/h), reached in an earlier series, left empty; a series without a pair says
// nothing.
TEST(TimeTab, EverySeriesLeftEmptySaysWhyOnBothTabs)
{
    // In both templates %1 lists the series affected. %2 is either the speed where D failed or the
    // series where the limit was reached.
    const QString noAcceleration =
        QStringLiteral("Разгон %1 не рассчитан: при скорости %2 км/ч динамический фактор не больше коэффициента "
                       "сопротивления качению (D ≤ f), машина не разгоняется.");
    const QString afterLimit =
        QStringLiteral("Разгон %1 не рассчитан: ограничение в закладке 2 до V= 62 км/ч достигнуто %2.");
    // In the first case, gear 1 reaches 70, past 62. Gear 2, stalled at its first speed, still
    // gets the no-acceleration sentence, gear 3 gets the limit sentence, and single-row gear 4
    // gets none. The second case joins two gears in one sentence. The third shows that a stalled
    // series after the limit gets only the stall sentence.
    const struct {
        const char* name;
        std::vector<std::pair<QString, Rows>> factors;
        QString why;
    } cases[] = {
        {"the limit in gear 1",
         {{"1", {{30, 0.2}, {70, 0.2}}}, {"2", {{40, 0.01}, {50, 0.3}}}, {"3", {{50, 0.2}, {60, 0.2}}}, {"4", {{60, 0.2}}}},
         noAcceleration.arg(QStringLiteral("на 2-й передаче"), FormatFloat("0.0", 40)) + QLatin1Char(' ') +
             afterLimit.arg(QStringLiteral("на 3-й передаче"), QStringLiteral("на 1-й передаче"))},
        {"the limit through the converter",
         {{"1_100", {{10, 0.3}, {70, 0.3}}}, {"1", {{30, 0.2}, {40, 0.2}}}, {"2", {{40, 0.1}, {50, 0.1}}}},
         afterLimit.arg(QStringLiteral("на 1-й передаче, на 2-й передаче"), QStringLiteral("на 1-й передаче через ГТ"))},
        {"no acceleration after the limit",
         {{"1", {{30, 0.2}, {70, 0.2}}}, {"4", {{80, 0.01}, {90, 0.01}}}},
         noAcceleration.arg(QStringLiteral("на 4-й передаче"), FormatFloat("0.0", 80))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeWindow w;
        for (const auto& [series, rows] : c.factors)
            w.factors(series, rows);
        w.showPage(CheckingPage::Time);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        const QStringList memo = w.control<QPlainTextEdit>(QStringLiteral("Memo_Vnimanie"))->toPlainText().split('\n');
        EXPECT_EQ(memo.front(), c.why);
        w.showPage(CheckingPage::Distance);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        EXPECT_EQ(w.label("Label_no_acceleration_s"), c.why);
    }
}

TEST(TimeTab, TheSpeedLimitEndsEverySeriesAfterIt)
{
    // Each limit text sets how many rows the reverse, converter and gear-1 series keep, and a
    // limit of 0 gives the same counts as 15.
    const struct {
        const char* limit;
        std::size_t reverseRows, forwardRows, gearRows;
    } cases[] = {{"15", 2, 1, 0}, {"-5", 1, 0, 0}, {"0", 2, 1, 0}};
    for (const auto& c : cases) {
        TimeWindow w;
        w.numeric(QStringLiteral("Limit_V"))->setText(QLatin1String(c.limit));
        w.factors(QStringLiteral("1_100_R"), {{-2, 0.3}, {-4, 0.3}, {-6, 0.3}});
        w.factors(QStringLiteral("1_100"), {{10, 0.30}, {20, 0.30}, {30, 0.20}});
        w.factors(QStringLiteral("1"), {{30, 0.2}, {40, 0.2}});
        w.showPage(CheckingPage::Time);
        EXPECT_TRUE(w.ui->shown.isEmpty()) << c.limit;
        EXPECT_EQ(w.times(QStringLiteral("1_100_R")).size(), c.reverseRows) << c.limit;
        EXPECT_EQ(w.times(QStringLiteral("1_100")).size(), c.forwardRows) << c.limit;
        EXPECT_EQ(w.times(QStringLiteral("1")).size(), c.gearRows) << c.limit;
    }
}

TEST(TimeTab, AFaultEndsOnlyItsSeriesAndTheNextStartsFromTheLastStoredTime)
{
    TimeWindow w;
    // The second pair's factors sum to f: a division by zero.
    w.factors(QStringLiteral("1_100"), {{10, 0.30}, {20, 0.01}, {30, 0.005}, {40, 0.3}});
    w.factors(QStringLiteral("1"), {{30, 0.2}, {40, 0.2}});
    w.showPage(CheckingPage::Time);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    const Rows converter = w.times(QStringLiteral("1_100"));
    ASSERT_EQ(converter.size(), 1u);
    // After the fault, the converter's time data set is back in Browse state rather than left
    // mid-edit, and no message is shown.
    EXPECT_EQ(w.query(QStringLiteral("Query_Temp_t_ot_V1_100")).state(), DataSet::State::Browse);
    // Gear 1 chains from the single converter time that was stored.
    const double gear1 = converter[0].second + 2.4 * (40 / 3.6 - 30 / 3.6) / ((0.4 - 0.015) * 9.81);
    EXPECT_NEAR(w.times(QStringLiteral("1"))[0].second, gear1, 0.005);
}

TEST(TimeTab, EmptySourcesWriteNothingAndKeepTheLabel)
{
    TimeWindow w;
    w.showPage(CheckingPage::Time);
    // With no dynamic-factor rows, the label stays hidden and keeps its placeholder text.
    EXPECT_FALSE(w.control<QLabel>(QStringLiteral("Label_V_za_sek"))->isVisibleTo(w.window.get()));
    EXPECT_EQ(w.label("Label_V_za_sek"), QStringLiteral("До скорости...км/ч разгон за ...с."));
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_t_ot_V1")), 0);
}

// A line states what the rows of this showing give: once no series accelerates, the time and the
// distance tabs show their lines as a new window shows them, nothing of the showing before.
TEST(TimeTab, TheResultLinesGoWithTheAccelerationTheyStated)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(int(kind));
        // fresh is never shown a tab; its two lines are the reference for both text and
        // visibility.
        const TimeWindow fresh(kind);
        TimeWindow w(kind);
        w.factors(QStringLiteral("1_100"), {{10, 0.30}, {20, 0.30}, {30, 0.20}});
        w.showPage(CheckingPage::Time);
        w.showPage(CheckingPage::Distance);
        ASSERT_TRUE(w.ui->shown.isEmpty());
        ASSERT_EQ(w.label("Label_V_za_sek"), QStringLiteral("До скорости 20 км/ч разгон за 2 с. при ограничении в закладке 2 до V= 62 км/ч."));
        ASSERT_TRUE(w.label("Label_V_za_m").startsWith(QStringLiteral("До скорости 20 км/ч разгон за ")));

        // D of 0.01 is below f at every speed, so no series runs and both lines must return to the
        // fresh state.
        w.factors(QStringLiteral("1_100"), {{10, 0.01}, {20, 0.01}, {30, 0.01}});  // D not above f
        w.showPage(CheckingPage::Time);
        w.showPage(CheckingPage::Distance);
        EXPECT_TRUE(w.ui->shown.isEmpty());
        for (const char* line : {"Label_V_za_sek", "Label_V_za_m"}) {
            SCOPED_TRACE(line);
            EXPECT_EQ(w.label(line), fresh.label(line));
            EXPECT_EQ(w.control<QLabel>(QLatin1String(line))->isHidden(), fresh.control<QLabel>(QLatin1String(line))->isHidden());
        }
    }
}

// ---- acceleration distance ----------------------------------------------------------------------

namespace {

// Reads a distance table in stored order as speed and distance pairs.
Rows distances(const GmpTestWindow& w, const QString& series)
{
    Rows out;
    for (const auto& r : tableRows(w, QStringLiteral("Tab_Temp_s_ot_V") + series, QStringLiteral("V"), QStringLiteral("s")))
        out.emplace_back(r.first.toDouble(), r.second.toDouble());
    return out;
}

}  // namespace

TEST(DistanceTab, MeanSpeedTimesCumulativeTimePerPair)
{
    TimeWindow w(CheckingKind::TruckGmp);
    w.putRows(QStringLiteral("Query_Temp_t_ot_V1_100_R"), QStringLiteral("V"), QStringLiteral("t"), {{-2, 0.5}, {-4, 0.9}});
    w.putRows(QStringLiteral("Query_Temp_t_ot_V2"), QStringLiteral("V"), QStringLiteral("t"), {{10, 1.16}, {20, 2.56}, {30, 4.00}});
    w.showPage(CheckingPage::Distance);
    EXPECT_TRUE(w.ui->shown.isEmpty());
    const Rows reverse = distances(w, QStringLiteral("1_100_R"));
    ASSERT_EQ(reverse.size(), 1u);
    EXPECT_EQ(reverse[0].first, -2);
    // Each pair's distance is its mean absolute speed in m/s times the time stored at its first
    // speed. For reverse, (2 + 4)/2 = 3 km/h gives 0.8333·0.5 = 0.41667. Gear 2 gives 15/3.6·1.16
    // = 4.8333 and 25/3.6·2.56 = 17.778.
    EXPECT_NEAR(reverse[0].second, 0.41667, 1e-5);
    const Rows gear2 = distances(w, QStringLiteral("2"));
    ASSERT_EQ(gear2.size(), 2u);
    EXPECT_NEAR(gear2[0].second, 4.8333, 1e-4);
    EXPECT_NEAR(gear2[1].second, 17.778, 1e-3);  // not summed
    EXPECT_TRUE(w.control<QLabel>(QStringLiteral("Label_V_za_m"))->isVisibleTo(w.window.get()));
    // The label quotes 30, the last time row's speed, and the last distance truncated to 17.
    EXPECT_EQ(w.label("Label_V_za_m"), QStringLiteral("До скорости 30 км/ч разгон за 17 м. при ограничении в закладке 2 до V= 62 км/ч."));

    // A second showing stores the same rows again instead of adding to them.
    w.showPage(CheckingPage::Distance);
    EXPECT_EQ(distances(w, QStringLiteral("2")), gear2);
}

TEST(DistanceTab, EmptyTimeTablesWriteNothing)
{
    TimeWindow w(CheckingKind::BusGmp);
    w.showPage(CheckingPage::Distance);
    // With no time rows, the distance label keeps its placeholder and the converter distance table
    // stays empty.
    EXPECT_EQ(w.label("Label_V_za_m"), QStringLiteral("До скорости...км/ч разгон за ...m."));
    EXPECT_EQ(tableRowCount(w, QStringLiteral("Tab_Temp_s_ot_V1_100")), 0);
}
