// The gearbox tab: choosing, storing a new gearbox typed into the grid with its checks, the gear
// count of the manual windows, deleting, refreshing, and what each window starts with.
#include "gearbox_takeoff_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

using namespace zvk;
using namespace zvk::test;

namespace {

// The six designations the gearbox list is expected to show on start, in the order the tests
// compare against. Tests also pick by index: [1] is ГМП-6, [2] МКП-4, [3] МКП-5 (the one deleted)
// and [4] the one after it.
const QStringList kStarterGearboxes = {
    QStringLiteral("ГМП-4 (автомат., 4 ступ.)"), QStringLiteral("ГМП-6 (автомат., 6 ступ.)"),
    QStringLiteral("МКП-4 (механ., 4 ступ.)"),   QStringLiteral("МКП-5 (механ., 5 ступ.)"),
    QStringLiteral("МКП-6 (механ., 6 ступ.)"),   QStringLiteral("МКП-10 (механ., 10 ступ.)"),
};

// Reads the designation from the gearbox query's current record, so it shows where the data cursor
// stands. This can differ from the list's shown index: after a delete the list shows -1 while the
// cursor sits on the next gearbox.
QString designationOfCurrent(const TabWindow& w) { return w.query(kGearboxQuery).asString(kGearboxDesignationColumn); }

// Reads the gear count for one designation directly from the file. The column name is Cyrillic, so
// it is double-quoted in the SQL. Automatic windows are expected to leave it NULL on a new row,
// which comes back as a null QVariant.
QVariant storedGearCount(const TabWindow& w, const QString& designation)
{
    return w.stored(QStringLiteral("SELECT \"КоличПередач\" FROM Tab_Transmiss WHERE Obozn_Transmiss = ?"), {designation});
}

// Searches every QLabel below root (findChildren recurses by default) for exactly this text. The
// tests use it to tell which captions each kind of window puts on its gearbox page.
bool hasLabel(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Builds each window kind straight from its config, with the input and gearbox tabs installed. It
// then checks the starting coefficients, which edits exist at all, the captions, the delete
// button, and that the entry panel starts hidden.
TEST(GearboxTab, EachWindowStartsWithItsOwnControlsAndCoefficients)
{
    // A present shiftTime marks a manual window. listLabel is the caption above the list, and
    // deleteButton says whether Button13 exists.
    struct Case {
        CheckingKind kind;
        double sigma1, sigma2;
        std::optional<double> shiftTime;
        const char* listLabel;
        bool deleteButton;
    };
    const Case cases[] = {
        {CheckingKind::BusGmp, 0.035, 0.045, std::nullopt, "Выберите АКПП:", false},
        {CheckingKind::TruckGmp, 0.035, 0.045, std::nullopt, "Выберите АКПП:", false},
        {CheckingKind::BusMeh, 0.045, 0.055, 0.5, "Выберите КПП:", true},
        {CheckingKind::TruckMeh, 0.05, 0.06, 1.0, "Выберите КПП:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.kind));
        CheckingWindow window(checkingWindowConfig(c.kind));
        installInputTabs(window);
        installGearboxTab(window);
        // Manual is taken from the case table rather than the config: BusMeh (0.5) and TruckMeh
        // (1.0) are manual, and both GMP kinds are not.
        const bool manual = c.shiftTime.has_value();

        // Returns nullopt when no such edit exists, so an expected nullopt means the control is
        // absent. For example, the shift-time edit is absent in BusGmp, while in TruckMeh it reads
        // 1.0.
        auto value = [&window](const QString& name) {
            auto* e = window.findChild<TspSkinNumericEdit*>(name);
            return e ? std::optional<double>(e->Value()) : std::nullopt;
        };
        EXPECT_EQ(value(kSigma1Edit), c.sigma1);
        EXPECT_EQ(value(kSigma2Edit), c.sigma2);
        EXPECT_EQ(value(kShiftTimeEdit), c.shiftTime);
        // The gear-count edit exists only in manual windows and starts at 0.
        EXPECT_EQ(value(kGearCountEdit), manual ? std::optional<double>(0.0) : std::nullopt);
        if (manual) {
            // The edit's shown text must also be exactly "0", not just its value.
            EXPECT_EQ(window.findChild<TspSkinNumericEdit*>(kGearCountEdit)->text(), QStringLiteral("0"));
        }
        // Of the four kinds, only BusMeh has the delete button.
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Button13")) != nullptr, c.deleteButton);

        QWidget* page = window.page(CheckingPage::Gearbox);
        EXPECT_TRUE(hasLabel(page, QString::fromUtf8(c.listLabel)));
        // The four-gear warning and the gear-count caption appear only on manual pages.
        EXPECT_EQ(hasLabel(page, QStringLiteral("ВНИМАНИЕ! Не менее 4 передач.")), manual);
        EXPECT_EQ(hasLabel(page, QStringLiteral("Количество  передач:")), manual);
        EXPECT_TRUE(page->isAncestorOf(window.componentCombo(kGearboxList)));
        auto* entry = window.findChild<QGroupBox*>(QStringLiteral("GroupBox_vvod_new_dat"));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isHidden());
        // The title names a КПП in manual windows and an АКПП in automatic ones.
        EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("GroupBox_vvod_I_transmiss"))->title(),
                  manual ? QStringLiteral("Заполнение передаточных чисел и наименования КПП")
                         : QStringLiteral("Заполнение передаточных чисел и наименования АКПП"));
    }
}

