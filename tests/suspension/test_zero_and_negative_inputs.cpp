// What a zero or a negative number means in the strength windows: where zero is a real value (the
// bearing's axial force, the cut-out of a solid section) a 0 typed or written by a calculation
// computes and only the untouched "0" is refused; a negative size, load, track, allowed stress or
// factor is refused naming its field before anything is shown, while forces keep their sign.
#include "suspension_fixture.h"

#include "platform/fields/filled_fields.h"

#include <QTest>

#include <functional>

using namespace zvk;
using namespace zvk::test;

namespace {

// Decides which window class run() builds for a case.
enum class Window { Kingpin, Beam, Housing };

// What the presses end with.
struct Outcome {
    // Computes means no message and the result edit rewritten. The three other kinds expect one
    // refusal per press and the result left as it was.
    enum class Kind { Computes, Message, Negative, Emptied } kind = Kind::Computes;
    const char* text = nullptr;  // Message: the text; Negative, Emptied: the edit named
};
const Outcome kComputes{};
Outcome message(const char* text) { return {Outcome::Kind::Message, text}; }
Outcome negative(const char* edit) { return {Outcome::Kind::Negative, edit}; }
Outcome emptied(const char* edit) { return {Outcome::Kind::Emptied, edit}; }

// One scenario: the inputs filled, the buttons pressed, the edit the last press writes, and the
// expected outcome.
struct Case {
    const char* name;
    Window window;
    std::function<void(QWidget*)> fill;  // over the window's base inputs
    QStringList buttons;                 // pressed in order
    const char* result;                  // an edit the last press writes
    Outcome outcome;
};

TspSkinNumericEdit* field(QWidget* w, const char* name) { return findControl<TspSkinNumericEdit>(w, QString::fromLatin1(name)); }
// Sets values through setValue rather than keystrokes. A value given this way counts as entered,
// as the hollow housing's b_1 and h_1 show.
void set(QWidget* w, std::initializer_list<std::pair<const char*, double>> values)
{
    for (const auto& [name, v] : values)
        field(w, name)->setValue(v);
}
// As the user types: the whole text selected, then the keys.
void type(QWidget* w, const char* name, const char* keys)
{
    TspSkinNumericEdit* edit = field(w, name);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
}

// Rz = mp_1 · G_1 · 9.81 / 2 = 1.4 · 10000 · 9.81 / 2 = 68670, the same value a bus choice would
// write.
void knuckle(QWidget* w)
{
    set(w, {{"G_1", 10000}, {"mp_1", 1.4}, {"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7},
            {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5}, {"K_t_dynamic", 2.5}, {"sigma_kulak", 300}});
}
void kingpin(QWidget* w)
{
    knuckle(w);
    set(w, {{"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1}, {"bb", 0.15}, {"C_1", 0.2},
            {"sigma_hkvor_izgib", 300}, {"tau_hkvor", 200}, {"smyatie_hkvor", 100}});
}
void bearing(QWidget* w)
{
    set(w, {{"G_1", 10000}, {"mk", 500}, {"Kypr", 0.07}, {"h_g", 1}, {"Koleya", 2}, {"l_podhip", 0.1}, {"a1_podhip", 0.04},
            {"Rk_podhip", 0.5}});
}
// The bearing's loads typed on tab 2.2, Fa left as the window starts.
void bearingLoads(QWidget* w)
{
    bearing(w);
    type(w, "Fr", "10000");
}
void axle(QWidget* w)
{
    set(w, {{"G_1", 6500}, {"mp_1", 1.4}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2.08},
            {"K_t_dynamic", 2.5}, {"Rk", 0.465}, {"sigma_hkvor_izgib", 200}, {"tau_hkvor", 150}, {"l1", 0.3}});
}
// The housing's outer sizes, its cut-out left as the window starts; a tyre chosen.
void housing(QWidget* w)
{
    axle(w);
    set(w, {{"B1", 0.12}, {"H1", 0.12}});
    chooseItem(findControl<QComboBox>(w, QStringLiteral("ComboBox_Shiny")), QStringLiteral("275/70 R22.5"));
}
void housingHollow(QWidget* w)
{
    housing(w);
    set(w, {{"b_1", 0.1}, {"h_1", 0.1}});
}

// Both windows compute with a button of the same name, which is kept under two names to keep the
// cases readable.
const QStringList kKnuckleButton{QStringLiteral("SpeedButton8")};
const QStringList kAxleButton{QStringLiteral("SpeedButton8")};
// Button1 is pressed before SpeedButton3, and a refusing case expects one identical message for
// each of the two presses.
const QStringList kBothLoadButtons{QStringLiteral("Button1"), QStringLiteral("SpeedButton3")};

const Case kCases[] = {
    // The forces tab writes Fa := Fa1pr, 0 in straight driving: a purely radial load.
    {"Fa written 0 by the forces tab", Window::Kingpin, bearing,
     {QStringLiteral("SpeedButton2"), QStringLiteral("Button1"), QStringLiteral("SpeedButton3")}, "Li", kComputes},
    {"Fa typed 0", Window::Kingpin, [](QWidget* w) { bearingLoads(w); type(w, "Fa", "0"); }, kBothLoadButtons, "Li", kComputes},
    {"Fa negative keeps its sign", Window::Kingpin, [](QWidget* w) { bearingLoads(w); type(w, "Fa", "-1000"); },
     kBothLoadButtons, "Li", kComputes},
    {"Fa untouched", Window::Kingpin, bearingLoads, kBothLoadButtons, "Li", message("Вы не ввели величину Fa.")},
    {"Fa emptied", Window::Kingpin, [](QWidget* w) { bearingLoads(w); field(w, "Fa")->clear(); }, kBothLoadButtons, "Li",
     emptied("Fa")},
    {"knuckle positive", Window::Kingpin, knuckle, kKnuckleButton, "sigma_t", kComputes},
    {"knuckle negative load", Window::Kingpin, [](QWidget* w) { knuckle(w); set(w, {{"G_1", -12000}}); }, kKnuckleButton,
     "sigma_t", negative("G_1")},
    {"knuckle negative track", Window::Kingpin, [](QWidget* w) { knuckle(w); set(w, {{"Koleya", -2}}); }, kKnuckleButton,
     "sigma_t", negative("Koleya")},
    {"knuckle negative allowed stress", Window::Kingpin, [](QWidget* w) { knuckle(w); set(w, {{"sigma_kulak", -300}}); },
     kKnuckleButton, "sigma_t", negative("sigma_kulak")},
    {"knuckle negative Rz keeps its sign", Window::Kingpin, [](QWidget* w) { knuckle(w); set(w, {{"Rz", -68670}}); },
     kKnuckleButton, "sigma_t", kComputes},
    {"kingpin positive", Window::Kingpin, kingpin, {QStringLiteral("SpeedButton1")}, "F1", kComputes},
    {"kingpin negative size", Window::Kingpin, [](QWidget* w) { kingpin(w); set(w, {{"Dh", -0.04}}); },
     {QStringLiteral("SpeedButton1")}, "F1", negative("Dh")},
    {"bearing forces negative mass", Window::Kingpin, [](QWidget* w) { bearing(w); set(w, {{"mk", -500}}); },
     {QStringLiteral("SpeedButton2")}, "Rzpr", negative("mk")},
    {"bearing life negative exponent", Window::Kingpin,
     [](QWidget* w) { bearingLoads(w); type(w, "Fa", "1000"); set(w, {{"stepen", -3.33}}); },
     {QStringLiteral("SpeedButton3")}, "Li", negative("stepen")},
    {"bearing ratios negative C0", Window::Kingpin,
     [](QWidget* w) { bearingLoads(w); type(w, "Fa", "1000"); set(w, {{"Cor", -235700}}); }, {QStringLiteral("Button1")},
     "Fa_Cor", negative("Cor")},

    {"housing hollow", Window::Housing, housingHollow, kAxleButton, "sigma_izg_t", kComputes},
    // b = h = 0 is the solid section.
    {"housing cut-out typed 0", Window::Housing,
     [](QWidget* w) { housing(w); type(w, "b_1", "0"); type(w, "h_1", "0"); }, kAxleButton, "sigma_izg_t", kComputes},
    {"housing cut-out untouched", Window::Housing, housing, kAxleButton, "sigma_izg_t",
     message("Вы не ввели размеры по сечению 1.")},
    {"housing negative inner", Window::Housing, [](QWidget* w) { housingHollow(w); set(w, {{"b_1", -0.2}}); }, kAxleButton,
     "sigma_izg_t", negative("b_1")},
    {"housing negative outer, inner more negative", Window::Housing,
     [](QWidget* w) { housingHollow(w); set(w, {{"B1", -0.1}, {"b_1", -0.2}}); }, kAxleButton, "sigma_izg_t",
     negative("B1")},
    {"housing negative load", Window::Housing, [](QWidget* w) { housingHollow(w); set(w, {{"G_1", -12000}}); },
     kAxleButton, "sigma_izg_t", negative("G_1")},
    {"housing negative track", Window::Housing, [](QWidget* w) { housingHollow(w); set(w, {{"Koleya", -2.08}}); },
     kAxleButton, "sigma_izg_t", negative("Koleya")},

    {"beam section I", Window::Beam, axle, kAxleButton, "sigma_izg_t", kComputes},
    {"beam cut-out typed 0", Window::Beam, [](QWidget* w) { axle(w); type(w, "b_1", "0"); type(w, "h_1", "0"); },
     kAxleButton, "sigma_izg_t", kComputes},
    {"beam negative inner height", Window::Beam, [](QWidget* w) { axle(w); set(w, {{"h_1", -0.01}}); }, kAxleButton,
     "sigma_izg_t", negative("h_1")},
    {"beam negative adhesion", Window::Beam, [](QWidget* w) { axle(w); set(w, {{"k_scepl", -0.7}}); }, kAxleButton,
     "sigma_izg_t", negative("k_scepl")},
};

// Builds a fresh window, fills it, and records the result edit's text before pressing the buttons
// in order. The refusal text is built from the field's caption and current text, so a negative
// value is named as it is shown.
template <class W>
void run(const Case& c)
{
    SuspensionTestWindow<W> t;
    QWidget* w = t.window.get();
    c.fill(w);
    const QString result = QString::fromLatin1(c.result);
    // The text is taken after the fill, so Computes checks that the presses changed it, and a
    // refusal checks that they left it alone.
    const QString before = t.text(result);
    t.ui->clear();
    for (const QString& button : c.buttons)
        t.click(button);
    QString refusal;
    switch (c.outcome.kind) {
    case Outcome::Kind::Computes:
        EXPECT_EQ(t.ui->texts(), QStringList{});
        EXPECT_NE(t.text(result), before) << "written";
        return;
    case Outcome::Kind::Message:
        refusal = QString::fromUtf8(c.outcome.text);
        break;
    case Outcome::Kind::Negative: {
        const TspSkinNumericEdit* edit = field(w, c.outcome.text);
        // The edit's current text goes into the message, so the refusal names the negative value
        // as it is displayed.
        refusal = negativeFieldText(fieldCaption(edit), edit->text());
        break;
    }
    case Outcome::Kind::Emptied:
        refusal = emptyFieldText(fieldCaption(field(w, c.outcome.text)));
        break;
    }
    // Each press refuses alike.
    EXPECT_EQ(t.ui->texts(), QStringList(c.buttons.size(), refusal));
    EXPECT_EQ(t.text(result), before) << "nothing written";
    // Besides the message, a refusal must leave every Label_Da_Net verdict and Label39 hidden.
    for (QLabel* verdict : w->findChildren<QLabel*>()) {
        if (verdict->objectName().startsWith(QLatin1String("Label_Da_Net")) || verdict->objectName() == QLatin1String("Label39")) {
            EXPECT_TRUE(verdict->isHidden()) << verdict->objectName().toStdString();
        }
    }
}

}  // namespace

// SCOPED_TRACE puts the case's name into any failure from run().
TEST(ZeroAndNegativeInputs, MeanWhatTheEngineerMeans)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        switch (c.window) {
        case Window::Kingpin:
            run<TForm_Hkvoren>(c);
            break;
        case Window::Beam:
            run<TForm_Balka_Osi>(c);
            break;
        case Window::Housing:
            run<TForm_karter_most>(c);
            break;
        }
    }
}

