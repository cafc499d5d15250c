// A record gone from under a list of the trolleybus window: deleted with the window's own button,
// or by another copy of the program while the window still lists it. Nothing of it, and nothing of
// the record that happened to stand beside it, is loaded, computed with or printed.
#include "troll_fixture.h"

#include "platform/chart/chart.h"
#include "traction_common/component_tab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kMotorList = QStringLiteral("ComboBox_name_dvigatel");
const QString kMotorDelete = QStringLiteral("ButtonУдалитьДвигатель");
const QString kTakeOffList = QStringLiteral("ComboBox_otbor_trolley");
const QString kTakeOffDelete = QStringLiteral("SpeedButton9");
const QString kTakeOffPower = QStringLiteral("NE_отбор");
const QString kD190 = QStringLiteral("Д6-190 (дизель 190 кВт)");
const QString kD240 = QStringLiteral("Д6-240 (дизель 240 кВт)");
const QString kTed180 = QStringLiteral("ТЭД-180 (асинхронный 180 кВт)");
const QString kBrakeCompressor = QStringLiteral("Компрессор тормозной системы");
const QString kNoMotorOnTabOne = QStringLiteral("Вы не выбрали двигатель на закладке 1.");

// Another copy of the program deletes the record of this name.
void deleteElsewhere(const TrollWindow& w, const QString& table, const QString& column, const QString& name)
{
    storeElsewhere(w.db.databasePath(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column), {name});
}

// Connected, the motor chosen, and then deleted by another copy.
void connectWithMotorDeletedElsewhere(TrollWindow& w, const QString& motor)
{
    w.connect();
    w.choose(kMotorList, motor);
    deleteElsewhere(w, QStringLiteral("Tab_Dvig"), QStringLiteral("Obozn_Dvig"), motor);
}

// The list no longer offers the record and has nothing chosen.
void expectNoLongerOffered(const TrollWindow& w, const QString& list, const QString& name)
{
    EXPECT_EQ(w.list(list)->findText(name), -1);
    EXPECT_EQ(w.list(list)->currentIndex(), -1);
}

// What the motor tab shows of a motor: the points of both grids and both chart lines.
int shownMotorPoints(const TrollWindow& w)
{
    auto* chart = w.control<Chart>(QStringLiteral("DBChart_Dvigatel"));
    int points = chart->series(QStringLiteral("Series_dvig_M"))->Count() + chart->series(QStringLiteral("Series_dvig_P"))->Count();
    for (const char* curve : {"ADOQuery_dvig_P", "ADOQuery_dvig_M"})
        if (const DataSet& rows = w.query(QString::fromLatin1(curve)); rows.Active())
            points += rows.RecordCount();
    return points;
}

// The motor deleted with «✕» is no longer offered and nothing is chosen: the grids and the chart
// hold no points, neither its own nor those of the motor that stood after it.
TEST(TrollGoneRecord, DeletedMotorLeavesTheListAndShowsNoPoints)
{
    TrollWindow w;
    w.connect();
    QComboBox* motors = w.list(kMotorList);
    const int items = motors->count();
    w.choose(kMotorList, kD190);
    ASSERT_GT(shownMotorPoints(w), 0);
    w.ui->clear();

    w.click(kMotorDelete);
    EXPECT_EQ(w.ui->texts(), QStringList{kDeletedText});
    EXPECT_EQ(motors->findText(kD190), -1);
    EXPECT_EQ(motors->count(), items - 1);
    EXPECT_EQ(motors->currentIndex(), -1);
    EXPECT_EQ(shownMotorPoints(w), 0);
}

// Tabs 6а and 9 and the report read the motor: once it is deleted they stop, sending the user to
// tab 1, where this window chooses it; nothing is computed from the deleted motor's rows.
TEST(TrollGoneRecord, TabsAndReportStopOnceTheChosenMotorIsDeleted)
{
    TrollWindow w;
    w.connectAndChooseTestVehicle({{1000, 1000}, {1500, 800}});
    w.show(QStringLiteral("TabSheet9"));
    ASSERT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 2);
    w.click(kMotorDelete);
    w.ui->clear();

    w.show(QStringLiteral("TabSheet9"));
    EXPECT_EQ(w.ui->texts(), QStringList{kNoMotorOnTabOne});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_F_ot_V1")), 0);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Temp_M_Otbor")), 0);

    w.ui->clear();
    w.control<QLineEdit>(QStringLiteral("Edit_model_BUS_tochnoe"))->setText(QStringLiteral("Т-тест"));
    w.control<QLineEdit>(QStringLiteral("Edit_FIO"))->setText(QStringLiteral("Иванов"));
    w.control<QToolButton>(QStringLiteral("SpeedButton_Word"))->click();
    EXPECT_EQ(w.ui->texts(), QStringList{kNoMotorOnTabOne});
    EXPECT_TRUE(w.ui->saveRequests.isEmpty());
}

