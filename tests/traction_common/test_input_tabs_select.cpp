// Choosing a tyre, a vehicle or an axle: the right record becomes current and its columns reach
// the right controls, in every window.
#include "checking_window_fixture.h"

#include "platform/fields/numeric_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace zvk;
using namespace zvk::test;

namespace {

class InputTabsSelect : public ::testing::TestWithParam<CheckingKind> {};

double value(const ConnectedWindow& w, const char* edit)
{
    auto* e = w.control<TspSkinNumericEdit>(QString::fromUtf8(edit));
    return e ? e->Value() : -1.0;
}

TEST_P(InputTabsSelect, CopiesTheColumnsOfTheChosenRecord)
{
    const CheckingKind kind = GetParam();
    ConnectedWindow w(kind);
    const VehicleNames vehicle = checkingWindowConfig(kind).inputs.vehicle;
    const bool truck = kind == CheckingKind::TruckGmp || kind == CheckingKind::TruckMeh;

    // Tyre: the second of four, the label shows its radius in the general format.
    w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("295/80 R22.5"));
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_Shiny")).asString(QStringLiteral("Obozn_hiny")), QStringLiteral("295/80 R22.5"));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0.497 m."));

    // Vehicle: the second record of the window's own table.
    struct VehicleRow {
        QString model;
        double air, rolling, mass, axleMass, height, width;
    };
    const VehicleRow expected = truck ? VehicleRow{QStringLiteral("Тягач С-6x4 с полуприцепом"), 0.7, 0.016, 40000, 19000, 3.6, 2.55}
                                      : VehicleRow{QStringLiteral("Автобус А-18 сочленённый"), 0.6, 0.015, 28000, 11500, 2.75, 2.55};
    w.choose(vehicle.list, expected.model);
    EXPECT_EQ(w.query(vehicle.query).asString(vehicle.modelColumn), expected.model);
    EXPECT_DOUBLE_EQ(value(w, "spSkinNumericEdit_koef_soprot_vozduha_edit"), expected.air);
    EXPECT_DOUBLE_EQ(value(w, "spSkinNumericEdit_koef_soprot_kachenie_edit"), expected.rolling);
    EXPECT_DOUBLE_EQ(value(w, "spSkinNumericEdit_masa_polnaya"), expected.mass);
    EXPECT_DOUBLE_EQ(value(w, "Massa_veduh_most"), expected.axleMass);
    EXPECT_DOUBLE_EQ(value(w, "spSkinNumericEdit_Area_BUS"), expected.height * expected.width);
    EXPECT_DOUBLE_EQ(value(w, "spSkinNumericEdit_k_scepl"), 0.75);  // no choice touches it

    // Axle: exactly two lines, whatever the memo held before.
    auto* memo = w.control<QPlainTextEdit>(QStringLiteral("Memo_Most"));
    memo->setPlainText(QStringLiteral("old 1\nold 2\nold 3"));
    w.choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-5.38"));
    EXPECT_DOUBLE_EQ(w.query(QStringLiteral("ADOQuery_Most")).asFloat(QStringLiteral("I_most")), 5.38);
    const QString ratioLine = kind == CheckingKind::TruckMeh ? QStringLiteral("c передаточным числом Um= 5.38.")
                                                             : QStringLiteral("С передаточным числом: 5.38.");
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("Вы выбрали модель моста: МВ-5.38; Ведущий мост грузового автомобиля с "
                                          "гипоидной передачей"),
                           ratioLine}));
    EXPECT_TRUE(w.ui->shown.isEmpty());
}

// The mass on the driving axle is shown only (every calculation reads the vehicle's record): it
// takes no typing, so nothing prints a value no result read.
TEST_P(InputTabsSelect, TheDrivingAxleMassTakesNoTyping)
{
    ConnectedWindow w(GetParam());
    const QString vehicles = checkingWindowConfig(GetParam()).inputs.vehicle.list;
    w.choose(vehicles, w.list(vehicles)->itemText(0));
    auto* edit = w.control<TspSkinNumericEdit>(QStringLiteral("Massa_veduh_most"));
    const QString shown = edit->text();
    ASSERT_NE(shown, QStringLiteral("0"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), shown);
}

TEST_P(InputTabsSelect, NumbersAsTextUseTheLocaleSeparator)
{
    ConnectedWindow w(GetParam());
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("245/70 R19.5"));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0,405 m."));
    w.choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11"));
    EXPECT_TRUE(w.control<QPlainTextEdit>(QStringLiteral("Memo_Most"))->toPlainText().endsWith(QStringLiteral(" 4,11.")));
}

// Typing a text that is no item leaves the list without selection and keeps the record and
// the values of the previous choice.
TEST_P(InputTabsSelect, TypedTextKeepsThePreviousRecord)
{
    ConnectedWindow w(GetParam());
    w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
    QComboBox* list = w.list(QStringLiteral("ComboBox_Shiny"));
    list->lineEdit()->clear();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("999"));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), QStringLiteral("999"));
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_Shiny")).asString(QStringLiteral("Obozn_hiny")), QStringLiteral("315/80 R22.5"));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0.512 m."));
    EXPECT_EQ(list->count(), 4);  // typing adds no item
}

INSTANTIATE_TEST_SUITE_P(Windows, InputTabsSelect, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// Locating a designation: the whole designation first, ignoring case (Cyrillic too), then the
// first that begins with it; an empty key finds only an empty designation; no match keeps the row.
TEST(LocateComponent, ExactBeforePrefixAndEmptyKey)
{
    ConnectedWindow w(CheckingKind::BusGmp);
    DataSet& tyres = w.query(QStringLiteral("ADOQuery_Shiny"));
    w.window->connection().exec(QStringLiteral("DELETE FROM Tab_Shiny"));
    for (const char* name : {"A10", "A1", "шина-Б", ""})
        w.window->connection().exec(QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, R_din_shiny) VALUES (?, ?)"),
                                    {QString::fromUtf8(name), 0.1});
    tyres.Refresh();
    ASSERT_EQ(tyres.RecordCount(), 4);

    const struct {
        const char* key;
        int startRow;
        bool found;
        int row;
    } cases[] = {
        {"A1", 1, true, 2},      // exact wins over the earlier A10
        {"a1", 1, true, 2},      // case ignored
        {"A", 4, true, 1},       // prefix: the first that begins with it
        {"ШИНА-б", 1, true, 3},  // Cyrillic case ignored
        {"", 1, true, 4},        // only the empty designation
        {"B", 3, false, 3},      // nothing: the current row stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        tyres.setRecNo(c.startRow);
        EXPECT_EQ(tyres.Locate(QStringLiteral("Obozn_hiny"), QString::fromUtf8(c.key)), c.found);
        EXPECT_EQ(tyres.RecNo(), c.row);
    }

    w.window->connection().exec(QStringLiteral("DELETE FROM Tab_Shiny WHERE Obozn_hiny = ''"));
    tyres.Refresh();
    tyres.setRecNo(2);
    EXPECT_FALSE(tyres.Locate(QStringLiteral("Obozn_hiny"), QString()));
    EXPECT_EQ(tyres.RecNo(), 2);
}

}  // namespace
