// Connecting a design window, choosing a sample bus and a tyre, the backup command.
#include "design_window_fixture.h"

#include "platform/data/db_connection.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "traction_common/backup_command.h"
#include "traction_common/component_tab.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTabWidget>

using namespace zvk;
using namespace zvk::test;

namespace {

QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

class DesignConnect : public ::testing::TestWithParam<DesignKind> {};

TEST_P(DesignConnect, ShowsThePagesAndListsBusesAndTyresInStoredOrderWithoutSelection)
{
    DesignTestWindow w(GetParam(), false);
    EXPECT_TRUE(w.window->PageControl1->isHidden());
    ASSERT_TRUE(runHandler([&] { w.window->N2Click(); }));
    EXPECT_TRUE(w.ui->shown.isEmpty());
    EXPECT_FALSE(w.window->PageControl1->isHidden());
    EXPECT_EQ(items(w.window->ComboBox_BUS),
              QStringList({QStringLiteral("Автобус А-12 городской"), QStringLiteral("Автобус А-18 сочленённый"),
                           QStringLiteral("Автобус А-9 пригородный"), kSampleBus}));
    EXPECT_EQ(items(w.window->ComboBox_Shiny),
              QStringList({QStringLiteral("275/70 R22.5"), QStringLiteral("295/80 R22.5"), QStringLiteral("315/80 R22.5"),
                           QStringLiteral("245/70 R19.5"), kSampleTyre}));
    EXPECT_EQ(w.window->ComboBox_BUS->currentIndex(), -1);
    EXPECT_EQ(w.window->ComboBox_Shiny->currentIndex(), -1);
}

// A second connect is refused in one error box that says the window is connected; the lists and
// choices stay.
TEST_P(DesignConnect, SecondConnectSaysTheWindowIsConnectedAndChangesNothing)
{
    DesignTestWindow w(GetParam());
    w.chooseTyre(kSampleTyre);
    EXPECT_FALSE(runHandler([&] { w.window->N2Click(); }));
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Error);
    EXPECT_EQ(w.ui->shown.front().text.toStdString(), kDatabaseAlreadyConnectedText.arg(w.db.databasePath()).toStdString());
    EXPECT_EQ(w.window->ComboBox_BUS->count(), 4);
    EXPECT_EQ(w.window->ComboBox_Shiny->currentText(), kSampleTyre);
}

TEST_P(DesignConnect, MissingDatabaseEndsInTheErrorBoxWithThePagesHidden)
{
    DesignTestWindow w(GetParam(), false);
    QFile::remove(w.db.databasePath());
    EXPECT_FALSE(runHandler([&] { w.window->N2Click(); }));
    EXPECT_EQ(w.ui->shown.size(), 1);
    EXPECT_TRUE(w.window->PageControl1->isHidden());
    EXPECT_EQ(w.window->ComboBox_BUS->count(), 0);
}

// A column a bus choice reads, dropped by another program, is named at the connect, before anything
// is written: the file stays byte for byte and the pages stay hidden.
TEST_P(DesignConnect, AColumnAnotherProgramDroppedIsNamedAtTheConnect)
{
    DesignTestWindow w(GetParam(), false);
    const QString path = w.db.databasePath();
    storeElsewhere(path, QStringLiteral("ALTER TABLE Tab_BUS DROP COLUMN K_vozduha"));
    auto bytes = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    EXPECT_FALSE(runHandler([&] { w.window->N2Click(); }));
    EXPECT_EQ(w.ui->texts(), QStringList{kDatabaseLacksText.arg(path, QStringLiteral("нет столбца Tab_BUS.K_vozduha"))});
    EXPECT_TRUE(w.window->PageControl1->isHidden());
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

TEST_P(DesignConnect, BusChoiceFillsMemoCoefficientsDimensionsAndArea)
{
    DesignTestWindow w(GetParam());
    w.chooseBus(QStringLiteral("Автобус А-18 сочленённый"));
    EXPECT_EQ(findControl<QPlainTextEdit>(w.window.get(), QStringLiteral("Memo_vybor_BUS"))->toPlainText(),
              QStringLiteral("За основу взята модель автобуса: Автобус А-18 сочленённый\n"
                             "Высота автобуса без колёсного просвета: 2,75m.\n"
                             "Ширина автобуса: 2,55m.\n"
                             "Коэф. сопротивл. качению: 0,015\n"
                             "Коэф. сопротивл. воздуха: 0,6\n"
                             "Масса полная на ведущем мосту: 11500 кг."));
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_koef_soprot_vozduha_edit")), 0.6);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_koef_soprot_kachenie_edit")), 0.015);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_h_BUS")), 2.75);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_hirina_BUS")), 2.55);
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_Area_BUS")), 2.75 * 2.55);
    EXPECT_EQ(w.text(QStringLiteral("spSkinNumericEdit_Area_BUS")), QStringLiteral("7,01"));
    EXPECT_TRUE(w.ui->shown.isEmpty());
}

