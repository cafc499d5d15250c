// Verdicts, reports and steps of the suspension windows after an input changed or a calculation
// failed: a verdict shows only while its result stands, and the report and the buttons that read
// other buttons' results name every button to press again, with what happened to it.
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

// The message that names the calculate buttons to press again: one line per button, each saying
// what happened to its results and where to press.
const QString kCalculate = QStringLiteral("Расчитать / Пересчитать");
QString named(const QString& caption, const QString& tab = {})
{
    return tab.isEmpty() ? QStringLiteral("«%1»").arg(caption) : QStringLiteral("«%1» на закладке «%2»").arg(caption, tab);
}
QString buttonLine(const QString& button, const QString& what) { return QStringLiteral("%1: %2; нажмите %1").arg(button, what); }
QString recompute(const QStringList& lines) { return (QStringList{QStringLiteral("Рассчитайте заново:")} + lines).join('\r'); }
const QString kInputsChanged = QStringLiteral("исходные данные изменились после расчёта");
QString stoppedBy(QString message) { return QStringLiteral("не рассчитано: расчёт остановлен сообщением «%1»").arg(message.replace('\r', ' ')); }
QString faultedWith(const QString& error) { return QStringLiteral("не рассчитано: расчёт прерван ошибкой «%1»").arg(error); }
QString readFrom(const QString& button) { return QStringLiteral("рассчитано из %1, которое нужно рассчитать заново").arg(button); }
const QString kKnuckle = named(kCalculate, kKnuckleTab);
const QString kKingpin = named(kCalculate, kKingpinTab);
const QString kForces = named(kCalculate, kBearingTab);
const QString kRatios = named(QStringLiteral("Посчитать"));
const QString kLife = named(kCalculate, kLoadsTab);
const QString kAxleButton = named(kCalculate);
const QString kOverflow = QStringLiteral("Floating point overflow");
const QString kDivisionByZero = QStringLiteral("Floating point division by zero");
QString pressAgain(const QString& button) { return recompute({buttonLine(button, kInputsChanged)}); }
QString changed(const QString& button) { return buttonLine(button, kInputsChanged); }
// The forces' inputs changed: the ratios and the life were computed from the forces' results.
const QString kForcesAndTheirReaders =
    recompute({changed(kForces), buttonLine(kRatios, readFrom(kForces)), buttonLine(kLife, readFrom(kForces))});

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

template <class Window>
QString reportMessage(SuspensionTestWindow<Window>& t, const ReportSession& session)
{
    clickReport(t, session);
    EXPECT_EQ(session.folderEntries().isEmpty(), !t.ui->shown.isEmpty()) << t.ui->texts().join('\n').toStdString();
    return t.ui->texts().join('\n');
}

void setValue(SuspensionTestWindow<TForm_Hkvoren>& t, const char* name, double v) { t.set(QString::fromLatin1(name), v); }
void press(SuspensionTestWindow<TForm_Hkvoren>& t, const char* button) { t.click(QString::fromLatin1(button)); }

// The button pressed with one input at `bad`, the input then set back to `good`.
template <class Window>
void pressWith(SuspensionTestWindow<Window>& t, const char* button, const char* edit, double bad, double good)
{
    t.set(QString::fromLatin1(edit), bad);
    t.click(QString::fromLatin1(button));
    t.set(QString::fromLatin1(edit), good);
}

