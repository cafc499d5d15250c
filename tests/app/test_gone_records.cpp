// A record gone from under a list of a bus or truck window: deleted in the window's own grid, by the
// trolleybus window of the same program, or by another copy of the program while the window still
// lists it. Nothing of it, and nothing of the record that stood beside it, is loaded, computed with
// or stored under its key.
#include "hydromech/bus_gmp_window.h"
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "platform/data/dataset.h"
#include "platform/data/db_navigator.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "support/stored_data.h"
#include "support/test_database.h"
#include "traction_common/component_tab.h"
#include "traction_common/control_names.h"
#include "trolleybus/troll_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

// Readable QString values in failure messages.
#include "support/qstring_printer.h"

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kD240 = QStringLiteral("Д6-240 (дизель 240 кВт)");
const QString kTyre29580 = QStringLiteral("295/80 R22.5");
const QString kCompressor25 = QStringLiteral("Компрессор кондиционера КК-25");

// Windows of one program over one fresh starter database, each connected.
class OneProgram {
public:
    OneProgram() { QLocale::setDefault(QLocale(QLocale::C)); }
    ~OneProgram() { QLocale::setDefault(QLocale(QLocale::C)); }

    template <class Window>
    CheckingWindow& open()
    {
        windows.push_back(std::make_unique<Window>());
        CheckingWindow& w = *windows.back();
        EXPECT_TRUE(runHandler([&w] { w.DatabaseConnect(); }));
        ui->clear();
        return w;
    }

    int stored(const QString& sql, const QVariantList& values = {}) const
    {
        return readStored(db.databasePath(), sql, values).front().value(0).toInt();
    }

    TestDatabase db;
    ScopedRecordingUi ui;
    std::vector<std::unique_ptr<CheckingWindow>> windows;
};

void choose(const CheckingWindow& w, const QString& list, const QString& item) { chooseItem(w.componentCombo(list), item); }

template <class T>
T* control(const CheckingWindow& w, const QString& name)
{
    return findControl<T>(&w, name);
}

// The window's list no longer offers the record and has nothing chosen.
void expectNoLongerOffered(const CheckingWindow& w, const QString& list, const QString& name)
{
    EXPECT_EQ(w.componentCombo(list)->findText(name), -1);
    EXPECT_EQ(w.componentCombo(list)->currentIndex(), -1);
}

void showPage(CheckingWindow& w, CheckingPage page)
{
    w.Zakladki()->setCurrentIndex(w.pageIndex(CheckingPage::Start));
    w.Zakladki()->setCurrentIndex(w.pageIndex(page));
}

// The bus window with a manual gearbox open on Д6-240; the trolleybus window of the same program
// deletes Д6-240: a point entered in the bus window is refused, and no row goes in under its key.
TEST(GoneRecord, PointForAnEngineTheTrolleybusWindowDeletedIsRefused)
{
    OneProgram program;
    CheckingWindow& bus = program.open<TForm_Bus_MEH>();
    CheckingWindow& trolleybus = program.open<TForm_Troll>();
    choose(bus, kEngineList, kD240);
    choose(trolleybus, kEngineList, kD240);
    const QVariant id = bus.query(kEngineQuery).fieldValue(QStringLiteral("ID"));
    const auto points = [&program, &id] {
        int rows = 0;
        for (const char* table : {"Tab_Dvig_P", "Tab_Dvig_M", "Tab_Dvig_Fuel"})
            rows += program.stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDD = ?").arg(QLatin1String(table)), {id});
        return rows;
    };
    const int before = points();
    trolleybus.findChild<QAbstractButton*>(QStringLiteral("ButtonУдалитьДвигатель"))->click();
    ASSERT_EQ(program.ui->texts(), QStringList{kDeletedText});
    program.ui->clear();

    const char* const point[][2] = {{"spSkinNumericEdit_n_dvig", "2600"}, {"spSkinNumericEdit_p_dvig", "230"},
                                    {"spSkinNumericEdit_M_dvig", "850"}, {"spSkinNumericEdit_fuel_dvig", "215"}};
    for (const auto& [edit, text] : point)
        control<QLineEdit>(bus, QString::fromUtf8(edit))->setText(QString::fromUtf8(text));
    control<QAbstractButton>(bus, kPointEntryButton)->click();
    EXPECT_EQ(program.ui->texts(), QStringList{kRecordGonePointText.arg(kD240)});
    EXPECT_EQ(points(), before);
    expectNoLongerOffered(bus, kEngineList, kD240);
}

