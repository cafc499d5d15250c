// The engine tab: choosing an engine loads its three curves and the speed limits, a new engine
// name and its points are stored for the right engine, bad input stores nothing.
#include "checking_window_fixture.h"

#include "platform/chart/chart.h"
#include "platform/data/sql_access.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/engine_tab.h"
#include "traction_common/tab_guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kEngine240 = QStringLiteral("Д6-240 (дизель 240 кВт)");   // ID 1, 9 points, up to 2600
const QString kEngine190 = QStringLiteral("Д6-190 (дизель 190 кВт)");   // ID 2, 9 points, up to 2600
const QString kMotor = QStringLiteral("ТЭД-180 (асинхронный 180 кВт)");  // ID 3, no fuel points, up to 4000

// A window of one kind with its input tabs and the engine tab, connected to a fresh database.
class EngineWindow : public CheckingTestWindow {
public:
    explicit EngineWindow(CheckingKind kind) : variant(checkingWindowConfig(kind).engine)
    {
        window = std::make_unique<CheckingWindow>(checkingWindowConfig(kind));
        installInputTabs(*window);
        installEngineTab(*window);
        connectWindow();
    }

    QComboBox* list() const { return window->componentCombo(kEngineList); }
    double value(const QString& edit) const { return control<TspSkinNumericEdit>(edit)->Value(); }
    QString maxRpmLabel() const { return control<QLabel>(kEngineMaxRpmLabel)->text(); }

    ChartSeries* series(const EngineCurveView& view) const
    {
        Chart* chart = control<Chart>(view.chart);
        return chart ? chart->series(view.series) : nullptr;
    }

    void choose(const QString& item) const { chooseItem(list(), item); }

    void enterName(const QString& name) const
    {
        control<QLineEdit>(QStringLiteral("Edit_name_dvig"))->setText(name);
        control<QPushButton>(kNameEntryButton)->click();
    }

    void enterPoint(const QString& n, const QString& p, const QString& m, const QString& fuel) const
    {
        control<QLineEdit>(QStringLiteral("spSkinNumericEdit_n_dvig"))->setText(n);
        control<QLineEdit>(QStringLiteral("spSkinNumericEdit_p_dvig"))->setText(p);
        control<QLineEdit>(QStringLiteral("spSkinNumericEdit_M_dvig"))->setText(m);
        control<QLineEdit>(QStringLiteral("spSkinNumericEdit_fuel_dvig"))->setText(fuel);
        control<QPushButton>(kPointEntryButton)->click();
    }

    // What the file holds, through the window's connection.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {}) const
    {
        QSqlQuery q(zvk::sqlDatabase(window->connection()));
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where));
        for (const QVariant& v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << table.toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }
    int curveRows() const { return count("Tab_Dvig_P") + count("Tab_Dvig_M") + count("Tab_Dvig_Fuel"); }

    // Speeds of a data set's rows, in the order it holds them.
    static QList<int> speeds(const DataSet& ds)
    {
        QList<int> out;
        const int column = ds.fieldIndex(QStringLiteral("n"));
        for (int row = 0; row < ds.rowCount(); ++row)
            out << ds.value(row, column).toInt();
        return out;
    }

    const EngineTabVariant& variant;
};

std::vector<EngineCurveView> views(const EngineTabVariant& variant) { return {variant.torque, variant.power, variant.fuel}; }

class EngineTab : public ::testing::TestWithParam<CheckingKind> {};