// The axle window's input data saved, one value changed, the saved file loaded.
template <class Window>
void savedChangedLoaded(SuspensionTestWindow<Window>& t, const char* edit, double changed)
{
    const QString path = t.db.startDir() + "/axle.dat";
    t.ui->saveAnswers = {path};
    t.trigger(QStringLiteral("N4"));
    t.set(QString::fromLatin1(edit), changed);
    EXPECT_TRUE(shownAsOlder(t.edit(QStringLiteral("sigma_izg_t")))) << edit;
    t.ui->openAnswers = {path};
    t.trigger(QStringLiteral("N6"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вставлено."));
}

}  // namespace

TEST(OlderResults, KingpinAssemblyAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_Hkvoren>(kingpinAssemblyInputs, pressAll, QStringLiteral("sigma_kulak"),
                                                        kKnuckleVerdicts, QStringLiteral("SpeedButton8"),
                                                        pressAgain(kKnuckle));
}

TEST(OlderResults, AxleBeamAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_Balka_Osi>(axleInputs<TForm_Balka_Osi>, pressCalculate<TForm_Balka_Osi>,
                                                          QStringLiteral("sigma_hkvor_izgib"), kAxleVerdicts,
                                                          QStringLiteral("SpeedButton8"), pressAgain(kAxleButton));
}

TEST(OlderResults, AxleHousingAllowedStressChanged)
{
    changedAllowedStressThenPressedAgain<TForm_karter_most>(
        axleInputs<TForm_karter_most>, pressCalculate<TForm_karter_most>, QStringLiteral("tau_hkvor"), kAxleVerdicts,
        QStringLiteral("SpeedButton8"), pressAgain(kAxleButton));
}

// Each calculation of the kingpin-assembly window answers for what it read: a change clears only
// the verdicts judged from it, and the report names the first calculation to press again.
TEST(OlderResults, KingpinAssemblyCalculationsAnswerForWhatTheyRead)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    // A load case ticked zeroes the kingpin's stresses: its results are gone, not older.
    const QString kLoadCaseWiped = recompute({buttonLine(kKingpin, QStringLiteral("не рассчитано: расчёт не завершён"))});

    const struct {
        const char* change;
        std::function<void(Window&)> act;
        QStringList cleared;
        QString message;  // empty: the report is written
    } cases[] = {
        {"nothing", [](Window&) {}, {}, {}},
        {"knuckle allowed stress", [](Window& t) { t.set(QStringLiteral("sigma_kulak"), 650); }, kKnuckleVerdicts,
         pressAgain(kKnuckle)},
        {"crushing allowed stress", [](Window& t) { t.set(QStringLiteral("smyatie_hkvor"), 90); }, kKingpinVerdicts,
         pressAgain(kKingpin)},
        {"trunnion diameter, read by both", [](Window& t) { t.set(QStringLiteral("d"), 0.06); },
         kKnuckleVerdicts + kKingpinVerdicts, recompute({changed(kKnuckle), changed(kKingpin)})},
        {"another load case ticked", [](Window& t) { t.box(QStringLiteral("Check_zanos_n"))->click(); },
         kKingpinVerdicts, kLoadCaseWiped},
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
         kKingpinVerdicts, recompute({buttonLine(kKingpin, stoppedBy(QStringLiteral("Вы на предыдущей закладке не посчитали Rz.")))})},
        // Ticking a load case wipes the kingpin stresses; ticking the first again does not bring them back.
        {"another load case ticked and the first again",
         [](Window& t) {
             t.box(QStringLiteral("Check_zanos_n"))->click();
             t.box(QStringLiteral("Check_tormoz"))->click();
         },
         kKingpinVerdicts, kLoadCaseWiped},
        {"knuckle pressed again", [](Window& t) { t.click(QStringLiteral("SpeedButton8")); }, {}, {}},
        // The kingpin reads the stresses it writes: computed once from a new size, or once after a
        // load case was ticked, they stand, with their verdicts.
        {"a kingpin size changed, pressed once",
         [](Window& t) {
             t.set(QStringLiteral("C_1"), 0.3);
             t.click(QStringLiteral("SpeedButton1"));
         },
         {}, {}},
        {"another load case ticked, pressed once",
         [](Window& t) {
             t.box(QStringLiteral("Check_zanos_n"))->click();
             t.click(QStringLiteral("SpeedButton1"));
         },
         {}, {}},
        {"bearing life input", [](Window& t) { t.set(QStringLiteral("Kd2"), 1.5); }, {}, pressAgain(kLife)},
        // The forces tab rewrites Fr and Fa, which the ratios and the life were computed from.
        {"bearing forces from a new unsprung mass",
         [](Window& t) {
             t.set(QStringLiteral("mk"), 600);
             t.click(QStringLiteral("SpeedButton2"));
         },
         {}, recompute({changed(kRatios), changed(kLife)})},
        {"an input of the forces tab alone", [](Window& t) { t.set(QStringLiteral("Kypr"), 0.035); }, {},
         kForcesAndTheirReaders},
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
         // The file holds singles; a size it gives back as the single of the value computed from
         // is that value, as typing it again would give.
         kKnuckleVerdicts, pressAgain(kKnuckle)},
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
        // Its press would now be refused: what cannot be read as it was is not what it read.
        {"a size of section II zeroed, not computed", [](Window& t) { t.set(QStringLiteral("B2"), 0); }, true},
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
        EXPECT_EQ(t.ui->texts(), c.cleared ? QStringList{pressAgain(kAxleButton)} : QStringList{}) << c.change;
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
    EXPECT_EQ(t.ui->texts(), QStringList{kForcesAndTheirReaders});
    EXPECT_TRUE(session.folderEntries().isEmpty());

    t.ui->clear();
    const QString ratio = t.text(QStringLiteral("Fa_Fr"));
    t.click(QStringLiteral("Button1"));
    EXPECT_EQ(t.ui->texts(), QStringList{pressAgain(kForces)});
    EXPECT_EQ(t.text(QStringLiteral("Fa_Fr")), ratio);

    t.click(QStringLiteral("SpeedButton2"));
    EXPECT_FALSE(shownAsOlder(t.edit(QStringLiteral("Rzpr"))));
    EXPECT_NE(t.text(QStringLiteral("Rzpr")), reactionOf9000);
    clickReport(t, session);
    EXPECT_EQ(t.ui->texts(), QStringList{recompute({changed(kRatios), changed(kLife)})});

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
        QString message;  // empty: the results stand
    } cases[] = {
        {"the allowed stress typed again key by key",
         [](Window& t) {
             t.edit(QStringLiteral("sigma_hkvor_izgib"))->selectAll();
             QTest::keyClicks(t.edit(QStringLiteral("sigma_hkvor_izgib")), QStringLiteral("200"));
         },
         {}},
        {"the axle load changed and back",
         [](Window& t) {
             t.set(QStringLiteral("G_1"), 7000);
             t.set(QStringLiteral("G_1"), 6500);
         },
         {}},
        {"a fault, then the axle load back",
         [](Window& t) { pressWith(t, "SpeedButton8", "G_1", 1e308, 6500); },
         recompute({buttonLine(kAxleButton, faultedWith(kOverflow))})},
        {"a fault, then calculated again",
         [](Window& t) {
             t.set(QStringLiteral("G_1"), 1e308);
             pressCalculate(t);
             t.set(QStringLiteral("G_1"), 6500);
             pressCalculate(t);
         },
         {}},
        // The file holds singles: each value comes back as the one computed from, as typed by hand.
        {"the input data saved, the axle load changed, the file loaded",
         [](Window& t) { savedChangedLoaded(t, "G_1", 8000); },
         {}},
        {"the input data saved, the tyre radius changed, the file loaded",
         [](Window& t) { savedChangedLoaded(t, "Rk", 0.5); },
         {}},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        axleInputs(t);
        pressCalculate(t);
        c.act(t);
        const bool cleared = !c.message.isEmpty();
        EXPECT_EQ(verdictsShown(t, kAxleVerdicts), cleared ? QStringList{} : kAxleVerdicts) << c.change;
        EXPECT_EQ(shownAsOlder(t.edit(QStringLiteral("sigma_izg_t"))), cleared) << c.change;
        clickReport(t, session);
        EXPECT_EQ(t.ui->texts().join('\n'), c.message) << c.change;
        EXPECT_EQ(session.folderEntries().size(), cleared ? 0 : 1) << c.change;
    }
}

