// Entering a tyre, a vehicle or an axle: the checks in their order with their messages, the
// duplicate check, conversion errors, and what a stored record leaves behind.
#include "checking_window_fixture.h"

#include "platform/fields/numeric_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace zvk;
using namespace zvk::test;

namespace {

// One input of an entry panel: a valid text, and the text its check refuses.
struct Field {
    // Object name of the control, a text every check accepts, the text this field's own check
    // refuses, and the message expected when it is the first to fail.
    const char* control;
    const char* valid;
    const char* refused;
    const char* message;
};

// The name is also how targetOf tells tyre, axle and vehicle apart; the button starts the entry.
struct Entry {
    const char* name;
    const char* button;
    std::vector<Field> fields;  // in the order of their checks
};

// Three inputs, checked in this order: the designation, the bus model, and a non-zero radius.
Entry tyreEntry()
{
    return {"tyre",
            "Button_vvod_name_hiny",
            {{"Edit_Name_hiny", "NEW 1", "", "Введите обозначение шины."},
             {"Edit_model_bus", "Автобус Н-1", "", "Введите модель автобуса."},
             {"spSkinNumericEdit_Rdin", "0.45", "0", "Радиус не может быть равен нулю."}}};
}

// Seven inputs: the model, then five non-zero values, and the driven-axle mass last.
Entry vehicleEntry()
{
    return {"vehicle",
            "Button8",
            {{"Edit_BUS", "Новая модель", "", "Введите модель автобуса."},
             {"spSkinNumericEdit_Vysota_BUS", "3.1", "0", "Высота не может быть равен нулю."},
             {"spSkinNumericEdit_Hirina_BUS", "2.5", "0", "Ширина не может быть равен нулю."},
             {"spSkinNumericEdit_massa_polnaya_BUS", "16000", "0", "Масса не может быть равен нулю."},
             {"spSkinNumericEdit_koef_soprot_kachen", "0.014", "0", "Коэф-т качения не может быть равен нулю."},
             {"spSkinNumericEdit_koef_soprot_vozduha", "0.62", "0", "Коэф-т сопротивления воздуха не может быть равен нулю."},
             {"spSkinNumericEdit_massa_most_BUS", "10500", "0", "Масса на ведущем мосту не может быть равена нулю."}}};
}

// The model, the description, and a non-zero ratio.
Entry axleEntry()
{
    return {"axle",
            "Button12",
            {{"Edit_name_most", "МВ-7.1", "", "Введите модель моста."},
             {"Edit_opisanie_mosta", "Опытный мост", "", "Введите описание моста."},
             {"spSkinNumericEdit_I_mosta", "7.1", "0", "Передаточное отношение не может быть равно нулю."}}};
}

// Where a stored entry lands: the table, the list that shows it, the component query, and the
// designation column used by the duplicate checks.
struct EntryTarget {
    QString table;
    QString list;
    QString query;
    QString designationColumn;
};

// Tyres and axles use the same names in every window. Only the vehicle's names come from the
// window's config, since bus and truck windows keep vehicles apart.
EntryTarget targetOf(const Entry& e, CheckingKind kind)
{
    const QString name = QString::fromUtf8(e.name);
    if (name == QLatin1String("tyre"))
        return {QStringLiteral("Tab_Shiny"), QStringLiteral("ComboBox_Shiny"), QStringLiteral("ADOQuery_Shiny"), QStringLiteral("Obozn_hiny")};
    if (name == QLatin1String("axle"))
        return {QStringLiteral("Tab_Most"), QStringLiteral("ComboBox_Most"), QStringLiteral("ADOQuery_Most"), QStringLiteral("Name_Most")};
    const VehicleNames v = checkingWindowConfig(kind).inputs.vehicle;
    return {v.table, v.list, v.query, v.modelColumn};
}

// Puts each field's valid text in place; the tests then overwrite one or more fields to make a
// case.
void fill(const ConnectedWindow& w, const Entry& e)
{
    for (const Field& f : e.fields)
        w.control<QLineEdit>(QString::fromUtf8(f.control))->setText(QString::fromUtf8(f.valid));
}

// QAbstractButton::click emits clicked before it returns, so the messages are ready to read right
// after.
void click(const ConnectedWindow& w, const char* button) { w.control<QAbstractButton>(QString::fromUtf8(button))->click(); }

class InputTabsEntry : public ::testing::TestWithParam<CheckingKind> {};

// Each check in turn is the first to fail: every later input is refused too, so a check that ran
// out of order would show another message.
TEST_P(InputTabsEntry, ChecksRunInOrderAndStoreNothing)
{
    // For check k, the fields before k hold valid text and fields k to the end hold refused text.
    // For example, vehicle with k = 2: model and height are valid, width and every later field are
    // "0". Only the width message may appear.
    const CheckingKind kind = GetParam();
    ConnectedWindow w(kind);
    for (const Entry& e : {tyreEntry(), vehicleEntry(), axleEntry()}) {
        const EntryTarget target = targetOf(e, kind);
        const int before = w.storedRows(target.table);
        for (size_t k = 0; k < e.fields.size(); ++k) {
            SCOPED_TRACE(std::string(e.name) + " check " + std::to_string(k + 1));
            fill(w, e);
            for (size_t j = k; j < e.fields.size(); ++j)
                w.control<QLineEdit>(QString::fromUtf8(e.fields[j].control))->setText(QString::fromUtf8(e.fields[j].refused));
            // Cleared, so only this click's messages are compared.
            w.ui->clear();
            click(w, e.button);
            EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(e.fields[k].message)});
            EXPECT_EQ(w.storedRows(target.table), before);
            // The component query must not gain a half-entered record either.
            EXPECT_EQ(w.query(target.query).RecordCount(), before);
        }
    }
}

