// Knuckle, kingpin and hub-bearing calculations of the kingpin-assembly window.
#include "suspension_fixture.h"

#include <QTest>
#include <vector>

using namespace zvk;
using namespace zvk::test;

namespace {

// A fresh fixture is built for every test, so each test starts from a newly constructed window;
// the two helpers only set edits and press no button.
class KingpinAssembly : public ::testing::Test {
protected:
    SuspensionTestWindow<TForm_Hkvoren> t;

    // The knuckle case of the worked example; Rz as a chosen bus with mp_1 1.4 gives it.
    void knuckleInputs()
    {
        // These values give the texts checked in KnuckleStressesAndTwoTestVerdicts (670,579,
        // 1667,700, 3001,860 and 981,000), and KnuckleEqualStressOnFirstPressStaysHidden repeats
        // them, so changing one here changes those expectations too.
        t.set({{"G_1", 10000}, {"mp_1", 1.4}, {"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"k_scepl", 0.7},
               {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5}, {"K_t_dynamic", 2.5}});
    }
    void kingpinSizes()
    {
        // Dh through C_1 are the sizes the kingpin press refuses while zero; KingpinChecks sets
        // all of them but C_1 to reach the C1 message.
        t.set({{"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1}, {"bb", 0.15}, {"C_1", 0.2}});
    }
};

}  // namespace

// The messages follow the order of the zero checks (Rk, G_1, Koleya, d, c, Rz): each step fills
// the input the previous press refused, so the next check in line is the one that fails.
TEST_F(KingpinAssembly, KnuckleChecksInOrder)
{
    // A null fill means the press is made with the window exactly as constructed.
    struct Step {
        const char* fill;  // the input given before the next press
        double value;
        const char* message;
    } steps[] = {
        {nullptr, 0, "Радиус колеса не может быть равен нулю."},
        {"Rk", 0.5, "Нагрузка на ось не может быть равно нулю."},
        {"G_1", 10000, "Колея не может быть равно нулю."},
        {"Koleya", 2, "Диаметр цапфы не может быть равен нулю."},
        {"d", 0.05, "Размер С не может быть равен нулю."},
        {"c", 0.1, "Сила Rz не может быть равна нулю."},
    };
    for (const Step& s : steps) {
        if (s.fill)
            t.set(QString::fromLatin1(s.fill), s.value);
        // Clearing before each press means the message compared is the one this press gave, not an
        // earlier step's.
        t.ui->clear();
        t.click(QStringLiteral("SpeedButton8"));
        EXPECT_EQ(t.ui->lastText(), QString::fromUtf8(s.message));
        // A refused press writes no stress, so sigma_t keeps its untouched text "0".
        EXPECT_EQ(t.text(QStringLiteral("sigma_t")), QStringLiteral("0"));
    }
    // A dynamic coefficient typed as "0" is caught by its text.
    t.edit(QStringLiteral("K_t_dynamic"))->setText(QStringLiteral("0"));
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("К-т динамичности не может быть равно нулю."));
}

TEST_F(KingpinAssembly, KnuckleStressesAndTwoTestVerdicts)
{
    knuckleInputs();
    t.click(QStringLiteral("SpeedButton8"));
    // No message at all: every check passed and the four stresses below were written.
    EXPECT_TRUE(t.ui->shown.isEmpty());
    // The expected texts use the Russian decimal comma and three decimals.
    EXPECT_EQ(t.text(QStringLiteral("sigma_t")), QStringLiteral("670,579"));
    EXPECT_EQ(t.text(QStringLiteral("sigma_naruj")), QStringLiteral("1667,700"));
    EXPECT_EQ(t.text(QStringLiteral("sigma_vnutr")), QStringLiteral("3001,860"));
    EXPECT_EQ(t.text(QStringLiteral("sigma_izgib")), QStringLiteral("981,000"));
    // [σ] left at 0: every positive stress fails, in red.
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("НЕТ"));
    EXPECT_EQ(t.verdictColour(QStringLiteral("Label_Da_Net_tormoj")), QColor(255, 0, 0));

    // c = K·Rk: no outer skid stress, which passes a positive [σ] in green.
    t.set({{"c", 0.35}, {"sigma_kulak", 5000}});
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.value(QStringLiteral("sigma_naruj")), 0.0);
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_zanos_n")), QStringLiteral("ДА"));
    EXPECT_EQ(t.verdictColour(QStringLiteral("Label_Da_Net_zanos_n")), QColor(0, 128, 0));

