// The trolleybus window's catalogue tabs: the entry panels' heights, the motor with its inertia
// and curve points, the trolleybus and take-off entries, and the delete buttons.
#include "troll_fixture.h"

#include "platform/chart/chart.h"
#include "platform/data/db_connection.h"
#include "traction_common/component_tab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <cstdlib>

using namespace zvk;
using namespace zvk::test;

namespace {

TEST(TrollHeights, EntryPanelsGrowTheWindowAndTheirCloseShrinksIt)
{
    // The expected top is 1080 - 943 = 137, the same screen-height-minus-943 rule that the loop
    // below checks against the real screen with a 755-high window.
    EXPECT_EQ(entryPanelTop(1080, 755), 137);

    TrollWindow w;
    w.window->show();
    w.connect();
    const int screen = QGuiApplication::primaryScreen()->geometry().height();
    // Reads the outer frame height, decorations included, so the figures 460 and 755 are outer
    // heights rather than client heights.
    auto height = [&w] { return w.window->frameGeometry().height(); };
    // After show and connect, and before any entry panel is open, the window is 460 high.
    EXPECT_EQ(height(), 460);

    // Each catalogue page with the button that opens its entry panel and the button that closes it
    // again.
    const struct {
        const char* page;
        const char* open;
        const char* close;
    } tabs[] = {{"TabSheet2", "Button_vvod_nov_dvig", "Button_close_edit_point"},
                {"TabSheet3", "Button2", "Button4"},
                {"TabSheet4", "Button5", "Button7"},
                {"TabSheet5", "Button9", "Button11"},
                {"TabSheet1", "Button14", "Button16"}};
    // For every page, opening the panel grows the window to 755 and places its top at screen minus
    // 943; closing it returns the window to 460, centred vertically to within one pixel.
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.page);
        w.show(QString::fromLatin1(tab.page));
        w.click(QString::fromLatin1(tab.open));
        EXPECT_EQ(height(), 755);
        EXPECT_EQ(w.window->frameGeometry().top(), screen - 943);
        w.click(QString::fromLatin1(tab.close));
        EXPECT_EQ(height(), 460);
        // Centred again with its new height.
        EXPECT_LE(std::abs(w.window->frameGeometry().center().y() - screen / 2), 1);
    }
}