// A knuckle calculation that ended in a fault or a refusal holds no result: the report names it as
// not computed, with its own fault or message, and never prints the stresses it wrote. A first
// press refused before it wrote anything leaves the button as never pressed: the report prints the
// initial zeros.
TEST(OlderResults, KingpinReportRefusesAFailedKnuckle)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    const QString noRadius = QStringLiteral("Радиус колеса не может быть равен нулю.");
    const struct {
        const char* name;
        std::function<void(Window&)> act;
        QString message;  // empty: the report is written with the knuckle's initial zeros
    } cases[] = {
        {"first press overflows after writing three stresses",
         [](Window& t) {
             setValue(t, "K_t_dynamic", 1e300);
             press(t, "SpeedButton8");
             EXPECT_NE(t.text(QStringLiteral("sigma_vnutr")), QStringLiteral("0"));
         },
         recompute({buttonLine(kKnuckle, faultedWith(kOverflow))})},
        {"first press refused before any stress",
         [](Window& t) {
             setValue(t, "Rk", 0);
             press(t, "SpeedButton8");
         },
         {}},
        {"computed, then refused, the radius back",
         [](Window& t) {
             press(t, "SpeedButton8");
             pressWith(t, "SpeedButton8", "Rk", 0, 0.5);
         },
         recompute({buttonLine(kKnuckle, stoppedBy(noRadius))})},
        {"computed, then an overflow, the coefficient back",
         [](Window& t) {
             press(t, "SpeedButton8");
             pressWith(t, "SpeedButton8", "K_t_dynamic", 1e300, 2.5);
         },
         recompute({buttonLine(kKnuckle, faultedWith(kOverflow))})},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        kingpinAssemblyInputs(t);
        c.act(t);
        const bool failed = !c.message.isEmpty();
        EXPECT_EQ(shownAsOlder(t.edit(QStringLiteral("sigma_t"))), failed) << c.name;
        EXPECT_EQ(verdictsShown(t, kKnuckleVerdicts), QStringList{}) << c.name;
        t.ui->clear();
        EXPECT_EQ(reportMessage(t, session), c.message) << c.name;
        if (!failed) {
            EXPECT_TRUE(readReport(session.target()).paragraphTexts().contains(
                QStringLiteral("Напряжение при торможении = 0 МПа против допускаемого [700,0 ]")))
                << c.name;
        }
    }
}

