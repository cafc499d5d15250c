#include "manual_report_fixture.h"

#include "platform/numeric_edit.h"
#include "support/older_results_check.h"

using namespace zvk;
using namespace zvk::test;

namespace {

class ManualOlderResults : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

// The bus after another tyre, the truck after a new gross mass.
TEST_P(ManualOlderResults, RefusedUntilWalkedAgainInOrder)
{
    const CheckingKind kind = GetParam();
    OlderResultsCase<ManualReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<ManualReportWindow>(kind);
        w->chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        w->ui->clear();
        return w;
    };
    c.walk = [](ManualReportWindow& w) { w.showEveryPage(); };
    c.change = [kind](ManualReportWindow& w) {
        if (kind == CheckingKind::BusMeh)
            w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
        else
            w.control<TspSkinNumericEdit>(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(15000);
    };
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Windows, ManualOlderResults, ::testing::Values(CheckingKind::BusMeh, CheckingKind::TruckMeh),
                         [](const ::testing::TestParamInfo<CheckingKind>& info) {
                             return std::string(info.param == CheckingKind::TruckMeh ? "Truck" : "Bus");
                         });
