#include "troll_fixture.h"

#include "support/older_results_check.h"
#include "traction_common/control_names.h"
#include "trolleybus/troll_catalogue.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kMotorCountEmptied = QStringLiteral("Не заполнено поле «Колич. двигателей».");

const QStringList kCalculationTabs{"TabSheet9", "TabSheet6", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"};

std::unique_ptr<TrollWindow> chosenTrolleybus()
{
    auto w = std::make_unique<TrollWindow>(QLocale(QLocale::Russian, QLocale::Russia));
    std::vector<std::pair<int, double>> points;
    for (int k = 0; k < 10; ++k)
        points.push_back({600 + 200 * k, 1800.0 - 100 * k});
    w->connectAndChooseTestVehicle(points);
    w->setValue(QStringLiteral("NE_отбор"), 4.5);
    w->ui->clear();
    return w;
}

void walk(TrollWindow& w)
{
    for (const QString& page : kCalculationTabs)
        w.show(page);
}

void changeTyre(TrollWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5")); }

}  // namespace

TEST(TrollOlderResults, RefusedUntilWalkedAgainInOrder)
{
    expectOlderResultsRefused(OlderResultsCase<TrollWindow>{chosenTrolleybus, walk, changeTyre});
}

// Tab 10 clicked directly after a tyre change would otherwise take the former tyre's dynamic
// factors; it names tab 6а, where to walk again from, then every other older tab it reads, and
// shows none of its former rows.
TEST(TrollOlderResults, TimeTabAfterATyreChangeNamesEveryOlderTabItReads)
{
    std::unique_ptr<TrollWindow> w = chosenTrolleybus();
    walk(*w);
    const QVariantList times = w->stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V"));
    ASSERT_FALSE(times.isEmpty());
    changeTyre(*w);
    w->ui->clear();
    w->show(QStringLiteral("TabSheet14"));
    ASSERT_EQ(w->ui->texts().size(), 1);
    const QStringList lines = w->ui->texts().front().split(QLatin1Char('\r'));
    // It reads the dynamic factors and, through them, tab 6а: none of 6.b, 8 or 9.
    ASSERT_EQ(lines.size(), 3) << w->ui->texts().front().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Исходные данные изменились после расчёта закладки «6а.Тяговая характеристика->». "
                                       "Пройдите закладки заново, начиная с неё."));
    EXPECT_EQ(lines[1], QStringLiteral("Закладка читает и другие результаты, которые нужно рассчитать заново:"));
    EXPECT_TRUE(lines[2].startsWith("«7.Динамическая характеристика->»: ")) << lines[2].toStdString();
    EXPECT_TRUE(lines.last().endsWith(QLatin1Char('.')));
    EXPECT_EQ(w->stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("V")), QVariantList{});
}

