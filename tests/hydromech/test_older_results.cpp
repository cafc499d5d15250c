#include "hydromech_report_fixture.h"

#include "support/older_results_check.h"

using namespace zvk;
using namespace zvk::test;

namespace {

struct InputChange {
    CheckingKind kind;
    const char* name;
    std::function<void(HydroReportWindow&)> change;
};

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