// A driven axle cannot carry more than the gross mass: such an entry is refused with one message
// naming both masses, and nothing is stored; a driven-axle mass equal to the gross mass is stored.
TEST_P(InputTabsEntry, DrivenAxleMassAboveTheGrossMassIsRefused)
{
    // 15000 on the driven axle against a gross mass of 10000 is refused, while equal masses (10000
    // and 10000) are stored. The check is therefore strictly greater-than.
    const CheckingKind kind = GetParam();
    ConnectedWindow w(kind);
    const Entry e = vehicleEntry();
    const EntryTarget target = targetOf(e, kind);
    const int before = w.storedRows(target.table);
    fill(w, e);
    w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS"))->setText(QStringLiteral("10000"));
    w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_massa_most_BUS"))->setText(QStringLiteral("15000"));
    w.ui->clear();
    click(w, e.button);
    EXPECT_EQ(w.ui->texts(),
              QStringList{QStringLiteral("Масса на ведущем мосту (15000 кг) не может быть больше полной массы (10000 кг).")});
    EXPECT_EQ(w.storedRows(target.table), before);
    EXPECT_EQ(w.query(target.query).RecordCount(), before);

    w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_massa_most_BUS"))->setText(QStringLiteral("10000"));
    w.ui->clear();
    click(w, e.button);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Введено.")});
    EXPECT_EQ(w.storedRows(target.table), before + 1);
}

