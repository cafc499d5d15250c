/*
 * Checks that a manual-gearbox report window will not show results computed before an input
 * changed until the tabs are shown again in order. Each case is an OlderResultsCase with three
 * steps: make builds a window with a four-gear manual box chosen, walk shows every page, and
 * change alters an input. These cases go to the shared expect… helpers. Other tests build
 * ManualReportWindow directly to cover the adhesion recalculation, a gearbox list with nothing
 * chosen, what a stop message names, and grade fields after switching to a shorter gearbox.
 */
#include "manual_report_fixture.h"

#include "formulas/manual_tab_series.h"
#include "manual_gearbox/manual_names.h"
#include "platform/fields/numeric_edit.h"
#include "support/older_results_check.h"
#include "traction_common/gearbox_tab.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// One test parameter: the checking kind the window opens with, the name gtest prints and appends
// to the test name, and the input change applied after the walk.
struct InputChange {
    CheckingKind kind;
    const char* name;
    std::function<void(ManualReportWindow&)> change;
};

// Lets gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class ManualOlderResults : public ::testing::TestWithParam<InputChange> {};

// Every entry changes exactly one input; the engine change runs for both the bus and the truck
// kind.
const InputChange kChanges[] = {
    {CheckingKind::BusMeh, "BusTyre",
     [](ManualReportWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5")); }},
    {CheckingKind::TruckMeh, "TruckGrossMass",
     [](ManualReportWindow& w) {
         // The edit is looked up by object name and given a new value, so the mass differs from
         // the one the walk computed with.
         w.control<TspSkinNumericEdit>(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(15000);
     }},
    {CheckingKind::BusMeh, "BusEngine",
     [](ManualReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
    {CheckingKind::TruckMeh, "TruckEngine",
     [](ManualReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
};

}  // namespace

TEST_P(ManualOlderResults, RefusedUntilWalkedAgainInOrder)
{
    const CheckingKind kind = GetParam().kind;
    // The window must be built inside make, capturing kind by value, so the helper can create
    // fresh windows as it needs them.
    OlderResultsCase<ManualReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<ManualReportWindow>(kind);
        w->chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        // Clearing the recorded UI messages after the inputs are chosen keeps setup messages out
        // of what the helper checks.
        w->ui->clear();
        return w;
    };
    c.walk = [](ManualReportWindow& w) { w.showEveryPage(); };
    c.change = GetParam().change;
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Changes, ManualOlderResults, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<InputChange>& info) { return std::string(info.param.name); });

namespace {

// Same make and walk as the parameterised test above, with the change passed in; callers pass {}
// when the case needs no change of its own.
OlderResultsCase<ManualReportWindow> manualCase(CheckingKind kind, const std::function<void(ManualReportWindow&)>& change)
{
    return {[kind] {
                auto w = std::make_unique<ManualReportWindow>(kind);
                w->chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
                w->ui->clear();
                return w;
            },
            [](ManualReportWindow& w) { w.showEveryPage(); }, change};
}

// Sets a numeric edit, found by object name, to a value.
void setEdit(ManualReportWindow& w, const QString& name, double value)
{
    w.control<TspSkinNumericEdit>(name)->setValue(value);
}

const QString kMass = QStringLiteral("spSkinNumericEdit_masa_polnaya");
const QString kShiftTimeEmptied = QStringLiteral("Не заполнено поле «Укажите время переключения передачи водителем, (с)».");

// Like InputChange, plus firstReader: the object name of the first tab expected to react to the
// change.
struct ManualChange {
    CheckingKind kind;
    const char* name;
    std::function<void(ManualReportWindow&)> change;
    const char* firstReader;  // the tab named; none for a change that is none
};

void PrintTo(const ManualChange& c, std::ostream* os) { *os << c.name; }

class ManualInputChanges : public ::testing::TestWithParam<ManualChange> {};

// The first three entries end with every input at its earlier value (set to itself, or changed and
// put back), so they expect no alarm. The last two name the tab expected to react first.
const ManualChange kManualChanges[] = {
    {CheckingKind::BusMeh, "SameMassAgain",
     [](ManualReportWindow& w) { setEdit(w, kMass, w.control<TspSkinNumericEdit>(kMass)->Value()); }, nullptr},
    {CheckingKind::TruckMeh, "MassChangedAndBack",
     [](ManualReportWindow& w) {
         // The current mass is read before it is overwritten so the second setEdit can restore it
         // exactly.
         const double mass = w.control<TspSkinNumericEdit>(kMass)->Value();
         setEdit(w, kMass, 15000);
         setEdit(w, kMass, mass);
     },
     nullptr},
    {CheckingKind::BusMeh, "TyreChangedAndBack",
     [](ManualReportWindow& w) {
         w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
         w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
     },
     nullptr},
    {CheckingKind::BusMeh, "ShiftTime", [](ManualReportWindow& w) { setEdit(w, kShiftTimeEdit, 2.5); }, "TabSheet14"},
    {CheckingKind::TruckMeh, "Mass", [](ManualReportWindow& w) { setEdit(w, kMass, 15000); }, "TabSheet9"},
};

}  // namespace

TEST_P(ManualInputChanges, NoAlarmForTheSameValuesAndTheFirstTabThatReadsAChange)
{
    const ManualChange& c = GetParam();
    expectChangeJudged(manualCase(c.kind, c.change), c.firstReader);
}

INSTANTIATE_TEST_SUITE_P(Changes, ManualInputChanges, ::testing::ValuesIn(kManualChanges),
                         [](const ::testing::TestParamInfo<ManualChange>& info) { return std::string(info.param.name); });

// The shift time emptied: the time tab refuses and shows nothing of before ("разгон за … с"); the
// later tabs and the report name it.
TEST(ManualOlderResults, ARefusedTabStopsTheLaterOnes)
{
    // Emptying the shift-time text (not setting it to zero) must make TabSheet14 refuse;
    // TabSheet15 is the later tab expected to be stopped, with the message that names the emptied
    // field.
    expectFailedTabStopsTheWalk(manualCase(CheckingKind::BusMeh,
                                           [](ManualReportWindow& w) { w.control<TspSkinNumericEdit>(kShiftTimeEdit)->setText(QString()); }),
                                QStringLiteral("TabSheet14"), QStringLiteral("TabSheet15"), stoppedBy(kShiftTimeEmptied));
}

namespace {

class ManualFailureAlone : public ::testing::TestWithParam<FailureAlone<ManualReportWindow>> {};

// Each entry gives a name, a kind, the change, the page expected to fail and that page's message,
// followed by further expectations in the FailureAlone order; the second entry also lists the Fuel
// page.
const FailureAlone<ManualReportWindow> kManualFailures[] = {
    {"ZeroMass", CheckingKind::BusMeh, [](ManualReportWindow& w) { setEdit(w, kMass, 0); }, CheckingPage::Traction,
     kZeroGrossMassMessage, {}, QStringLiteral("Полная масска не может быть =0.")},
    {"ShiftTimeEmptied", CheckingKind::TruckMeh,
     [](ManualReportWindow& w) { w.control<TspSkinNumericEdit>(kShiftTimeEdit)->setText(QString()); }, CheckingPage::Time,
     kShiftTimeEmptied, {}, {}, {CheckingPage::Fuel}},
};

}  // namespace

TEST_P(ManualFailureAlone, LaterTabsAndTheReportNameItAsNotComputed)
{
    // The case itself gets an empty change; the failing change travels inside the parameter.
    expectFailureAloneNamed(manualCase(GetParam().kind, {}), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Failures, ManualFailureAlone, ::testing::ValuesIn(kManualFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ManualOlderResults, AReopenedWindowNamesTheFirstTabUntilWalkedAgain)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        SCOPED_TRACE(int(kind));
        // The reopened window gets a no-op change, so only the close and reopen can cause the
        // refusal, which is expected on the Traction page with kClosedWhy.
        expectReopenedRefused(manualCase(kind, {}), std::function<void(ManualReportWindow&)>([](ManualReportWindow&) {}),
                              CheckingPage::Traction, kClosedWhy);
    }
}

// Rows that another run of the program left, some in tables the connect keeps: a tab refused, by
// its own check or for an earlier tab, shows none of them.
TEST(ManualOlderResults, ARefusedTabShowsNoRowsLeftByAnotherRun)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        SCOPED_TRACE(int(kind));
        // The second constructor argument is a callback on the window's DbConnection; it runs
        // every statement from rowsLeftByAnotherRun, so stale rows exist before any tab computes.
        ManualReportWindow w(kind, [kind](DbConnection& c) {
            for (const auto& [sql, values] : rowsLeftByAnotherRun(kind))
                c.exec(sql, values);
        });
        w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        // A zero gross mass is the refusal after which no leftover row may be shown.
        expectNoRowsLeftAfterARefusal<ManualReportWindow>(w, [](ManualReportWindow& w) { setEdit(w, kMass, 0); });
    }
}

// «Пересчитать при изменении» of the bus is a calculation like a tab's: with the tab's inputs
// changed since it computed, it stops, naming the tab, and writes nothing.
TEST(ManualOlderResults, TheAdhesionRecalculationStopsOnAnOlderTab)
{
    ManualReportWindow w(CheckingKind::BusMeh);
    w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
    w.showEveryPage();
    // Making the traction page current after the walk means the recalculation button acts on
    // results that were current until the coefficient changed.
    w.window->showPage(CheckingPage::Traction);
    // The force text is saved so the test can confirm the stopped recalculation wrote nothing.
    const QString force = w.text(kAdhesionForceEdit);
    w.control<TspSkinNumericEdit>(kAdhesionCoefficientEdit)->setValue(0.5);
    // Cleared after the coefficient change, so only the button's message is compared.
    w.ui->clear();
    w.click(kRecalculateAdhesionButton);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки «7а.Тяговая "
                                                        "характеристика по V->». Пройдите закладки заново, начиная с неё.")});
    EXPECT_EQ(w.text(kAdhesionForceEdit), force);
}