    // A stress equal to [σ] leaves its label as it was: hidden while the [σ] it was judged against
    // changed, shown again once the stress is computed from the new [σ].
    t.set(QStringLiteral("sigma_kulak"), t.value(QStringLiteral("sigma_izgib")));
    // Only the allowed value changed and nothing was pressed, so the dynamic verdict is already
    // hidden.
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_dynamic")), QStringLiteral("hidden"));
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_dynamic")), QStringLiteral("ДА"));
    // The braking stress of 670,579 is below the new [σ] of 981, so it passes.
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("ДА"));
}

TEST_F(KingpinAssembly, KnuckleEqualStressOnFirstPressStaysHidden)
{
    knuckleInputs();
    // The obstacle stress these inputs give, to the last bit.
    KnuckleInputs in{10000, 68670, 0.1, 0.7, 0.05, 0.5, 2, 1, 0.7, 2.5};
    double obstacle = 0;
    // The callback is handed each named result; the shown text of sigma_izgib is rounded to three
    // decimals, so only the captured double is sure to equal the stress exactly.
    knuckleStresses(in, [&](const QString& name, double v) {
        if (name == QLatin1String("sigma_izgib"))
            obstacle = v;
    });
    t.set(QStringLiteral("sigma_kulak"), obstacle);
    t.click(QStringLiteral("SpeedButton8"));
    // On a first press there is no earlier verdict to keep, so a stress equal to [σ] leaves the
    // label hidden.
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_dynamic")), QStringLiteral("hidden"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("ДА"));
}

TEST_F(KingpinAssembly, KnuckleTrackShownAsZeroIsRefusedBeforeAnyStress)
{
    knuckleInputs();
    t.set(QStringLiteral("Koleya"), 0);
    // A zero that was set shows as "0,000", unlike the "0" of a result never written, so the
    // refusal below is of a zero that is shown.
    ASSERT_EQ(t.text(QStringLiteral("Koleya")), QStringLiteral("0,000"));
    t.click(QStringLiteral("SpeedButton8"));
    // Exactly one message: the track is refused before any stress or verdict is produced.
    EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Колея не может быть равно нулю.")});
    EXPECT_EQ(t.text(QStringLiteral("sigma_t")), QStringLiteral("0"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("hidden"));
}

// A new user types "10000.5" with a dot under the Russian locale: the knuckle and kingpin checks
// use 10000.5, exactly as if the value had been set, with no error box and no silent 0.
TEST_F(KingpinAssembly, NumbersTypedWithADotCountInBothChecks)
{
    // G_1 and Rz carry a fractional part, so a separator read wrongly would change the results
    // rather than go unnoticed.
    const std::pair<const char*, double> typed[] = {{"G_1", 10000.5}, {"Rz", 68670.5}, {"d", 0.05}, {"c", 0.1},
                                                    {"Rk", 0.5},      {"Dh", 0.04},    {"l", 0.1},  {"m", 0.2},
                                                    {"n", 0.3},       {"aa", 0.1},     {"bb", 0.15}, {"C_1", 0.2}};
    // Both calculations are pressed and their eight results collected, so one comparison covers
    // the knuckle and the kingpin.
    auto run = [this] {
        t.click(QStringLiteral("SpeedButton8"));
        t.click(QStringLiteral("SpeedButton1"));
        std::vector<double> results;
        for (const char* r : {"sigma_t", "sigma_naruj", "sigma_vnutr", "sigma_izgib", "F", "sigma_hkvor_iz",
                              "sigma_hkvor_s", "tau_hkvor_summ"})
            results.push_back(t.value(QString::fromLatin1(r)));
        return results;
    };
    knuckleInputs();
    kingpinSizes();
    for (const auto& [name, value] : typed)
        t.set(QString::fromLatin1(name), value);
    const std::vector<double> bySetting = run();
    ASSERT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
    // A nonzero first stress keeps the comparison below from passing with both runs at zero.
    ASSERT_NE(bySetting.front(), 0.0);

    for (const auto& [name, value] : typed) {
        TspSkinNumericEdit* edit = t.edit(QString::fromLatin1(name));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // QString::number always writes a dot, whatever the locale, so this types the value the
        // way the test's heading describes.
        QTest::keyClicks(edit, QString::number(value));
    }
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("10000.5"));
    // Exact equality: the typed text must parse to the same doubles as set() gave.
    EXPECT_EQ(run(), bySetting);
    EXPECT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
}