// Runs once per window kind; the names come from kindName (see the instantiation below).
class GearboxTabAllWindows : public ::testing::TestWithParam<CheckingKind> {};

// Opens the panel with Button1 and starts a new row. It types a designation and ratios for gears
// 1–5 and R1, and in manual windows a gear count of 5. It then stores with "Ввести" and checks the
// file, the list and the cursor.
TEST_P(GearboxTabAllWindows, NewGearboxIsStoredAndTheListShowsIt)
{
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    const bool manual = checkingWindowConfig(kind).gearbox.manual;
    DataSet& gearbox = w.query(kGearboxQuery);
    QComboBox* converters = w.list(QStringLiteral("ComboBox_name_converter"));
    // Disabled first, so that the later isEnabled check shows the store itself re-enabled it, as a
    // choice would.
    if (converters)
        converters->setEnabled(false);

    w.click(QStringLiteral("Button1"));
    EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_vvod_new_dat"))->isHidden());
    w.click(QStringLiteral("Button_novaya_zapis_transmiss"));
    // ASSERT, because typing into the grid needs a pending row; in any other state the following
    // steps would test nothing.
    ASSERT_EQ(gearbox.state(), DataSet::State::Insert);
    const QString grid = kGearboxGrid;
    w.typeIntoGrid(grid, kGearboxDesignationColumn, QStringLiteral("КП-7"));
    // Pairs of field name and typed text. Gears 6–10 and R2 are left empty.
    const char* ratios[][2] = {{"1", "7.1"}, {"2", "4.5"}, {"3", "2.8"}, {"4", "1.8"}, {"5", "1.25"}, {"R1", "6.6"}};
    for (const auto& r : ratios)
        w.typeIntoGrid(grid, QLatin1String(r[0]), QLatin1String(r[1]));
    if (manual)
        w.edit(kGearCountEdit)->setText(QStringLiteral("5"));

    w.click(QStringLiteral("Button_vvesty_transmiss_v_DB"));

    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
    EXPECT_EQ(gearbox.state(), DataSet::State::Browse);
    EXPECT_EQ(w.stored(QStringLiteral("SELECT \"5\" FROM Tab_Transmiss WHERE Obozn_Transmiss = ?"), {QStringLiteral("КП-7")}),
              QVariant(1.25));
    EXPECT_EQ(w.stored(QStringLiteral("SELECT R1 FROM Tab_Transmiss WHERE Obozn_Transmiss = ?"), {QStringLiteral("КП-7")}),
              QVariant(6.6));
    const QVariant count = storedGearCount(w, QStringLiteral("КП-7"));
    if (manual) {
        // Manual windows store the edit's 5 as 5.0, while automatic windows leave the column NULL.
        EXPECT_EQ(count, QVariant(5.0));
    } else {
        EXPECT_TRUE(count.isNull());
    }

    // The list holds every designation in stored order and shows the new row, which stays
    // current, so the later tabs compute with it.
    QComboBox* list = w.list(kGearboxList);
    // The new designation is appended after the six starters, so its index equals their count, 6.
    EXPECT_EQ(itemsOf(list), QStringList(kStarterGearboxes) << QStringLiteral("КП-7"));
    EXPECT_EQ(list->currentIndex(), kStarterGearboxes.size());
    EXPECT_EQ(list->currentText(), QStringLiteral("КП-7"));
    EXPECT_EQ(designationOfCurrent(w), QStringLiteral("КП-7"));
    // Ratio 1 reads 7.1, which shows the query's cursor, not only the list, is on the new row.
    EXPECT_EQ(gearbox.asFloat(QStringLiteral("1")), 7.1);
    // Shown as a choice of it would be: a converter can now be chosen for it.
    if (converters) {
        EXPECT_TRUE(converters->isEnabled());
    }
}

