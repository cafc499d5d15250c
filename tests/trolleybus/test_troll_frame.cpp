// The trolleybus window on the checking frame: pages and menu before connect, the connect with
// its lists, the wipes on connect and close, and the heights of its showings.
#include "troll_fixture.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zvk;
using namespace zvk::test;

namespace {

// One row in every result table of the window, written by another program.
void fillResultTables(const TrollWindow& t)
{
    // One torque row goes into the take-off result table, then one (10, 1) row into each of the
    // seven speed-based result tables.
    storeElsewhere(t.db.databasePath(), QStringLiteral("INSERT INTO Tab_Temp_M_Otbor (n_otbor, M_otbor) VALUES (1000, 500)"));
    for (const char* table : {"F_ot_V1", "D_ot_V1", "F_soprotiv_1", "Uk_ot_V1", "a_ot_V1", "t_ot_V1", "s_ot_V1"})
        storeElsewhere(t.db.databasePath(), QStringLiteral("INSERT INTO Tab_Temp_%1 VALUES (10, 1)").arg(QLatin1String(table)));
}

// The same eight tables that fillResultTables writes, checked after connect and after close.
const char* const kResultTables[] = {"Tab_Temp_M_Otbor", "Tab_Temp_F_ot_V1", "Tab_Temp_Uk_ot_V1", "Tab_Temp_D_ot_V1",
                                     "Tab_Temp_F_soprotiv_1", "Tab_Temp_a_ot_V1", "Tab_Temp_t_ot_V1", "Tab_Temp_s_ot_V1"};

TEST(TrollFrame, IsBuiltHiddenWithItsFourteenPagesAndPlainMenu)
{
    // The window is built bare, without the test fixture or a database, to check its state before
    // any connect.
    TForm_Troll w;
    EXPECT_EQ(w.objectName(), "Form_Troll");
    EXPECT_EQ(w.windowTitle(), "Окно расчёта Троллейбуса");
    EXPECT_TRUE(w.Zakladki()->isHidden());

    auto* n1 = w.findChild<QMenu*>("N1");
    auto* c1 = w.findChild<QMenu*>("C1");
    ASSERT_TRUE(n1 && c1);
    EXPECT_EQ(n1->title(), "База данных");
    EXPECT_EQ(c1->title(), "Cохранения");
    // The menu title begins with a Latin C, not the Cyrillic С its other letters would suggest,
    // and the check pins that character.
    EXPECT_EQ(c1->title().at(0), QLatin1Char('C')) << "first letter a Latin C";
    EXPECT_EQ(w.connectAction()->objectName(), "N2");
    EXPECT_EQ(w.connectAction()->text(), "Соединить");
    EXPECT_EQ(w.backupAction()->objectName(), "N4");
    EXPECT_EQ(w.backupAction()->text(), "Сохранить копию БД");

    const std::pair<const char*, const char*> pages[] = {
        {"TabSheet18", "Начало->"},
        {"TabSheet2", "1.Данные по двигателю->"},
        {"TabSheet3", "2.Данные по шинам->"},
        {"TabSheet4", "3.Данные троллейбуса->"},
        {"TabSheet5", "4.Данные моста"},
        {"TabSheet1", "5.Отборы мощностей->"},
        {"TabSheet9", "6а.Тяговая характеристика->"},  // Cyrillic а
        {"TabSheet6", "6.bТяговая характеристика по моменту->"},  // Latin b
        {"TabSheet10", "7.Динамическая характеристика->"},
        {"TabSheet11", "8.Тяговый балланс->"},
        {"TabSheet12", "9. Ускорения->"},
        {"TabSheet14", "10.Время разгона->"},
        {"TabSheet15", "11.Путь разгона->"},
        {"TabSheet17", "12.Отчёт."},
    };
    QTabWidget* tabs = w.Zakladki();
    // The order and count of the pages are fixed: there are fourteen, matched index by index
    // against the table above.
    ASSERT_EQ(tabs->count(), int(std::size(pages)));
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i].first) << i;
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(pages[i].second)) << i;
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST(TrollFrame, ConnectShowsTheStartPageFillsFiveListsAndWipesSixTables)
{
    TrollWindow t;
    fillResultTables(t);
    // A first connect succeeds with no message, shows the pages on the first one and opens a
    // database session.
    EXPECT_TRUE(runHandler([&t] { t.window->DatabaseConnect(); }));
    EXPECT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
    EXPECT_FALSE(t.window->Zakladki()->isHidden());
    EXPECT_EQ(t.window->Zakladki()->currentIndex(), 0);
    EXPECT_TRUE(t.window->dbSessionOpened());

    // A count of -1 pins nothing, and such a list only has to be non-empty. Every list starts with
    // no selection.
    const std::pair<const char*, int> lists[] = {{"ComboBox_name_dvigatel", 3}, {"ComboBox_Shiny", -1},
                                                 {"ComboBox_Trolley", 2}, {"ComboBox_Most", -1},
                                                 {"ComboBox_otbor_trolley", -1}};
    for (const auto& [name, count] : lists) {
        QComboBox* combo = t.list(QString::fromLatin1(name));
        ASSERT_TRUE(combo) << name;
        EXPECT_GT(combo->count(), 0) << name;
        if (count >= 0) {
            EXPECT_EQ(combo->count(), count) << name;
        }
        EXPECT_EQ(combo->currentIndex(), -1) << name;
    }
    // Grade and distance wait for their own tabs.
    for (const char* table : kResultTables) {
        // The grade and distance tables keep their row across the connect. The other six tables
        // are emptied.
        const bool kept = QLatin1String(table) == QLatin1String("Tab_Temp_Uk_ot_V1") ||
                          QLatin1String(table) == QLatin1String("Tab_Temp_s_ot_V1");
        EXPECT_EQ(t.storedRows(QString::fromLatin1(table)), kept ? 1 : 0) << table;
    }
}