// A calculation reads the gearbox its list shows: with none shown, the traction tab stops, naming
// the list, and computes nothing from a record no list shows.
TEST(ManualOlderResults, ATabReadingAGearboxNoListShowsStopsNamingIt)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        SCOPED_TRACE(kind == CheckingKind::BusMeh ? "bus" : "truck");
        ManualReportWindow w(kind);
        w.chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        // Index -1 leaves the gearbox list showing no item while the inputs chosen earlier stay in
        // place.
        w.markChosen(QStringLiteral("ComboBox_name_transmiss"), -1);
        w.ui->clear();
        w.window->showPage(CheckingPage::Traction);
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали КПП в закладке 1.")});
        // The refused traction tab must not be recorded as current.
        EXPECT_FALSE(w.window->resultRecord().isCurrent(QStringLiteral("TabSheet9")));
    }
}

// A stop names only the results its tab reads, and what those were computed from: tab 7а computed
// again for a new mass leaves 7в older, which tab 8 does not read; after a reopen, tab 11 names
// 7а and the dynamic factors it reads, none of 7б, 7в, 9 or 10.
TEST(ManualOlderResults, AStopNamesOnlyWhatTheTabReads)
{
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        SCOPED_TRACE(kind == CheckingKind::BusMeh ? "bus" : "truck");
        {
            // After the walk, a new mass recomputed on TabSheet9 and then read by TabSheet10
            // raises no message, and TabSheet10 ends current.
            const auto w = manualCase(kind, {}).make();
            w->showEveryPage();
            setEdit(*w, kMass, 15000);
            showPageNamed(*w, QStringLiteral("TabSheet9"));
            showPageNamed(*w, QStringLiteral("TabSheet10"));
            EXPECT_EQ(w->ui->texts(), QStringList{});
            EXPECT_TRUE(w->window->resultRecord().isCurrent(QStringLiteral("TabSheet10")));
        }
        const auto w = manualCase(kind, {}).make();
        w->showEveryPage();
        // Closing and showing the window again invalidates every result, so showing TabSheet14
        // first must list TabSheet9 and TabSheet10 as not computed.
        w->window->close();
        w->window->show();
        w->ui->clear();
        showPageNamed(*w, QStringLiteral("TabSheet14"));
        // Tab captions are read from the window, so the expected text follows whatever the tabs
        // are titled.
        const QString dynamic = tabCaption(*w, QStringLiteral("TabSheet10"));
        const QStringList lines{failedTabText(tabCaption(*w, QStringLiteral("TabSheet9")), kClosedWhy),
                                QStringLiteral("Закладка читает и другие результаты, которые нужно рассчитать заново:"),
                                QStringLiteral("«%1»: не рассчитано: %2.").arg(dynamic, kClosedWhy)};
        // The stop message is a single text whose lines are joined with carriage returns.
        EXPECT_EQ(w->ui->texts(), QStringList{lines.join(QLatin1Char('\r'))});
    }
}