// Choosing A1 where A10 is stored first locates A1 itself.
TEST_P(DesignConnect, BusChoiceLocatesTheExactDesignationFirst)
{
    DesignTestWindow w(GetParam(), false);
    for (const auto& [model, height] : {std::pair{"A10", 3.1}, std::pair{"A1", 2.9}})
        storeElsewhere(w.db.databasePath(), QStringLiteral("INSERT INTO Tab_BUS (Model_BUS, Visota_BUS) VALUES (?, ?)"),
                       {QString::fromLatin1(model), height});
    ASSERT_TRUE(runHandler([&] { w.window->N2Click(); }));
    w.chooseBus(QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(w.value(QStringLiteral("spSkinNumericEdit_h_BUS")), 2.9);
}

// A tyre another copy of the program deleted, chosen from the list that still shows it: the window
// says it is gone, the list no longer offers it, nothing is chosen, and the radius shown stays the
// one chosen before, not the next tyre's.
TEST_P(DesignConnect, TyreAnotherCopyDeletedLoadsNothing)
{
    DesignTestWindow w(GetParam());
    w.chooseTyre(QStringLiteral("275/70 R22.5"));
    storeElsewhere(w.db.databasePath(), QStringLiteral("DELETE FROM Tab_Shiny WHERE Obozn_hiny = '295/80 R22.5'"));
    w.ui->clear();
    w.chooseTyre(QStringLiteral("295/80 R22.5"));
    EXPECT_EQ(w.ui->texts(), QStringList{kRecordGoneText.arg(QStringLiteral("295/80 R22.5"))});
    EXPECT_EQ(findControl<QLabel>(w.window.get(), QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0,465 m."));
    EXPECT_EQ(w.window->ComboBox_Shiny->findText(QStringLiteral("295/80 R22.5")), -1);
    EXPECT_EQ(w.window->ComboBox_Shiny->currentIndex(), -1);
}

TEST_P(DesignConnect, TyreChoiceShowsTheRadiusAndOnlyTheTrolleybusSetsTheWheelTorque)
{
    DesignTestWindow w(GetParam());
    const QString wheelTorque = w.variant().wheelTorqueEdit;
    w.chooseTyre(QStringLiteral("295/80 R22.5"));
    EXPECT_EQ(findControl<QLabel>(w.window.get(), QStringLiteral("Label_Rdin"))->text(), QStringLiteral("Rdin= 0,497 m."));
    if (wheelTorque.isEmpty()) {
        EXPECT_EQ(w.window->findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_Moment_na_kolesah")),
                  nullptr);
        return;
    }
    EXPECT_EQ(w.value(wheelTorque), 0.0);  // before the forces

    w.computeMassesAndForces();
    EXPECT_EQ(w.value(wheelTorque), 0.0);  // the forces do not update it
    const double force = w.value(design::kWheelForce);
    w.chooseTyre(kSampleTyre);
    EXPECT_DOUBLE_EQ(w.value(wheelTorque), force * 1000.0 * 0.5);
}

// Typed text that is no item leaves the list without selection; the steps that need a tyre
// then refuse.
TEST_P(DesignConnect, TypedTyreTextIsNoChoice)
{
    DesignTestWindow w(GetParam());
    w.chooseTyre(kSampleTyre);
    QTest::keyClicks(w.window->ComboBox_Shiny->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(w.window->ComboBox_Shiny->currentIndex(), -1);
    w.click(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(w.ui->lastText(), QStringLiteral("Вы не выбрали шину."));
}

TEST_P(DesignConnect, BackupWorksBeforeConnect)
{
    DesignTestWindow w(GetParam(), false);
    w.window->N4->trigger();
    EXPECT_EQ(w.ui->lastText(), kBackupDoneText);
    EXPECT_TRUE(QFile::exists(pathUnderStartDir(QStringLiteral("Backup copies/DB_ZVK.mdb"))));

    QFile::remove(w.db.databasePath());
    w.window->N4->trigger();
    EXPECT_EQ(w.ui->lastText(), kBackupSourceMissingText);
}

INSTANTIATE_FOR_EVERY_DESIGN_WINDOW(DesignConnect);

}  // namespace

namespace {

// The report tab pictures the main window's button of the matching checking window.
TEST(DesignPictures, ReportTabShowsTheMainWindowButtonAndTheMassPageItsGraph)
{
    QWidget mainWindow;
    auto* button = new QToolButton(&mainWindow);
    button->setObjectName(QStringLiteral("SpeedButton3"));
    button->setText(QStringLiteral("Троллейбус"));
    button->resize(223, 74);
    registerMainWindow(&mainWindow, {});
    DesignTestWindow w(DesignKind::Trolleybus, false);
    w.window->show();
    registerMainWindow(nullptr, {});
    EXPECT_EQ(findControl<QLabel>(w.window.get(), QStringLiteral("Image2"))->pixmap().size(), button->grab().size());
    EXPECT_FALSE(findControl<QLabel>(w.window.get(), QStringLiteral("Image1"))->pixmap().isNull());
    w.window->hide();
}

}  // namespace