// The connect opens the curve queries on the whole tables but leaves the charts empty: the names
// the frame clears are the names of this tab's series.
TEST_P(EngineTab, ConnectLeavesTheChartsEmptyAndTheStartLimits)
{
    EngineWindow w(GetParam());
    EXPECT_EQ(w.query(kEnginePowerQuery).RecordCount(), 27);
    for (const EngineCurveView& view : views(w.variant)) {
        ChartSeries* series = w.series(view);
        ASSERT_NE(series, nullptr) << view.series.toStdString();
        EXPECT_EQ(series->Count(), 0) << view.series.toStdString();
        EXPECT_EQ(series->smooth(), w.variant.smoothCurves);
    }
    // What each window starts with, as its engineers set it.
    struct Start {
        std::vector<std::pair<const char*, double>> gearLimits;
        double vmaxSpeed;
        bool accelerationLimit;
        bool pointEntryShown;
    };
    const std::vector<std::pair<const char*, double>> sixGears = {{"max_n_1", 2000}, {"max_n_2", 1890}, {"max_n_3", 1500},
                                                                  {"max_n_4", 1500}, {"max_n_5", 1500}, {"max_n_6", 1500}};
    const std::map<CheckingKind, Start> starts = {
        {CheckingKind::BusGmp, {sixGears, 2000, true, false}},
        {CheckingKind::TruckGmp, {sixGears, 2000, true, false}},
        {CheckingKind::BusMeh, {sixGears, 0, false, false}},
        {CheckingKind::TruckMeh, {{{"max_n", 0}}, 2000, false, true}},
    };
    const Start& start = starts.at(GetParam());
    for (const auto& [edit, value] : start.gearLimits)
        EXPECT_EQ(w.value(QString::fromLatin1(edit)), value) << edit;
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), start.vmaxSpeed);
    EXPECT_EQ(w.control<QLineEdit>(kSpeedLimitEdit)->text(), QStringLiteral("62.00"));
    EXPECT_EQ(w.window->findChild<QWidget*>(kAccelerationLimitEdit) != nullptr, start.accelerationLimit);
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя = "));
    EXPECT_EQ(!w.control<QWidget>(kPointEntryGroup)->isHidden(), start.pointEntryShown);
}

TEST_P(EngineTab, ChoiceLoadsTheCurvesAndOverwritesTheLimits)
{
    EngineWindow w(GetParam());
    for (const QString& edit : w.variant.gearLimitEdits)
        w.control<TspSkinNumericEdit>(edit)->setValue(1234);
    w.control<TspSkinNumericEdit>(kSpeedLimitEdit)->setValue(50);

    w.choose(kEngine190);
    EXPECT_EQ(w.query(kEngineQuery).asInteger(QStringLiteral("ID")), 2);
    for (const EngineCurveView& view : views(w.variant)) {
        const DataSet& ds = w.query(view.query);
        ASSERT_EQ(ds.RecordCount(), 9) << view.query.toStdString();
        EXPECT_EQ(EngineWindow::speeds(ds), QList<int>({1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600}));
        EXPECT_EQ(w.count(QStringLiteral("Tab_Dvig_") + view.valueColumn, QStringLiteral("WHERE IDD = ?"), {2}), 9);
        const QList<QPointF> points = w.series(view)->points();
        ASSERT_EQ(points.size(), 9) << view.series.toStdString();
        EXPECT_EQ(points.front().x(), 1000);
        EXPECT_EQ(points.last().x(), 2600);
    }
    EXPECT_EQ(w.series(w.variant.power)->points().last().y(), 177.0);
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя = 2600 об/мин"));
    for (const QString& edit : w.variant.gearLimitEdits)
        EXPECT_EQ(w.value(edit), 2600) << edit.toStdString();
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 2600);
    EXPECT_EQ(w.value(kSpeedLimitEdit), 50);  // not a limit of the engine

    // A motor without fuel points: that chart empties, the others follow the motor.
    w.choose(kMotor);
    EXPECT_EQ(w.series(w.variant.fuel)->Count(), 0);
    EXPECT_EQ(w.series(w.variant.torque)->Count(), 9);
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя = 4000 об/мин"));
    EXPECT_EQ(w.value(w.variant.gearLimitEdits.front()), 4000);

    // The tyre tab's check reads the highest speed the choice found.
    w.control<TspSkinNumericEdit>(QStringLiteral("max_n_Vmax"))->setValue(0);
    runEngineSpeedCheck(*w.window, QStringLiteral("=0"));
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 4000);
    EXPECT_EQ(w.ui->lastText(), QStringLiteral("=0"));
}

TEST_P(EngineTab, EngineWithoutPointsGivesEmptyChartsAndZeroLimits)
{
    EngineWindow w(GetParam());
    w.choose(kEngine240);
    w.window->connection().exec(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig) VALUES (?)"), {QStringLiteral("Без точек")});
    w.query(kEngineQuery).Refresh();
    w.window->fillComponentList(kEngineList);

    w.choose(QStringLiteral("Без точек"));
    for (const EngineCurveView& view : views(w.variant)) {
        EXPECT_EQ(w.query(view.query).RecordCount(), 0) << view.query.toStdString();
        EXPECT_EQ(w.series(view)->Count(), 0) << view.series.toStdString();
        EXPECT_EQ(w.control<QTableView>(view.grid)->model()->rowCount(), 0) << view.grid.toStdString();
    }
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя =  об/мин"));
    for (const QString& edit : w.variant.gearLimitEdits)
        EXPECT_EQ(w.value(edit), 0) << edit.toStdString();
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 0);
    EXPECT_TRUE(w.ui->shown.isEmpty());
}