// A result the report prints, typed over after its calculation: the report stops at that line
// alone (no other line prints the field), naming the field and the button to press again.
TEST(OlderResults, ReportsRefuseAResultTypedOver)
{
    const struct {
        const char* field;
        QString button;
    } cases[] = {{"sigma_t", kKnuckle}, {"Ppr", kLife}, {"Li", kLife}, {"Ls", kLife}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ReportSession written, refused;
        SuspensionTestWindow<TForm_Hkvoren> t;
        kingpinAssemblyInputs(t);
        pressAll(t);
        ASSERT_EQ(reportMessage(t, written), QString());
        t.set(QString::fromLatin1(c.field), 1);
        const QString field = fieldCaption(t.edit(QString::fromLatin1(c.field)));
        EXPECT_EQ(reportMessage(t, refused), recompute({buttonLine(c.button, ResultRecord::typedOverClause(field))}));
    }
    ReportSession session;
    SuspensionTestWindow<TForm_karter_most> t;
    axleInputs(t);
    pressCalculate(t);
    t.set(QStringLiteral("sigma_d"), 1);
    const QString field = fieldCaption(t.edit(QStringLiteral("sigma_d")));
    EXPECT_EQ(reportMessage(t, session), recompute({buttonLine(kAxleButton, ResultRecord::typedOverClause(field))}));
}

// The report names every calculate button that is not current, in the window's order, in one
// message: those whose inputs changed, those that failed (never as changed inputs), and those
// computed from the results of one that is not current.
TEST(OlderResults, KingpinReportNamesEveryButtonToPressAgain)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    const QString sizeRefused =
        QStringLiteral("Размер Дш не может быть =0.\rВозможно Вы его сохраняли раньше.\r Кликните в падающем меню закладку \"Вставить\".");
    const struct {
        const char* name;
        std::function<void(Window&)> act;
        QString message;
    } cases[] = {
        {"the axle load, read by three, two more computed from the forces",
         [](Window& t) { setValue(t, "G_1", 12000); },
         recompute({buttonLine(kKnuckle, kInputsChanged), buttonLine(kKingpin, kInputsChanged),
                    buttonLine(kForces, kInputsChanged), buttonLine(kRatios, readFrom(kForces)),
                    buttonLine(kLife, readFrom(kForces))})},
        {"a kingpin size refused, the size back",
         [](Window& t) { pressWith(t, "SpeedButton1", "Dh", 0, 0.04); },
         recompute({buttonLine(kKingpin, stoppedBy(sizeRefused))})},
        {"the forces faulted part-way, the track back",
         [](Window& t) { pressWith(t, "SpeedButton2", "Koleya", 0, 2); },
         recompute({buttonLine(kForces, faultedWith(kDivisionByZero)), buttonLine(kRatios, readFrom(kForces)),
                    buttonLine(kLife, readFrom(kForces))})},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        kingpinAssemblyInputs(t);
        pressAll(t);
        c.act(t);
        t.ui->clear();
        EXPECT_EQ(reportMessage(t, session), c.message) << c.name;
    }
}

