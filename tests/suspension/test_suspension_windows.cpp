// The three suspension windows as windows: connect, bus and tyre choice, input model, closing.
#include "suspension_fixture.h"

#include "platform/data/db_connection.h"

#include <QTabWidget>

using namespace zvk;
using namespace zvk::test;

namespace {

// A bus and a tyre row are written into the database file through a separate connection before the
// window connects, so the lists read them on connect. The values are 11500 for the load, 2.05 for
// the track and 0.473 for the radius.
template <class Window>
void addCatalogueRows(SuspensionTestWindow<Window>& t)
{
    storeElsewhere(t.db.databasePath(), "INSERT INTO Tab_BUS (Model_BUS, Massa_bus_os, Koleya) VALUES (?, ?, ?)",
                   {QStringLiteral("Тест-11500"), 11500.0, 2.05});
    storeElsewhere(t.db.databasePath(), "INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, ?)",
                   {QStringLiteral("Тест 0.473"), 0.473});
}

}  // namespace

// The window built with false starts with its pages hidden until N2Click connects it. Filling the
// lists must not choose an item, so nothing is written into the edits.
TEST(SuspensionWindows, ConnectShowsPagesAndFillsListsWithoutChoosing)
{
    SuspensionTestWindow<TForm_Hkvoren> t(false);
    auto* pages = findControl<QTabWidget>(t.window.get(), QStringLiteral("PageControl1"));
    EXPECT_TRUE(pages->isHidden());
    // runHandler gives true for this first connect and false for the refused second one below.
    EXPECT_TRUE(runHandler([&] { t.window->N2Click(); }));
    EXPECT_FALSE(pages->isHidden());
    EXPECT_EQ(pages->count(), 6);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Начало->"));
    EXPECT_EQ(pages->tabText(5), QStringLiteral("3.Отчёт."));
    EXPECT_GT(t.list(QStringLiteral("ComboBox_BUS"))->count(), 0);
    EXPECT_GT(t.list(QStringLiteral("ComboBox_Shiny"))->count(), 0);
    // An index of -1 and a G_1 still reading "0" show that filling the lists did not fire a bus or
    // tyre choice.
    EXPECT_EQ(t.list(QStringLiteral("ComboBox_BUS"))->currentIndex(), -1);
    EXPECT_EQ(t.list(QStringLiteral("ComboBox_Shiny"))->currentIndex(), -1);
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("0"));
    EXPECT_TRUE(t.ui->shown.isEmpty());

    // A second connect: one error box that says the window is connected, and the lists stay as
    // they were.
    const int buses = t.list(QStringLiteral("ComboBox_BUS"))->count();
    EXPECT_FALSE(runHandler([&] { t.window->N2Click(); }));
    ASSERT_EQ(t.ui->shown.size(), 1);
    EXPECT_EQ(t.ui->shown[0].kind, MessageKind::Error);
    EXPECT_EQ(t.ui->shown[0].text.toStdString(), kDatabaseAlreadyConnectedText.arg(t.db.databasePath()).toStdString());
    EXPECT_EQ(t.list(QStringLiteral("ComboBox_BUS"))->count(), buses);
    EXPECT_FALSE(pages->isHidden());
}

// With the file removed, the connect fails with a single message and the pages stay hidden.
TEST(SuspensionWindows, MissingDatabaseKeepsPagesHidden)
{
    SuspensionTestWindow<TForm_Balka_Osi> t(false);
    QFile::remove(t.db.databasePath());
    EXPECT_FALSE(runHandler([&] { t.window->N2Click(); }));
    EXPECT_EQ(t.ui->shown.size(), 1);
    EXPECT_TRUE(findControl<QTabWidget>(t.window.get(), QStringLiteral("PageControl1"))->isHidden());
}

TEST(SuspensionWindows, BusAndTyreChoiceFillTheirEdits)
{
    SuspensionTestWindow<TForm_Hkvoren> t(false);
    addCatalogueRows(t);
    EXPECT_TRUE(runHandler([&] { t.window->N2Click(); }));
    t.choose(QStringLiteral("ComboBox_BUS"), QStringLiteral("Тест-11500"));
    // The bus's load is shown with one decimal and its track with three.
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("11500,0"));
    EXPECT_EQ(t.text(QStringLiteral("Koleya")), QStringLiteral("2,050"));
    // Rz = mp_1 · G_1 · 9.81 / 2 with the default mp_1 of 1.4: 1.4 · 11500 · 9.81 / 2 = 78970.5,
    // shown as 78970,500.
    EXPECT_EQ(t.value(QStringLiteral("Rz")), 78970.5);
    EXPECT_EQ(t.text(QStringLiteral("Rz")), QStringLiteral("78970,500"));
    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("Тест 0.473"));
    // One tyre choice fills both the knuckle radius and the bearing radius, each with four
    // decimals.
    EXPECT_EQ(t.text(QStringLiteral("Rk")), QStringLiteral("0,4730"));
    EXPECT_EQ(t.text(QStringLiteral("Rk_podhip")), QStringLiteral("0,4730"));

    // Rz follows mp_1 and G_1 only when a bus is chosen again.
    t.set(QStringLiteral("mp_1"), 2);
    EXPECT_EQ(t.value(QStringLiteral("Rz")), 78970.5);
    t.choose(QStringLiteral("ComboBox_BUS"), QStringLiteral("Тест-11500"));
    EXPECT_EQ(t.value(QStringLiteral("Rz")), 2 * 11500 * 9.81 / 2);
    EXPECT_TRUE(t.ui->shown.isEmpty());
}