TEST_P(EngineTab, PointGoesToAllThreeCurvesOfTheCurrentEngine)
{
    EngineWindow w(GetParam());
    w.choose(kEngine240);
    w.choose(kEngine190);
    const int before = w.curveRows();

    w.enterPoint(QStringLiteral("2700"), QStringLiteral("150"), QStringLiteral("1200"), QStringLiteral("210"));
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено.")}));
    EXPECT_EQ(w.curveRows(), before + 3);
    const struct {
        const char* table;
        const char* column;
        double value;
    } rows[] = {{"Tab_Dvig_P", "P", 150}, {"Tab_Dvig_M", "M", 1200}, {"Tab_Dvig_Fuel", "Fuel", 210}};
    for (const auto& row : rows)
        EXPECT_EQ(w.count(QLatin1String(row.table), QStringLiteral("WHERE n = 2700 AND IDD = 2 AND %1 = ?").arg(QLatin1String(row.column)),
                          {row.value}),
                  1)
            << row.table;

    // The charts, the grids, the highest speed and the limits follow the new point at once.
    for (const EngineCurveView& view : views(w.variant)) {
        EXPECT_EQ(w.query(view.query).RecordCount(), 10) << view.query.toStdString();
        EXPECT_EQ(w.series(view)->points().last().x(), 2700) << view.series.toStdString();
        EXPECT_EQ(w.control<QTableView>(view.grid)->model()->rowCount(), 10) << view.grid.toStdString();
    }
    EXPECT_EQ(w.series(w.variant.torque)->points().last(), QPointF(2700, 1200));
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя = 2700 об/мин"));
    EXPECT_EQ(w.value(w.variant.gearLimitEdits.front()), 2700);
}

// The power, torque and fuel of a point take decimals as the catalogue holds them (859,5 N·m):
// typed with a comma or a point, each is stored as typed, never ten times larger.
TEST_P(EngineTab, PointValuesTypedWithDecimalsAreStoredAsTyped)
{
    EngineWindow w(GetParam());
    w.choose(kEngine190);
    const struct {
        const char* edit;
        const char* keys;
    } typed[] = {{"spSkinNumericEdit_n_dvig", "2700"},
                 {"spSkinNumericEdit_p_dvig", "477,5"},
                 {"spSkinNumericEdit_M_dvig", "859.5"},
                 {"spSkinNumericEdit_fuel_dvig", "198,25"}};
    for (const auto& t : typed) {
        auto* edit = w.control<QLineEdit>(QString::fromLatin1(t.edit));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.keys)) << t.edit;
    }
    w.control<QPushButton>(kPointEntryButton)->click();
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено.")}));
    const struct {
        const char* table;
        const char* column;
        double value;
    } rows[] = {{"Tab_Dvig_P", "P", 477.5}, {"Tab_Dvig_M", "M", 859.5}, {"Tab_Dvig_Fuel", "Fuel", 198.25}};
    for (const auto& row : rows)
        EXPECT_EQ(w.count(QLatin1String(row.table),
                          QStringLiteral("WHERE n = 2700 AND IDD = 2 AND %1 = ?").arg(QLatin1String(row.column)), {row.value}),
                  1)
            << row.table;
}