// Choosing by the list's text moves the query cursor; ГМП-6's sixth ratio is 0.64. The converter
// list exists only in windows where hasConverter(kind) holds.
TEST_P(GearboxTabAllWindows, ChoosingMovesTheCursorAndEnablesTheConverterList)
{
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    QComboBox* converters = w.list(QStringLiteral("ComboBox_name_converter"));
    if (converters)
        converters->setEnabled(false);

    w.choose(kGearboxList, QStringLiteral("ГМП-6 (автомат., 6 ступ.)"));
    EXPECT_EQ(designationOfCurrent(w), QStringLiteral("ГМП-6 (автомат., 6 ступ.)"));
    EXPECT_EQ(w.query(kGearboxQuery).asFloat(QStringLiteral("6")), 0.64);
    EXPECT_EQ(converters != nullptr, hasConverter(kind));

    // A typed text that is no designation: the converter list opens all the same and the
    // cursor stays on the gearbox chosen before.
    if (converters)
        converters->setEnabled(false);
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to act as
    // typing.
    QLineEdit* typing = w.list(kGearboxList)->lineEdit();
    typing->setText(QStringLiteral("нет такой"));
    emit typing->textEdited(typing->text());
    EXPECT_EQ(designationOfCurrent(w), QStringLiteral("ГМП-6 (автомат., 6 ступ.)"));
    if (converters) {
        EXPECT_TRUE(converters->isEnabled());
    }
    // Neither the choice nor the unknown text may show any message.
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

// The refresh button re-reads the gearbox rows in every window; only two windows fill the list
// again.
TEST_P(GearboxTabAllWindows, RefreshReadsRowsStoredElsewhere)
{
    // Chooses [1] first, so the current index after the refresh tells the two behaviours apart.
    // BusGmp and TruckMeh refill the list (new item present, index -1), while the others keep
    // index 1 without the new item. The query has seven rows in every window.
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    w.choose(kGearboxList, kStarterGearboxes[1]);
    // The row is written outside the window's query, with only ratio 1 set. Only the refresh can
    // bring it into the query.
    w.storeElsewhere(QStringLiteral("INSERT INTO Tab_Transmiss (Obozn_Transmiss, \"1\") VALUES (?, 3)"), {QStringLiteral("КП-из-другого-окна")});

    w.click(QStringLiteral("SpeedButton_osvejit"));

    EXPECT_EQ(w.query(kGearboxQuery).RecordCount(), kStarterGearboxes.size() + 1);
    const bool refills = kind == CheckingKind::BusGmp || kind == CheckingKind::TruckMeh;
    QComboBox* list = w.list(kGearboxList);
    EXPECT_EQ(list->findText(QStringLiteral("КП-из-другого-окна")) >= 0, refills);
    EXPECT_EQ(list->currentIndex(), refills ? -1 : 1);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

TEST_P(GearboxTabAllWindows, CloseHidesTheEntryPanelAndInManualWindowsTheEnginePointEditor)
{
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    // Made visible first, so that the close can be seen to hide it; this is expected only in
    // manual windows.
    auto* pointEditor = w.control<QWidget>(QStringLiteral("GroupBox_edit_point"));
    pointEditor->setVisible(true);
    // Button1 opens the entry panel and Button20 closes it.
    w.click(QStringLiteral("Button1"));
    w.click(QStringLiteral("Button20"));
    EXPECT_TRUE(w.control<QWidget>(QStringLiteral("GroupBox_vvod_new_dat"))->isHidden());
    EXPECT_EQ(pointEditor->isHidden(), checkingWindowConfig(kind).gearbox.manual);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

// The grid's fields in order: the designation, ratios 1–10, R1, R2, and the gear count, with no ID
// column. The first column is 120 wide.
TEST_P(GearboxTabAllWindows, GridShowsEveryColumnButTheKeyAndWritesARatioAtOnce)
{
    TabWindow w(GetParam());
    auto* grid = w.control<DataGrid>(kGearboxGrid);
    QStringList fields;
    for (int c = 0; c < grid->dataModel()->columnCount(); ++c)
        fields << grid->dataModel()->fieldName(c);
    EXPECT_EQ(fields, QStringList({"Obozn_Transmiss", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "R1", "R2",
                                   "КоличПередач"}));
    EXPECT_EQ(grid->columnWidth(0), 120);

    w.choose(kGearboxList, kStarterGearboxes[2]);
    // Typing into a cell of a chosen, stored gearbox ([2], МКП-4) reaches the file at once,
    // without pressing "Ввести".
    w.typeIntoGrid(kGearboxGrid, QStringLiteral("5"), QStringLiteral("0.82"));
    EXPECT_EQ(w.stored(QStringLiteral("SELECT \"5\" FROM Tab_Transmiss WHERE Obozn_Transmiss = ?"), {kStarterGearboxes[2]}),
              QVariant(0.82));
}

INSTANTIATE_TEST_SUITE_P(Windows, GearboxTabAllWindows, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// "Ввести" on a new row: the ratio check by the cells' text, then (manual windows) the gear count.
struct StoreCase {
    // The designation typed into the new row; it also serves as the test's name.
    const char* name;
    CheckingKind kind;
    std::vector<std::pair<const char*, const char*>> cells;  // field, typed text
    // Used only in manual windows; automatic cases leave it "".
    const char* gearCount;                                   // text of the gear-count edit
    const char* message;                                     // the one message shown
    bool stored;
    // Checked only when set, which is only for cases that store in a manual window.
    std::optional<double> storedGearCount;
};

class GearboxStoreChecks : public ::testing::TestWithParam<StoreCase> {};

TEST_P(GearboxStoreChecks, RefusesOrStores)
{
    const StoreCase& c = GetParam();
    TabWindow w(c.kind);
    // Rows counted before, so a refused case can be shown to add none and a stored one exactly
    // one.
    const int before = w.storedCount(QStringLiteral("Tab_Transmiss"));
    w.click(QStringLiteral("Button_novaya_zapis_transmiss"));
    w.typeIntoGrid(kGearboxGrid, kGearboxDesignationColumn, QString::fromUtf8(c.name));
    for (const auto& [field, text] : c.cells)
        w.typeIntoGrid(kGearboxGrid, QString::fromUtf8(field), QString::fromUtf8(text));
    // Automatic windows have no gear-count edit, so their case text is never read.
    if (checkingWindowConfig(c.kind).gearbox.manual)
        w.edit(kGearCountEdit)->setText(QString::fromUtf8(c.gearCount));

    w.click(QStringLiteral("Button_vvesty_transmiss_v_DB"));

    EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(w.storedCount(QStringLiteral("Tab_Transmiss")), before + (c.stored ? 1 : 0));
    // A refused row stays pending in the grid for correction.
    EXPECT_EQ(w.query(kGearboxQuery).state(), c.stored ? DataSet::State::Browse : DataSet::State::Insert);
    if (c.storedGearCount) {
        EXPECT_EQ(storedGearCount(w, QString::fromUtf8(c.name)), QVariant(*c.storedGearCount));
    }
}

// Expected message texts, compared whole against the one message shown.
const char* const kFour = "Заполните хотябы 4 передаточных числа.";
const char* const kZeroCount = "Количество передач не может быть = 0.";
const char* const kStored = "Занесено.";

// The ratio check wants gears 1–4 all present, so a given fifth gear does not stand in for a
// missing fourth, and a missing first fails. The ratio check runs before the gear-count check:
// TruckMeh with two ratios and count 0 shows the ratio message. A typed 0 counts as a ratio. An
// empty count reads as 0 and is refused. −3 and 9 are stored as typed, with no check against the
// ratio count.
const StoreCase kStoreCases[] = {
    {"ThreeRatios", CheckingKind::BusGmp, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}}, "", kFour, false, {}},
    {"FourthMissingFifthGiven", CheckingKind::TruckGmp, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}, {"5", "1"}}, "", kFour, false, {}},
    {"FirstMissing", CheckingKind::BusMeh, {{"2", "3"}, {"3", "2"}, {"4", "1.5"}, {"5", "1"}}, "4", kFour, false, {}},
    {"RatioCheckComesFirst", CheckingKind::TruckMeh, {{"1", "3"}, {"2", "2"}}, "0", kFour, false, {}},
    {"ZeroRatioIsAValue", CheckingKind::BusGmp, {{"1", "0"}, {"2", "2"}, {"3", "1.5"}, {"4", "1"}}, "", kStored, true, {}},
    {"GearCountZero", CheckingKind::BusMeh, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}, {"4", "1"}}, "0", kZeroCount, false, {}},
    {"GearCountEmptyReadsZero", CheckingKind::TruckMeh, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}, {"4", "1"}}, "", kZeroCount, false, {}},
    {"NegativeGearCountPasses", CheckingKind::TruckMeh, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}, {"4", "1"}}, "-3", kStored, true, -3.0},
    {"GearCountNeedNotMatchRatios", CheckingKind::BusMeh, {{"1", "3"}, {"2", "2"}, {"3", "1.5"}, {"4", "1"}}, "9", kStored, true, 9.0},
};

