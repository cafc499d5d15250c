// The strength windows refuse an emptied field, or a zero however the edit shows it, with one
// message before any stress or verdict is shown; and a section whose cut-out reaches its outer
// size is refused the same way.
#include "suspension_fixture.h"

using namespace zvk;
using namespace zvk::test;

namespace {

// This is the caption that names the load field in messages. The knuckle and beam cases expect it
// for G_1.
const QString kLoadCaption = QStringLiteral("Нагруз на ось G1");

template <class Window>
void beamLoads(SuspensionTestWindow<Window>& t)
{
    // With l1 = 0.3 the first check, on l1, passes, so each beam case reaches the field it
    // empties.
    t.set({{"G_1", 6500}, {"mp_1", 1.4}, {"k_scepl", 0.7}, {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2.08},
           {"K_t_dynamic", 2.5}, {"Rk", 0.465}, {"sigma_hkvor_izgib", 200}, {"tau_hkvor", 150}, {"l1", 0.3}});
}

void knuckleInputs(SuspensionTestWindow<TForm_Hkvoren>& t)
{
    // Every field a knuckle case changes is filled here first, so the message a case expects can
    // come only from the edit that the case changes.
    t.set({{"G_1", 10000}, {"mp_1", 1.4}, {"Rz", 68670}, {"d", 0.05}, {"c", 0.1}, {"k_scepl", 0.7},
           {"K_t_bok_scepl", 0.7}, {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5}, {"K_t_dynamic", 2.5}});
}

struct FieldCase {
    const char* name;
    const char* edit;
    const char* text;     // what the user leaves in the edit
    // Only messages containing %1 take a caption. The rest are compared exactly as written.
    const char* message;  // %1: the field's caption
};

QString expected(const FieldCase& c, const QString& caption)
{
    const QString message = QString::fromUtf8(c.message);
    // For example, kEmpty with the load caption gives "Не заполнено поле «Нагруз на ось G1».". The
    // zero-load messages have no %1 and pass through unchanged.
    return message.contains(QLatin1String("%1")) ? message.arg(caption) : message;
}

const char* const kEmpty = "Не заполнено поле «%1».";

}  // namespace

TEST(EmptiedFields, KnuckleRefusesBeforeAnyStress)
{
    const FieldCase cases[] = {
        {"load emptied", "G_1", "", kEmpty},
        {"load blanked", "G_1", "  ", kEmpty},
        {"load typed 0", "G_1", "0", "Нагрузка на ось не может быть равно нулю."},
        {"load shown 0,0", "G_1", "0,0", "Нагрузка на ось не может быть равно нулю."},
        {"load a lone minus", "G_1", "-", "В поле «%1» не число: «-»."},
        {"wheel radius emptied", "Rk", "", kEmpty},
        {"dynamic factor 0,000", "K_t_dynamic", "0,000", "К-т динамичности не может быть равно нулю."},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so a message or value left by an earlier case cannot
        // satisfy this one.
        SuspensionTestWindow<TForm_Hkvoren> t;
        knuckleInputs(t);
        // setText is used instead of set, so the edit holds exactly what the user left, such as "
        // " or "-", rather than a formatted number.
        t.edit(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.text));
        t.click(QStringLiteral("SpeedButton8"));
        // The radius is a size on the tab's drawing, named by the tab and the letter drawn there.
        const QString caption = QString::fromLatin1(c.edit) == QLatin1String("G_1") ? kLoadCaption
                                                                                     : QStringLiteral("1.1.Поворотного кулака: Rk");
        // The list must hold exactly one message, so this fails if any stress step also reported
        // something.
        EXPECT_EQ(t.ui->texts(), QStringList{expected(c, caption)});
        // "0" is the text a fresh window shows, so an unchanged sigma_t proves that no stress was
        // written.
        EXPECT_EQ(t.text(QStringLiteral("sigma_t")), QStringLiteral("0"));
        for (const char* label : {"Label_Da_Net_tormoj", "Label_Da_Net_zanos_n", "Label_Da_Net_zanos_v", "Label_Da_Net_dynamic"})
            EXPECT_EQ(t.verdict(QString::fromLatin1(label)), QStringLiteral("hidden")) << label;
    }
}