// A new engine becomes current at once; its points are kept in the order entered, and only the
// charts sort them.
TEST_P(EngineTab, NewEngineTakesThePointsInTheOrderEntered)
{
    EngineWindow w(GetParam());
    w.choose(kEngine240);
    const int listed = w.list()->count();
    auto* nameButton = w.control<QPushButton>(kNameEntryButton);

    w.enterName(QStringLiteral("Д-новый"));
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено.")}));
    EXPECT_FALSE(nameButton->isEnabled());
    EXPECT_FALSE(w.control<QWidget>(kPointEntryGroup)->isHidden());
    // The list is filled again and shows the new engine, which the tabs now use, with what it
    // holds: no points yet, so empty charts and no highest speed.
    EXPECT_EQ(w.list()->count(), listed + 1);
    EXPECT_EQ(w.list()->currentText(), QStringLiteral("Д-новый"));
    EXPECT_EQ(w.series(w.variant.torque)->Count(), 0);
    EXPECT_EQ(w.value(w.variant.gearLimitEdits.front()), 0);
    const int newId = w.query(kEngineQuery).asInteger(QStringLiteral("ID"));
    EXPECT_EQ(w.count(QStringLiteral("Tab_Dvig"), QStringLiteral("WHERE ID = ? AND Obozn_Dvig = ?"), {newId, QStringLiteral("Д-новый")}), 1);

    for (const char* n : {"1600", "1000", "2200"})
        w.enterPoint(QString::fromLatin1(n), QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("200"));
    for (const EngineCurveView& view : views(w.variant)) {
        EXPECT_EQ(EngineWindow::speeds(w.query(view.query)), QList<int>({1600, 1000, 2200})) << view.query.toStdString();
        const QList<QPointF> points = w.series(view)->points();
        ASSERT_EQ(points.size(), 3) << view.series.toStdString();
        EXPECT_EQ(points[0].x(), 1000);
        EXPECT_EQ(points[2].x(), 2200);
    }
    EXPECT_EQ(w.count(QStringLiteral("Tab_Dvig_M"), QStringLiteral("WHERE IDD = ?"), {newId}), 3);

    // Without choosing the engine again: its highest speed in the label and every limit, and the
    // tyre tab's check fills the speed for the maximum speed with it, as its message says.
    EXPECT_EQ(w.maxRpmLabel(), QStringLiteral("этого двигателя = 2200 об/мин"));
    for (const QString& edit : w.variant.gearLimitEdits)
        EXPECT_EQ(w.value(edit), 2200) << edit.toStdString();
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 2200);
    w.control<TspSkinNumericEdit>(QStringLiteral("max_n_Vmax"))->setValue(0);
    runEngineSpeedCheck(*w.window, QStringLiteral("=0"));
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 2200);

    // Showing the choosing page again allows the next name.
    auto* pages = w.control<QTabWidget>(QStringLiteral("PageControl_dvig"));
    pages->setCurrentIndex(1);
    EXPECT_FALSE(nameButton->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_TRUE(nameButton->isEnabled());
}

TEST_P(EngineTab, MarkerToggleShowsAndHidesPointsOfAllThreeCurves)
{
    EngineWindow w(GetParam());
    for (const EngineCurveView& view : views(w.variant)) {
        EXPECT_EQ(w.series(view)->pointerVisible(), w.variant.markersAtStart) << view.series.toStdString();
        EXPECT_EQ(w.series(view)->marksVisible(), w.variant.markersAtStart) << view.series.toStdString();
    }
    auto* box = w.control<QCheckBox>(kMarkersCheckBox);
    EXPECT_FALSE(box->isChecked());
    for (bool expected : {true, false}) {
        box->click();
        for (const EngineCurveView& view : views(w.variant)) {
            EXPECT_EQ(w.series(view)->pointerVisible(), expected) << view.series.toStdString();
            EXPECT_EQ(w.series(view)->marksVisible(), expected) << view.series.toStdString();
        }
    }
}

// Typing a text that is no engine keeps the current engine and loads it again.
TEST_P(EngineTab, TypedTextReloadsTheCurrentEngine)
{
    EngineWindow w(GetParam());
    w.choose(kMotor);
    w.control<TspSkinNumericEdit>(QStringLiteral("max_n_Vmax"))->setValue(1000);
    w.list()->lineEdit()->clear();
    QTest::keyClicks(w.list()->lineEdit(), QStringLiteral("zz"));
    EXPECT_EQ(w.list()->currentIndex(), -1);
    EXPECT_EQ(w.query(kEngineQuery).asInteger(QStringLiteral("ID")), 3);
    EXPECT_EQ(w.value(QStringLiteral("max_n_Vmax")), 4000);
    EXPECT_EQ(w.series(w.variant.torque)->Count(), 9);
}

INSTANTIATE_TEST_SUITE_P(Windows, EngineTab, ::testing::ValuesIn(kAllKinds),
                         [](const auto& info) { return std::string(kindName(info.param)); });

// Every reload button of the tab lists an engine entered since the list was filled.
TEST(EngineTabReload, ReloadButtonsListTheNewEngine)
{
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        EngineWindow w(kind);
        w.choose(kEngine240);
        w.enterName(QStringLiteral("Д-перегрузка"));
        for (const QString& button : {w.variant.reloadInPointEntry, w.variant.reloadBesideNameGrid}) {
            if (button.isEmpty())
                continue;
            w.choose(kEngine240);
            w.control<QToolButton>(button)->click();
            EXPECT_EQ(w.list()->count(), 4) << button.toStdString();
            EXPECT_EQ(w.list()->itemText(3), QStringLiteral("Д-перегрузка"));
            EXPECT_EQ(w.list()->currentIndex(), -1);
        }
    }
}

// ---- refused input ------------------------------------------------------------------------------