namespace {

OlderResultsCase<TrollWindow> trollCase(const std::function<void(TrollWindow&)>& change)
{
    return {chosenTrolleybus, walk, change};
}

struct TrollChange {
    const char* name;
    std::function<void(TrollWindow&)> change;
    const char* firstReader;  // the tab named; none for a change that is none
};

void PrintTo(const TrollChange& c, std::ostream* os) { *os << c.name; }

class TrollInputChanges : public ::testing::TestWithParam<TrollChange> {};

const TrollChange kTrollChanges[] = {
    {"SameMassAgain", [](TrollWindow& w) { w.setText(QStringLiteral("spSkinNumericEdit_masa_polnaya"), w.edit(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->text()); }, nullptr},
    {"TyreChangedAndBack", [](TrollWindow& w) { changeTyre(w); w.choose(QStringLiteral("ComboBox_Shiny"), kTestTyre); }, nullptr},
    {"TakeOffChangedAndBack", [](TrollWindow& w) { w.setValue(QStringLiteral("NE_отбор"), 9); w.setValue(QStringLiteral("NE_отбор"), 4.5); }, nullptr},
    {"Mass", [](TrollWindow& w) { w.setValue(QStringLiteral("spSkinNumericEdit_masa_polnaya"), 16000); }, "TabSheet9"},
    {"Wheels", [](TrollWindow& w) { w.setValue(QStringLiteral("spSkinNumericEdit_z_koles"), 8); }, "TabSheet12"},
};

}  // namespace

TEST_P(TrollInputChanges, NoAlarmForTheSameValuesAndTheFirstTabThatReadsAChange)
{
    const TrollChange& c = GetParam();
    expectChangeJudged(trollCase(c.change), c.firstReader);
}

INSTANTIATE_TEST_SUITE_P(Changes, TrollInputChanges, ::testing::ValuesIn(kTrollChanges),
                         [](const ::testing::TestParamInfo<TrollChange>& info) { return std::string(info.param.name); });

// The motor count emptied: the tab that reads it refuses and shows nothing of before; the later
// tabs and the report name it.
TEST(TrollOlderResults, ARefusedTabStopsTheLaterOnes)
{
    expectFailedTabStopsTheWalk(trollCase([](TrollWindow& w) { w.setText(trolley::kMotorCountEdit, QString()); }),
                                QStringLiteral("TabSheet9"), QStringLiteral("TabSheet14"), stoppedBy(kMotorCountEmptied));
}

namespace {

class TrollFailureAlone : public ::testing::TestWithParam<FailureAlone<TrollWindow>> {};

const FailureAlone<TrollWindow> kTrollFailures[] = {
    {"MotorCountEmptied", CheckingKind::Troll, [](TrollWindow& w) { w.setText(trolley::kMotorCountEdit, QString()); }, CheckingPage::Traction,
     kMotorCountEmptied},
    {"NoAxleChosen", CheckingKind::Troll,
     [](TrollWindow& w) {
         const QSignalBlocker quiet(w.list(QStringLiteral("ComboBox_Most")));
         w.list(QStringLiteral("ComboBox_Most"))->setCurrentIndex(-1);
     },
     CheckingPage::Traction, QStringLiteral("Вы не выбрали мост.")},
    {"WheelsEmptied", CheckingKind::Troll, [](TrollWindow& w) { w.setText(QStringLiteral("spSkinNumericEdit_z_koles"), QString()); },
     CheckingPage::Acceleration, QStringLiteral("Не заполнено поле «количество колёс»."), {}, {},
     {CheckingPage::Time, CheckingPage::Distance}},
};

}  // namespace

TEST_P(TrollFailureAlone, LaterTabsAndTheReportNameItAsNotComputed)
{
    expectFailureAloneNamed(trollCase({}), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Failures, TrollFailureAlone, ::testing::ValuesIn(kTrollFailures),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Tabs that draw what tab 6а wrote: after a change that makes 6а older they name it and draw none
// of its former rows.
struct DrawnFromAnOlderTab {
    const char* name;
    std::function<void(TrollWindow&)> change;
    const char* page;
};

void PrintTo(const DrawnFromAnOlderTab& c, std::ostream* os) { *os << c.name; }

class TrollDrawnFromAnOlderTab : public ::testing::TestWithParam<DrawnFromAnOlderTab> {};

const DrawnFromAnOlderTab kDrawnFromAnOlderTab[] = {
    {"NetTorqueAfterATakeOffChange", [](TrollWindow& w) { w.setValue(QStringLiteral("NE_отбор"), 9); }, "TabSheet6"},
    {"BalanceAfterATyreChange", changeTyre, "TabSheet11"},
};

}  // namespace

TEST_P(TrollDrawnFromAnOlderTab, NamesTheOlderTabAndShowsWhatANewWindowShows)
{
    expectTabRefusedForAnOlderOne(trollCase(GetParam().change), QString::fromLatin1(GetParam().page), QStringLiteral("TabSheet9"));
}

INSTANTIATE_TEST_SUITE_P(Tabs, TrollDrawnFromAnOlderTab, ::testing::ValuesIn(kDrawnFromAnOlderTab),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed and shown again, the window holds no current result: the later tabs and the report name
// tab 6а, as wiped by the close or with the refusal that stood before it.
TEST(TrollOlderResults, AReopenedWindowNamesTheFirstTabUntilWalkedAgain)
{
    const std::function<void(TrollWindow&)> nothing = [](TrollWindow&) {};
    expectReopenedRefused(trollCase({}), nothing, CheckingPage::Traction, kClosedWhy);
    expectReopenedRefused(trollCase([](TrollWindow& w) { w.setText(trolley::kMotorCountEdit, QString()); }), nothing,
                          CheckingPage::Traction, stoppedBy(kMotorCountEmptied), false);
}

// Rows that another run of the program left, some in tables the connect keeps (tab 6а's grades,
// tab 11's distances): a tab refused, by its own check or for an earlier tab, shows none of them.
TEST(TrollOlderResults, ARefusedTabShowsNoRowsLeftByAnotherRun)
{
    TrollWindow w(QLocale(QLocale::Russian, QLocale::Russia));
    for (const auto& [sql, values] : rowsLeftByAnotherRun(CheckingKind::Troll))
        storeElsewhere(w.db.databasePath(), sql, values);
    w.connectAndChooseTestVehicle({{600, 1800}, {800, 1700}, {1000, 1600}});
    expectNoRowsLeftAfterARefusal<TrollWindow>(w, [](TrollWindow& w) { w.setText(trolley::kMotorCountEdit, QString()); });
}

// The acceleration tab reads the motor's inertia from the motor its list shows: with none shown (a
// reopened window's list, say) it stops, naming the list, and never takes the record another choice
// left current. (The tyre and the motor's choice are read by tab 6а already, which computes again
// first.)
TEST(TrollOlderResults, TheAccelerationTabReadingAListWithNoChoiceStopsNamingIt)
{
    std::unique_ptr<TrollWindow> w = chosenTrolleybus();
    walk(*w);
    {
        auto* list = w->window->findChild<QComboBox*>(kEngineList);
        ASSERT_NE(list, nullptr);
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    for (const char* tab : {"TabSheet9", "TabSheet10"})
        w->show(QString::fromLatin1(tab));
    w->ui->clear();
    const QString acceleration = w->window->page(CheckingPage::Acceleration)->objectName();
    w->show(acceleration);
    EXPECT_EQ(w->ui->texts(), QStringList{trolley::kNoMotorForPointText});
    EXPECT_FALSE(w->window->resultRecord().isCurrent(acceleration));
}
