/*
 * Tests the converter tab of both automatic-transmission windows through GmpTestWindow. The tests
 * cover choosing a converter from the list, entering a new converter and its curve points, the
 * refusals with their messages, the point editor's switches and the refresh button. Each
 * ConverterTabTest runs once per CheckingKind through the instantiation at the end, while
 * ConverterRefusal runs its table of RefusedEntry cases on the bus window only. A result is
 * checked in up to three places: the window's data sets by name, rows read back from the database
 * with stored(), and the points drawn on the tab's chart. A point goes to whichever converter was
 * last chosen or entered, so each test sets that up before it clicks the point button.
 */
#include "gmp_window_fixture.h"

#include "platform/data/data_grid.h"
#include "traction_common/component_tab.h"

#include <QLabel>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using namespace zvk;
using namespace zvk::test;

namespace {

// The converter the fixture seeds; the tests expect its rows under IDD 1, with nine points in each
// curve and one more 0.6 point when seedInterleaved runs.
const QString kStarter = QStringLiteral("ГТ-340 (комплексный)");
// Present only when seedInterleaved is passed to the window; it owns points on the 0.6 curve
// alone.
const QString kSecond = QStringLiteral("ГТ-2 (тестовый)");

// A second converter whose rows sit between the starter converter's rows in the 0.6 table, in an
// order that is not sorted by speed; the starter converter gets one more 0.6 point after them.
void seedInterleaved(DbConnection& c)
{
    // Only the third list holds points, each with ratio 0.6, and they are written in the order
    // 1500, 1000, 2000, which the first test expects the M_60 query to return unchanged.
    seedConverter(c, kSecond, {{}, {}, {{1500, 300, 1.4, 0.6}, {1000, 150, 1.5, 0.6}, {2000, 520, 1.3, 0.6}}});
    // Written after kSecond's rows under IDD 1, so the starter's 0.6 rows are split by another
    // converter's rows; the starter's curve then has ten points ending at 2800.
    c.exec(QStringLiteral("INSERT INTO Tab_Converter_M_60 (n, M, K, i, IDD) VALUES (2800, 2450, 1.45, 0.6, 1)"));
}

// Steps RecNo from 1 to RecordCount, collecting one field of each record, then puts the cursor
// back. Record numbers start at 1, so a RecNo of 0 or less, as on an empty set, is not restored.
// An empty set gives an empty vector.
std::vector<double> column(DataSet& ds, const QString& field)
{
    std::vector<double> out;
    const int keep = ds.RecNo();
    for (int r = 1; r <= ds.RecordCount(); ++r) {
        ds.setRecNo(r);
        out.push_back(ds.asFloat(field));
    }
    if (keep > 0)
        ds.setRecNo(keep);
    return out;
}

const QString kTabChart = QStringLiteral("DBChart_Transmiss");

// Parameter is the window kind; every TEST_P below runs for both windows.
class ConverterTabTest : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

TEST_P(ConverterTabTest, ChoosingAConverterReadsItsOwnRowsInStoredOrderAndTheChartFollows)
{
    GmpTestWindow w(GetParam(), seedInterleaved);

    // Choosing kSecond must reload every curve query with kSecond's key alone.
    w.chooseConverter(kSecond);
    EXPECT_EQ(w.query(kConverterQuery).asString(kConverterKeyColumn), kSecond);
    DataSet& curve60 = w.query(QStringLiteral("ADOQuery_Converter_M_60"));
    // The query keeps the stored order, 1500 before 1000, rather than sorting by speed.
    EXPECT_EQ(column(curve60, QStringLiteral("n")), (std::vector<double>{1500, 1000, 2000}));
    // kSecond has no points on these four curves, so their queries must come back empty rather
    // than keep the starter's rows.
    for (const QString& other : {QStringLiteral("ADOQuery_Converter_M_100"), QStringLiteral("ADOQuery_Converter_M_80"),
                                 QStringLiteral("ADOQuery_Converter_M_40"), QStringLiteral("ADOQuery_Converter_M_20")})
        EXPECT_EQ(w.query(other).RecordCount(), 0) << other.toStdString();
    // The chart draws the curve ordered by speed.
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_60")),
              (QList<QPointF>{{1000, 150}, {1500, 300}, {2000, 520}}));
    EXPECT_TRUE(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_100")).isEmpty());

    // Switching back must replace kSecond's rows: nine seeded points plus the 2800 row, sorted
    // here even though the rows are not contiguous in the table.
    w.chooseConverter(kStarter);
    const std::vector<double> starter60 = column(curve60, QStringLiteral("n"));
    EXPECT_EQ(starter60, (std::vector<double>{1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800}));
    // Every row of every curve must carry the starter's key, so nothing of kSecond's rows stays
    // behind.
    for (const ConverterCurve& c : converterCurves()) {
        DataSet& q = w.query(c.query);
        for (double idd : column(q, QStringLiteral("IDD")))
            EXPECT_EQ(idd, 1.0) << c.query.toStdString();
    }
    // The 0.9 curve has the nine seeded points and the 0.6 curve has ten, the extra one being the
    // 2800 row.
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_100")).size(), 9);
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_60")).size(), 10);
    // The point grids hide the keys.
    for (const ConverterCurve& c : converterCurves()) {
        const DataSetModel* model = w.control<DataGrid>(c.grid)->dataModel();
        EXPECT_FALSE(model->isFieldVisible(QStringLiteral("ID")));
        EXPECT_FALSE(model->isFieldVisible(QStringLiteral("IDD")));
        // Four visible columns remain once ID and IDD are hidden.
        EXPECT_EQ(model->columnCount(), 4);
    }
    // No message box may appear during any of the choices; the last text is printed if one did.
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

TEST_P(ConverterTabTest, ANewConverterAndItsPointsAreStoredWithItsIdAndTheCurveRatio)
{
    GmpTestWindow w(GetParam());
    // Button13 opens the converter entry box; the window's outer height then differs by kind, 796
    // in the truck window and 800 in the bus window.
    w.click(QStringLiteral("Button13"));
    EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_convector"))->isHidden());
    EXPECT_EQ(outerHeight(w.window.get()), GetParam() == CheckingKind::TruckGmp ? 796 : 800);

    w.type(QStringLiteral("Edit_Name_Converter"), QStringLiteral("Я-1"));
    w.click(QStringLiteral("Button_vvod_convector"));
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Занесено.")});
    // The new converter's key is read back from the table so the point rows below can be matched
    // to it.
    const auto stored = w.stored(QStringLiteral("SELECT ID FROM Tab_Converter WHERE Obosn_Converter = ?"), {QStringLiteral("Я-1")});
    ASSERT_EQ(stored.size(), 1u);
    const int id = stored[0][0].toInt();
    EXPECT_EQ(w.query(kConverterQuery).asInteger(QStringLiteral("ID")), id);
    // After the entry the query holds the whole table, the starter plus the new one, so later list
    // choices can find either.
    EXPECT_EQ(w.query(kConverterQuery).RecordCount(), 2);  // the whole table, for later choices
    // The list shows the new converter, which is current; its (empty) curves are loaded.
    EXPECT_EQ(w.list(kConverterList)->count(), 2);
    EXPECT_EQ(w.list(kConverterList)->currentIndex(), 1);
    EXPECT_EQ(w.list(kConverterList)->currentText(), QStringLiteral("Я-1"));
    for (const ConverterCurve& c : converterCurves())
        EXPECT_EQ(w.query(c.query).RecordCount(), 0) << c.query.toStdString();
    EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_Point_converter_100_80"))->isHidden());

    // Three clicks on "0,4" with changing speeds; then one point on "0,9".
    QComboBox* ratio = w.control<QComboBox>(QStringLiteral("ComboBox_vibor_i"));
    // Index 3 stands for ratio 0.4, whose points go to Tab_Converter_M_40; index 0 below stands
    // for 0.9 and Tab_Converter_M_100.
    ratio->setCurrentIndex(3);
    // Torque and torque ratio are set once and kept for all three clicks, so only the speed
    // differs between the stored rows.
    w.numeric(QStringLiteral("spSkinNumericEdit_Mn"))->setText(QStringLiteral("700"));
    w.numeric(QStringLiteral("spSkinNumericEdit_K_convector"))->setText(QStringLiteral("1.875"));
    for (const char* n : {"1500", "1000", "2000"}) {
        w.numeric(QStringLiteral("spSkinNumericEdit_n"))->setText(QLatin1String(n));
        w.click(QStringLiteral("Button_vvod_point_converter"));
    }
    ratio->setCurrentIndex(0);
    w.click(QStringLiteral("Button_vvod_point_converter"));
    // Each accepted point shows its own message, one per click.
    EXPECT_EQ(w.ui->texts().count(QStringLiteral("Введено.")), 4);

    const auto points40 = w.stored(QStringLiteral("SELECT n, M, K, i, IDD FROM Tab_Converter_M_40 WHERE IDD = ?"), {id});
    ASSERT_EQ(points40.size(), 3u);
    const double speeds[] = {1500, 1000, 2000};
    for (std::size_t r = 0; r < 3; ++r) {
        // Rows are compared in entry order, 1500, 1000, 2000, with the ratio taken from the combo
        // box and the key from the new converter.
        EXPECT_DOUBLE_EQ(points40[r][0].toDouble(), speeds[r]);
        EXPECT_DOUBLE_EQ(points40[r][1].toDouble(), 700);
        EXPECT_DOUBLE_EQ(points40[r][2].toDouble(), 1.875);
        EXPECT_DOUBLE_EQ(points40[r][3].toDouble(), 0.4);
        EXPECT_EQ(points40[r][4].toInt(), id);
    }
    const auto points100 = w.stored(QStringLiteral("SELECT i, IDD FROM Tab_Converter_M_100 WHERE IDD = ?"), {id});
    ASSERT_EQ(points100.size(), 1u);
    EXPECT_DOUBLE_EQ(points100[0][0].toDouble(), 0.9);
    // The chart and the query show the new converter's points; the last entered is current.
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_40")),
              (QList<QPointF>{{1000, 700}, {1500, 700}, {2000, 700}}));
    // The query's cursor sits on the last point entered, 2000, while the chart below is sorted by
    // speed.
    EXPECT_DOUBLE_EQ(w.query(QStringLiteral("ADOQuery_Converter_M_40")).asFloat(QStringLiteral("n")), 2000);

    // Choosing the older converter shows its curves again.
    w.chooseConverter(kStarter);
    // The starter's nine 0.4 points come back in both the query and the chart.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_Converter_M_40")).RecordCount(), 9);
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_40")).size(), 9);
}

TEST_P(ConverterTabTest, APointEnteredAfterAnEntryBelongsToTheNewConverterTheListShows)
{
    GmpTestWindow w(GetParam());
    // The starter is chosen first so the test can show that the entry, not the earlier choice,
    // owns the next point.
    w.chooseConverter(kStarter);
    w.type(QStringLiteral("Edit_Name_Converter"), QStringLiteral("ЯЯ"));
    w.click(QStringLiteral("Button_vvod_convector"));
    EXPECT_EQ(w.list(kConverterList)->currentText(), QStringLiteral("ЯЯ"));
    // Index 4 stands for ratio 0.2, so the point lands in Tab_Converter_M_20.
    w.control<QComboBox>(QStringLiteral("ComboBox_vibor_i"))->setCurrentIndex(4);
    w.numeric(QStringLiteral("spSkinNumericEdit_n"))->setText(QStringLiteral("1100"));
    w.numeric(QStringLiteral("spSkinNumericEdit_Mn"))->setText(QStringLiteral("640"));
    w.numeric(QStringLiteral("spSkinNumericEdit_K_convector"))->setText(QStringLiteral("2.2"));
    w.click(QStringLiteral("Button_vvod_point_converter"));
    // The join finds the owner by key; it must be the converter just entered, and the stored ratio
    // must be 0.2.
    const auto owner = w.stored(QStringLiteral("SELECT c.Obosn_Converter, p.i FROM Tab_Converter_M_20 p JOIN Tab_Converter c ON c.ID = p.IDD "
                                               "WHERE p.n = 1100"));
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner[0][0].toString(), QStringLiteral("ЯЯ"));
    EXPECT_DOUBLE_EQ(owner[0][1].toDouble(), 0.2);
}

