// Verdicts and reports of the suspension windows after an input changed: a verdict judged from
// older inputs is cleared at once, and the report waits for the calculate button.
#include "support/report_fixture.h"
#include "suspension_fixture.h"

#include <functional>
#include <type_traits>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kKnuckleTab = QStringLiteral("1.1.Поворотного кулака->");
const QString kKingpinTab = QStringLiteral("1.2.Шкворня->");
const QString kLoadsTab = QStringLiteral("2.2.Нагрузки->");
const QStringList kKnuckleVerdicts{"Label_Da_Net_tormoj", "Label_Da_Net_zanos_n", "Label_Da_Net_zanos_v",
                                   "Label_Da_Net_dynamic"};
const QStringList kKingpinVerdicts{"Label_sigma_i", "Label_tau", "Label_sigma_s"};
const QStringList kAxleVerdicts{"Label_Da_Net_tormoj", "Label22", "Label25", "Label27", "Label39"};

QString pressAgain(const QString& tab = {})
{
    const QString press = QStringLiteral("Исходные данные изменились после расчёта. Нажмите «Расчитать / Пересчитать»");
    return tab.isEmpty() ? press + '.' : press + QStringLiteral(" на закладке «%1».").arg(tab);
}

void kingpinAssemblyInputs(SuspensionTestWindow<TForm_Hkvoren>& t)
{
    t.set({{"G_1", 10000}, {"mp_1", 1.4}, {"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"k_scepl", 0.7},
           {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5}, {"K_t_dynamic", 2.5}, {"sigma_kulak", 700},
           {"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1}, {"bb", 0.15}, {"C_1", 0.2},
           {"sigma_hkvor_izgib", 300}, {"tau_hkvor", 200}, {"smyatie_hkvor", 100}, {"mk", 500}, {"Kypr", 0.07},
           {"l_podhip", 0.1}, {"a1_podhip", 0.04}, {"Rk_podhip", 0.5},
           {"Cor", 40000}, {"CC", 60000}});
}

void pressAll(SuspensionTestWindow<TForm_Hkvoren>& t)
{
    for (const char* button : {"SpeedButton8", "SpeedButton1", "SpeedButton2"})
        t.click(QString::fromLatin1(button));
    // The forces tab leaves Fa at 0 for the inner bearing; the user enters the axial force to check.
    t.set(QStringLiteral("Fa"), 3000);
    for (const char* button : {"Button1", "SpeedButton3"})
        t.click(QString::fromLatin1(button));
}

template <class Window>
void axleInputs(SuspensionTestWindow<Window>& t)
{
    t.set({{"G_1", 6500}, {"mp_1", 1.4}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2.08},
           {"K_t_dynamic", 2.5}, {"Rk", 0.465}, {"sigma_hkvor_izgib", 200}, {"tau_hkvor", 150}, {"l1", 0.3},
           {"B1", 0.1}, {"H1", 0.076}, {"b_1", 0.0345}, {"h_1", 0.04}});
    if constexpr (std::is_same_v<Window, TForm_Balka_Osi>)
        t.set({{"l2", 0.2}, {"l3", 0.1}});
    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
    t.set(QStringLiteral("Rk"), 0.465);
}

template <class Window>
void pressCalculate(SuspensionTestWindow<Window>& t)
{
    t.click(QStringLiteral("SpeedButton8"));
}

// The report button with the dialog ready to save in the session's folder.
template <class Window>
void clickReport(SuspensionTestWindow<Window>& t, const ReportSession& session)
{
    t.ui->clear();
    t.ui->saveRequests.clear();
    t.ui->saveAnswers = QStringList{session.target()};
    t.click(QStringLiteral("SpeedButton_Word"));
}

template <class Window>
QStringList verdictsShown(const SuspensionTestWindow<Window>& t, const QStringList& labels)
{
    QStringList shown;
    for (const QString& label : labels)
        if (t.verdict(label) != QStringLiteral("hidden"))
            shown << label;
    return shown;
}

// A whole calculation; the allowed stress changed: the verdicts judged against it are cleared at
// once and the report stops before its dialog. The calculate button pressed again, the report is
// the one of a window calculated from scratch with the new value.
template <class Window>
void changedAllowedStressThenPressedAgain(const std::function<void(SuspensionTestWindow<Window>&)>& inputs,
                                          const std::function<void(SuspensionTestWindow<Window>&)>& pressEverything,
                                          const QString& allowed, const QStringList& verdicts,
                                          const QString& calculate, const QString& message)
{
    ReportSession session;
    SuspensionTestWindow<Window> t;
    inputs(t);
    pressEverything(t);
    ASSERT_EQ(verdictsShown(t, verdicts), verdicts);
    t.set(allowed, 100);
    EXPECT_EQ(verdictsShown(t, verdicts), QStringList{});

    clickReport(t, session);
    EXPECT_EQ(t.ui->texts(), QStringList{message});
    EXPECT_TRUE(t.ui->saveRequests.isEmpty());
    EXPECT_TRUE(session.folderEntries().isEmpty());

    t.click(calculate);
    EXPECT_EQ(verdictsShown(t, verdicts), verdicts);
    clickReport(t, session);
    ASSERT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
    const QStringList recomputed = readReport(session.target()).paragraphTexts();

    ReportSession freshSession;
    SuspensionTestWindow<Window> fresh;
    inputs(fresh);
    fresh.set(allowed, 100);
    pressEverything(fresh);
    clickReport(fresh, freshSession);
    ASSERT_TRUE(fresh.ui->shown.isEmpty()) << fresh.ui->lastText().toStdString();
    EXPECT_EQ(recomputed, readReport(freshSession.target()).paragraphTexts());
}

}  // namespace

