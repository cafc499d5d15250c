// Verdicts and reports of the suspension windows after an input changed: a verdict judged from
// older inputs is cleared at once, and the report waits for the calculate button.
#include "support/report_fixture.h"
#include "suspension_fixture.h"

#include <QTest>

#include <functional>
#include <type_traits>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kKnuckleTab = QStringLiteral("1.1.Поворотного кулака->");
const QString kKingpinTab = QStringLiteral("1.2.Шкворня->");
const QString kBearingTab = QStringLiteral("2.1.Подшипников ступиц колёс->");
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
        {"the same value typed again key by key",
         [](Window& t) {
             t.edit(QStringLiteral("sigma_kulak"))->selectAll();
             QTest::keyClicks(t.edit(QStringLiteral("sigma_kulak")), QStringLiteral("700"));
         },
         {}, {}},
        {"changed and back",
         [](Window& t) {
             t.set(QStringLiteral("sigma_kulak"), 650);
             t.set(QStringLiteral("d"), 0.06);
             t.set(QStringLiteral("sigma_kulak"), 700);
             t.set(QStringLiteral("d"), 0.05);
         },
         {}, {}},
        {"closed and opened again",
         [](Window& t) {
             t.window->close();
             t.window->show();
         },
         {}, {}},
        // The refused calculation holds no result, though its input is back as it was.
        {"kingpin refused, its input back, the window closed and opened again",
         [](Window& t) {
             t.set(QStringLiteral("Rz"), 0);
             t.click(QStringLiteral("SpeedButton1"));
             t.set(QStringLiteral("Rz"), 68670);
             t.window->close();
             t.window->show();
         },
         kKingpinVerdicts, pressAgain(kKingpinTab)},
        // Ticking a load case wipes the kingpin stresses; ticking the first again does not bring them back.
        {"another load case ticked and the first again",
         [](Window& t) {
             t.box(QStringLiteral("Check_zanos_n"))->click();
             t.box(QStringLiteral("Check_tormoz"))->click();
         },
         kKingpinVerdicts, pressAgain(kKingpinTab)},
        {"knuckle pressed again", [](Window& t) { t.click(QStringLiteral("SpeedButton8")); }, {}, {}},
        {"bearing life input", [](Window& t) { t.set(QStringLiteral("Kd2"), 1.5); }, {}, pressAgain(kLoadsTab)},
        // The forces tab rewrites Fr and Fa, which the ratios and the life were computed from.
        {"bearing forces from a new unsprung mass",
         [](Window& t) {
             t.set(QStringLiteral("mk"), 600);
             t.click(QStringLiteral("SpeedButton2"));
         },
         {}, QStringLiteral("Исходные данные изменились после расчёта. Нажмите «Посчитать».")},
        {"an input of the forces tab alone", [](Window& t) { t.set(QStringLiteral("Kypr"), 0.035); }, {},
         pressAgain(kBearingTab)},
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