// The chosen converter deleted by another copy of the program: a point for it is refused, and no
// row goes in under its key; the list no longer offers it.
TEST_P(ConverterTabTest, APointForAConverterAnotherCopyDeletedIsRefused)
{
    GmpTestWindow w(GetParam(), seedInterleaved);
    w.chooseConverter(kSecond);
    // A second connection deletes the chosen converter, so the window still shows it as chosen
    // when the point is entered.
    storeElsewhere(w.db.databasePath(), QStringLiteral("DELETE FROM Tab_Converter WHERE Obosn_Converter = ?"), {kSecond});
    // Counts every 0.2 point row, so any row written under the deleted key would raise the count.
    const auto points = [&w] { return w.stored(QStringLiteral("SELECT COUNT(*) FROM Tab_Converter_M_20"))[0][0].toInt(); };
    const int before = points();
    // Earlier messages are dropped so that only the refusal is compared.
    w.ui->clear();
    w.control<QComboBox>(QStringLiteral("ComboBox_vibor_i"))->setCurrentIndex(4);
    w.numeric(QStringLiteral("spSkinNumericEdit_n"))->setText(QStringLiteral("1100"));
    w.numeric(QStringLiteral("spSkinNumericEdit_Mn"))->setText(QStringLiteral("640"));
    w.numeric(QStringLiteral("spSkinNumericEdit_K_convector"))->setText(QStringLiteral("2.2"));
    w.click(QStringLiteral("Button_vvod_point_converter"));
    // The refusal message names the deleted converter.
    EXPECT_EQ(w.ui->texts(), QStringList{kRecordGonePointText.arg(kSecond)});
    EXPECT_EQ(points(), before);
    // The refusal also refills the list: the deleted converter is gone and nothing is current.
    EXPECT_EQ(w.list(kConverterList)->findText(kSecond), -1);
    EXPECT_EQ(w.list(kConverterList)->currentIndex(), -1);
}