namespace {

// first and then are the gearbox list texts chosen in turn; absentGears are the gear numbers the
// second box lacks.
struct ShorterGearbox {
    const char* name;
    CheckingKind kind;
    const char* first;
    const char* then;
    std::vector<int> absentGears;
};

void PrintTo(const ShorterGearbox& c, std::ostream* os) { *os << c.name; }

class ManualShorterGearbox : public ::testing::TestWithParam<ShorterGearbox> {};

// absentGears are the gears beyond the second box's count: going from 10 to 6 gives 7–10, and
// going from 6 to 4 gives 5 and 6.
const ShorterGearbox kShorterGearboxes[] = {
    {"TruckTenThenSix", CheckingKind::TruckMeh, "МКП-10 (механ., 10 ступ.)", "МКП-6 (механ., 6 ступ.)", {7, 8, 9, 10}},
    {"BusSixThenFour", CheckingKind::BusMeh, "МКП-6 (механ., 6 ступ.)", "МКП-4 (механ., 4 ступ.)", {5, 6}},
    {"BusSixThenAutomatic", CheckingKind::BusMeh, "МКП-6 (механ., 6 ступ.)", "ГМП-4 (автомат., 4 ступ.)", {5, 6}},
};

}  // namespace

// Tab 7а after a gearbox with fewer gears shows the grades a new window shows with it: 0 for the
// gears it does not have, none of the longer gearbox's left standing.
TEST_P(ManualShorterGearbox, KeepsNoGradeOfTheLongerOne)
{
    const ShorterGearbox& c = GetParam();
    // A window that has only ever had the second gearbox serves as the reference for every grade
    // text.
    ManualReportWindow fresh(c.kind);
    fresh.chooseInputs(QString::fromUtf8(c.then));
    fresh.window->showPage(CheckingPage::Traction);

    ManualReportWindow w(c.kind);
    w.chooseInputs(QString::fromUtf8(c.first));
    w.ui->clear();
    w.showEveryPage();
    // The window returns to the Start page before the gearbox list is changed, then shows Traction
    // again.
    w.window->showPage(CheckingPage::Start);
    w.choose(QStringLiteral("ComboBox_name_transmiss"), QString::fromUtf8(c.then));
    w.window->showPage(CheckingPage::Traction);
    for (int g : c.absentGears) {
        SCOPED_TRACE(g);
        EXPECT_EQ(w.control<TspSkinNumericEdit>(gradeEdit(g))->Value(), 0.0);
    }
    // Every gear from kReverse up to the window's current count must match the fresh window's
    // text.
    for (int g = kReverse; g <= w.gears(); ++g)
        EXPECT_EQ(w.text(gradeEdit(g)), fresh.text(gradeEdit(g))) << "gear " << g;
}

INSTANTIATE_TEST_SUITE_P(Gearboxes, ManualShorterGearbox, ::testing::ValuesIn(kShorterGearboxes),
                         [](const auto& info) { return std::string(info.param.name); });
