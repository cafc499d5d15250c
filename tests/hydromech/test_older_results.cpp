#include "hydromech_report_fixture.h"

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