// A take-off's power leaves the total with its record, deleted here or found gone, unless the user
// typed the total since the choice: then it is the user's.
TEST(TrollGoneRecord, DeletedTakeOffLeavesThePowerUnlessTheUserTypedIt)
{
    const struct {
        const char* name;
        const char* typed;  // typed into the total after the choice; empty: none
        bool elsewhere;     // another copy deleted it and the user chose it again
        double power;
    } cases[] = {
        {"deleted here", "", false, 0.0},
        {"deleted here, total typed", "7.5", false, 7.5},
        {"deleted by another copy", "", true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrollWindow w;
        w.connect();
        w.choose(kTakeOffList, kBrakeCompressor);
        ASSERT_DOUBLE_EQ(w.edit(kTakeOffPower)->Value(), 4.5);
        if (*c.typed)
            w.setText(kTakeOffPower, QString::fromLatin1(c.typed));
        if (c.elsewhere) {
            deleteElsewhere(w, QStringLiteral("Tab_otbor_trolley"), QStringLiteral("Model_otbor_trolley"), kBrakeCompressor);
            w.choose(kTakeOffList, kBrakeCompressor);
        } else {
            w.click(kTakeOffDelete);
        }
        EXPECT_DOUBLE_EQ(w.edit(kTakeOffPower)->Value(), c.power);
        expectNoLongerOffered(w, kTakeOffList, kBrakeCompressor);
    }
}

// A record another copy deleted, chosen from the list that still shows it: the window says so, the
// list no longer offers it, nothing is chosen, and what the tab shows is not another record's.
struct GoneCase {
    const char* name;
    const char* list;
    const char* table;
    const char* column;
    const char* chosenFirst;
    const char* gone;
    const char* shown;  // the control whose text must stay as the first choice left it
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class TrollGoneElsewhere : public ::testing::TestWithParam<GoneCase> {};

TEST_P(TrollGoneElsewhere, ChoosingItLoadsNothing)
{
    const GoneCase& c = GetParam();
    TrollWindow w;
    w.connect();
    const QString list = QString::fromLatin1(c.list);
    const QString gone = QString::fromUtf8(c.gone);
    w.choose(list, QString::fromUtf8(c.chosenFirst));
    const auto shownText = [&w, &c] {
        const QString name = QString::fromLatin1(c.shown);
        if (auto* memo = w.window->findChild<QPlainTextEdit*>(name))
            return memo->toPlainText();
        if (auto* label = w.window->findChild<QLabel*>(name))
            return label->text();
        return QString();
    };
    const QString before = shownText();
    deleteElsewhere(w, QString::fromLatin1(c.table), QString::fromLatin1(c.column), gone);
    w.ui->clear();

    w.choose(list, gone);
    EXPECT_EQ(w.ui->texts(), QStringList{kRecordGoneText.arg(gone)});
    expectNoLongerOffered(w, list, gone);
    EXPECT_EQ(shownText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Troll, TrollGoneElsewhere,
    ::testing::Values(GoneCase{"Tyre", "ComboBox_Shiny", "Tab_Shiny", "Obozn_hiny", "275/70 R22.5", "295/80 R22.5", "Label_Rdin"},
                      GoneCase{"Trolleybus", "ComboBox_Trolley", "Tab_Trolley", "Model_Trolley", "Троллейбус Т-12",
                               "Троллейбус Т-18 сочленённый", "Memo_vybor_BUS"},
                      GoneCase{"Axle", "ComboBox_Most", "Tab_Most", "Name_Most", "МВ-4.11", "МВ-5.38", "Memo_Most"}),
    [](const auto& info) { return std::string(info.param.name); });

// The motor another copy deleted loads no points, neither its own nor those of the motor after it,
// and tab 6а then stops as after a delete here.
TEST(TrollGoneRecord, MotorDeletedElsewhereLoadsNoPoints)
{
    TrollWindow w;
    w.connect();
    deleteElsewhere(w, QStringLiteral("Tab_Dvig"), QStringLiteral("Obozn_Dvig"), kD190);
    w.choose(kMotorList, kD190);
    EXPECT_EQ(w.ui->texts(), QStringList{kRecordGoneText.arg(kD190)});
    expectNoLongerOffered(w, kMotorList, kD190);
    EXPECT_EQ(shownMotorPoints(w), 0);
    for (const char* list : {"ComboBox_Shiny", "ComboBox_Most", "ComboBox_Trolley"})
        w.choose(QString::fromLatin1(list), w.list(QString::fromLatin1(list))->itemText(0));
    w.ui->clear();
    w.show(QStringLiteral("TabSheet9"));
    EXPECT_EQ(w.ui->texts(), QStringList{kNoMotorOnTabOne});
}

// A delete that finds the record already gone (another copy deleted it first) says so, deletes
// nothing more and leaves nothing chosen.
TEST(TrollGoneRecord, DeleteOfARecordAnotherCopyDeletedSaysThereIsNone)
{
    TrollWindow w;
    connectWithMotorDeletedElsewhere(w, kD240);
    const int rows = w.storedRows(QStringLiteral("Tab_Dvig"));
    w.ui->clear();
    w.click(kMotorDelete);
    EXPECT_EQ(w.ui->texts(), QStringList{kNoSuchModelText});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig")), rows);
    expectNoLongerOffered(w, kMotorList, kD240);
}

// A point for the chosen motor that another copy deleted is refused: no row goes in under its key.
TEST(TrollGoneRecord, PointForAMotorDeletedElsewhereIsRefused)
{
    TrollWindow w;
    connectWithMotorDeletedElsewhere(w, kTed180);
    const int power = w.storedRows(QStringLiteral("Tab_Dvig_P"));
    const int torque = w.storedRows(QStringLiteral("Tab_Dvig_M"));
    w.ui->clear();
    w.click(QStringLiteral("Button_vvod_nov_dvig"));
    w.setText(QStringLiteral("spSkinNumericEdit_n_dvig"), QStringLiteral("4500"));
    w.setText(QStringLiteral("spSkinNumericEdit_p_dvig"), QStringLiteral("150"));
    w.setText(QStringLiteral("spSkinNumericEdit_M_dvig"), QStringLiteral("320"));
    w.click(QStringLiteral("Button_vvod_dvig_P"));
    EXPECT_EQ(w.ui->texts(), QStringList{kRecordGonePointText.arg(kTed180)});
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig_P")), power);
    EXPECT_EQ(w.storedRows(QStringLiteral("Tab_Dvig_M")), torque);
    expectNoLongerOffered(w, kMotorList, kTed180);
}

// «Перегрузить базу» reads the tyres again after another copy deleted one: the set stays on the
// tyre the list shows (not on the row number it stood at), and a chosen tyre that went leaves the
// list and the choice, which the window says; tab 6а then sends the user to tab 2.
TEST(TrollGoneRecord, ReloadKeepsTheChosenTyreOrSaysItWent)
{
    const QString chosen = QStringLiteral("295/80 R22.5");
    const struct {
        const char* name;
        const char* deleted;
        QStringList messages;
        const char* current;  // the tyre the set stands on afterwards; empty: nothing chosen
    } cases[] = {
        {"a tyre before it went", "275/70 R22.5", {}, "295/80 R22.5"},
        {"the chosen tyre went", "295/80 R22.5", {kRecordGoneText.arg(chosen)}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrollWindow w;
        w.connectAndChooseTestVehicle({{1000, 1000}, {1500, 800}});
        w.choose(QStringLiteral("ComboBox_Shiny"), chosen);
        deleteElsewhere(w, QStringLiteral("Tab_Shiny"), QStringLiteral("Obozn_hiny"), QString::fromUtf8(c.deleted));
        w.ui->clear();
        w.click(QStringLiteral("SpeedButton3"));
        EXPECT_EQ(w.ui->texts(), c.messages);
        QComboBox* tyres = w.list(QStringLiteral("ComboBox_Shiny"));
        if (*c.current) {
            EXPECT_EQ(tyres->currentText(), chosen);
            EXPECT_EQ(w.query(QStringLiteral("ADOQuery_Shiny")).asString(QStringLiteral("Obozn_hiny")), QString::fromUtf8(c.current));
            continue;
        }
        EXPECT_EQ(tyres->findText(chosen), -1);
        EXPECT_EQ(tyres->currentIndex(), -1);
        w.ui->clear();
        w.show(QStringLiteral("TabSheet9"));
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Вы не выбрали шины на закладке 2.")});
    }
}

// Two motors of the same points: the results of one never print under the other's name. Choosing
// the other after the walk makes the results older than the choice, as a changed value does.
TEST(TrollGoneRecord, ReportNamesOnlyTheMotorItsResultsUsed)
{
    TrollWindow w;
    const QString twin = QStringLiteral("ТМ-двойник");
    w.addTestCatalogue({{1000, 1000}, {1500, 800}});
    const QString path = w.db.databasePath();
    storeElsewhere(path, QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig, J) VALUES (?, 2)"), {twin});
    storeElsewhere(path,
                   QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) SELECT n, M, (SELECT ID FROM Tab_Dvig WHERE Obozn_Dvig = ?) "
                                  "FROM Tab_Dvig_M WHERE IDD = (SELECT ID FROM Tab_Dvig WHERE Obozn_Dvig = ?)"),
                   {twin, kTestMotor});
    w.connect();
    w.choose(kMotorList, kTestMotor);
    w.choose(QStringLiteral("ComboBox_Shiny"), kTestTyre);
    w.choose(QStringLiteral("ComboBox_Most"), kTestAxle);
    w.choose(QStringLiteral("ComboBox_Trolley"), kTestTrolley);
    for (const char* page : {"TabSheet9", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"})
        w.show(QString::fromLatin1(page));
    w.choose(kMotorList, twin);
    w.ui->clear();

    w.control<QLineEdit>(QStringLiteral("Edit_model_BUS_tochnoe"))->setText(QStringLiteral("Т-тест"));
    w.control<QLineEdit>(QStringLiteral("Edit_FIO"))->setText(QStringLiteral("Иванов"));
    w.control<QToolButton>(QStringLiteral("SpeedButton_Word"))->click();
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки "
                                                        "«6а.Тяговая характеристика->». Пройдите закладки заново, начиная с неё.")});
    EXPECT_TRUE(w.ui->saveRequests.isEmpty());
}

}  // namespace