// The kingpin tab tests no zero of the load, yet reads it: emptied, it is named before any force.
TEST(EmptiedFields, KingpinTabNamesAnEmptiedLoadOrAllowedStress)
{
    const FieldCase cases[] = {
        {"load", "G_1", "", kEmpty},
        {"allowed bearing stress", "smyatie_hkvor", "", kEmpty},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SuspensionTestWindow<TForm_Hkvoren> t;
        knuckleInputs(t);
        // The sizes and the allowed stresses are filled so the kingpin calculation can get as far
        // as reading the load. smyatie_hkvor is given 1 here and then emptied by its own case.
        t.set({{"Dh", 0.04}, {"l", 0.1}, {"m", 0.2}, {"n", 0.3}, {"aa", 0.1}, {"bb", 0.15}, {"C_1", 0.2},
               {"sigma_hkvor_izgib", 1e6}, {"tau_hkvor", 1e6}, {"smyatie_hkvor", 1}});
        t.edit(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.text));
        t.click(QStringLiteral("SpeedButton1"));
        // This is an ASSERT, so texts()[0] below is never read from an empty list.
        ASSERT_EQ(t.ui->texts().size(), 1);
        EXPECT_TRUE(t.ui->texts()[0].startsWith(QStringLiteral("Не заполнено поле «"))) << t.ui->texts()[0].toStdString();
        // Only the load's caption is pinned. The allowed-stress case checks just the message
        // prefix.
        if (QString::fromLatin1(c.edit) == QLatin1String("G_1")) {
            EXPECT_EQ(t.ui->texts()[0], expected(c, kLoadCaption));
        }
        EXPECT_EQ(t.text(QStringLiteral("F1")), QStringLiteral("0"));
        EXPECT_EQ(t.verdict(QStringLiteral("Label_sigma_i")), QStringLiteral("hidden"));
    }
}

TEST(EmptiedFields, AxleBeamRefusesBeforeAnyStress)
{
    const FieldCase cases[] = {
        {"load emptied", "G_1", "", kEmpty},
        {"load typed 0", "G_1", "0", "Вес на ось не может быть равен нулю."},
        {"load shown 0,0", "G_1", "0,0", "Вес на ось не может быть равен нулю."},
        {"track shown 0,000", "Koleya", "0,000", "Колея не может быть равна нулю."},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SuspensionTestWindow<TForm_Balka_Osi> t;
        beamLoads(t);
        t.edit(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.text));
        t.click(QStringLiteral("SpeedButton8"));
        // kLoadCaption is passed for every case, but only kEmpty contains %1. The zero messages,
        // including the track one, ignore it.
        EXPECT_EQ(t.ui->texts(), QStringList{expected(c, kLoadCaption)});
        EXPECT_EQ(t.text(QStringLiteral("Rzt")), QStringLiteral("0"));
        for (const char* label : {"Label_Da_Net_tormoj", "Label22", "Label25", "Label27", "Label39"})
            EXPECT_EQ(t.verdict(QString::fromLatin1(label)), QStringLiteral("hidden")) << label;
    }
}

// Each hollow section of the beam: a cut-out as wide or as high as the section is refused, naming
// the section, whichever section box is ticked.
TEST(ImpossibleSections, AxleBeamRefusesEitherHollowSection)
{
    const struct {
        const char* name;
        const char* box;  // the section computed
        std::initializer_list<std::pair<const char*, double>> sizes;
        const char* message;
    } cases[] = {
        {"section I, cut-out as wide", "Check_I", {{"B1", 0.1}, {"H1", 0.12}, {"b_1", 0.1}, {"h_1", 0.04}},
         "Сечение I-I невозможно: внутренние размеры должны быть меньше наружных (b = 0,1, B = 0,1; h = 0,04, H = 0,12)."},
        {"section II, cut-out higher", "Check_II", {{"B2", 0.1}, {"H2", 0.07}, {"b_2", 0.009}, {"h_2", 0.08}},
         "Сечение II-II невозможно: внутренние размеры должны быть меньше наружных (b = 0,009, B = 0,1; h = 0,08, H = 0,07)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SuspensionTestWindow<TForm_Balka_Osi> t;
        beamLoads(t);
        t.set({{"H3", 0.068}});
        t.set(c.sizes);
        // The box is ticked with setChecked and the section is then computed by SpeedButton8, so
        // the refusal comes from the button's path.
        t.box(QString::fromLatin1(c.box))->setChecked(true);
        t.click(QStringLiteral("SpeedButton8"));
        EXPECT_EQ(t.ui->texts(), QStringList{QString::fromUtf8(c.message)});
        // sigma_izg_t keeps the fresh "0" text, which shows that the refusal came before any
        // stress was written.
        EXPECT_EQ(t.text(QStringLiteral("sigma_izg_t")), QStringLiteral("0"));
        EXPECT_EQ(t.verdict(QStringLiteral("Label_Da_Net_tormoj")), QStringLiteral("hidden"));
    }
}