TEST(EngineTabInput, EmptyNameIsRefused)
{
    EngineWindow w(CheckingKind::BusGmp);
    w.enterName(QString());
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Введите обозначение двигателя.")}));
    EXPECT_EQ(w.count(QStringLiteral("Tab_Dvig")), 3);
    EXPECT_TRUE(w.control<QPushButton>(kNameEntryButton)->isEnabled());
    EXPECT_TRUE(w.control<QWidget>(kPointEntryGroup)->isHidden());
}

// Each of the four texts in turn is no number of its kind (the speed a whole number, the others
// any number): the conversion error, no row in any table.
TEST(EngineTabInput, PointTextThatIsNoWholeNumberStoresNothing)
{
    const struct {
        const char* name;
        bool russian;
        int field;
        const char* text;
        const char* error;
    } cases[] = {
        {"empty speed", false, 0, "", "is not a valid integer value"},
        {"decimal comma speed", true, 0, "1000,5", "is not a valid integer value"},
        {"decimal point speed", false, 0, "1000.0", "is not a valid integer value"},
        {"letters fuel", false, 3, "abc", "is not a valid floating point value"},
        {"unit after the power", true, 1, "150,5 kW", "is not a valid floating point value"},
        {"empty torque", false, 2, "", "is not a valid floating point value"},
        {"trailing blank speed", false, 0, "1000 ", "is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineWindow w(CheckingKind::TruckMeh);
        w.choose(kEngine240);
        if (c.russian)
            QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const int before = w.curveRows();
        QStringList texts{QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("1200"), QStringLiteral("210")};
        texts[c.field] = QString::fromUtf8(c.text);
        w.enterPoint(texts[0], texts[1], texts[2], texts[3]);
        ASSERT_EQ(w.ui->shown.size(), 1);
        EXPECT_EQ(w.ui->shown.front().kind, MessageKind::Error);
        EXPECT_TRUE(w.ui->lastText().contains(QString::fromUtf8(c.error))) << w.ui->lastText().toStdString();
        EXPECT_EQ(w.curveRows(), before);
        EXPECT_EQ(w.query(kEnginePowerQuery).RecordCount(), 9);
    }
}

// A point needs an engine the user picked or entered; the first row being current is no choice,
// and an emptied engine table has no engine at all.
TEST(EngineTabInput, PointWithoutAnEngineIsRefused)
{
    for (CheckingKind kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        EngineWindow w(kind);
        const int before = w.curveRows();
        w.enterPoint(QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("1200"), QStringLiteral("210"));
        EXPECT_EQ(w.ui->texts(), QStringList({kNoEngineForPointText}));
        EXPECT_EQ(w.curveRows(), before);
    }

    EngineWindow w(CheckingKind::BusMeh);
    w.choose(kEngine240);
    DataSet& engines = w.query(kEngineQuery);
    while (engines.RecordCount() > 0)
        engines.Delete();
    const int before = w.curveRows();
    w.enterPoint(QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("1200"), QStringLiteral("210"));
    EXPECT_EQ(w.ui->texts(), QStringList({kNoEngineForPointText}));
    EXPECT_EQ(w.curveRows(), before);
}

// In the manual-gearbox windows the engine-name grid picks the engine that takes the points.
TEST(EngineTabInput, RowPickedInTheEngineGridTakesThePoint)
{
    EngineWindow w(CheckingKind::TruckMeh);
    auto* grid = w.control<QTableView>(kEngineNameGrid);
    const QModelIndex second = grid->model()->index(1, 0);
    grid->setCurrentIndex(second);
    emit grid->pressed(second);
    ASSERT_EQ(w.query(kEngineQuery).asInteger(QStringLiteral("ID")), 2);
    w.enterPoint(QStringLiteral("2800"), QStringLiteral("150"), QStringLiteral("700"), QStringLiteral("240"));
    EXPECT_EQ(w.ui->texts(), QStringList({QStringLiteral("Занесено.")}));
    EXPECT_EQ(w.count(QStringLiteral("Tab_Dvig_Fuel"), QStringLiteral("WHERE n = 2800 AND IDD = 2")), 1);
}

TEST(EngineTabText, HighestSpeedCaption)
{
    EXPECT_EQ(engineMaxRpmCaption(QStringLiteral("2300")), QStringLiteral("этого двигателя = 2300 об/мин"));
    EXPECT_EQ(engineMaxRpmCaption(QString()), QStringLiteral("этого двигателя =  об/мин"));
}

}  // namespace