TEST_F(KingpinAssembly, KingpinChecks)
{
    // On a fresh window Rz is zero, and the kingpin press refuses it with a message pointing to
    // the previous tab.
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вы на предыдущей закладке не посчитали Rz."));
    t.set(QStringLiteral("Rz"), 68670);
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Размер Дш не может быть =0.\rВозможно Вы его сохраняли раньше.\r"
                                               " Кликните в падающем меню закладку \"Вставить\"."));
    t.set({{"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1}, {"bb", 0.15}});
    t.click(QStringLiteral("SpeedButton1"));
    // Only the start is compared; the rest of the C1 message is not checked here.
    EXPECT_TRUE(t.ui->lastText().startsWith(QStringLiteral("Размер C1 не может быть =0.\r")));
    // A refused kingpin press leaves F1 at its untouched "0".
    EXPECT_EQ(t.text(QStringLiteral("F1")), QStringLiteral("0"));
}

TEST_F(KingpinAssembly, KingpinLoadCases)
{
    knuckleInputs();
    kingpinSizes();
    // Bending and shear are allowed 1e6 while crushing is allowed only 1, so the first verdict
    // passes and the crushing one fails.
    t.set({{"sigma_hkvor_izgib", 1e6}, {"tau_hkvor", 1e6}, {"smyatie_hkvor", 1}});
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    const double F = t.value(QStringLiteral("F"));
    // The expected stresses are rebuilt from the F read back, so these lines check the formulas,
    // not F itself.
    EXPECT_NEAR(t.value(QStringLiteral("sigma_hkvor_iz")), F * 1 / (0.2 * 0.05 * 0.05 * 0.05) / 1e6, 1e-9);
    EXPECT_NEAR(t.value(QStringLiteral("sigma_hkvor_s")), F / (1 * 0.05) / 1e6, 1e-12);
    EXPECT_EQ(t.verdict(QStringLiteral("Label_sigma_i")), QStringLiteral("ДА"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_sigma_s")), QStringLiteral("НЕТ"));

    // Ticking the inner-skid box clears the braking box and zeroes the stresses at once.
    t.box(QStringLiteral("Check_zanos_v"))->click();
    EXPECT_FALSE(t.box(QStringLiteral("Check_tormoz"))->isChecked());
    for (const char* s : {"sigma_hkvor_iz", "tau_hkvor_summ", "sigma_hkvor_s"})
        EXPECT_EQ(t.value(QString::fromLatin1(s)), 0.0) << s;
    EXPECT_NE(t.value(QStringLiteral("F")), 0.0);  // the forces stay
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_NEAR(t.value(QStringLiteral("tau_hkvor_summ")),
                4 * t.value(QStringLiteral("Fv")) / (3.141592653589793 * 0.0025) / 1e6, 1e-9);

    // Clearing the box leaves no case: the stresses keep their values and the verdicts still show.
    const double kept = t.value(QStringLiteral("tau_hkvor_summ"));
    t.box(QStringLiteral("Check_zanos_v"))->click();
    // With the shear allowed 0, the kept positive stress is judged a failure.
    t.set(QStringLiteral("tau_hkvor"), 0);
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(t.value(QStringLiteral("tau_hkvor_summ")), kept);
    EXPECT_EQ(t.verdict(QStringLiteral("Label_tau")), QStringLiteral("НЕТ"));
}

TEST_F(KingpinAssembly, KingpinStressEqualToAllowedFails)
{
    knuckleInputs();
    kingpinSizes();
    t.click(QStringLiteral("SpeedButton1"));
    // The allowed crushing stress is set to the exact computed double; unlike the knuckle, an
    // equal kingpin stress is judged a failure.
    t.set(QStringLiteral("smyatie_hkvor"), t.value(QStringLiteral("sigma_hkvor_s")));
    t.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_sigma_s")), QStringLiteral("НЕТ"));
}

TEST_F(KingpinAssembly, BearingForcesAndRatios)
{
    t.set({{"G_1", 10000}, {"mk", 500}, {"Kypr", 0.07}, {"h_g", 1}, {"Koleya", 2}, {"l_podhip", 0.1},
           {"a1_podhip", 0.04}, {"Rk_podhip", 0.5}});
    t.click(QStringLiteral("SpeedButton2"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    struct Row {
        const char* edit;
        const char* text;
    } rows[] = {{"Rzpr", "44145,000"},  {"Rypr", "3090,150"},     {"Rzp_naruj", "50895,000"}, {"Rzp_vnutr", "37395,000"},
                {"Ryp_naruj", "7782,110"}, {"Ryp_vnutr", "-5717,890"}, {"Fr1n", "-18552,550"}, {"Fr2n", "69447,550"},
                {"Fr1n_L", "-18552,550"}, {"Fr2n_L", "69447,550"}, {"Fa2n", "7782,110"},   {"Fa", "0,000"}};
    for (const Row& r : rows)
        EXPECT_EQ(t.text(QString::fromLatin1(r.edit)), QString::fromUtf8(r.text)) << r.edit;
    // Fr is filled with Fr1pr's value, the radial force the ratios and life read.
    EXPECT_EQ(t.value(QStringLiteral("Fr")), t.value(QStringLiteral("Fr1pr")));

    // Fa written as 0 is a purely radial load: the ratios are 0.
    t.click(QStringLiteral("Button1"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    EXPECT_EQ(t.value(QStringLiteral("Fa_Fr")), 0.0);
    EXPECT_EQ(t.value(QStringLiteral("Fa_Cor")), 0.0);
}

TEST_F(KingpinAssembly, BearingZeroTrackStopsAfterStraightReactions)
{
    t.set({{"G_1", 10000}, {"mk", 500}, {"Kypr", 0.07}, {"h_g", 1}, {"l_podhip", 0.1}});
    t.click(QStringLiteral("SpeedButton2"));
    ASSERT_EQ(t.ui->shown.size(), 1);
    EXPECT_EQ(t.ui->shown[0].kind, MessageKind::Error);
    // The straight-line reactions are written before the zero track stops the press, while the
    // outer reaction keeps its untouched "0".
    EXPECT_EQ(t.text(QStringLiteral("Rypr")), QStringLiteral("3090,150"));
    EXPECT_EQ(t.text(QStringLiteral("Rzp_naruj")), QStringLiteral("0"));
}

TEST_F(KingpinAssembly, BearingLife)
{
    t.click(QStringLiteral("SpeedButton3"));
    // The life press and the ratios press both start by asking for Fa, and the ratios press then
    // asks for Fr.
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вы не ввели величину Fa."));
    t.edit(QStringLiteral("Fa"))->setText(QStringLiteral("1000"));
    t.click(QStringLiteral("Button1"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вы не ввели величину Fr."));
    t.edit(QStringLiteral("Fr"))->setText(QStringLiteral("10000"));
    // The radius is typed with a comma, the separator of the Russian locale.
    t.edit(QStringLiteral("Rk_podhip"))->setText(QStringLiteral("0,5"));
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton3"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    EXPECT_EQ(t.text(QStringLiteral("Pr")), QStringLiteral("4860,000"));
    EXPECT_EQ(t.text(QStringLiteral("Ppr")), QStringLiteral("8505,000"));
    EXPECT_NEAR(t.value(QStringLiteral("Li")), 30374.2, 0.05);
    EXPECT_NEAR(t.value(QStringLiteral("Ls")), 95423.4, 0.05);

    t.edit(QStringLiteral("CC"))->setText(QStringLiteral("0"));
    t.click(QStringLiteral("SpeedButton3"));
    // A zero catalogue C is refused before any life is computed.
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вы не ввели величину C из каталога подшипников."));

    // No wheel radius: the life in km divides by it, earlier results stand.
    t.set({{"CC", 8505}, {"Rk_podhip", 0}});
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton3"));
    ASSERT_EQ(t.ui->shown.size(), 1);
    EXPECT_EQ(t.ui->shown[0].kind, MessageKind::Error);
    // With CC equal to Ppr, 8505, Li comes out as 1.0, so Li is recomputed from the new CC before
    // the zero radius stops the press.
    EXPECT_EQ(t.value(QStringLiteral("Li")), 1.0);
}