// The tyre the trolleybus window deleted, chosen in the bus window: the window says it is gone and
// shows no other tyre's radius under its name.
TEST(GoneRecord, TyreTheTrolleybusWindowDeletedLoadsNothingInTheBusWindow)
{
    OneProgram program;
    CheckingWindow& bus = program.open<TForm_Bus_MEH>();
    CheckingWindow& trolleybus = program.open<TForm_Troll>();
    choose(trolleybus, kTyreList, kTyre29580);
    trolleybus.findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    program.ui->clear();

    const QString before = control<QLabel>(bus, kTyreRadiusLabel)->text();
    choose(bus, kTyreList, kTyre29580);
    EXPECT_EQ(program.ui->texts(), QStringList{kRecordGoneText.arg(kTyre29580)});
    EXPECT_EQ(control<QLabel>(bus, kTyreRadiusLabel)->text(), before);
    expectNoLongerOffered(bus, kTyreList, kTyre29580);
}

// The chosen tyre deleted in the tyre grid of the same window: the list no longer offers it, nothing
// is chosen, and the next tab and the traction tab send the user back to the tyre tab instead of
// computing with the tyre that stood after it.
TEST(GoneRecord, ChosenTyreDeletedInTheGridLeavesTheListAndTheChoice)
{
    OneProgram program;
    CheckingWindow& bus = program.open<TForm_Truck_MEH>();
    QComboBox* tyres = bus.componentCombo(kTyreList);
    const int items = tyres->count();
    choose(bus, kTyreList, kTyre29580);
    ASSERT_EQ(control<QLabel>(bus, kTyreRadiusLabel)->text(), QStringLiteral("Rdin= 0.497 m."));
    control<DbNavigator>(bus, QStringLiteral("DBNavigator_Hiny"))->click(DbNavigator::Delete);
    EXPECT_EQ(tyres->findText(kTyre29580), -1);
    EXPECT_EQ(tyres->count(), items - 1);
    EXPECT_EQ(tyres->currentIndex(), -1);

    program.ui->clear();
    showPage(bus, CheckingPage::Vehicle);
    EXPECT_EQ(program.ui->texts().value(0), QStringLiteral("Вы не выбрали шины в закладке 3."));
    program.ui->clear();
    showPage(bus, CheckingPage::Traction);
    EXPECT_EQ(program.ui->texts(), QStringList{QStringLiteral("Вы не выбрали шины в закладке 3.")});
}

// A deleted take-off leaves its power with it, unless the user typed the power since the choice.
TEST(GoneRecord, DeletedTakeOffLeavesItsPowerUnlessTyped)
{
    const struct {
        const char* name;
        const char* typed;
        double power;
    } cases[] = {{"chosen", "", 0.0}, {"typed since", "15", 15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneProgram program;
        CheckingWindow& bus = program.open<TForm_Bus_GMP>();
        choose(bus, kCompressorList, kCompressor25);
        auto* power = control<TspSkinNumericEdit>(bus, QStringLiteral("spSkinNumericEdit_otbor_compressor"));
        ASSERT_DOUBLE_EQ(power->Value(), 12.0);
        if (*c.typed)
            power->setText(QString::fromLatin1(c.typed));
        control<DbNavigator>(bus, QStringLiteral("DBNavigator_kompr_condic"))->click(DbNavigator::Delete);
        EXPECT_DOUBLE_EQ(power->Value(), c.power);
        expectNoLongerOffered(bus, kCompressorList, kCompressor25);
    }
}

// Another copy of the program deleted the engine the bus window's list still shows: choosing it
// loads no curve, neither its own nor another engine's.
TEST(GoneRecord, EngineAnotherCopyDeletedLoadsNoCurve)
{
    OneProgram program;
    CheckingWindow& bus = program.open<TForm_Bus_MEH>();
    storeElsewhere(program.db.databasePath(), QStringLiteral("DELETE FROM Tab_Dvig WHERE Obozn_Dvig = ?"), {kD240});
    choose(bus, kEngineList, kD240);
    EXPECT_EQ(program.ui->texts(), QStringList{kRecordGoneText.arg(kD240)});
    for (const QString& curve : {kEnginePowerQuery, kEngineTorqueQuery, kEngineFuelQuery}) {
        const DataSet& rows = bus.query(curve);
        EXPECT_TRUE(!rows.Active() || rows.RecordCount() == 0) << curve.toStdString();
    }
    expectNoLongerOffered(bus, kEngineList, kD240);
    program.ui->clear();
    showPage(bus, CheckingPage::Tyre);
    EXPECT_EQ(program.ui->texts().value(0), QStringLiteral("Вы не выбрали двигатель в закладке 2."));
}

}  // namespace
