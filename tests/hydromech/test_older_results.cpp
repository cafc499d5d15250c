#include "hydromech_report_fixture.h"

#include "support/older_results_check.h"

using namespace zvk;
using namespace zvk::test;

namespace {

class HydroOlderResults : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

// The bus after a new gross mass, the truck after another tyre.
TEST_P(HydroOlderResults, RefusedUntilWalkedAgainInOrder)
{
    const CheckingKind kind = GetParam();
    OlderResultsCase<HydroReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<HydroReportWindow>(kind);
        w->chooseInputs();
        w->ui->clear();
        return w;
    };
    c.walk = [](HydroReportWindow& w) { w.showEveryPage(); };
    c.change = [kind](HydroReportWindow& w) {
        if (kind == CheckingKind::BusGmp)
            w.numeric(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(15000);
        else
            w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
    };
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Windows, HydroOlderResults, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) { return std::string(gmpName(info.param)); });