TEST(TrollMotor, EntryRefusesZeroInertiaAndEntersOneMotorPerOpening)
{
    TrollWindow w;
    w.connect();
    w.show(QStringLiteral("TabSheet2"));
    w.click(QStringLiteral("Button_vvod_nov_dvig"));
    w.control<QLineEdit>(QStringLiteral("Edit_name_dvig"))->setText(QStringLiteral("ТЭД-новый"));
    // The row count is taken after the name is typed but before any entry, so the later checks can
    // measure each entry against it.
    const int motorsBefore = w.storedRows(QStringLiteral("Tab_Dvig"));

    // No inertia has been set yet, so the edit holds its starting value; the entry is refused, the
    // button stays enabled for another try, and no motor row is written.
    w.click(QStringLiteral("Button_vvod_name_dvig"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Введите момент инерции эл.двигателя."});
    EXPECT_TRUE(w.control<QAbstractButton>(QStringLiteral("Button_vvod_name_dvig"))->isEnabled());
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig")), motorsBefore);

    // The recorded messages are cleared so that the next comparison sees only this entry's
    // message.
    w.ui->clear();
    w.setValue(QStringLiteral("spSkinNumericEdit_J_dvig"), 2.5);
    w.click(QStringLiteral("Button_vvod_name_dvig"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Занесено."});
    // A successful entry disables its own button and reveals the group for the curve points.
    EXPECT_FALSE(w.control<QAbstractButton>(QStringLiteral("Button_vvod_name_dvig"))->isEnabled());
    EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_vvod_P"))->isHidden());
    // The stored inertia is read back by designation to show that the edit's value, 2.5, was the
    // one written.
    const auto stored = readStored(w.db.databasePath(), QStringLiteral("SELECT J FROM Tab_Dvig WHERE Obozn_Dvig = ?"),
                                   {QStringLiteral("ТЭД-новый")});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored.front().value(0).toDouble(), 2.5);

    // Closed and opened again: the same designation is a duplicate, and the button stays disabled.
    w.ui->clear();
    // Closing and reopening the panel leaves the designation typed earlier in the name edit. The
    // test therefore presses enter again without retyping it.
    w.click(QStringLiteral("Button_close_edit_point"));
    w.click(QStringLiteral("Button_vvod_nov_dvig"));
    w.click(QStringLiteral("Button_vvod_name_dvig"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Такая модель уже есть !"});
    EXPECT_FALSE(w.control<QAbstractButton>(QStringLiteral("Button_vvod_name_dvig"))->isEnabled());
    // The duplicate adds nothing, so the table holds exactly the one motor entered above.
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig")), motorsBefore + 1);
}

// One point typed into the three point edits of a new motor.
struct PointCase {
    // Used as the case name in test output and as the suffix of the generated test name.
    const char* name;
    // The speed, power and torque texts are typed as strings, so their parsing is part of what
    // each case checks.
    const char* n;
    const char* P;
    const char* M;
    // When true, the expected power and torque are twice the typed values, for example 150 becomes
    // 300 and 1400 becomes 2800.
    bool portalAxle;
    QStringList messages;
    // These are the expected rows of Tab_Dvig_P for the new motor's ID. An empty list means
    // nothing may be stored.
    std::vector<QVariantList> powerRows;  // (n, P)
    std::vector<QVariantList> torqueRows;  // (n, M)
};

// Google Test calls this overload when it prints a parameter, so failure output shows the case
// name instead of raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class TrollMotorPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(TrollMotorPoint, StoresBothCurvesOrNothing)
{
    const PointCase& c = GetParam();
    TrollWindow w;
    // A motor named ТЭД-точки with inertia 1.5 is entered first, because points are only accepted
    // for a chosen or newly entered motor.
    w.connect();
    w.click(QStringLiteral("Button_vvod_nov_dvig"));
    w.control<QLineEdit>(QStringLiteral("Edit_name_dvig"))->setText(QStringLiteral("ТЭД-точки"));
    w.setValue(QStringLiteral("spSkinNumericEdit_J_dvig"), 1.5);
    w.click(QStringLiteral("Button_vvod_name_dvig"));
    // The new motor's ID is what links its rows in Tab_Dvig_P and Tab_Dvig_M to it.
    const QVariant id = readStored(w.db.databasePath(), QStringLiteral("SELECT ID FROM Tab_Dvig WHERE Obozn_Dvig = ?"),
                                   {QStringLiteral("ТЭД-точки")})
                            .front()
                            .value(0);
    // The motor's own confirmation is cleared so that only the point's messages are compared.
    w.ui->clear();

    w.control<QCheckBox>(QStringLiteral("CheckBox_Most_Elektr"))->setChecked(c.portalAxle);
    w.setText(QStringLiteral("spSkinNumericEdit_n_dvig"), QString::fromLatin1(c.n));
    w.setText(QStringLiteral("spSkinNumericEdit_p_dvig"), QString::fromLatin1(c.P));
    w.setText(QStringLiteral("spSkinNumericEdit_M_dvig"), QString::fromLatin1(c.M));
    w.click(QStringLiteral("Button_vvod_dvig_P"));

    // Both curve tables are read by the motor's ID, so a case passes only if both rows went in or
    // neither did.
    EXPECT_EQ(w.ui->texts(), c.messages);
    EXPECT_EQ(readStored(w.db.databasePath(), QStringLiteral("SELECT n, P FROM Tab_Dvig_P WHERE IDD = ?"), {id}),
              c.powerRows);
    EXPECT_EQ(readStored(w.db.databasePath(), QStringLiteral("SELECT n, M FROM Tab_Dvig_M WHERE IDD = ?"), {id}),
              c.torqueRows);
}

// The name generator turns each case's name into its test name, so every name must be unique and
// consist of identifier characters only.
INSTANTIATE_TEST_SUITE_P(
    Troll, TrollMotorPoint,
    ::testing::Values(
        PointCase{"Point", "1000", "150", "1400", false, {"Занесено."}, {{1000, 150.0}}, {{1000, 1400.0}}},
        PointCase{"PortalAxleDoubles", "1000", "150", "1400", true, {"Занесено."}, {{1000, 300.0}}, {{1000, 2800.0}}},
        PointCase{"ZeroSpeed", "0", "150", "1400", false, {"Нельзя ачинать с НУЛЯ."}, {}, {}},
        // Power and torque take decimals as typed, with a comma or a point.
        PointCase{"DecimalPowerAndTorque", "1000", "30,1", "859.5", false, {"Занесено."}, {{1000, 30.1}}, {{1000, 859.5}}},
        // The torque text fails after the power text passed: neither row goes in.
        PointCase{"TorqueNotANumber", "1000", "150", "14,5 Nm", false, {"'14,5 Nm' is not a valid floating point value"}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel is opened and a speed is typed, but no motor is entered or chosen. The point is
// refused with a message and no torque row is added.
TEST(TrollMotor, PointWithoutAChosenMotorIsRefused)
{
    TrollWindow w;
    w.connect();
    const int before = w.storedRows(QStringLiteral("Tab_Dvig_M"));
    w.click(QStringLiteral("Button_vvod_nov_dvig"));
    w.setText(QStringLiteral("spSkinNumericEdit_n_dvig"), QStringLiteral("1000"));
    w.click(QStringLiteral("Button_vvod_dvig_P"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Вы не выбрали двигатель. Выберите его на закладке 1 или введите новый."});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig_M")), before);
}

TEST(TrollMotor, ChoiceShowsTheCurvesAndTheMarkerBoxTogglesMarks)
{
    TrollWindow w;
    // The test motor's catalogue points are given as speed and torque, and the torque series is
    // expected to show exactly these points.
    w.addTestCatalogue({{1000, 1000}, {1500, 800}});
    w.connect();
    auto* chart = w.control<Chart>(QStringLiteral("DBChart_Dvigatel"));
    ChartSeries* torque = chart->series(QStringLiteral("Series_dvig_M"));
    ChartSeries* power = chart->series(QStringLiteral("Series_dvig_P"));
    // Connecting selects no motor, so no curve is drawn until a choice is made.
    EXPECT_EQ(torque->Count(), 0);  // the connect leaves the chart empty

    w.choose(QStringLiteral("ComboBox_name_dvigatel"), kTestMotor);
    EXPECT_EQ(torque->points(), (QList<QPointF>{{1000, 1000}, {1500, 800}}));
    EXPECT_EQ(power->Count(), 2);

    auto* box = w.control<QCheckBox>(QStringLiteral("ВклОтклТочГраф"));
    // The box starts unchecked. The first click turns the pointers and marks on for both series,
    // and the second click turns them off again.
    for (bool expected : {true, false}) {
        box->click();
        for (ChartSeries* s : {torque, power}) {
            EXPECT_EQ(s->pointerVisible(), expected);
            EXPECT_EQ(s->marksVisible(), expected);
        }
    }
}

TEST(TrollCatalogue, TrolleybusChoiceFillsTheMemoAndTheArea)
{
    TrollWindow w;
    w.addTestCatalogue({});
    w.connect();
    w.choose(QStringLiteral("ComboBox_Trolley"), kTestTrolley);
    // The area is the product of the memo's height and width: 3.2 × 2.55 = 8.16.
    EXPECT_EQ(w.edit(QStringLiteral("spSkinNumericEdit_Area_BUS"))->text(), QStringLiteral("8.16"));
    EXPECT_EQ(w.control<QPlainTextEdit>(QStringLiteral("Memo_vybor_BUS"))->toPlainText().split('\n'),
              (QStringList{"За основу взята модель троллейбуса: Троллейбус-тест",
                           "Высота троллейбуса без колёсного просвета: 3.2m.", "Ширина троллейбуса: 2.55m.",
                           "Коэф. сопротивл. качению: 0.01", "Коэф. сопротивл. воздуха: 0.5",
                           "Масса полная: 18000 кг.", "Масса полная на ведущем мосту 1-м: 11000 кг.",
                           "Масса полная на ведущем мосту 2-м: 0 кг."}));
    // The trolleybus's gross mass is also copied into the gross-mass edit used by the later
    // calculation tabs.
    EXPECT_DOUBLE_EQ(w.edit(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->Value(), 18000);

    w.choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin = 0.5 m."));
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_J_shiny"))->text(), QStringLiteral("J = 10 kg*m2."));
}

TEST(TrollCatalogue, SecondAxleMassMayBeZeroTheFirstMayNot)
{
    TrollWindow w;
    w.connect();
    w.control<QLineEdit>(QStringLiteral("Edit_BUS"))->setText(QStringLiteral("Т-новый"));
    for (const char* name : {"spSkinNumericEdit_Vysota_BUS", "spSkinNumericEdit_Hirina_BUS",
                             "spSkinNumericEdit_koef_soprot_kachen", "spSkinNumericEdit_koef_soprot_vozduha"})
        w.setValue(QString::fromLatin1(name), 3);
    // Height, width and both coefficients are set to 3 and the gross mass to 12000, so that only
    // the axle masses decide whether the entry is accepted.
    w.setValue(QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS"), 12000);
    // The first axle is set to zero through its text, and the second through its value.
    w.setText(QStringLiteral("NE_massa_most_1"), QStringLiteral("0"));
    w.setValue(QStringLiteral("NE_massa_most_2"), 0);
    w.click(QStringLiteral("Button8"));
    // The zero on the first axle is refused even though the second axle is also zero.
    EXPECT_EQ(w.ui->texts(), QStringList{"Масса на ведущем мосту не может быть равена нулю."});

    w.ui->clear();
    w.setValue(QStringLiteral("NE_massa_most_1"), 9000);
    w.click(QStringLiteral("Button8"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Введено."});
    // Only the first axle must be nonzero: the stored pair is 9000 for the first axle and 0 for
    // the second.
    EXPECT_EQ(readStored(w.db.databasePath(),
                         QStringLiteral("SELECT Massa_Trolley_most, Massa_Trolley_most_2 FROM Tab_Trolley "
                                        "WHERE Model_Trolley = ?"),
                         {QStringLiteral("Т-новый")}),
              (std::vector<QVariantList>{{9000.0, 0.0}}));
    EXPECT_GE(w.list(QStringLiteral("ComboBox_Trolley"))->findText(QStringLiteral("Т-новый")), 0);
    // The tab shows the new trolleybus, as a choice of it would.
    EXPECT_EQ(w.list(QStringLiteral("ComboBox_Trolley"))->currentText(), QStringLiteral("Т-новый"));
    EXPECT_EQ(w.control<QPlainTextEdit>(QStringLiteral("Memo_vybor_BUS"))->toPlainText().section('\n', 0, 0),
              QStringLiteral("За основу взята модель троллейбуса: Т-новый"));
    // The gross mass of 12000 reaches the calculation edit exactly as it would after choosing the
    // new trolleybus.
    EXPECT_DOUBLE_EQ(w.edit(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->Value(), 12000);
}

// The driven axles cannot carry more than the gross mass, one axle or two together: refused with one
// message naming both masses, nothing written; masses that fit are entered.
TEST(TrollCatalogue, DrivenAxleMassesAboveTheGrossMassAreRefused)
{
    const struct {
        const char* name;
        double first;
        double second;
        QString message;
    } cases[] = {
        {"two axles together", 15000, 9000,
         QStringLiteral("Масса на ведущих мостах (15000 + 9000 = 24000 кг) не может быть больше полной массы (10000 кг).")},
        {"one axle", 15000, 0,
         QStringLiteral("Масса на ведущем мосту (15000 кг) не может быть больше полной массы (10000 кг).")},
        {"two axles that fit", 6000, 4000, QStringLiteral("Введено.")},
    };
    // Each case gets a fresh window, so every case can reuse the same designation and start from
    // its own row count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrollWindow w;
        w.connect();
        const int before = w.storedRows(QStringLiteral("Tab_Trolley"));
        w.control<QLineEdit>(QStringLiteral("Edit_BUS"))->setText(QStringLiteral("Т-проверка масс"));
        for (const char* name : {"spSkinNumericEdit_Vysota_BUS", "spSkinNumericEdit_Hirina_BUS",
                                 "spSkinNumericEdit_koef_soprot_kachen", "spSkinNumericEdit_koef_soprot_vozduha"})
            w.setValue(QString::fromLatin1(name), 3);
        // With a gross mass of 10000, the first case sums 15000 + 9000 = 24000 and is refused. The
        // third sums 6000 + 4000 = 10000, exactly the gross mass, and is accepted.
        w.setValue(QStringLiteral("spSkinNumericEdit_massa_polnaya_BUS"), 10000);
        w.setValue(QStringLiteral("NE_massa_most_1"), c.first);
        w.setValue(QStringLiteral("NE_massa_most_2"), c.second);
        w.click(QStringLiteral("Button8"));
        EXPECT_EQ(w.ui->texts(), QStringList{c.message});
        // A row is added only for the accepted case. Both refusals leave the table as it was.
        EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Trolley")), before + (c.message == QStringLiteral("Введено.") ? 1 : 0));
    }
}

TEST(TrollCatalogue, TakeOffChoiceReplacesTheTotalAndADuplicateIsRefused)
{
    TrollWindow w;
    w.connect();
    // The typed 12 is replaced by the chosen device's power of 3.0, not added to it.
    w.setValue(QStringLiteral("NE_отбор"), 12);
    w.choose(QStringLiteral("ComboBox_otbor_trolley"), QStringLiteral("Насос гидроусилителя руля"));
    EXPECT_DOUBLE_EQ(w.edit(QStringLiteral("NE_отбор"))->Value(), 3.0);

    const int before = w.storedRows(QStringLiteral("Tab_otbor_trolley"));
    // The same name in a different letter case still counts as a duplicate. The running total
    // keeps 3.0.
    w.control<QLineEdit>(QStringLiteral("Edit_obozn_kompressora_condic"))->setText(QStringLiteral("насос гидроусилителя руля"));
    w.setValue(QStringLiteral("spSkinNumericEdit_kompressora_condic"), 2);
    w.click(QStringLiteral("Button17"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Такая модель компр. кондиц. уже есть !"});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_otbor_trolley")), before);
    EXPECT_DOUBLE_EQ(w.edit(QStringLiteral("NE_отбор"))->Value(), 3.0);

    // A negative power is refused, naming the field.
    w.ui->clear();
    w.control<QLineEdit>(QStringLiteral("Edit_obozn_kompressora_condic"))->setText(QStringLiteral("Насос-тест"));
    w.setText(QStringLiteral("spSkinNumericEdit_kompressora_condic"), QStringLiteral("-2"));
    w.click(QStringLiteral("Button17"));
    EXPECT_EQ(w.ui->texts(), QStringList{"В поле «мощность отбора (КВт)» отрицательное число: «-2»."});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_otbor_trolley")), before);
    // The power is restored to 2 so that the next entry differs from this refused one only in that
    // it is pressed again.
    w.setValue(QStringLiteral("spSkinNumericEdit_kompressora_condic"), 2);

    // A new device becomes the one the list shows, and its power the total.
    w.ui->clear();
    w.control<QLineEdit>(QStringLiteral("Edit_obozn_kompressora_condic"))->setText(QStringLiteral("Насос-тест"));
    w.click(QStringLiteral("Button17"));
    EXPECT_EQ(w.ui->texts(), QStringList{"Введено."});
    EXPECT_EQ(w.list(QStringLiteral("ComboBox_otbor_trolley"))->currentText(), QStringLiteral("Насос-тест"));
    EXPECT_DOUBLE_EQ(w.edit(QStringLiteral("NE_отбор"))->Value(), 2.0);
}

// Of two tyres of one name, the second chosen is the one shown and the one deleted.
TEST(TrollNamesakes, TheSecondOfTwoIsShownAndDeleted)
{
    TrollWindow w;
    // Two tyres with one designation are written behind the window's back before it connects, so
    // the list offers both.
    storeElsewhere(w.db.databasePath(),
                   QStringLiteral("INSERT INTO Tab_Shiny (Obozn_hiny, Model_ATTS, R_din_shiny, J_shiny) VALUES "
                                  "('ДУБЛЬ', 'А', 0.41, 10), ('ДУБЛЬ', 'Б', 0.52, 11)"));
    w.connect();
    QComboBox* tyres = w.list(QStringLiteral("ComboBox_Shiny"));
    // The second namesake is taken to sit directly after the first. The ASSERT stops the test if
    // the list orders them otherwise.
    const int second = tyres->findText(QStringLiteral("ДУБЛЬ")) + 1;
    ASSERT_EQ(tyres->itemText(second), QStringLiteral("ДУБЛЬ"));
    tyres->setCurrentIndex(second);
    // Qt's setCurrentIndex does not emit activated, which is only sent for a user's choice, so the
    // signal is emitted by hand to run the window's choice handler.
    emit tyres->activated(second);
    // A radius of 0.52 proves that the row chosen second is the one shown, not the first row with
    // that name.
    EXPECT_EQ(w.control<QLabel>(QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin = 0.52 m."));

    w.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(w.ui->texts(), QStringList{kDeletedText});
    // Only the row with radius 0.41 is left, so the delete removed the chosen row rather than
    // every row with the name.
    const QVariantList left = w.stored(QStringLiteral("Tab_Shiny WHERE Obozn_hiny = 'ДУБЛЬ'"), QStringLiteral("R_din_shiny"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.front().toDouble(), 0.41);
}

// The delete buttons of the five tabs.
struct DeleteCase {
    // The object names of the catalogue list and the delete button on that tab, and the table and
    // designation column the button deletes from.
    const char* name;
    const char* list;
    const char* button;
    const char* table;
    const char* column;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class TrollDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(TrollDelete, DeletesTheWholeDesignationOnlyAndTheListNoLongerOffersIt)
{
    const DeleteCase& c = GetParam();
    TrollWindow w;
    w.connect();
    QComboBox* list = w.list(QString::fromLatin1(c.list));
    const QString table = QString::fromLatin1(c.table);
    const int items = list->count();
    const int rows = w.storedRows(table);
    // Some button names contain Cyrillic letters, as ButtonУдалитьДвигатель does, so the name is
    // decoded as UTF-8 and not as Latin-1.
    const QString button = QString::fromUtf8(c.button);
    const QString first = list->itemText(0);

    // Nothing chosen, or a typed beginning of a designation: nothing deleted.
    for (const QString& text : {QString(), first.left(3)}) {
        SCOPED_TRACE(text.toStdString());
        list->setEditText(text);
        w.ui->clear();
        w.click(button);
        EXPECT_EQ(w.ui->texts(), QStringList{kNoSuchModelText});
        EXPECT_EQ(w.storedRows(table), rows);
    }

    // Choosing the first item runs the list's choice handler before the delete is pressed.
    w.choose(QString::fromLatin1(c.list), first);
    w.ui->clear();
    w.click(button);
    EXPECT_EQ(w.ui->texts(), QStringList{kDeletedText});
    EXPECT_EQ(w.storedRows(table), rows - 1);
    // The count falls by exactly one and no row with that designation remains, so the first
    // designation had one row and it is gone.
    EXPECT_TRUE(readStored(w.db.databasePath(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, QLatin1String(c.column)),
                           {first})
                    .empty());
    // After the delete, nothing is selected and the deleted designation is no longer among the
    // items.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->count(), items - 1);
    EXPECT_EQ(list->findText(first), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Troll, TrollDelete,
    ::testing::Values(DeleteCase{"Motor", "ComboBox_name_dvigatel", "ButtonУдалитьДвигатель", "Tab_Dvig", "Obozn_Dvig"},
                      DeleteCase{"Tyre", "ComboBox_Shiny", "SpeedButton1", "Tab_Shiny", "Obozn_hiny"},
                      DeleteCase{"Trolleybus", "ComboBox_Trolley", "SpeedButton7", "Tab_Trolley", "Model_Trolley"},
                      DeleteCase{"Axle", "ComboBox_Most", "SpeedButton8", "Tab_Most", "Name_Most"},
                      DeleteCase{"TakeOff", "ComboBox_otbor_trolley", "SpeedButton9", "Tab_otbor_trolley",
                                 "Model_otbor_trolley"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrollMotor, DeleteClearsTheCurvesAndLeavesTheirRows)
{
    TrollWindow w;
    w.addTestCatalogue({{1000, 1000}, {1500, 800}});
    w.connect();
    w.choose(QStringLiteral("ComboBox_name_dvigatel"), kTestMotor);
    // The motor's ID is read from the window's query before the delete, while the motor is still
    // the one selected.
    const QVariant id = w.query(QStringLiteral("ADOQuery_name_dvig")).fieldValue(QStringLiteral("ID"));
    w.click(QStringLiteral("ButtonУдалитьДвигатель"));
    auto* chart = w.control<Chart>(QStringLiteral("DBChart_Dvigatel"));
    // Both series are emptied, but its two torque rows in Tab_Dvig_M are still stored under the
    // same ID.
    EXPECT_EQ(chart->series(QStringLiteral("Series_dvig_M"))->Count(), 0);
    EXPECT_EQ(chart->series(QStringLiteral("Series_dvig_P"))->Count(), 0);
    EXPECT_EQ(readStored(w.db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM Tab_Dvig_M WHERE IDD = ?"), {id})
                  .front()
                  .value(0)
                  .toInt(),
              2);
}

// A second connect: one error box that says the window is connected; the lists stay.
TEST(TrollConnect, SecondConnectSaysTheWindowIsConnected)
{
    TrollWindow w;
    w.connect();
    auto* tyres = w.window->componentCombo(QStringLiteral("ComboBox_Shiny"));
    ASSERT_NE(tyres, nullptr);
    const int items = tyres->count();
    // The handler is expected to report failure on a second connect. The single message is the
    // already-connected text filled in with the database path.
    EXPECT_FALSE(runHandler([&] { w.window->DatabaseConnect(); }));
    EXPECT_EQ(w.ui->texts().join('|').toStdString(), kDatabaseAlreadyConnectedText.arg(w.db.databasePath()).toStdString());
    EXPECT_EQ(w.ui->shown.value(0).kind, MessageKind::Error);
    // The list has the same number of items as before, so the second connect did not fill it
    // again, and the page tabs stay shown.
    EXPECT_EQ(tyres->count(), items);
    EXPECT_FALSE(w.window->Zakladki()->isHidden());
}

}  // namespace