// A zero check sees the number however it is written ("0.0", "0,000"): refused with the zero
// message, nothing stored.
TEST_P(InputTabsEntry, ZeroHoweverWrittenIsRefused)
{
    // Each entry's zero check gets a different spelling of zero: "0.0", "0,000" and "-0".
    const CheckingKind kind = GetParam();
    ConnectedWindow w(kind);
    const struct {
        Entry entry;
        const char* zeroEdit;
        const char* zeroText;
        const char* message;
    } cases[] = {
        {tyreEntry(), "spSkinNumericEdit_Rdin", "0.0", "Радиус не может быть равен нулю."},
        {vehicleEntry(), "spSkinNumericEdit_koef_soprot_vozduha", "0,000",
         "Коэф-т сопротивления воздуха не может быть равен нулю."},
        {axleEntry(), "spSkinNumericEdit_I_mosta", "-0", "Передаточное отношение не может быть равно нулю."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        const EntryTarget target = targetOf(c.entry, kind);
        const int before = w.storedRows(target.table);
        fill(w, c.entry);
        w.control<QLineEdit>(QString::fromUtf8(c.zeroEdit))->setText(QString::fromUtf8(c.zeroText));
        w.ui->clear();
        click(w, c.entry.button);
        EXPECT_EQ(w.ui->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w.storedRows(target.table), before);
    }
}

// A designation already stored, in any letter case, is refused; an apostrophe is just a letter.
TEST_P(InputTabsEntry, DuplicatesAreRefusedWhateverTheCase)
{
    const CheckingKind kind = GetParam();
    // Picks which starter vehicle name is retyped in another letter case, since bus and truck
    // windows hold different vehicles.
    const bool truck = kind == CheckingKind::TruckGmp || kind == CheckingKind::TruckMeh;
    ConnectedWindow w(kind);
    const struct {
        Entry entry;
        QString storedInOtherCase;
    } cases[] = {
        {tyreEntry(), QStringLiteral("275/70 r22.5")},
        {vehicleEntry(), truck ? QStringLiteral("ГРУЗОВИК г-4X2 БОРТОВОЙ") : QStringLiteral("автобус а-12 ГОРОДСКОЙ")},
        {axleEntry(), QStringLiteral("мв-4.11")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        const EntryTarget target = targetOf(c.entry, kind);
        DataSet& component = w.query(target.query);
        // Moves the cursor to record 2, so that after the refused entry it can be shown not to
        // have moved.
        component.setRecNo(2);
        const int before = w.storedRows(target.table);
        // The designation is the first field of every entry.
        auto* designation = w.control<QLineEdit>(QString::fromUtf8(c.entry.fields.front().control));

        fill(w, c.entry);
        designation->setText(c.storedInOtherCase);
        w.ui->clear();
        click(w, c.entry.button);
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Такая модель уже есть !")});
        EXPECT_EQ(w.storedRows(target.table), before);
        // The component query still holds the whole table, on the same record.
        EXPECT_EQ(component.RecordCount(), before);
        EXPECT_EQ(component.RecNo(), 2);

        // A name with an apostrophe must be stored once, with one message of kind Information.
        designation->setText(QStringLiteral("O'Brien ") + QString::fromUtf8(c.entry.name));
        w.ui->clear();
        click(w, c.entry.button);
        EXPECT_EQ(w.ui->shown.size(), 1);
        EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Information);
        EXPECT_EQ(w.storedRows(target.table, QStringLiteral("WHERE %1 = ?").arg(target.designationColumn),
                               {designation->text()}),
                  1);

        // The just-stored name in upper case is refused, leaving the count at before + 1.
        designation->setText(designation->text().toUpper());
        w.ui->clear();
        click(w, c.entry.button);
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Такая модель уже есть !")});
        EXPECT_EQ(w.storedRows(target.table), before + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InputTabsEntry, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// A stored tyre: its columns (the radius read from the text with the user's locale), the message,
// the refilled list showing the new record, which is current, and its radius beside the list.
TEST(InputTabsEntryStore, TyreUnderRussianLocale)
{
    ConnectedWindow w(CheckingKind::TruckMeh);
    // The Russian locale uses a comma as the decimal separator, which is why the label is expected
    // to show "0,5375".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // A different tyre is chosen first, so that the list's current index after the store shows the
    // new record rather than that earlier choice.
    w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("245/70 R19.5"));

    w.control<QLineEdit>(QStringLiteral("Edit_Name_hiny"))->setText(QStringLiteral("385/65 R22.5"));
    w.control<QLineEdit>(QStringLiteral("Edit_model_bus"))->setText(QStringLiteral("Тягач С-6x4"));
    w.control<QLineEdit>(QStringLiteral("spSkinNumericEdit_Rdin"))->setText(QStringLiteral("0.5375"));  // either separator
    click(w, "Button_vvod_name_hiny");

    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
    DataSet& tyres = w.query(QStringLiteral("ADOQuery_Shiny"));
    // The new tyre is the fifth record and is current.
    EXPECT_EQ(tyres.RecordCount(), 5);
    EXPECT_EQ(tyres.RecNo(), 5);
    EXPECT_EQ(tyres.asString(QStringLiteral("Obozn_hiny")), QStringLiteral("385/65 R22.5"));
    EXPECT_EQ(tyres.asString(QStringLiteral("Model_ATTS")), QStringLiteral("Тягач С-6x4"));
    EXPECT_DOUBLE_EQ(tyres.asFloat(QStringLiteral("R_din_shiny")), 0.5375);  // the text, not the 3-decimal value
    QComboBox* list = w.list(QStringLiteral("ComboBox_Shiny"));
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->findText(QStringLiteral("385/65 R22.5")), 4);
    EXPECT_EQ(list->currentIndex(), 4);  // the new record, which is current
    // The radius beside the list follows the new current record, written in the locale.
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0,5375 m."));
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Shiny")), 5);
}

TEST(InputTabsEntryStore, VehicleAndAxleColumns)
{
    ConnectedWindow w(CheckingKind::BusGmp);
    fill(w, vehicleEntry());
    click(w, "Button8");
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Введено.")});
    DataSet& bus = w.query(QStringLiteral("ADOQuery_BUS"));
    const struct {
        const char* column;
        double value;
    } columns[] = {{"Visota_BUS", 3.1},  {"Hirina_BUS", 2.5},   {"Massa_bus", 16000},
                   {"K_kacheniya", 0.014}, {"K_vozduha", 0.62}, {"Massa_bus_most", 10500}};
    EXPECT_EQ(bus.asString(QStringLiteral("Model_BUS")), QStringLiteral("Новая модель"));
    for (const auto& c : columns)
        EXPECT_DOUBLE_EQ(bus.asFloat(QString::fromUtf8(c.column)), c.value) << c.column;
    // The vehicle list has been refilled to include the new model.
    EXPECT_EQ(w.list(QStringLiteral("ComboBox_BUS"))->count(), 4);
    // The tab shows the new vehicle's values, as a choice of it would.
    const struct {
        const char* edit;
        double value;
    } shown[] = {{"spSkinNumericEdit_masa_polnaya", 16000}, {"Massa_veduh_most", 10500},
                 {"spSkinNumericEdit_Area_BUS", 3.1 * 2.5}};
    for (const auto& e : shown)
        EXPECT_DOUBLE_EQ(w.control<TspSkinNumericEdit>(QString::fromLatin1(e.edit))->Value(), e.value) << e.edit;

    fill(w, axleEntry());
    w.ui->clear();
    click(w, "Button12");
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Введено.")});
    DataSet& axle = w.query(QStringLiteral("ADOQuery_Most"));
    EXPECT_EQ(axle.asString(QStringLiteral("Name_Most")), QStringLiteral("МВ-7.1"));
    EXPECT_EQ(axle.asString(QStringLiteral("Opisanie_most")), QStringLiteral("Опытный мост"));
    EXPECT_DOUBLE_EQ(axle.asFloat(QStringLiteral("I_most")), 7.1);
    EXPECT_EQ(w.list(QStringLiteral("ComboBox_Most"))->currentText(), QStringLiteral("МВ-7.1"));
    // The axle's memo describes the new axle, as a choice of it would.
    EXPECT_TRUE(w.control<QPlainTextEdit>(QStringLiteral("Memo_Most"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Вы выбрали модель моста: МВ-7.1; Опытный мост\n")));
    // Entering an axle leaves the vehicle list on the vehicle entered before.
    EXPECT_EQ(w.list(QStringLiteral("ComboBox_BUS"))->currentText(), QStringLiteral("Новая модель"));
}

// Numbers pasted into the entry edits are stored as they mean: an exponent as its number, never
// with its letters dropped ("1e3" as 13); a fraction pasted into a whole-number edit is refused
// whole, so the mass typed before it is stored (never 180000 for "18000,0").
TEST(InputTabsEntryStore, PastedNumbersAreStoredAsTheyMean)
{
    ConnectedWindow w(CheckingKind::BusGmp);
    // Selects all first, so the paste replaces the text. The paste text is placed on the fixture's
    // ui before Ctrl+V is sent to the edit.
    auto paste = [&w](const char* edit, const char* text) {
        auto* numeric = w.control<TspSkinNumericEdit>(QString::fromUtf8(edit));
        numeric->selectAll();
        w.ui->pasteText = QString::fromUtf8(text);
        QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
    };
    fill(w, tyreEntry());
    // "4,75E-1" is 4.75 × 10⁻¹ = 0.475.
    paste("spSkinNumericEdit_Rdin", "4,75E-1");
    click(w, "Button_vvod_name_hiny");
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
    EXPECT_DOUBLE_EQ(w.query(QStringLiteral("ADOQuery_Shiny")).asFloat(QStringLiteral("R_din_shiny")), 0.475);

    fill(w, vehicleEntry());
    // "18000,0" in the whole-number mass edit is refused, leaving fill's 16000. "1,1e4" is 11000
    // and "3.2e0" is 3.2.
    paste("spSkinNumericEdit_massa_polnaya_BUS", "18000,0");
    paste("spSkinNumericEdit_massa_most_BUS", "1,1e4");
    paste("spSkinNumericEdit_Vysota_BUS", "3.2e0");
    w.ui->clear();
    click(w, "Button8");
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Введено.")});
    DataSet& bus = w.query(QStringLiteral("ADOQuery_BUS"));
    EXPECT_DOUBLE_EQ(bus.asFloat(QStringLiteral("Massa_bus")), 16000) << "the paste refused, the typed mass kept";
    EXPECT_DOUBLE_EQ(bus.asFloat(QStringLiteral("Massa_bus_most")), 11000);
    EXPECT_DOUBLE_EQ(bus.asFloat(QStringLiteral("Visota_BUS")), 3.2);
}

// What a new user pastes from a spreadsheet or a word processor, or an input method commits, is
// stored as the number it is, or refused whole so that the number typed before it is stored.
TEST(InputTabsEntryStore, TextsArrivingAtOnceAreStoredAsOneNumberOrRefused)
{
    // stored holds what each case should leave in the column. Where it is 2.5 or 10500, the text
    // was refused whole and fill's value remained. Examples: "1,500.5", "0x10" and "e5" are
    // refused. A minus sign or an en dash before "2,4" both give −2.4. A non-breaking space and
    // CRLF around "2,55" are dropped. An input-method "1e3" gives 1000, while "12,5" (not whole)
    // and "1e308" are refused.
    ConnectedWindow w(CheckingKind::BusGmp);
    const struct {
        const char* edit;
        const char* column;
        const char* text;
        bool inputMethod;  // committed by an input method, else pasted
        double stored;
    } cases[] = {
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1,500.5", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1.500,5", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1,5е3", false, 2.5},  // a Cyrillic е
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1,5Е+03", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "0x10", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1,5 E3", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "1e+", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "e5", false, 2.5},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "−2,4", false, -2.4},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "–2,4", false, -2.4},
        {"spSkinNumericEdit_Hirina_BUS", "Hirina_BUS", "\u00a02,55\r\n", false, 2.55},
        {"spSkinNumericEdit_massa_most_BUS", "Massa_bus_most", "12,5", true, 10500},
        {"spSkinNumericEdit_massa_most_BUS", "Massa_bus_most", "1e3", true, 1000},
        {"spSkinNumericEdit_massa_most_BUS", "Massa_bus_most", "1e308", true, 10500},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        fill(w, vehicleEntry());
        // A new model name each round, so the duplicate check does not refuse the second and later
        // entries.
        w.control<QLineEdit>(QStringLiteral("Edit_BUS"))->setText(QStringLiteral("Вставка %1").arg(++n));
        auto* numeric = w.control<TspSkinNumericEdit>(QString::fromUtf8(c.edit));
        numeric->selectAll();
        if (c.inputMethod) {
            // The text arrives as one commit string, not as key presses.
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.text));
            QApplication::sendEvent(numeric, &commit);
        } else {
            w.ui->pasteText = QString::fromUtf8(c.text);
            QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
        }
        w.ui->clear();
        click(w, "Button8");
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Введено.")});
        // Read from the component query, whose current record is the one just entered.
        EXPECT_DOUBLE_EQ(w.query(QStringLiteral("ADOQuery_BUS")).asFloat(QString::fromLatin1(c.column)), c.stored);
    }
}

