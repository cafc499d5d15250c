// The power take-off tab: choosing or typing the two powers, "Обнулить", entering new
// compressors and pumps with their checks, and the differences between the windows.
#include "gearbox_takeoff_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zvk;
using namespace zvk::test;

namespace {

// Designations present in the test database. The expectations below give their powers: КК-25 12,
// КК-40 18, НВ-16 9 and НВ-28 15.
const QString kCompressor25 = QStringLiteral("Компрессор кондиционера КК-25");
const QString kCompressor40 = QStringLiteral("Компрессор кондиционера КК-40");
const QString kPump16 = QStringLiteral("Насос вентилятора НВ-16");
const QString kPump28 = QStringLiteral("Насос вентилятора НВ-28");

class TakeOffTabAllWindows : public ::testing::TestWithParam<CheckingKind> {};

TEST_P(TakeOffTabAllWindows, ChosenOrTypedPowersAndClearing)
{
    TabWindow w(GetParam());
    // Returns the two take-off powers as a pair, in the order fan pump first, compressor second.
    auto powers = [&w] {
        const TakeOffPowers p = takeOffPowers(w.window.get());
        return std::pair(p.fanPump, p.compressor);
    };
    EXPECT_EQ(powers(), std::pair(0.0, 0.0));  // a calculation without take-offs

    w.choose(kCompressorList, kCompressor40);
    EXPECT_EQ(powers(), std::pair(0.0, 18.0));
    w.choose(kFanPumpList, kPump16);
    EXPECT_EQ(powers(), std::pair(9.0, 18.0));
    // Choosing in the list also moves the pump data set's current record to the chosen row.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_nasos_ventilyatora")).asString(QStringLiteral("Model_kompr_ventil")), kPump16);

    // "Обнулить" sets both powers to 0 and clears both lists. A second press with nothing chosen
    // changes nothing and must not fail.
    w.click(QStringLiteral("ButtonОбнулить"));
    EXPECT_EQ(powers(), std::pair(0.0, 0.0));
    EXPECT_EQ(w.list(kCompressorList)->currentIndex(), -1);
    EXPECT_EQ(w.list(kFanPumpList)->currentIndex(), -1);
    w.click(QStringLiteral("ButtonОбнулить"));  // with nothing chosen
    EXPECT_EQ(powers(), std::pair(0.0, 0.0));

    w.choose(kFanPumpList, kPump28);
    EXPECT_EQ(powers(), std::pair(15.0, 0.0));

    // A power typed without any choice counts as it is.
    TspSkinNumericEdit* compressorPower = w.edit(kCompressorPowerEdit);
    compressorPower->clear();
    QTest::keyClicks(compressorPower, QStringLiteral("7.25"));
    EXPECT_EQ(powers(), std::pair(15.0, 7.25));
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

TEST_P(TakeOffTabAllWindows, RefreshDiffersBetweenTheWindows)
{
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    // Every window has this refresh button except the manual truck window.
    auto* refresh = w.window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton6"));
    ASSERT_EQ(refresh != nullptr, kind != CheckingKind::TruckMeh);
    if (!refresh)
        return;
    w.choose(kCompressorList, kCompressor25);
    // A pump row is stored outside the window, so its data set and its list both still hold only
    // the two earlier rows.
    w.storeElsewhere(QStringLiteral("INSERT INTO Tab_Otbor_P_ventilyator (Model_kompr_ventil, P_kompr_ventil) VALUES (?, 4)"),
                     {QStringLiteral("НВ-из-другого-окна")});

    refresh->click();

    // After the refresh the data set holds all three pump rows. Only the automatic bus window also
    // refills the pump list to 3 and clears the compressor choice; the others keep 2 pumps and
    // КК-25 at index 0. The compressor power stays 12 in every window.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_nasos_ventilyatora")).RecordCount(), 3);
    const bool refills = kind == CheckingKind::BusGmp;
    EXPECT_EQ(w.list(kFanPumpList)->count(), refills ? 3 : 2);
    EXPECT_EQ(w.list(kCompressorList)->currentIndex(), refills ? -1 : 0);
    EXPECT_EQ(w.edit(kCompressorPowerEdit)->Value(), 12.0);  // a refresh changes no power
}

// Button15 shows the table panel. Button16 hides both the panel and the entry group. In between,
// each grid shows the designation as its first column, with no key column, over the table's two
// rows and at its own width.
TEST_P(TakeOffTabAllWindows, EditPanelShowsBothTablesWithoutTheirKey)
{
    TabWindow w(GetParam());
    auto* panel = w.control<QWidget>(QStringLiteral("GroupBox_tabl_otbor_P"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_vvod_otbor_P"))->isHidden());
    w.click(QStringLiteral("Button15"));
    EXPECT_FALSE(panel->isHidden());
    const struct {
        const char* grid;
        const char* field;
        int width;
    } grids[] = {{"DBGrid_kompr_condic", "Model_compr_condicioner", 100}, {"DBGrid_nasos_ventilyatora", "Model_kompr_ventil", 250}};
    for (const auto& g : grids) {
        auto* grid = w.control<DataGrid>(QLatin1String(g.grid));
        EXPECT_EQ(grid->dataModel()->fieldName(0), QLatin1String(g.field));
        EXPECT_EQ(grid->dataModel()->rowCount(), 2);
        EXPECT_EQ(grid->columnWidth(0), g.width) << g.grid;
    }
    w.click(QStringLiteral("Button16"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(w.control<QWidget>(QStringLiteral("GroupBox_vvod_otbor_P"))->isHidden());
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

// Only the automatic bus window's take-off tab carries the total-power label. Both power edits
// read "0" in a fresh window of every kind.
TEST_P(TakeOffTabAllWindows, OnlyTheAutomaticBusWindowShowsTheTotalPowerLabel)
{
    const CheckingKind kind = GetParam();
    TabWindow w(kind);
    bool found = false;
    for (const QLabel* label : w.window->page(CheckingPage::TakeOff)->findChildren<QLabel*>())
        found = found || label->text() == QStringLiteral("Суммарная отбираемая мощность (КВт):");
    EXPECT_EQ(found, kind == CheckingKind::BusGmp);
    EXPECT_EQ(w.edit(kFanPumpPowerEdit)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.edit(kCompressorPowerEdit)->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Windows, TakeOffTabAllWindows, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// Entering a compressor or a pump.
struct EntryCase {
    // The test's name: it must be distinct and made only of letters, digits and underscores.
    const char* name;
    // True selects the manual truck window with the pump table and controls; false selects the
    // automatic bus window with the compressor ones.
    bool pump;
    const char* designation;
    const char* powerText;  // nullptr: the edit's initial text
    bool russian;           // the user's locale reads "0,0"
    // The one message the store button must show.
    const char* message;
    std::optional<double> storedPower;  // set: one new row with this power
};

class TakeOffEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TakeOffEntry, ChecksThenStores)
{
    const EntryCase& c = GetParam();
    TabWindow w(c.pump ? CheckingKind::TruckMeh : CheckingKind::BusGmp);
    // The Russian locale makes the comma the decimal separator, so "0,0" is read as zero and
    // refused like "0".
    if (c.russian)
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString table = c.pump ? QStringLiteral("Tab_Otbor_P_ventilyator") : QStringLiteral("Tab_otbor_kondicioner");
    const QString designationColumn = c.pump ? QStringLiteral("Model_kompr_ventil") : QStringLiteral("Model_compr_condicioner");
    const QString powerColumn = c.pump ? QStringLiteral("P_kompr_ventil") : QStringLiteral("P_compr_condicioner");
    const QString listName = c.pump ? kFanPumpList : kCompressorList;
    const QString tabPower = c.pump ? kFanPumpPowerEdit : kCompressorPowerEdit;
    // A known record is chosen first. A refused entry can then be checked to leave that record's
    // power and list position as they were.
    w.choose(listName, c.pump ? kPump28 : kCompressor40);
    const double chosenPower = w.edit(tabPower)->Value();
    // Rows stored before the entry. The list is compared with this count too, since it holds one
    // item per stored row.
    const int before = w.storedCount(table);

    w.control<QLineEdit>(c.pump ? QStringLiteral("Edit_obosn_nasosa_ventil") : QStringLiteral("Edit_obozn_kompressora_condic"))
        ->setText(QString::fromUtf8(c.designation));
    if (c.powerText)
        w.edit(c.pump ? QStringLiteral("spSkinNumericEdit_nasosa_ventil") : QStringLiteral("spSkinNumericEdit_kompressora_condic"))
            ->setText(QString::fromUtf8(c.powerText));
    // Button18 stores a pump and Button17 a compressor, each after its checks.
    w.click(c.pump ? QStringLiteral("Button18") : QStringLiteral("Button17"));

    EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(w.storedCount(table), before + (c.storedPower ? 1 : 0));
    // The tab shows the power of the record now current: the new one, or the one chosen before.
    EXPECT_EQ(w.edit(tabPower)->Value(), c.storedPower.value_or(chosenPower));
    QComboBox* list = w.list(listName);
    if (c.storedPower) {
        const QString designation = QString::fromUtf8(c.designation);
        EXPECT_EQ(w.stored(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(powerColumn, table, designationColumn),
                           {designation}),
                  QVariant(*c.storedPower));
        // A stored designation is listed exactly once, last, and as the current item.
        EXPECT_EQ(itemsOf(list).count(designation), 1);
        EXPECT_EQ(list->count(), before + 1);
        EXPECT_EQ(list->currentText(), designation);  // the list shows the record now current
        EXPECT_EQ(list->currentIndex(), list->count() - 1);
    } else {
        EXPECT_EQ(list->count(), before);
        EXPECT_EQ(list->currentIndex(), list->findText(c.pump ? kPump28 : kCompressor40));
    }
    // The grid's data set still holds the whole table.
    EXPECT_EQ(w.query(c.pump ? QStringLiteral("ADOQuery_nasos_ventilyatora") : QStringLiteral("ADOQuery_otbor_kondicioner"))
                  .RecordCount(),
              w.storedCount(table));
}

// Texts shared by several entry cases: the confirmation and the zero-power refusal.
const char* const kEntered = "Введено.";
const char* const kZeroPower = "Мощность потери не может быть равна нулю.";

// The duplicate check ignores letter case: "кк-25" in lower case matches the stored КК-25. A
// designation of blanks is refused like an empty one, and an apostrophe is stored as typed. With a
// null power text the edit's initial value counts as zero, and the negative-power message quotes
// both the field's label and the typed text.
const EntryCase kEntryCases[] = {
    {"CompressorStored", false, "КК-60", "21.5", false, kEntered, 21.5},
    {"PumpStored", true, "НВ-40", "17", false, kEntered, 17.0},
    {"CompressorWithoutDesignation", false, "", "5", false, "Введите модель компрессора кондиционера.", {}},
    {"PumpWithoutDesignation", true, "", "5", false, "Введите модель насоса вентилятора.", {}},
    {"BlankDesignationIsRefused", true, "  ", "5", false, "Введите модель насоса вентилятора.", {}},
    {"CompressorInitialZero", false, "КК-70", nullptr, false, kZeroPower, {}},
    {"PumpTypedZero", true, "НВ-50", "0", false, kZeroPower, {}},
    {"ZeroWithDecimalsIsRefused", false, "КК-0", "0,0", true, kZeroPower, {}},
    {"NegativePowerIsRefused", true, "НВ-минус", "-2.5", false,
     "В поле «Насос вентилятора: мощность отбора (КВт)» отрицательное число: «-2.5».", {}},
    {"CompressorDuplicateInOtherCase", false, "компрессор кондиционера кк-25", "5", false,
     "Такая модель компр. кондиц. уже есть !", {}},
    {"PumpDuplicate", true, "Насос вентилятора НВ-16", "5", false, "Такая модель насоса вентил. уже есть !", {}},
    {"ApostropheIsAnOrdinaryCharacter", false, "КК-'Арктика'", "3", false, kEntered, 3.0},
};

// Each entry case's test is named after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, TakeOffEntry, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