// The housing window takes the load, track and radius from the same choices but has no Rz edit.
TEST(SuspensionWindows, AxleWindowsTakeLoadTrackAndRadius)
{
    SuspensionTestWindow<TForm_karter_most> t(false);
    addCatalogueRows(t);
    EXPECT_TRUE(runHandler([&] { t.window->N2Click(); }));
    t.choose(QStringLiteral("ComboBox_BUS"), QStringLiteral("Тест-11500"));
    t.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("Тест 0.473"));
    EXPECT_EQ(t.text(QStringLiteral("G_1")), QStringLiteral("11500,0"));
    EXPECT_EQ(t.text(QStringLiteral("Koleya")), QStringLiteral("2,050"));
    EXPECT_EQ(t.text(QStringLiteral("Rk")), QStringLiteral("0,4730"));
    EXPECT_EQ(t.window->findChild<TspSkinNumericEdit*>(QStringLiteral("Rz")), nullptr);
}

// Each edit's default is checked both as shown text, with a comma decimal and the field's own
// precision, and as its numeric value.
TEST(SuspensionWindows, InputModelDefaults)
{
    struct Row {
        const char* edit;
        const char* text;
        double value;
    };
    SuspensionTestWindow<TForm_Hkvoren> hk(false);
    for (const Row& r : std::initializer_list<Row>{{"G_1", "0", 0},          {"mp_1", "1,40", 1.4},
                                                   {"k_scepl", "0,700", 0.7}, {"K_t_bok_scepl", "0,700", 0.7},
                                                   {"K_t_dynamic", "2,500", 2.5}, {"d", "0,0000", 0},
                                                   {"Rk", "0", 0},            {"sigma_hkvor_izgib", "0,0", 0},
                                                   {"Dh", "0,0000", 0},       {"V", "1,00", 1},
                                                   {"Cor", "235700,00", 235700}, {"Y", "0,86", 0.86},
                                                   {"Kd2", "1,75", 1.75},     {"CC", "188700,00", 188700},
                                                   {"stepen", "3,33", 3.33},  {"Fr", "0", 0},
                                                   {"sigma_t", "0", 0}}) {
        EXPECT_EQ(hk.text(QString::fromLatin1(r.edit)), QString::fromUtf8(r.text)) << r.edit;
        EXPECT_EQ(hk.value(QString::fromLatin1(r.edit)), r.value) << r.edit;
    }
    EXPECT_TRUE(hk.box(QStringLiteral("Check_tormoz"))->isChecked());
    // Both verdict labels start hidden but already carry a bold 27-pixel "ДА".
    for (const char* l : {"Label_Da_Net_tormoj", "Label_sigma_i"}) {
        EXPECT_EQ(hk.verdict(QString::fromLatin1(l)), QStringLiteral("hidden"));
        EXPECT_EQ(hk.label(QString::fromLatin1(l))->text(), QStringLiteral("ДА"));
        EXPECT_TRUE(hk.label(QString::fromLatin1(l))->font().bold());
        EXPECT_EQ(hk.label(QString::fromLatin1(l))->font().pixelSize(), 27);
    }

    SuspensionTestWindow<TForm_Balka_Osi> ba(false);
    EXPECT_EQ(ba.text(QStringLiteral("b_1")), QStringLiteral("0,0345"));
    EXPECT_EQ(ba.text(QStringLiteral("H3")), QStringLiteral("0,0680"));
    EXPECT_EQ(ba.text(QStringLiteral("mp_1")), QStringLiteral("0"));
    EXPECT_TRUE(ba.box(QStringLiteral("Check_I"))->isChecked());
    EXPECT_FALSE(ba.box(QStringLiteral("Check_II"))->isChecked());

    SuspensionTestWindow<TForm_karter_most> ka(false);
    EXPECT_EQ(ka.text(QStringLiteral("l1")), QStringLiteral("0,4490"));
    EXPECT_EQ(ka.text(QStringLiteral("B1")), QStringLiteral("0"));
    // The housing window has no l2 edit, which matches its report naming only section I.
    EXPECT_EQ(ka.window->findChild<TspSkinNumericEdit*>(QStringLiteral("l2")), nullptr);
}