// A button that reads another button's results stops while those are not current, naming only
// the buttons it needs, and leaves its own results as they were: the report names it as before,
// never with the stop's message as why. It is judged by what it reads now: where its last good
// calculation read a typed force, the forces computed since, it stops at its read of them; where
// the user typed over an older result's values, it computes from them. Rz filled from the chosen
// bus is such a result of G1 and mp_1.
TEST(OlderResults, KingpinBearingStepsNameTheButtonsTheyNeed)
{
    using Window = SuspensionTestWindow<TForm_Hkvoren>;
    auto rzFromTheBus = [](Window& t) {
        t.choose(QStringLiteral("ComboBox_BUS"), QStringLiteral("Автобус А-12 городской"));
        EXPECT_EQ(t.text(QStringLiteral("Rz")), QStringLiteral("44635,500"));
        press(t, "SpeedButton8");
        press(t, "SpeedButton1");
    };
    auto rzFromTheBusThenAnotherLoad = [&](Window& t) {
        rzFromTheBus(t);
        setValue(t, "G_1", 9000);
    };
    // Rz typed by hand after the load changed, even to the value the bus gave.
    auto rzTypedAfterAnotherLoad = [&](const char* typed) {
        return [&, typed](Window& t) {
            rzFromTheBusThenAnotherLoad(t);
            t.edit(QStringLiteral("Rz"))->selectAll();
            QTest::keyClicks(t.edit(QStringLiteral("Rz")), QString::fromLatin1(typed));
        };
    };
    const QString kRz = named(QStringLiteral("1.1.Поворотного кулака: Rz"));
    const QString rzOlder =
        recompute({QStringLiteral("%1: %2; выберите модель автобуса заново или введите Rz").arg(kRz, kInputsChanged)});
    // The ratios computed from a typed radial force; the forces, computed again, then made older.
    auto ratiosFromTypedForce = [](Window& t) {
        setValue(t, "Fr", 5000);
        press(t, "Button1");
    };
    auto forcesComputedThenOlder = [](Window& t) {
        press(t, "SpeedButton2");
        setValue(t, "G_1", 12000);
    };
    const struct {
        const char* name;
        std::function<void(Window&)> act;
        const char* step;
        const char* result;
        QString message;   // empty: it computes, with no message
        QString stepLine;  // the step's line in the report, before its press and after a stop
        QString computed = {};  // the result once it computed
        const char* greyed = nullptr;  // an edit shown as older before the press
    } cases[] = {
        {"the axle load changed: the knuckle and kingpin are older too, but not needed",
         [](Window& t) { setValue(t, "G_1", 12000); }, "Button1", "Fa_Fr",
         recompute({buttonLine(kForces, kInputsChanged)}), buttonLine(kRatios, readFrom(kForces))},
        {"the forces faulted part-way, the track back",
         [](Window& t) { pressWith(t, "SpeedButton2", "Koleya", 0, 2); },
         "SpeedButton3", "Li", recompute({buttonLine(kForces, faultedWith(kDivisionByZero))}),
         buttonLine(kLife, readFrom(kForces))},
        {"the ratios read a typed force, the forces computed since and made older",
         [&](Window& t) {
             ratiosFromTypedForce(t);
             forcesComputedThenOlder(t);
         },
         "Button1", "Fa_Fr", recompute({buttonLine(kForces, kInputsChanged)}), buttonLine(kRatios, kInputsChanged)},
        {"as above, the ratios refused in between",
         [&](Window& t) {
             ratiosFromTypedForce(t);
             pressWith(t, "Button1", "Cor", 0, 40000);
             forcesComputedThenOlder(t);
         },
         "Button1", "Fa_Fr", recompute({buttonLine(kForces, kInputsChanged)}),
         buttonLine(kRatios, stoppedBy(QStringLiteral("Вы не ввели величину Cor."))), {}, "Fr"},
        {"the forces older, both forces typed over them",
         [](Window& t) {
             setValue(t, "G_1", 12000);
             setValue(t, "Fr", 10000);
             setValue(t, "Fa", 1000);
         },
         "Button1", "Fa_Fr", {}, buttonLine(kRatios, kInputsChanged), QStringLiteral("0,10"), "Rzpr"},
        {"Rz filled from the bus, the axle load changed: the knuckle",
         rzFromTheBusThenAnotherLoad,
         "SpeedButton8", "sigma_t", rzOlder, buttonLine(kKnuckle, kInputsChanged), {}, "Rz"},
        {"Rz filled from the bus, the axle load changed: the kingpin",
         rzFromTheBusThenAnotherLoad,
         "SpeedButton1", "sigma_hkvor_iz", rzOlder, buttonLine(kKingpin, kInputsChanged), {}, "Rz"},
        {"Rz filled from the bus, the redistribution changed",
         [&](Window& t) {
             rzFromTheBus(t);
             setValue(t, "mp_1", 1.5);
         },
         "SpeedButton8", "sigma_t", rzOlder, buttonLine(kKnuckle, readFrom(kRz)), {}, "Rz"},
        {"Rz filled from the bus, the axle load changed, Rz typed",
         rzTypedAfterAnotherLoad("61803"),
         "SpeedButton8", "sigma_t", {}, buttonLine(kKnuckle, kInputsChanged), QStringLiteral("603,521")},
        {"Rz filled from the bus, the axle load changed, the same Rz typed again",
         rzTypedAfterAnotherLoad("44635,5"),
         "SpeedButton8", "sigma_t", {}, buttonLine(kKnuckle, kInputsChanged), QStringLiteral("435,877")},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        kingpinAssemblyInputs(t);
        pressAll(t);
        c.act(t);
        if (c.greyed) {
            EXPECT_TRUE(shownAsOlder(t.edit(QString::fromLatin1(c.greyed)))) << c.name << ": " << c.greyed;
        }
        const QString before = t.text(QString::fromLatin1(c.result));
        const QString reportBefore = reportMessage(t, session);
        EXPECT_TRUE(reportBefore.split('\r').contains(c.stepLine)) << c.name << ": " << reportBefore.toStdString();
        t.ui->clear();
        press(t, c.step);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.ui->shown.isEmpty()) << c.name << ": " << t.ui->lastText().toStdString();
            EXPECT_EQ(t.text(QString::fromLatin1(c.result)), c.computed) << c.name;
            EXPECT_FALSE(reportMessage(t, session).split('\r').contains(c.stepLine)) << c.name;
        } else {
            EXPECT_EQ(t.ui->texts(), QStringList{c.message}) << c.name;
            EXPECT_EQ(t.text(QString::fromLatin1(c.result)), before) << c.name;
            EXPECT_EQ(reportMessage(t, session), reportBefore) << c.name;
        }
    }
}