// The hub-bearing tabs answer for the axle load too: with the load changed and the knuckle and
// kingpin computed again, the reactions of tab 2.1 are greyed, the loads tab does not go on from
// them and the report names tab 2.1; once it is computed, the loads tab is the one to press. The
// walk done, the report is the one of a window calculated from scratch with the new load.
TEST(OlderResults, KingpinBearingTabsFollowTheAxleLoad)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    auto withLoad = [](Window& t, double load) {
        kingpinAssemblyInputs(t);
        t.set(QStringLiteral("G_1"), load);
    };
    ReportSession session;
    Window t;
    withLoad(t, 9000);
    pressAll(t);
    const QString reactionOf9000 = t.text(QStringLiteral("Rzpr"));
    t.set(QStringLiteral("G_1"), 12000);
    t.click(QStringLiteral("SpeedButton8"));
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(t.text(QStringLiteral("Rzpr")), reactionOf9000);
    for (const char* result : {"Rzpr", "Fr1pr", "Fr", "Li"})
        EXPECT_TRUE(shownAsOlder(t.edit(QString::fromLatin1(result)))) << result;
    EXPECT_FALSE(shownAsOlder(t.edit(QStringLiteral("sigma_t"))));
    clickReport(t, session);
    EXPECT_EQ(t.ui->texts(), QStringList{pressAgain(kBearingTab)});
    EXPECT_TRUE(session.folderEntries().isEmpty());

    t.ui->clear();
    const QString ratio = t.text(QStringLiteral("Fa_Fr"));
    t.click(QStringLiteral("Button1"));
    EXPECT_EQ(t.ui->texts(), QStringList{pressAgain(kBearingTab)});
    EXPECT_EQ(t.text(QStringLiteral("Fa_Fr")), ratio);

    t.click(QStringLiteral("SpeedButton2"));
    EXPECT_FALSE(shownAsOlder(t.edit(QStringLiteral("Rzpr"))));
    EXPECT_NE(t.text(QStringLiteral("Rzpr")), reactionOf9000);
    clickReport(t, session);
    EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта. Нажмите «Посчитать».")});

    t.set(QStringLiteral("Fa"), 3000);
    t.click(QStringLiteral("Button1"));
    t.click(QStringLiteral("SpeedButton3"));
    clickReport(t, session);
    ASSERT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
    const QStringList walked = readReport(session.target()).paragraphTexts();
    EXPECT_TRUE(walked.contains(QStringLiteral("Нагрузка на ось= 12000,0")));

    ReportSession freshSession;
    Window fresh;
    withLoad(fresh, 12000);
    pressAll(fresh);
    clickReport(fresh, freshSession);
    ASSERT_TRUE(fresh.ui->shown.isEmpty()) << fresh.ui->lastText().toStdString();
    EXPECT_EQ(walked, readReport(freshSession.target()).paragraphTexts());
}

// A value typed again or changed and back leaves the beam's verdicts and report as they were; a
// calculation that ended in a fault holds no result until it ends well, its input back or not.
TEST(OlderResults, AxleBeamKeepsItsResultsForTheSameValuesOnly)
{
    using Window = SuspensionTestWindow<TForm_Balka_Osi>;
    const struct {
        const char* change;
        std::function<void(Window&)> act;
        bool cleared;
    } cases[] = {
        {"the allowed stress typed again key by key",
         [](Window& t) {
             t.edit(QStringLiteral("sigma_hkvor_izgib"))->selectAll();
             QTest::keyClicks(t.edit(QStringLiteral("sigma_hkvor_izgib")), QStringLiteral("200"));
         },
         false},
        {"the axle load changed and back",
         [](Window& t) {
             t.set(QStringLiteral("G_1"), 7000);
             t.set(QStringLiteral("G_1"), 6500);
         },
         false},
        {"a fault, then the axle load back",
         [](Window& t) {
             t.set(QStringLiteral("G_1"), 1e308);
             pressCalculate(t);
             t.set(QStringLiteral("G_1"), 6500);
         },
         true},
        {"a fault, then calculated again",
         [](Window& t) {
             t.set(QStringLiteral("G_1"), 1e308);
             pressCalculate(t);
             t.set(QStringLiteral("G_1"), 6500);
             pressCalculate(t);
         },
         false},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        axleInputs(t);
        pressCalculate(t);
        c.act(t);
        EXPECT_EQ(verdictsShown(t, kAxleVerdicts), c.cleared ? QStringList{} : kAxleVerdicts) << c.change;
        EXPECT_EQ(shownAsOlder(t.edit(QStringLiteral("sigma_izg_t"))), c.cleared) << c.change;
        clickReport(t, session);
        EXPECT_EQ(t.ui->texts(), c.cleared ? QStringList{pressAgain()} : QStringList{}) << c.change;
        EXPECT_EQ(session.folderEntries().size(), c.cleared ? 0 : 1) << c.change;
    }
}