// Each test instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, GearboxStoreChecks, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Ввести" without a pending row, and with a pending row that has no designation.
TEST(GearboxTab, StoringWithoutANewRowAndWithoutADesignation)
{
    // A manual window writes its gear count into the gearbox under the cursor.
    for (CheckingKind kind : {CheckingKind::BusMeh, CheckingKind::TruckMeh}) {
        SCOPED_TRACE(kindName(kind));
        TabWindow w(kind);
        // [3] is МКП-5. The count 7 is written into that existing row; the unchanged row count
        // shows no row was added.
        const QString chosen = kStarterGearboxes[3];
        w.choose(kGearboxList, chosen);
        w.edit(kGearCountEdit)->setText(QStringLiteral("7"));
        w.click(QStringLiteral("Button_vvesty_transmiss_v_DB"));
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
        EXPECT_EQ(storedGearCount(w, chosen), QVariant(7.0));
        EXPECT_EQ(w.storedCount(QStringLiteral("Tab_Transmiss")), kStarterGearboxes.size());
        EXPECT_EQ(designationOfCurrent(w), chosen);
    }
    // An automatic window has nothing to write for a row it is not editing.
    {
        TabWindow w(CheckingKind::BusGmp);
        w.choose(kGearboxList, kStarterGearboxes[1]);
        w.click(QStringLiteral("Button_vvesty_transmiss_v_DB"));
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
        // ГМП-6's starter count of 6 is left as it was, and still "Занесено." is shown.
        EXPECT_EQ(storedGearCount(w, kStarterGearboxes[1]), QVariant(6.0));
        EXPECT_EQ(w.storedCount(QStringLiteral("Tab_Transmiss")), kStarterGearboxes.size());
    }
    // Four ratios and no designation are enough; the empty designation is listed.
    {
        TabWindow w(CheckingKind::TruckGmp);
        w.click(QStringLiteral("Button_novaya_zapis_transmiss"));
        for (const char* field : {"1", "2", "3", "4"})
            w.typeIntoGrid(kGearboxGrid, QLatin1String(field), QStringLiteral("2"));
        w.click(QStringLiteral("Button_vvesty_transmiss_v_DB"));
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
        // The row with an empty designation is listed last, as an empty item.
        EXPECT_EQ(itemsOf(w.list(kGearboxList)), QStringList(kStarterGearboxes) << QString());
    }
}