namespace {

// One refused entry: which fields are filled in, whether a converter is chosen first, which button
// is pressed and the only message expected.
struct RefusedEntry {
    const char* name;
    QString designation;
    // Index -1 leaves the combo box with no selection.
    int ratio;  // -1: no ratio chosen
    QString n, M, K;
    bool chooseFirst;  // a converter is chosen before the point
    bool point;        // the point button, else the converter button
    QString message;
};
// Gives gtest the case name when it prints a failing parameter.
void PrintTo(const RefusedEntry& c, std::ostream* os) { *os << c.name; }

class ConverterRefusal : public ::testing::TestWithParam<RefusedEntry> {};

}  // namespace

TEST_P(ConverterRefusal, ShowsItsMessageAndStoresNothing)
{
    const RefusedEntry& c = GetParam();
    // Every refusal runs on the bus window only.
    GmpTestWindow w(CheckingKind::BusGmp);
    if (c.chooseFirst)
        w.chooseConverter(kStarter);
    // Sums the rows of the converter table and all five point tables, so an insertion into any of
    // them shows up.
    const auto countAll = [&w] {
        int rows = 0;
        for (const QString& t : {QStringLiteral("Tab_Converter"), QStringLiteral("Tab_Converter_M_100"),
                                 QStringLiteral("Tab_Converter_M_80"), QStringLiteral("Tab_Converter_M_60"),
                                 QStringLiteral("Tab_Converter_M_40"), QStringLiteral("Tab_Converter_M_20")})
            rows += w.stored(QStringLiteral("SELECT COUNT(*) FROM ") + t)[0][0].toInt();
        return rows;
    };
    const int before = countAll();
    // The 0.6 curve is counted first because the converter button is expected to leave that curve
    // alone.
    const int seriesBefore = w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_60")).size();

    // Every field is filled for every case, so each case differs from a valid entry in the one
    // value it names.
    w.type(QStringLiteral("Edit_Name_Converter"), c.designation);
    w.control<QComboBox>(QStringLiteral("ComboBox_vibor_i"))->setCurrentIndex(c.ratio);
    w.numeric(QStringLiteral("spSkinNumericEdit_n"))->setText(c.n);
    w.numeric(QStringLiteral("spSkinNumericEdit_Mn"))->setText(c.M);
    w.numeric(QStringLiteral("spSkinNumericEdit_K_convector"))->setText(c.K);
    w.click(c.point ? QStringLiteral("Button_vvod_point_converter") : QStringLiteral("Button_vvod_convector"));

    EXPECT_EQ(w.ui->texts(), QStringList{c.message});
    EXPECT_EQ(countAll(), before);
    // The converter button changes the chart and the editor even when the entry is refused; the
    // point button does not.
    if (!c.point) {
        // Before its checks the entry clears the 0.9 and 0.8 curves and opens the point editor.
        EXPECT_TRUE(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_100")).isEmpty());
        EXPECT_TRUE(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_80")).isEmpty());
        EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_60")).size(), seriesBefore);
        EXPECT_FALSE(w.control<QWidget>(QStringLiteral("GroupBox_Point_converter_100_80"))->isHidden());
    }
}

// Every case but the last has a converter chosen first; the last one, with neither a choice nor an
// entry, tests the point button's own check.
INSTANTIATE_TEST_SUITE_P(
    Entries, ConverterRefusal,
    ::testing::Values(
        RefusedEntry{"EmptyDesignation", {}, 0, "1", "1", "1", true, false, kNoConverterNameMessage},
        RefusedEntry{"DuplicateInOtherCase", QStringLiteral("гт-340 (КОМПЛЕКСНЫЙ)"), 0, "1", "1", "1", true, false,
                     QStringLiteral("Такая модель уже есть !")},
        RefusedEntry{"NoRatioChosen", {}, -1, "1500", "700", "1.2", true, true, kNoRatioChosenMessage},
        RefusedEntry{"SpeedZero", {}, 2, "0", "700", "1.2", true, true, kZeroSpeedMessage},
        RefusedEntry{"TorqueZero", {}, 2, "1500", "0", "1.2", true, true, kZeroTorqueMessage},
        RefusedEntry{"TorqueRatioZero", {}, 2, "1500", "700", "0", true, true, kZeroTorqueRatioMessage},
        RefusedEntry{"NoConverterChosenOrEntered", {}, 2, "1500", "700", "1.2", false, true,
                     kNoConverterForPointMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero check sees the number, so a zero written with decimals is refused like "0".
TEST(ConverterTabChecks, ZeroWithDecimalsIsRefused)
{
    // Truck window; index 1 sends the point to Tab_Converter_M_80 under the starter's key 1.
    GmpTestWindow w(CheckingKind::TruckGmp);
    w.chooseConverter(kStarter);
    w.control<QComboBox>(QStringLiteral("ComboBox_vibor_i"))->setCurrentIndex(1);
    w.numeric(QStringLiteral("spSkinNumericEdit_n"))->setText(QStringLiteral("1500"));
    w.numeric(QStringLiteral("spSkinNumericEdit_Mn"))->setText(QStringLiteral("700"));
    w.numeric(QStringLiteral("spSkinNumericEdit_K_convector"))->setText(QStringLiteral("0.000"));
    w.click(QStringLiteral("Button_vvod_point_converter"));
    EXPECT_EQ(w.ui->texts(), QStringList{kZeroTorqueRatioMessage});
    // Nothing is stored for the refused point at 1500 rpm.
    EXPECT_TRUE(w.stored(QStringLiteral("SELECT K FROM Tab_Converter_M_80 WHERE n = 1500 AND IDD = 1")).empty());
}

// Leaving tab 1 keeps the chosen converter's curves drawn; only "Новый" empties the chart.
TEST_P(ConverterTabTest, LeavingTheGearboxTabKeepsTheCurvesAndTheNewConverterButtonClearsThem)
{
    GmpTestWindow w(GetParam());
    // A transmission is marked as chosen first, since the converter list is disabled until one is.
    w.markChosen(QStringLiteral("ComboBox_name_transmiss"), 0);
    w.chooseConverter(kStarter);
    // The curves are shown first on the gearbox page, and the chart keeps all nine points of each
    // curve there.
    w.showPage(CheckingPage::Gearbox);
    for (const ConverterCurve& c : converterCurves())
        EXPECT_EQ(w.seriesPoints(kTabChart, c.series).size(), 9);

    w.showPage(CheckingPage::Converter);
    for (const ConverterCurve& c : converterCurves()) {
        EXPECT_EQ(w.seriesPoints(kTabChart, c.series).size(), 9) << c.series.toStdString();
        // Coming back to the converter tab changes neither the chart nor the queries.
        EXPECT_EQ(w.query(c.query).RecordCount(), 9);
    }

    w.chooseConverter(kStarter);
    w.type(QStringLiteral("Edit_Name_Converter"), QStringLiteral("X"));
    // The new-converter button empties the name edit and every series, yet the queries keep their
    // nine rows each.
    w.click(QStringLiteral("Button_nov_converter"));
    EXPECT_TRUE(w.control<QLineEdit>(QStringLiteral("Edit_Name_Converter"))->text().isEmpty());
    for (const ConverterCurve& c : converterCurves()) {
        EXPECT_TRUE(w.seriesPoints(kTabChart, c.series).isEmpty());
        EXPECT_EQ(w.query(c.query).RecordCount(), 9);
    }
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

TEST_P(ConverterTabTest, WindowDifferencesAndThePointEditorSwitches)
{
    GmpTestWindow w(GetParam());
    const bool truck = GetParam() == CheckingKind::TruckGmp;
    // The converter list stays disabled until a transmission is chosen.
    EXPECT_FALSE(w.list(kConverterList)->isEnabled());
    w.choose(QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("ГМП-4 (автомат., 4 ступ.)"));
    EXPECT_TRUE(w.list(kConverterList)->isEnabled());
    EXPECT_EQ(w.control<QPushButton>(QStringLiteral("Button_nov_converter"))->text(),
              truck ? QStringLiteral("Новый конвектор") : QStringLiteral("Ввести ещё новый конвектор"));

    QWidget* editor = w.control<QWidget>(QStringLiteral("GroupBox_Point_converter_100_80"));
    // The check box shows the point editor on the first click and hides it on the second.
    auto* check = w.control<QCheckBox>(QStringLiteral("ОткрЗакрРедакТочек"));
    check->click();
    EXPECT_FALSE(editor->isHidden());
    check->click();
    EXPECT_TRUE(editor->isHidden());
    // Button21 exists only in the truck window, where it also opens the editor.
    EXPECT_EQ(w.window->findChild<QPushButton*>(QStringLiteral("Button21")) != nullptr, truck);
    if (truck) {
        w.click(QStringLiteral("Button21"));
        EXPECT_FALSE(editor->isHidden());
    }
    // The grids are captioned with the next lower ratio in both windows.
    QStringList captions;
    for (const ConverterCurve& c : converterCurves())
        captions << c.gridCaption;
    // Captions run from 0,8 down to 0, one per curve in converterCurves() order, and each must
    // appear as a label inside the point editor.
    EXPECT_EQ(captions, (QStringList{"i=0,8", "i=0,6", "i=0,4", "i=0,2", "i=0"}));
    for (const QString& caption : captions) {
        bool found = false;
        for (const QLabel* l : editor->findChildren<QLabel*>())
            found = found || l->text() == caption;
        EXPECT_TRUE(found) << caption.toStdString();
    }
}

TEST_P(ConverterTabTest, RefreshRefillsTheListOnlyInTheBusWindowAndKeepsTheCurves)
{
    GmpTestWindow w(GetParam());
    w.chooseConverter(kStarter);
    {
        // A separate connection adds a converter behind the window's back and closes before the
        // refresh.
        DbConnection other;
        other.open(QStringLiteral("other"), w.db.databasePath());
        other.exec(QStringLiteral("INSERT INTO Tab_Converter (Obosn_Converter) VALUES ('Другой')"));
        other.close();
    }
    // SpeedButton1 reloads the converter query in both windows, so it holds two rows.
    w.click(QStringLiteral("SpeedButton1"));
    const bool bus = GetParam() == CheckingKind::BusGmp;
    EXPECT_EQ(w.query(kConverterQuery).RecordCount(), 2);
    // The list is refilled only in the bus window, which adds the new name and leaves nothing
    // current; the truck list keeps its single entry chosen.
    EXPECT_EQ(w.list(kConverterList)->count(), bus ? 2 : 1);
    EXPECT_EQ(w.list(kConverterList)->currentIndex(), bus ? -1 : 0);
    // The refresh leaves the drawn 0.2 curve of the starter in place.
    EXPECT_EQ(w.seriesPoints(kTabChart, QStringLiteral("Series_converter_M_20")).size(), 9);
}

// Test names take the window's name from gmpName.
INSTANTIATE_TEST_SUITE_P(Windows, ConverterTabTest, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const auto& info) { return std::string(gmpName(info.param)); });