TEST(TrollFrame, CloseWipesSevenTablesOnlyAfterAConnectSinceTheShowing)
{
    TrollWindow t;
    t.window->show();
    ASSERT_TRUE(runHandler([&t] { t.window->DatabaseConnect(); }));
    fillResultTables(t);
    // The rows another program wrote are this window's once it reads them again.
    for (const QString& name : t.window->resultDataSetNames())
        t.query(name).Refresh();
    t.window->close();
    // After a connected session, closing empties every result table except Tab_Temp_s_ot_V1.
    for (const char* table : kResultTables)
        EXPECT_EQ(t.storedRows(QString::fromLatin1(table)),
                  QLatin1String(table) == QLatin1String("Tab_Temp_s_ot_V1") ? 1 : 0)
            << table;

    // Shown again and closed without connecting: nothing is wiped.
    fillResultTables(t);
    for (const QString& name : t.window->resultDataSetNames())
        t.query(name).Refresh();
    t.window->show();
    // Showing the window again starts a new showing with no session, so the following close must
    // leave the newly written rows alone.
    EXPECT_FALSE(t.window->dbSessionOpened());
    t.window->close();
    EXPECT_EQ(t.storedRows(QStringLiteral("Tab_Temp_M_Otbor")), 1);
}

TEST(TrollFrame, ShowingAndTheCatalogueTabsRestoreTheOuterHeight460)
{
    TrollWindow t;
    t.window->show();
    EXPECT_EQ(t.window->frameGeometry().height(), 460);
    ASSERT_TRUE(runHandler([&t] { t.window->DatabaseConnect(); }));

    // An entry panel grows the window; the motor to axle tabs bring it back, the take-off tab
    // and the calculation tabs keep it.
    struct Case {
        CheckingPage page;
        int height;
    };
    // Starting from 755 each time, the tyre, engine and axle pages restore 460, while the take-off
    // and traction pages keep 755.
    const Case cases[] = {{CheckingPage::Tyre, 460}, {CheckingPage::TakeOff, 755}, {CheckingPage::Traction, 755},
                          {CheckingPage::Engine, 460}, {CheckingPage::Axle, 460}};
    for (const Case& c : cases) {
        // The window is set back to 755 before every page, so each case starts from the grown
        // height regardless of the case before it.
        t.window->setOuterHeight(755);
        t.window->showPage(c.page);
        // On failure, the current page index is printed to show which page was actually shown.
        EXPECT_EQ(t.window->frameGeometry().height(), c.height) << t.window->Zakladki()->currentIndex();
    }
}

}  // namespace
