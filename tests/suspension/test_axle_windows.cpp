// Axle-beam and axle-housing calculations: checks, the ten steps, verdicts, section boxes.
#include "suspension_fixture.h"

#include "formulas/checked_math.h"

using namespace zvk;
using namespace zvk::test;

namespace {

const char* const kVerdictLabels[] = {"Label_Da_Net_tormoj", "Label22", "Label25", "Label27", "Label39"};
const char* const kResults[] = {"Rzt", "sigma_izg_t", "Rxt", "tau_kr_t", "Ry_n", "Ry_v", "sigma_izg_zanos_n",
                                "sigma_izg_zanos_v", "Rzd", "sigma_d"};

template <class Window>
void workedExampleLoads(SuspensionTestWindow<Window>& t)
{
    t.set({{"G_1", 6500}, {"mp_1", 1.4}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2.08},
           {"K_t_dynamic", 2.5}, {"Rk", 0.465}, {"sigma_hkvor_izgib", 200}, {"tau_hkvor", 150}});
}

struct Shown {
    const char* edit;
    const char* text;
};

template <class Window>
void expectTexts(const SuspensionTestWindow<Window>& t, std::initializer_list<Shown> rows, const char* caseName)
{
    for (const Shown& r : rows)
        EXPECT_EQ(t.text(QString::fromLatin1(r.edit)), QString::fromUtf8(r.text)) << caseName << ": " << r.edit;
}

}  // namespace

TEST(AxleBeam, SectionIWorkedExample)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    workedExampleLoads(t);
    t.set(QStringLiteral("l1"), 0.3);
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    expectTexts(t,
                {{"Rzt", "44635,50"}, {"sigma_izg_t", "146,467"}, {"Rxt", "31244,85"}, {"tau_kr_t", "159,121"},
                 {"Ry_n", "37339,31"}, {"Ry_v", "7296,19"}, {"sigma_izg_zanos_n", "122,525"},
                 {"sigma_izg_zanos_v", "23,942"}, {"Rzd", "79706,25"}, {"sigma_d", "261,548"}},
                "section I");
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("ДА"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label22")), QStringLiteral("НЕТ"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label39")), QStringLiteral("НЕТ"));
    EXPECT_EQ(t.verdictColour(QStringLiteral("Label39")), QColor(255, 0, 0));

    // A stress equal to its allowed value fails.
    t.set(QStringLiteral("sigma_hkvor_izgib"), t.value(QStringLiteral("sigma_izg_t")));
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("НЕТ"));
}

TEST(AxleBeam, CoefficientsLeftAtZeroGiveZeroAndPass)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    t.set({{"G_1", 6500}, {"h_g", 1}, {"Koleya", 2.08}, {"Rk", 0.465}, {"l1", 0.3}, {"sigma_hkvor_izgib", 200},
           {"tau_hkvor", 150}});
    t.click(QStringLiteral("SpeedButton8"));
    for (const char* r : kResults)
        EXPECT_EQ(t.value(QString::fromLatin1(r)), 0.0) << r;
    for (const char* l : kVerdictLabels)
        EXPECT_EQ(t.verdict(QString::fromLatin1(l)), QStringLiteral("ДА")) << l;
}

TEST(AxleBeam, SectionBoxes)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    workedExampleLoads(t);
    t.set(QStringLiteral("l1"), 0.3);
    t.click(QStringLiteral("SpeedButton8"));
    const double torsionI = t.value(QStringLiteral("tau_kr_t"));

    // Section II with its arm at 0: no bending, torsion of its own height.
    t.box(QStringLiteral("Check_II"))->click();
    EXPECT_FALSE(t.box(QStringLiteral("Check_I"))->isChecked());
    EXPECT_TRUE(t.ui->shown.isEmpty());
    EXPECT_EQ(t.value(QStringLiteral("sigma_izg_t")), 0.0);
    EXPECT_EQ(t.value(QStringLiteral("sigma_d")), 0.0);
    EXPECT_NEAR(t.value(QStringLiteral("tau_kr_t")), torsionI * std::pow(0.076 / 0.072, 3), 1e-9);

    // Clearing the ticked box does nothing, and the button then writes nothing.
    t.set(QStringLiteral("sigma_d"), 7);
    t.box(QStringLiteral("Check_II"))->click();
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.value(QStringLiteral("sigma_d")), 7.0);
    EXPECT_TRUE(t.ui->shown.isEmpty());

    // Section III with l1 back at the design text "0": results zeroed, labels hidden, the l1 message.
    t.edit(QStringLiteral("l1"))->setText(QStringLiteral("0"));
    t.set(QStringLiteral("l3"), 0.2);
    t.box(QStringLiteral("Check_III"))->click();
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Расстояние l1 не может быть равно нулю. Всладка 1.2."));
    for (const char* r : kResults)
        EXPECT_EQ(t.text(QString::fromLatin1(r)), QString::fromLatin1(QByteArray(r).startsWith("sigma") || QByteArray(r) == "tau_kr_t" ? "0,000" : "0,00")) << r;
    for (const char* l : kVerdictLabels)
        EXPECT_EQ(t.verdict(QString::fromLatin1(l)), QStringLiteral("hidden")) << l;

    // With l1 given, section III computes with its solid rectangle.
    t.set(QStringLiteral("l1"), 0.3);
    t.box(QStringLiteral("Check_III"))->click();  // clears
    t.box(QStringLiteral("Check_III"))->click();  // ticks again
    const double W3 = 0.068 * 0.084 * 0.084 / 6;
    EXPECT_NEAR(t.value(QStringLiteral("sigma_izg_t")), 44635.5 * 0.2 / W3 / 1e6, 1e-6);
}

