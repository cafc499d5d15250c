#include "hydromech_report_fixture.h"

#include "hydromech/joint_operation_tab.h"
#include "platform/data_grid.h"
#include "platform/db_navigator.h"
#include "support/older_results_check.h"

#include <QTest>

using namespace zvk;
using namespace zvk::test;

namespace {

struct InputChange {
    CheckingKind kind;
    const char* name;
    std::function<void(HydroReportWindow&)> change;
};

void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class HydroOlderResults : public ::testing::TestWithParam<InputChange> {};

const InputChange kChanges[] = {
    {CheckingKind::BusGmp, "BusGrossMass",
     [](HydroReportWindow& w) { w.numeric(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(15000); }},
    {CheckingKind::TruckGmp, "TruckTyre",
     [](HydroReportWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5")); }},
    {CheckingKind::BusGmp, "BusEngine",
     [](HydroReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
    {CheckingKind::TruckGmp, "TruckEngine",
     [](HydroReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
};

}  // namespace

TEST_P(HydroOlderResults, RefusedUntilWalkedAgainInOrder)
{
    const CheckingKind kind = GetParam().kind;
    OlderResultsCase<HydroReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<HydroReportWindow>(kind);
        w->chooseInputs();
        w->ui->clear();
        return w;
    };
    c.walk = [](HydroReportWindow& w) { w.showEveryPage(); };
    c.change = GetParam().change;
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Changes, HydroOlderResults, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<InputChange>& info) { return std::string(info.param.name); });

// The user picks another record of the engine's fuel curve (the converter points' fuel figure);
// the fuel tab's own moves of that record while it computes are no change.
struct FuelRecordPick {
    const char* name;
    std::function<void(HydroReportWindow&)> pick;
};

class HydroFuelRecordPicked : public ::testing::TestWithParam<FuelRecordPick> {};

void PrintTo(const FuelRecordPick& c, std::ostream* os) { *os << c.name; }

const QString kFuelGrid = QStringLiteral("DBGrid_point_dvig_Fuel");

const FuelRecordPick kPicks[] = {
    {"GridRow", [](HydroReportWindow& w) {
         auto* grid = w.control<DataGrid>(kFuelGrid);
         grid->setCurrentIndex(grid->model()->index(0, 0));
     }},
    {"GridKeyUp", [](HydroReportWindow& w) { QTest::keyClick(w.control<DataGrid>(kFuelGrid), Qt::Key_Up); }},
    {"NavigatorFirst",
     [](HydroReportWindow& w) { w.control<DbNavigator>(QStringLiteral("DBNavigator_point_dvig_Fuel"))->click(DbNavigator::First); }},
};

TEST_P(HydroFuelRecordPicked, StopsTheReportUntilTheFuelTabIsShownAgain)
{
    ReportSession session;
    HydroReportWindow w(CheckingKind::BusGmp);
    w.chooseInputs();
    w.ui->clear();
    w.showEveryPage();
    pressReportButton(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const int left = w.query(kEngineFuelQuery).RecNo();
    ASSERT_GT(left, 1) << "the fuel tab left the curve past its first record";

    QFile::remove(session.target());
    GetParam().pick(w);
    ASSERT_NE(w.query(kEngineFuelQuery).RecNo(), left);
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки «15.Путевой "
                                                        "расход топлива->». Пройдите закладки заново, начиная с неё.")});
    EXPECT_FALSE(QFileInfo::exists(session.target()));

    w.ui->clear();
    w.showPage(CheckingPage::Fuel);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(session.target()));
}

INSTANTIATE_TEST_SUITE_P(Moves, HydroFuelRecordPicked, ::testing::ValuesIn(kPicks),
                         [](const ::testing::TestParamInfo<FuelRecordPick>& info) { return std::string(info.param.name); });

namespace {

OlderResultsCase<HydroReportWindow> hydroCase(CheckingKind kind, const std::function<void(HydroReportWindow&)>& change)
{
    return {[kind] {
                auto w = std::make_unique<HydroReportWindow>(kind);
                w->chooseInputs();
                w->ui->clear();
                return w;
            },
            [](HydroReportWindow& w) { w.showEveryPage(); }, change};
}

const QString kMass = QStringLiteral("spSkinNumericEdit_masa_polnaya");

struct HydroChange {
    CheckingKind kind;
    const char* name;
    std::function<void(HydroReportWindow&)> change;
    const char* firstReader;  // the tab named; none for a change that is none
};

void PrintTo(const HydroChange& c, std::ostream* os) { *os << c.name; }

class HydroInputChanges : public ::testing::TestWithParam<HydroChange> {};

const HydroChange kHydroChanges[] = {
    {CheckingKind::BusGmp, "SameMassTypedAgain",
     [](HydroReportWindow& w) { w.type(kMass, w.numeric(kMass)->text()); }, nullptr},
    {CheckingKind::TruckGmp, "SameSpeedLimitAgain",
     [](HydroReportWindow& w) { w.numeric(kSpeedLimitEdit)->setValue(w.numeric(kSpeedLimitEdit)->Value()); }, nullptr},
    {CheckingKind::BusGmp, "MassChangedAndBack",
     [](HydroReportWindow& w) {
         const QString mass = w.numeric(kMass)->text();
         w.numeric(kMass)->setValue(15000);
         w.type(kMass, mass);
     },
     nullptr},
    {CheckingKind::TruckGmp, "TyreChangedAndBack",
     [](HydroReportWindow& w) {
         w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
         w.choose(QStringLiteral("ComboBox_Shiny"), kTyre);
     },
     nullptr},
    {CheckingKind::BusGmp, "Mass", [](HydroReportWindow& w) { w.numeric(kMass)->setValue(15000); }, "TabSheet9"},
    {CheckingKind::TruckGmp, "SpeedLimit", [](HydroReportWindow& w) { w.numeric(kSpeedLimitEdit)->setValue(50); }, "TabSheet14"},
};

}  // namespace

TEST_P(HydroInputChanges, NoAlarmForTheSameValuesAndTheFirstTabThatReadsAChange)
{
    const HydroChange& c = GetParam();
    expectChangeJudged(hydroCase(c.kind, c.change), c.firstReader);
}

INSTANTIATE_TEST_SUITE_P(Changes, HydroInputChanges, ::testing::ValuesIn(kHydroChanges),
                         [](const ::testing::TestParamInfo<HydroChange>& info) { return std::string(info.param.name); });

// A joint-point torque typed over with 1e308 overflows tab 8: it shows nothing of before, and the
// later tabs and the report name it.
TEST(HydroOlderResults, AFailedTabStopsTheLaterOnes)
{
    expectFailedTabStopsTheWalk(
        hydroCase(CheckingKind::BusGmp, [](HydroReportWindow& w) { w.type(jointTorqueEditName(0), QStringLiteral("1e308")); }),
        QStringLiteral("TabSheet8"), QStringLiteral("TabSheet14"));
}

TEST(HydroOlderResults, AReopenedWindowShowsAndReportsAsANewOne)
{
    // A showing clears the gearbox and converter lists: the user chooses them again.
    auto chooseAgain = [](HydroReportWindow& w) {
        w.choose(QStringLiteral("ComboBox_name_transmiss"), kGearbox);
        w.chooseConverter(kConverter);
        w.ui->clear();
    };
    expectReopenedAsNew(hydroCase(CheckingKind::BusGmp, {}), std::function<void(HydroReportWindow&)>(chooseAgain),
                        std::function<void(HydroReportWindow&)>(showInputPages<HydroReportWindow>));
}
