// The open, edit and close buttons of the entry panels (visibility, window height and place),
// and the refresh buttons of the tyre, vehicle and axle tabs.
#include "checking_window_fixture.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

#include <map>

using namespace zvk;
using namespace zvk::test;

namespace {

// The expected tops follow screen minus height minus a quarter of height, with integer division:
// 1080 - (753 + 188) = 139. The 768-pixel case gives -232 and stays negative, so the window may
// start above the screen.
TEST(EntryPanelTop, NotClampedOnALowScreen)
{
    const struct {
        int screen, height, top;
    } cases[] = {{1080, 800, 80}, {768, 800, -232}, {1080, 753, 139}, {1024, 755, 81}};
    for (const auto& c : cases)
        EXPECT_EQ(entryPanelTop(c.screen, c.height), c.top) << c.screen << " " << c.height;
}

// Object names of one panel's controls, which the test looks up by name through w.control.
struct PanelButtons {
    const char* open;
    const char* edit;
    const char* close;
    const char* entryGroup;
    const char* editGroup;
    const char* grid;
    int gridWidth;  // first column after the edit button; 0: unchanged
};

// One row per panel (tyre, vehicle, axle), matching the grids checked in ChoiceSetsTheGridColumn,
// where the vehicle grid gets 80 and the axle grid gets 150.
const PanelButtons kPanels[] = {
    {"Button2", "Button3", "Button4", "GroupBox_name_shiny", "GroupBox_Edit_Shiny", "DBGrid_Shiny", 0},
    {"Button5", "Button6", "Button7", "GroupBox_vvod_BUS", "GroupBox_Edit_BUS", "DBGrid_Edit_BUS", 80},
    {"Button9", "Button10", "Button11", "GroupBox_most", "GroupBox_edit_most", "DBGrid_Most", 150},
};

class InputTabsPanels : public ::testing::TestWithParam<CheckingKind> {};

TEST_P(InputTabsPanels, OpenEditAndCloseSetVisibilityHeightAndPlace)
{
    const CheckingKind kind = GetParam();
    ConnectedWindow w(kind);
    CheckingWindow* window = w.window.get();
    const int screen = QGuiApplication::primaryScreen()->geometry().height();
    // The outer height before any click, expected after the first close when a kind's close sets
    // no height.
    const int designHeight = window->frameGeometry().height();
    // Outer heights the open and close buttons set; none: the window keeps its height.
    const std::map<CheckingKind, std::pair<std::optional<int>, std::optional<int>>> heights = {
        {CheckingKind::BusGmp, {800, 460}},
        {CheckingKind::TruckGmp, {796, std::nullopt}},
        {CheckingKind::BusMeh, {std::nullopt, std::nullopt}},
        {CheckingKind::TruckMeh, {788, 460}},
    };
    // heights.at throws for a kind missing from the map, so every kind the suite is instantiated
    // with must appear there.
    const auto [openHeight, closeHeight] = heights.at(kind);
    auto click = [&w](const char* name) { w.control<QAbstractButton>(QString::fromUtf8(name))->click(); };
    auto shown = [&w](const char* name) { return !w.control<QWidget>(QString::fromUtf8(name))->isHidden(); };

    // A close without an open: the groups hide, the height shrinks where the window says so,
    // the top edge stays.
    const int topBefore = window->frameGeometry().y();
    // Closing before any opening checks that close works without an open.
    click(kPanels[0].close);
    EXPECT_FALSE(shown(kPanels[0].entryGroup));
    EXPECT_EQ(window->frameGeometry().height(), closeHeight.value_or(designHeight));
    EXPECT_EQ(window->frameGeometry().y(), topBefore);

    // The panels run in order, so each open starts from the height the previous close left. For
    // BusMeh, which sets no heights, that height carries through all three panels.
    for (const PanelButtons& p : kPanels) {
        SCOPED_TRACE(p.open);
        const int heightBefore = window->frameGeometry().height();
        int expectedOpen = openHeight.value_or(heightBefore);
        // For TruckMeh, the tyre panel opens to 755 rather than the 788 the other panels use.
        if (kind == CheckingKind::TruckMeh && QLatin1String(p.open) == QLatin1String("Button2"))
            expectedOpen = 755;

        click(p.open);
        EXPECT_TRUE(shown(p.entryGroup));
        EXPECT_FALSE(shown(p.editGroup));
        EXPECT_EQ(window->frameGeometry().height(), expectedOpen);
        // The top edge is placed from the new height: an 800-pixel window on a 1080 screen gets
        // 1080 - (800 + 200) = 80.
        EXPECT_EQ(window->frameGeometry().y(), screen - (expectedOpen + expectedOpen / 4));

        auto* grid = w.control<QTableView>(QString::fromUtf8(p.grid));
        // Width 33 is a marker, so an edit that leaves the column alone can be told from one that
        // sets it.
        grid->setColumnWidth(0, 33);
        click(p.edit);
        EXPECT_TRUE(shown(p.editGroup));
        EXPECT_EQ(grid->columnWidth(0), p.gridWidth ? p.gridWidth : 33);

        // The close is expected to keep the top edge the open chose, not recompute it.
        const int topAfterOpen = window->frameGeometry().y();
        click(p.close);
        EXPECT_FALSE(shown(p.entryGroup));
        EXPECT_FALSE(shown(p.editGroup));
        EXPECT_EQ(window->frameGeometry().height(), closeHeight.value_or(expectedOpen));
        EXPECT_EQ(window->frameGeometry().y(), topAfterOpen);
    }
    // No message may have been shown during the clicks; the last text is printed if one was.
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

// Choosing a vehicle or an axle sets the first column of its grid.
TEST_P(InputTabsPanels, ChoiceSetsTheGridColumn)
{
    ConnectedWindow w(GetParam());
    auto* vehicleGrid = w.control<QTableView>(QStringLiteral("DBGrid_Edit_BUS"));
    auto* axleGrid = w.control<QTableView>(QStringLiteral("DBGrid_Most"));
    // Marker width, as in the panel test, so both expected widths come from the choices.
    vehicleGrid->setColumnWidth(0, 33);
    axleGrid->setColumnWidth(0, 33);
    const VehicleNames v = checkingWindowConfig(GetParam()).inputs.vehicle;
    w.choose(v.list, w.list(v.list)->itemText(0));
    w.choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11"));
    EXPECT_EQ(vehicleGrid->columnWidth(0), 80);
    EXPECT_EQ(axleGrid->columnWidth(0), 150);
}

// Refresh re-reads the records another connection added; two of the windows also fill the list
// again (no selection), the other two leave it as it was.
TEST_P(InputTabsPanels, RefreshRereadsAndRefillsWhereTheWindowDoes)
{
    const CheckingKind kind = GetParam();
    // Only these two kinds refill the list on refresh, which clears the selection; the other two
    // keep list and index.
    const bool refills = kind == CheckingKind::BusGmp || kind == CheckingKind::TruckMeh;
    ConnectedWindow w(kind);
    const VehicleNames v = checkingWindowConfig(kind).inputs.vehicle;
    const struct {
        const char* button;
        QString list;
        QString query;
        QString insert;
    } cases[] = {
        {"SpeedButton3", QStringLiteral("ComboBox_Shiny"), QStringLiteral("ADOQuery_Shiny"),
         QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES ('Другое окно', 0.4)")},
        {"SpeedButton4", v.list, v.query,
         QStringLiteral("INSERT INTO %1 (%2) VALUES ('Другое окно')").arg(v.table, v.modelColumn)},
        {"SpeedButton5", QStringLiteral("ComboBox_Most"), QStringLiteral("ADOQuery_Most"),
         QStringLiteral("INSERT INTO Tab_Most (Name_Most, I_most) VALUES ('Другое окно', 3.2)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QComboBox* list = w.list(c.list);
        const int items = list->count();
        const int records = w.query(c.query).RecordCount();
        // Selecting item 1 makes the two outcomes observable: a refill leaves index -1, no refill
        // leaves it at 1.
        w.choose(c.list, list->itemText(1));

        // A second connection writes to the same database file and closes before the click, so
        // only a refresh can bring the row into the window's query.
        DbConnection other;
        other.open(QStringLiteral("other_window"), w.db.databasePath());
        other.exec(c.insert);
        other.close();

        w.control<QAbstractButton>(QString::fromUtf8(c.button))->click();
        // Exactly one more record per case, since each case inserts one row into its own table.
        EXPECT_EQ(w.query(c.query).RecordCount(), records + 1);
        EXPECT_EQ(list->count(), refills ? items + 1 : items);
        EXPECT_EQ(list->currentIndex(), refills ? -1 : 1);
    }
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

// Each instance is named by kindName, so failures show which window kind broke.
INSTANTIATE_TEST_SUITE_P(Windows, InputTabsPanels, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

}  // namespace