TEST(GearboxTab, DeleteInTheBusWindowWithAManualGearbox)
{
    // BusMeh is the only window with the delete button (see the first test).
    TabWindow w(CheckingKind::BusMeh);
    DataSet& gearbox = w.query(kGearboxQuery);
    const QString doomed = kStarterGearboxes[3];
    w.choose(kGearboxList, doomed);

    w.click(QStringLiteral("Button13"));
    // A delete in browse state shows no message.
    EXPECT_TRUE(w.ui->shown.isEmpty());
    // An invalid QVariant means no row with that designation remains in the file.
    EXPECT_FALSE(w.stored(QStringLiteral("SELECT ID FROM Tab_Transmiss WHERE Obozn_Transmiss = ?"), {doomed}).isValid());
    // The list no longer offers it and has nothing chosen: the gearbox after it is no choice.
    QStringList left = kStarterGearboxes;
    left.removeAt(3);
    EXPECT_EQ(itemsOf(w.list(kGearboxList)), left);
    // The list selects nothing, while the query cursor has moved on to [4], МКП-6.
    EXPECT_EQ(w.list(kGearboxList)->currentIndex(), -1);
    EXPECT_EQ(designationOfCurrent(w), kStarterGearboxes[4]);

    // During an insert the pending row is dropped, not a stored one.
    const int rows = w.storedCount(QStringLiteral("Tab_Transmiss"));
    // With a pending insert, the delete cancels that row: the state returns to Browse and the
    // file's row count stays the same.
    w.click(QStringLiteral("Button_novaya_zapis_transmiss"));
    w.click(QStringLiteral("Button13"));
    EXPECT_EQ(gearbox.state(), DataSet::State::Browse);
    EXPECT_EQ(w.storedCount(QStringLiteral("Tab_Transmiss")), rows);

    // An empty table: the data-access error, nothing else.
    while (gearbox.RecordCount() > 0)
        w.click(QStringLiteral("Button13"));
    // Emptying the table by repeated deletes shows nothing.
    EXPECT_TRUE(w.ui->shown.isEmpty());
    // One more delete on the empty table must show exactly one message, of kind Error.
    w.click(QStringLiteral("Button13"));
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown[0].kind, MessageKind::Error);
}