TEST(OlderResults, KingpinAssemblyAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_Hkvoren>(kingpinAssemblyInputs, pressAll, QStringLiteral("sigma_kulak"),
                                                        kKnuckleVerdicts, QStringLiteral("SpeedButton8"),
                                                        pressAgain(kKnuckleTab));
}

TEST(OlderResults, AxleBeamAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_Balka_Osi>(axleInputs<TForm_Balka_Osi>, pressCalculate<TForm_Balka_Osi>,
                                                          QStringLiteral("sigma_hkvor_izgib"), kAxleVerdicts,
                                                          QStringLiteral("SpeedButton8"), pressAgain());
}

TEST(OlderResults, AxleHousingAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_karter_most>(
        axleInputs<TForm_karter_most>, pressCalculate<TForm_karter_most>, QStringLiteral("tau_hkvor"), kAxleVerdicts,
        QStringLiteral("SpeedButton8"), pressAgain());
}

// Each calculation of the kingpin-assembly window answers for what it read: a change clears only
// the verdicts judged from it, and the report names the first calculation to press again.
TEST(OlderResults, KingpinAssemblyCalculationsAnswerForWhatTheyRead)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    const struct {
        const char* change;
        std::function<void(Window&)> act;
        QStringList cleared;
        QString message;  // empty: the report is written
    } cases[] = {
        {"nothing", [](Window&) {}, {}, {}},
        {"knuckle allowed stress", [](Window& t) { t.set(QStringLiteral("sigma_kulak"), 650); }, kKnuckleVerdicts,
         pressAgain(kKnuckleTab)},
        {"crushing allowed stress", [](Window& t) { t.set(QStringLiteral("smyatie_hkvor"), 90); }, kKingpinVerdicts,
         pressAgain(kKingpinTab)},
        {"trunnion diameter, read by both", [](Window& t) { t.set(QStringLiteral("d"), 0.06); },
         kKnuckleVerdicts + kKingpinVerdicts, pressAgain(kKnuckleTab)},
        {"another load case ticked", [](Window& t) { t.box(QStringLiteral("Check_zanos_n"))->click(); },
         kKingpinVerdicts, pressAgain(kKingpinTab)},
        {"the same value typed again", [](Window& t) { t.set(QStringLiteral("sigma_kulak"), 700); }, {}, {}},
        {"knuckle pressed again", [](Window& t) { t.click(QStringLiteral("SpeedButton8")); }, {}, {}},
        {"bearing life input", [](Window& t) { t.set(QStringLiteral("Kd2"), 1.5); }, {}, pressAgain(kLoadsTab)},
        // The forces tab rewrites Fr, which the life was computed from.
        {"bearing forces from a new unsprung mass",
         [](Window& t) {
             t.set(QStringLiteral("mk"), 600);
             t.click(QStringLiteral("SpeedButton2"));
         },
         {}, pressAgain(kLoadsTab)},
        {"an input of the forces tab alone", [](Window& t) { t.set(QStringLiteral("Kypr"), 0.035); }, {}, {}},
        {"input-data file loaded",
         [](Window& t) {
             const QString path = t.db.startDir() + "/k.dat";
             t.ui->saveAnswers = {path};
             t.trigger(QStringLiteral("N3"));
             t.set(QStringLiteral("sigma_kulak"), 650);
             t.click(QStringLiteral("SpeedButton8"));
             t.ui->openAnswers = {path};
             t.trigger(QStringLiteral("N7"));
         },
         // The file holds singles: the kingpin's sizes come back rounded, changed as well.
         kKnuckleVerdicts + kKingpinVerdicts, pressAgain(kKnuckleTab)},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        kingpinAssemblyInputs(t);
        pressAll(t);
        c.act(t);
        QStringList expectShown = kKnuckleVerdicts + kKingpinVerdicts;
        for (const QString& label : c.cleared)
            expectShown.removeAll(label);
        EXPECT_EQ(verdictsShown(t, kKnuckleVerdicts + kKingpinVerdicts), expectShown) << c.change;
        clickReport(t, session);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.ui->shown.isEmpty()) << c.change << ": " << t.ui->lastText().toStdString();
            EXPECT_EQ(session.folderEntries(), QStringList{QStringLiteral("report.docx")}) << c.change;
        } else {
            EXPECT_EQ(t.ui->texts(), QStringList{c.message}) << c.change;
            EXPECT_TRUE(session.folderEntries().isEmpty()) << c.change;
        }
    }
}

// The axle beam answers for the section it computed; ticking a section computes it at once.
TEST(OlderResults, AxleBeamAnswersForTheComputedSection)
{
    using Window = SuspensionTestWindow<TForm_Balka_Osi>;
    const struct {
        const char* change;
        std::function<void(Window&)> act;
        bool cleared;
    } cases[] = {
        {"a size of section I", [](Window& t) { t.set(QStringLiteral("B1"), 0.11); }, true},
        {"a size of section II, not computed", [](Window& t) { t.set(QStringLiteral("B2"), 0.1); }, false},
        {"section II ticked and computed", [](Window& t) { t.box(QStringLiteral("Check_II"))->click(); }, false},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        axleInputs(t);
        pressCalculate(t);
        c.act(t);
        EXPECT_EQ(verdictsShown(t, kAxleVerdicts), c.cleared ? QStringList{} : kAxleVerdicts) << c.change;
        clickReport(t, session);
        EXPECT_EQ(t.ui->texts(), c.cleared ? QStringList{pressAgain()} : QStringList{}) << c.change;
        EXPECT_EQ(session.folderEntries().size(), c.cleared ? 0 : 1) << c.change;
    }
}