TEST(AxleBeam, ChecksInOrder)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    struct Step {
        const char* edit;  // set to the design text "0" after filling everything else
        const char* message;
    } steps[] = {
        {"l1", "Расстояние l1 не может быть равно нулю. Всладка 1.2."},
        {"G_1", "Вес на ось не может быть равен нулю."},
        {"Koleya", "Колея не может быть равна нулю."},
        {"h_g", "Высота центра масс не может быть равна нулю."},
        {"tau_hkvor", "Вы не ввели допускаемые напряжения."},
        {"H1", "Вы не ввели размеры по сечению 1."},
        {"B2", "Вы не ввели размеры по сечению 2."},
        {"H3", "Вы не ввели размеры по сечению 3."},
        {"Rk", "Вы не выбрали шину."},
    };
    for (const Step& s : steps) {
        workedExampleLoads(t);
        t.set({{"l1", 0.3}, {"H1", 0.076}, {"B2", 0.098}, {"H3", 0.068}});
        t.edit(QString::fromLatin1(s.edit))->setText(QStringLiteral("0"));
        t.ui->clear();
        t.click(QStringLiteral("SpeedButton8"));
        EXPECT_EQ(t.ui->lastText(), QString::fromUtf8(s.message)) << s.edit;
    }
}

TEST(AxleHousing, WorkedExampleAndChecks)
{
    SuspensionTestWindow<TForm_karter_most> t;
    // A fresh window stops at the axle load, not at the arm, which has a value.
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вес на ось не может быть равен нулю."));

    workedExampleLoads(t);
    t.set({{"B1", 0.12}, {"H1", 0.12}, {"b_1", 0.1}, {"h_1", 0.1}});
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.ui->lastText(), QStringLiteral("Вы не выбрали шину."));  // a radius, but no tyre chosen

    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));  // 0.465
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_TRUE(t.ui->shown.isEmpty());
    expectTexts(t, {{"sigma_izg_t", "134,405"}, {"tau_kr_t", "40,423"}, {"sigma_izg_zanos_n", "112,435"}, {"sigma_d", "240,010"}},
                "square housing");
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("ДА"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label39")), QStringLiteral("НЕТ"));

    // Equal outer and inner width is no section: refused before any stress; the stresses stay, the
    // verdicts went with the change of the inputs they were drawn from.
    t.set({{"mp_1", 2}, {"b_1", 0.12}});
    t.ui->clear();
    t.click(QStringLiteral("SpeedButton8"));
    EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Сечение картера моста невозможно: внутренние размеры должны быть "
                                                        "меньше наружных (b = 0,12, B = 0,12; h = 0,1, H = 0,12).")});
    EXPECT_EQ(t.text(QStringLiteral("sigma_izg_t")), QStringLiteral("134,405"));
    EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("hidden"));
}

// A section height of 0 is caught by its zero check however the edit shows it ("0,0000"), before
// any step is computed.
TEST(AxleWindows, ZeroHeightShownWithDecimalsIsRefusedBeforeAnyStep)
{
    {
        SuspensionTestWindow<TForm_Balka_Osi> t;
        workedExampleLoads(t);
        t.set({{"l1", 0.3}, {"H1", 0}});
        ASSERT_EQ(t.text(QStringLiteral("H1")), QStringLiteral("0,0000"));
        t.click(QStringLiteral("SpeedButton8"));
        EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Вы не ввели размеры по сечению 1.")}) << "beam";
        expectTexts(t, {{"Rzt", "0"}, {"sigma_izg_t", "0"}, {"Rxt", "0"}}, "beam");
    }
    {
        SuspensionTestWindow<TForm_karter_most> t;
        workedExampleLoads(t);
        t.set({{"tau_hkvor", 100}, {"B1", 0.12}, {"H1", 0}, {"b_1", 0.1}, {"h_1", 0.1}});
        t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        t.ui->clear();
        t.click(QStringLiteral("SpeedButton8"));
        EXPECT_EQ(t.ui->texts(), QStringList{QStringLiteral("Вы не ввели размеры по сечению 1.")}) << "housing";
        expectTexts(t, {{"Rzt", "0"}, {"sigma_izg_t", "0"}, {"Rxt", "0"}, {"tau_kr_t", "0"}}, "housing");
        EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("hidden"));
    }
}

// Section III's modulus is H3 × B3² / 6 with B3² formed first: its overflow is a fault even though
// the tiny height would bring the product back into range.
TEST(AxleBeam, SectionIIIOverflowOfTheSquaredWidth)
{
    SuspensionTestWindow<TForm_Balka_Osi> t;
    workedExampleLoads(t);
    t.set({{"l1", 0.3}, {"l3", 0.2}, {"B3", 1e160}, {"H3", 1e-100}});
    t.box(QStringLiteral("Check_III"))->click();
    EXPECT_EQ(t.ui->texts(), QStringList{kOverflow});
    expectTexts(t, {{"Rzt", "44635,50"}, {"sigma_izg_t", "0,000"}, {"Rxt", "0,00"}}, "section III");
}