// Calls the ratio check directly on the data set to show it judges each cell by its text.
TEST(GearboxTab, LacksRequiredRatioReadsTheCellsAsText)
{
    TabWindow w(CheckingKind::BusGmp);
    DataSet& gearbox = w.query(kGearboxQuery);
    EXPECT_FALSE(lacksRequiredRatio(gearbox));  // the first starter gearbox has four ratios
    gearbox.Insert();
    // A fresh insert has no ratios at all.
    EXPECT_TRUE(lacksRequiredRatio(gearbox));
    for (const char* field : {"1", "2", "3"})
        gearbox.setField(QLatin1String(field), 0.0);
    // Zeros in 1–3 count as given, but 4 is still missing.
    EXPECT_TRUE(lacksRequiredRatio(gearbox));
    // A cell holding an empty string does not count as given.
    gearbox.setField(QStringLiteral("4"), QStringLiteral(""));  // an emptied cell
    EXPECT_TRUE(lacksRequiredRatio(gearbox));
    gearbox.setField(QStringLiteral("4"), 0.0);
    // A 0.0 in 4 completes gears 1–4.
    EXPECT_FALSE(lacksRequiredRatio(gearbox));
    // Cancel drops the pending row, so nothing is left for later checks.
    gearbox.Cancel();
}

}  // namespace