// The beam pressed with no section ticked writes nothing and makes no result current: results
// that were not current stay greyed with their verdicts hidden, and the report still refuses them.
TEST(OlderResults, AxleBeamPressedWithNoSectionChangesNoResult)
{
    using Window = SuspensionTestWindow<TForm_Balka_Osi>;
    const struct {
        const char* name;
        std::function<void(Window&)> act;
        QString message;
    } cases[] = {
        {"a size of section I changed", [](Window& t) { t.set(QStringLiteral("B1"), 0.11); },
         recompute({buttonLine(kAxleButton, kInputsChanged)})},
        {"a fault, the load back",
         [](Window& t) { pressWith(t, "SpeedButton8", "G_1", 1e308, 6500); },
         recompute({buttonLine(kAxleButton, faultedWith(kOverflow))})},
    };
    for (const auto& c : cases) {
        ReportSession session;
        Window t;
        axleInputs(t);
        pressCalculate(t);
        c.act(t);
        t.box(QStringLiteral("Check_I"))->click();  // clears the only ticked box
        ASSERT_FALSE(t.box(QStringLiteral("Check_I"))->isChecked());
        t.ui->clear();
        pressCalculate(t);
        EXPECT_TRUE(t.ui->shown.isEmpty()) << c.name;
        EXPECT_TRUE(shownAsOlder(t.edit(QStringLiteral("sigma_izg_t")))) << c.name;
        EXPECT_EQ(verdictsShown(t, kAxleVerdicts), QStringList{}) << c.name;
        EXPECT_EQ(reportMessage(t, session), c.message) << c.name;
    }
}

// The axle windows name a calculation that was refused as not computed, with the message that
// stopped it, even once its input is back or another box was ticked.
TEST(OlderResults, AxleWindowsNameARefusedCalculationAsNotComputed)
{
    const struct {
        const char* name;
        std::function<QString()> reportAfterFailure;
        QString message;
    } cases[] = {
        {"axle beam: section II ticked and refused",
         [] {
             ReportSession session;
             SuspensionTestWindow<TForm_Balka_Osi> t;
             axleInputs(t);
             pressCalculate(t);
             t.set(QStringLiteral("B2"), 0);
             t.box(QStringLiteral("Check_II"))->click();
             return reportMessage(t, session);
         },
         recompute({buttonLine(kAxleButton, stoppedBy(QStringLiteral("Вы не ввели размеры по сечению 2.")))})},
        {"axle housing: refused, the allowed stress back",
         [] {
             ReportSession session;
             SuspensionTestWindow<TForm_karter_most> t;
             axleInputs(t);
             pressCalculate(t);
             pressWith(t, "SpeedButton8", "tau_hkvor", 0, 150);
             return reportMessage(t, session);
         },
         recompute({buttonLine(kAxleButton, stoppedBy(QStringLiteral("Вы не ввели допускаемые напряжения.")))})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reportAfterFailure(), c.message) << c.name;
}
