#include "manual_report_fixture.h"

#include "platform/numeric_edit.h"
#include "support/older_results_check.h"

using namespace zvk;
using namespace zvk::test;

namespace {

struct InputChange {
    CheckingKind kind;
    const char* name;
    std::function<void(ManualReportWindow&)> change;
};

void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class ManualOlderResults : public ::testing::TestWithParam<InputChange> {};

const InputChange kChanges[] = {
    {CheckingKind::BusMeh, "BusTyre",
     [](ManualReportWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5")); }},
    {CheckingKind::TruckMeh, "TruckGrossMass",
     [](ManualReportWindow& w) {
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
    OlderResultsCase<ManualReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<ManualReportWindow>(kind);
        w->chooseInputs(QStringLiteral("МКП-4 (механ., 4 ступ.)"));
        w->ui->clear();
        return w;
    };
    c.walk = [](ManualReportWindow& w) { w.showEveryPage(); };
    c.change = GetParam().change;
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Changes, ManualOlderResults, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<InputChange>& info) { return std::string(info.param.name); });
