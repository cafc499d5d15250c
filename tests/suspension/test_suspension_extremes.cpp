// The suspension windows at the extremes: every numeric edit in turn holds ±1e308, 1e-300 or 0
// while every calculation of the window runs and its report is saved; no text shows "INF" or
// "NAN", no fault a cascade of boxes.
#include "suspension_fixture.h"

#include "support/extremes_sweep.h"
#include "support/report_fixture.h"

using namespace zvk;
using namespace zvk::test;

namespace {

class SuspensionSweep : public ::testing::TestWithParam<ExtremeValue> {};

// Inputs of round figures, so that every calculation of the windows gets past its checks first.
const std::initializer_list<std::pair<const char*, double>> kLoads = {
    {"G_1", 6500}, {"mp_1", 1.4}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2.08},
    {"K_t_dynamic", 2.5}, {"Rk", 0.465}, {"sigma_hkvor_izgib", 200}, {"tau_hkvor", 150}};

template <class Window>
void sweep(SuspensionTestWindow<Window>& t, const QStringList& buttons, double value)
{
    ReportSession session;
    std::vector<SweepCalculation> runs;
    for (const QString& button : buttons)
        runs.push_back({button, [&t, button] { t.click(button); }});
    runs.push_back(reportRun(t.ui.service, session.target(), [&t] { t.click(QStringLiteral("SpeedButton_Word")); }));
    for (const SweepCalculation& run : runs)
        run.run();
    sweepNumericEdits(t.window.get(), t.ui.service, value, runs);
}

}  // namespace

TEST_P(SuspensionSweep, KingpinAssembly)
{
    SuspensionTestWindow<TForm_Hkvoren> t;
    t.set(kLoads);
    t.set({{"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1},
           {"bb", 0.15}, {"C_1", 0.2}, {"mk", 500}, {"Kypr", 0.07}, {"l_podhip", 0.1}, {"a1_podhip", 0.04},
           {"Rk_podhip", 0.5}});
    sweep(t, {"SpeedButton8", "SpeedButton1", "SpeedButton2", "Button1", "SpeedButton3"}, GetParam().value);
}

TEST_P(SuspensionSweep, AxleBeam)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    t.set(kLoads);
    t.set({{"l1", 0.3}, {"l2", 0.4}, {"l3", 0.5}});
    sweep(t, {"SpeedButton8"}, GetParam().value);
}

TEST_P(SuspensionSweep, AxleHousing)
{
    SuspensionTestWindow<TForm_karter_most> t;
    t.set(kLoads);
    t.set({{"B1", 0.12}, {"H1", 0.12}, {"b_1", 0.1}, {"h_1", 0.1}});
    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
    sweep(t, {"SpeedButton8"}, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Windows, SuspensionSweep, ::testing::ValuesIn(kExtremeValues),
                         [](const auto& info) { return extremeValueName(info.param); });