// An emptied edit, or text that is no number, ends the entry with one message naming the field
// before anything is inserted.
TEST(InputTabsEntryStore, TextThatIsNoNumberStoresNothing)
{
    // Empty, lone "-", a unit suffix, a fraction in the integer mass edit, and letters. Each case
    // must show exactly one Information message, with nothing stored.
    ConnectedWindow w(CheckingKind::BusMeh);
    const struct {
        Entry entry;
        const char* control;
        const char* text;
        QString table;
    } cases[] = {
        {tyreEntry(), "spSkinNumericEdit_Rdin", "", QStringLiteral("Tab_Shiny")},
        {tyreEntry(), "spSkinNumericEdit_Rdin", "-", QStringLiteral("Tab_Shiny")},
        {vehicleEntry(), "spSkinNumericEdit_Hirina_BUS", "2,5 м", QStringLiteral("Tab_BUS")},
        {vehicleEntry(), "spSkinNumericEdit_massa_most_BUS", "10500.5", QStringLiteral("Tab_BUS")},  // an integer edit
        {axleEntry(), "spSkinNumericEdit_I_mosta", "abc", QStringLiteral("Tab_Most")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry.name) + " " + c.text);
        const int before = w.storedRows(c.table);
        fill(w, c.entry);
        w.control<QLineEdit>(QString::fromUtf8(c.control))->setText(QString::fromUtf8(c.text));
        w.ui->clear();
        click(w, c.entry.button);
        ASSERT_EQ(w.ui->shown.size(), 1);
        EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Information);
        const QString text = QString::fromUtf8(c.text);
        const QString shown = w.ui->shown.front().text;
        // An empty edit gets the "not filled" wording, and any other text gets the "not a number"
        // wording. For example, "2,5 м" gives a message ending in «2,5 м».
        if (text.isEmpty()) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("Не заполнено поле «"))) << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("В поле «"))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("» не число: «") + text + QStringLiteral("»."))) << shown.toStdString();
        }
        // The message must name the field by its caption, not by its object name.
        EXPECT_FALSE(shown.contains(QLatin1String("spSkinNumericEdit"))) << "named by its caption";
        // The row count is unchanged, so the entry ended before any insert.
        EXPECT_EQ(w.storedRows(c.table), before);
    }
}

}  // namespace
