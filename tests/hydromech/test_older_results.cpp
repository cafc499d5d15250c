#include "hydromech_report_fixture.h"

#include "formulas/joint_operation.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "platform/data/data_grid.h"
#include "platform/data/db_navigator.h"
#include "platform/fields/filled_fields.h"
#include "support/older_results_check.h"

#include <QTest>

#include <optional>

using namespace zvk;
using namespace zvk::test;

namespace {

struct InputChange {
    CheckingKind kind;
    const char* name;
    std::function<void(HydroReportWindow&)> change;
};

void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }

class HydroOlderResults : public ::testing::TestWithParam<InputChange> {};

const InputChange kChanges[] = {
    {CheckingKind::BusGmp, "BusGrossMass",
     [](HydroReportWindow& w) { w.numeric(QStringLiteral("spSkinNumericEdit_masa_polnaya"))->setValue(15000); }},
    {CheckingKind::TruckGmp, "TruckTyre",
     [](HydroReportWindow& w) { w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5")); }},
    {CheckingKind::BusGmp, "BusEngine",
     [](HydroReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
    {CheckingKind::TruckGmp, "TruckEngine",
     [](HydroReportWindow& w) { w.choose(kEngineList, QStringLiteral("Д6-190 (дизель 190 кВт)")); }},
};

}  // namespace

TEST_P(HydroOlderResults, RefusedUntilWalkedAgainInOrder)
{
    const CheckingKind kind = GetParam().kind;
    OlderResultsCase<HydroReportWindow> c;
    c.make = [kind] {
        auto w = std::make_unique<HydroReportWindow>(kind);
        w->chooseInputs();
        w->ui->clear();
        return w;
    };
    c.walk = [](HydroReportWindow& w) { w.showEveryPage(); };
    c.change = GetParam().change;
    expectOlderResultsRefused(c);
}

INSTANTIATE_TEST_SUITE_P(Changes, HydroOlderResults, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<InputChange>& info) { return std::string(info.param.name); });

// The user picks another record of the engine's fuel curve (the converter points' fuel figure).
struct FuelRecordPick {
    const char* name;
    std::function<void(HydroReportWindow&)> pick;
};

class HydroFuelRecordPicked : public ::testing::TestWithParam<FuelRecordPick> {};

void PrintTo(const FuelRecordPick& c, std::ostream* os) { *os << c.name; }

const QString kFuelGrid = QStringLiteral("DBGrid_point_dvig_Fuel");

const FuelRecordPick kPicks[] = {
    {"GridRow", [](HydroReportWindow& w) {
         auto* grid = w.control<DataGrid>(kFuelGrid);
         grid->setCurrentIndex(grid->model()->index(1, 0));
     }},
    {"GridKeyDown", [](HydroReportWindow& w) {
         auto* grid = w.control<DataGrid>(kFuelGrid);
         grid->setCurrentIndex(grid->model()->index(0, 0));
         QTest::keyClick(grid, Qt::Key_Down);
     }},
    {"NavigatorLast",
     [](HydroReportWindow& w) { w.control<DbNavigator>(QStringLiteral("DBNavigator_point_dvig_Fuel"))->click(DbNavigator::Last); }},
};

TEST_P(HydroFuelRecordPicked, StopsTheReportUntilTheFuelTabIsShownAgain)
{
    ReportSession session;
    HydroReportWindow w(CheckingKind::BusGmp);
    w.chooseInputs();
    w.ui->clear();
    w.showEveryPage();
    pressReportButton(w, session);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const int left = w.query(kEngineFuelQuery).RecNo();
    ASSERT_EQ(left, 1) << "the record the engine's choice made current";

    QFile::remove(session.target());
    GetParam().pick(w);
    ASSERT_NE(w.query(kEngineFuelQuery).RecNo(), left);
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки «15.Путевой "
                                                        "расход топлива->». Пройдите закладки заново, начиная с неё.")});
    EXPECT_FALSE(QFileInfo::exists(session.target()));

    w.ui->clear();
    w.showPage(CheckingPage::Fuel);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(session.target()));
}

INSTANTIATE_TEST_SUITE_P(Moves, HydroFuelRecordPicked, ::testing::ValuesIn(kPicks),
                         [](const ::testing::TestParamInfo<FuelRecordPick>& info) { return std::string(info.param.name); });

namespace {

// A converter whose K grows along its 0,9 and 0,8 curves, so that each row gives another M_t and
// another transparency.
void risingTorqueRatios(DbConnection& c)
{
    for (const char* table : {"Tab_Converter_M_100", "Tab_Converter_M_80"})
        c.exec(QStringLiteral("UPDATE %1 SET K = K + n / 10000.0").arg(QLatin1String(table)));
}

// The user picks the first row of a curve's point grid after a whole walk, then walks again from
// tab 8 (with tab 7 shown first, or tab 7 shown and walked again after that walk).
struct ConverterRowPick {
    const char* name;
    CheckingKind kind;
    int curve;  // 0: the 0,9 curve, which tab 8 reads; 1: the 0,8 curve, which tab 12 reads too
    bool jointTabAgain;
};

void PrintTo(const ConverterRowPick& c, std::ostream* os) { *os << c.name; }

class HydroConverterRowPicked : public ::testing::TestWithParam<ConverterRowPick> {};

const ConverterRowPick kConverterPicks[] = {
    {"TopCurve", CheckingKind::BusGmp, 0, false},
    {"TopCurveThenJointTabAgain", CheckingKind::BusGmp, 0, true},
    {"SecondCurve", CheckingKind::TruckGmp, 1, false},
};

}  // namespace

// K and i are read at the row tab 7's search leaves each curve on, its last, never at the row a
// grid leaves current: the pick changes no result, shown or reported.
TEST_P(HydroConverterRowPicked, ChangesNoResult)
{
    const ConverterRowPick& c = GetParam();
    ReportSession session;
    HydroReportWindow w(c.kind, risingTorqueRatios);
    w.chooseInputs();
    w.ui->clear();
    w.showEveryPage();
    ASSERT_EQ(w.ui->texts(), QStringList{});
    const QMap<QString, QStringList> walked = calculationDisplays(w);

    const ConverterCurve& curve = converterCurves()[std::size_t(c.curve)];
    auto* grid = w.control<DataGrid>(curve.grid);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ASSERT_EQ(w.query(curve.query).RecNo(), 1);
    const QStringList pages = calculationPages(w);
    auto walkFromTab8 = [&] {
        for (qsizetype i = pages.indexOf(w.window->page(CheckingPage::TurbineOutput)->objectName()); i < pages.size(); ++i)
            showPageNamed(w, pages[i]);
    };
    walkFromTab8();
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_EQ(calculationDisplays(w), walked) << "walked from tab 8";
    if (c.jointTabAgain) {
        w.showPage(CheckingPage::JointOperation);
        walkFromTab8();
        EXPECT_EQ(w.ui->texts(), QStringList{});
        EXPECT_EQ(calculationDisplays(w), walked) << "tab 7 shown again, then walked from tab 8";
    }
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(session.target()));
}

INSTANTIATE_TEST_SUITE_P(Picks, HydroConverterRowPicked, ::testing::ValuesIn(kConverterPicks),
                         [](const ::testing::TestParamInfo<ConverterRowPick>& info) { return std::string(info.param.name); });

namespace {

// The report's path fuel through the converter, forward («G1_ГТ»), at a speed (the «V1_ГТ» beside it).
QString converterFuelAt(const docxtest::Document& report, const QString& speed)
{
    for (const docxtest::Table& table : report.tables()) {
        const QList<QStringList> cells = table.cellTexts();
        const qsizetype g = cells.value(0).indexOf(QStringLiteral("G1_ГТ"));
        if (g < 0)
            continue;
        for (const QStringList& row : cells.mid(1))
            if (row.value(g + 1) == speed)
                return row.value(g);
    }
    return {};
}

struct PathFuelFigure {
    CheckingKind kind;
    // l/100 km at the first converter point, 3,482 km/h (n_t 280, M_t 2530: P = 74,178 kW), worked by
    // hand: g_e 225 of the engine's first fuel record, F_res of tab 11's last gear-1 row (bus
    // 6,50394 kN, truck 7,56520 kN); (225 · (P + F_res · V) / (V · 834,2) [+ 1 on the bus]) · 10.
    QString figure;
};

void PrintTo(const PathFuelFigure& c, std::ostream* os) { *os << gmpName(c.kind); }

class HydroPathFuel : public ::testing::TestWithParam<PathFuelFigure> {};

}  // namespace

// The converter points read g_e at the fuel record the engine's choice left current and F_res at
// the row tab 11 last wrote: walked again or the fuel tab shown again, nothing typed, the report
// gives the figure of the first showing.
TEST_P(HydroPathFuel, TheSameInputsGiveTheSameFigure)
{
    ReportSession session;
    HydroReportWindow w(GetParam().kind);
    w.chooseInputs();
    w.ui->clear();
    QStringList figures;
    auto report = [&] {
        pressReportButton(w, session);
        EXPECT_EQ(w.ui->texts(), QStringList{});
        figures << converterFuelAt(readReport(session.target()), QStringLiteral("3,482"));
        QFile::remove(session.target());
    };
    w.showEveryPage();
    report();
    w.showEveryPage();
    report();
    w.showPage(CheckingPage::Fuel);
    report();
    EXPECT_EQ(figures, QStringList(3, GetParam().figure)) << "first walk, walked again, tab 15 shown again";
}

INSTANTIATE_TEST_SUITE_P(Windows, HydroPathFuel,
                         ::testing::Values(PathFuelFigure{CheckingKind::BusGmp, QStringLiteral("85,00")},
                                           PathFuelFigure{CheckingKind::TruckGmp, QStringLiteral("77,86")}),
                         [](const ::testing::TestParamInfo<PathFuelFigure>& info) { return gmpName(info.param.kind); });

namespace {

OlderResultsCase<HydroReportWindow> hydroCase(CheckingKind kind, const std::function<void(HydroReportWindow&)>& change)
{
    return {[kind] {
                auto w = std::make_unique<HydroReportWindow>(kind);
                w->chooseInputs();
                w->ui->clear();
                return w;
            },
            [](HydroReportWindow& w) { w.showEveryPage(); }, change};
}

const QString kMass = QStringLiteral("spSkinNumericEdit_masa_polnaya");

struct HydroChange {
    CheckingKind kind;
    const char* name;
    std::function<void(HydroReportWindow&)> change;
    const char* firstReader;  // the tab named; none for a change that is none
};

void PrintTo(const HydroChange& c, std::ostream* os) { *os << c.name; }

class HydroInputChanges : public ::testing::TestWithParam<HydroChange> {};

const HydroChange kHydroChanges[] = {
    {CheckingKind::BusGmp, "SameMassTypedAgain",
     [](HydroReportWindow& w) { w.type(kMass, w.numeric(kMass)->text()); }, nullptr},
    {CheckingKind::TruckGmp, "SameSpeedLimitAgain",
     [](HydroReportWindow& w) { w.numeric(kSpeedLimitEdit)->setValue(w.numeric(kSpeedLimitEdit)->Value()); }, nullptr},
    {CheckingKind::BusGmp, "MassChangedAndBack",
     [](HydroReportWindow& w) {
         const QString mass = w.numeric(kMass)->text();
         w.numeric(kMass)->setValue(15000);
         w.type(kMass, mass);
     },
     nullptr},
    {CheckingKind::TruckGmp, "TyreChangedAndBack",
     [](HydroReportWindow& w) {
         w.choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("315/80 R22.5"));
         w.choose(QStringLiteral("ComboBox_Shiny"), kTyre);
     },
     nullptr},
    {CheckingKind::BusGmp, "Mass", [](HydroReportWindow& w) { w.numeric(kMass)->setValue(15000); }, "TabSheet9"},
    {CheckingKind::TruckGmp, "SpeedLimit", [](HydroReportWindow& w) { w.numeric(kSpeedLimitEdit)->setValue(50); }, "TabSheet14"},
    // Tab 12 reads the converter correction and writes it back: what it left there is its input.
    {CheckingKind::BusGmp, "ConverterCorrectionTyped",
     [](HydroReportWindow& w) {
         ASSERT_EQ(w.numeric(kConverterCorrectionEdit)->text(), QStringLiteral("0,900"));
         w.type(kConverterCorrectionEdit, QStringLiteral("0,8"));
     },
     "TabSheet12"},
    {CheckingKind::TruckGmp, "SameConverterCorrectionTypedAgain",
     [](HydroReportWindow& w) { w.type(kConverterCorrectionEdit, w.numeric(kConverterCorrectionEdit)->text()); }, nullptr},
    // The chosen gearbox's eighth gear, typed into its grid: no tab of a six-gear window reads it.
    {CheckingKind::BusGmp, "GearboxColumnNoTabReads",
     [](HydroReportWindow& w) {
         auto* grid = w.control<DataGrid>(kGearboxGrid);
         DataSetModel* model = grid->dataModel();
         const int row = grid->dataSet()->RecNo() - 1;
         ASSERT_TRUE(model->setData(model->index(row, model->columnOfField(QStringLiteral("8"))), QStringLiteral("0,5")));
     },
     nullptr},
};

}  // namespace

TEST_P(HydroInputChanges, NoAlarmForTheSameValuesAndTheFirstTabThatReadsAChange)
{
    const HydroChange& c = GetParam();
    expectChangeJudged(hydroCase(c.kind, c.change), c.firstReader);
}

INSTANTIATE_TEST_SUITE_P(Changes, HydroInputChanges, ::testing::ValuesIn(kHydroChanges),
                         [](const ::testing::TestParamInfo<HydroChange>& info) { return std::string(info.param.name); });

// The balance tab draws tab 9а's traction curves beside its own: after a change that makes 9а older
// it names 9а and draws none of its former rows.
TEST(HydroOlderResults, ATabDrawingAnOlderTabsRowsNamesIt)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        expectTabRefusedForAnOlderOne(hydroCase(kind, [](HydroReportWindow& w) { w.numeric(kMass)->setValue(15000); }),
                                      QStringLiteral("TabSheet11"), QStringLiteral("TabSheet9"));
    }
}

// A joint-point torque typed over with 1e308 overflows tab 8: it shows nothing of before, and the
// later tabs and the report name it.
TEST(HydroOlderResults, AFailedTabStopsTheLaterOnes)
{
    expectFailedTabStopsTheWalk(
        hydroCase(CheckingKind::BusGmp, [](HydroReportWindow& w) { w.type(jointTorqueEditName(0), QStringLiteral("1e308")); }),
        QStringLiteral("TabSheet8"), QStringLiteral("TabSheet14"), brokenBy(QStringLiteral("Floating point overflow")));
}

namespace {

class HydroFailureAlone : public ::testing::TestWithParam<FailureAlone<HydroReportWindow>> {};

const FailureAlone<HydroReportWindow> kHydroFailures[] = {
    {"NoConverterChosen", CheckingKind::BusGmp, [](HydroReportWindow& w) { w.markChosen(kConverterList, -1); },
     CheckingPage::JointOperation, kNoConverterChosenMessage, {}, kNoConverterChosenMessage},
    {"ZeroMass", CheckingKind::TruckGmp, [](HydroReportWindow& w) { w.numeric(kMass)->setValue(0); }, CheckingPage::Traction,
     QStringLiteral("Полная масса не может быть =0."), {}, QStringLiteral("Полная масска не может быть =0."),
     {CheckingPage::SpeedVsRpm}},
    {"Overflow", CheckingKind::BusGmp, [](HydroReportWindow& w) { w.type(jointTorqueEditName(0), QStringLiteral("1e308")); },
     CheckingPage::TurbineOutput, QStringLiteral("Floating point overflow"), brokenBy(QStringLiteral("Floating point overflow"))},
};

}  // namespace

TEST_P(HydroFailureAlone, LaterTabsAndTheReportNameItAsNotComputed)
{
    expectFailureAloneNamed(hydroCase(GetParam().kind, {}), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Failures, HydroFailureAlone, ::testing::ValuesIn(kHydroFailures),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A tab cleared because an earlier result no longer matched the inputs, then those inputs set back:
// the cleared tab holds no result, and what reads it says so.
struct ClearedTab {
    const char* name;
    std::function<void(HydroReportWindow&)> change;  // makes `older` older than the inputs
    CheckingPage older;
    CheckingPage cleared;  // shown while `older` is older
    std::function<void(HydroReportWindow&, const QString& mass, const QString& limit)> setBack;
    std::optional<CheckingPage> reader;  // shown after the inputs were set back
};

void PrintTo(const ClearedTab& c, std::ostream* os) { *os << c.name; }

class HydroClearedTab : public ::testing::TestWithParam<ClearedTab> {};

const ClearedTab kClearedTabs[] = {
    {"TimeTabClearedThenTheDistanceTab", [](HydroReportWindow& w) { w.numeric(kMass)->setValue(19000); },
     CheckingPage::Traction, CheckingPage::Time,
     [](HydroReportWindow& w, const QString& mass, const QString&) {
         w.type(kMass, mass);
         w.numeric(kSpeedLimitEdit)->setValue(50);
     },
     CheckingPage::Distance},
    {"DistanceTabClearedThenTheReport", [](HydroReportWindow& w) { w.numeric(kSpeedLimitEdit)->setValue(50); },
     CheckingPage::Time, CheckingPage::Distance,
     [](HydroReportWindow& w, const QString&, const QString& limit) { w.type(kSpeedLimitEdit, limit); }, std::nullopt},
};

}  // namespace

TEST_P(HydroClearedTab, CountsAsNeverComputedUntilShownAgain)
{
    const ClearedTab& c = GetParam();
    const OlderResultsCase<HydroReportWindow> hydro = hydroCase(CheckingKind::BusGmp, {});
    std::unique_ptr<HydroReportWindow> fresh = hydro.make();
    ReportSession session;
    std::unique_ptr<HydroReportWindow> w = hydro.make();
    hydro.walk(*w);
    const QString mass = w->numeric(kMass)->text();
    const QString limit = w->numeric(kSpeedLimitEdit)->text();
    ASSERT_EQ(mass, QStringLiteral("18000"));
    ASSERT_EQ(limit, QStringLiteral("62,00"));
    const QString older = w->window->page(c.older)->objectName();
    const QString cleared = w->window->page(c.cleared)->objectName();

    c.change(*w);
    w->ui->clear();
    showPageNamed(*w, cleared);
    ASSERT_EQ(firstNamed(w->ui->texts()), QStringList{olderTabText(tabCaption(*w, older))});
    c.setBack(*w, mass, limit);

    const QStringList named{failedTabText(tabCaption(*w, cleared), clearedFor(tabCaption(*w, older)))};
    if (c.reader) {
        const QString reader = w->window->page(*c.reader)->objectName();
        w->ui->clear();
        showPageNamed(*w, reader);
        EXPECT_EQ(firstNamed(w->ui->texts()), named);
        EXPECT_EQ(pageDisplay(*w, reader), pageDisplay(*fresh, reader)) << "nothing of the earlier walk";
    }
    EXPECT_EQ(pageDisplay(*w, cleared), pageDisplay(*fresh, cleared));
    pressReportButton(*w, session);
    EXPECT_EQ(w->ui->texts(), named);
    EXPECT_FALSE(QFileInfo::exists(session.target()));
}

INSTANTIATE_TEST_SUITE_P(Cases, HydroClearedTab, ::testing::ValuesIn(kClearedTabs),
                         [](const ::testing::TestParamInfo<ClearedTab>& info) { return std::string(info.param.name); });

TEST(HydroOlderResults, AReopenedWindowNamesTheFirstTabUntilWalkedAgain)
{
    // A showing clears the gearbox and converter lists: the user chooses them again.
    auto chooseAgain = [](HydroReportWindow& w) {
        w.choose(QStringLiteral("ComboBox_name_transmiss"), kGearbox);
        w.chooseConverter(kConverter);
        w.ui->clear();
    };
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        expectReopenedRefused(hydroCase(kind, {}), std::function<void(HydroReportWindow&)>(chooseAgain),
                              CheckingPage::JointOperation, kClosedWhy);
    }
}

// After a reopen, a tab names the first tab to compute and then only the results it reads itself,
// not those they were computed from: the time tab reads the dynamic factors alone, never 8 or 9а.
TEST(HydroOlderResults, AStopAfterAReopenNamesOnlyWhatTheTabReads)
{
    const struct {
        const char* tab;
        std::vector<CheckingPage> reads;
    } cases[] = {
        // Shown in this order, no tab read was stopped by an earlier case (a stop says why anew).
        {"TabSheet16", {CheckingPage::TurbineOutput, CheckingPage::Balance}},
        {"TabSheet15", {CheckingPage::Dynamic, CheckingPage::Time}},
        {"TabSheet14", {CheckingPage::Dynamic}},
    };
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        const auto w = hydroCase(kind, {}).make();
        w->showEveryPage();
        w->window->close();
        w->window->show();
        w->choose(QStringLiteral("ComboBox_name_transmiss"), kGearbox);
        w->chooseConverter(kConverter);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gmpName(kind)) + " " + c.tab);
            w->ui->clear();
            showPageNamed(*w, QString::fromLatin1(c.tab));
            const QString first = tabCaption(*w, w->window->page(CheckingPage::JointOperation)->objectName());
            QStringList lines{failedTabText(first, kClosedWhy),
                              QStringLiteral("Закладка читает и другие результаты, которые нужно рассчитать заново:")};
            for (CheckingPage read : c.reads)
                lines << QStringLiteral("«%1»: не рассчитано: %2;")
                             .arg(tabCaption(*w, w->window->page(read)->objectName()), kClosedWhy);
            lines.last().replace(lines.last().size() - 1, 1, QLatin1Char('.'));
            EXPECT_EQ(w->ui->texts(), QStringList{lines.join(QLatin1Char('\r'))});
        }
    }
}

namespace {

// ГТ-340 with K 0,9 on its 0,8 curve: a transparency of 0,918, which sets no correction factor, so
// tab 12 computes with the one typed; and a converter of the same curves but an empty 0,9 curve,
// whose transparency divides by zero.
const QString kNoTopCurveConverter = QStringLiteral("ГТ-без 0,9");
void opaqueConverterAndOneWithoutTopCurve(DbConnection& c)
{
    c.exec(QStringLiteral("UPDATE Tab_Converter_M_80 SET K = 0.9"));
    c.exec(QStringLiteral("INSERT INTO Tab_Converter (ID, Obosn_Converter) VALUES (2, ?)"), {kNoTopCurveConverter});
    for (const char* table : {"Tab_Converter_M_80", "Tab_Converter_M_60", "Tab_Converter_M_40", "Tab_Converter_M_20"})
        c.exec(QStringLiteral("INSERT INTO %1 (n, M, K, i, IDD) SELECT n, M, K, i, 2 FROM %1 WHERE IDD = 1")
                   .arg(QLatin1String(table)));
}

// Every tab in order, whatever they say.
void walkAll(HydroReportWindow& w)
{
    for (int page = 0; page < w.window->Zakladki()->count(); ++page)
        w.window->Zakladki()->setCurrentIndex(page);
}

// The accelerations through the converter, forward and reverse, as stored: "V a" per row.
QStringList converterAccelerations(const HydroReportWindow& w)
{
    QStringList rows;
    for (const char* table : {"Tab_Temp_a_ot_V1_100", "Tab_Temp_a_ot_V1_100_R"})
        for (const QVariantList& row :
             w.stored(QStringLiteral("SELECT V, a FROM %1 ORDER BY rowid").arg(QLatin1String(table))))
            rows << QString::number(row[0].toDouble(), 'g', 17) + u' ' + QString::number(row[1].toDouble(), 'g', 17);
    return rows;
}

}  // namespace

// A correction factor typed on tab 12 is the user's input: a showing of tab 12 that failed, was
// refused or was stopped leaves it as typed, and the tab, shown again, computes from it the
// accelerations it computed before.
TEST(HydroOlderResults, ATypedCorrectionOutlivesAShowingThatDidNotCompute)
{
    const QString correction = QStringLiteral("0,7");
    const struct {
        const char* name;
        std::function<void(HydroReportWindow&)> spoil;    // tab 12 then shows nothing computed
        std::function<void(HydroReportWindow&)> restore;  // the inputs as they were
    } cases[] = {
        {"failed: a converter without its 0,9 curve",
         [](HydroReportWindow& w) {
             w.chooseConverter(kNoTopCurveConverter);
             walkAll(w);
             w.ui->clear();
             w.showPage(CheckingPage::Acceleration);
         },
         [](HydroReportWindow& w) { w.chooseConverter(kConverter); }},
        {"refused: the adhesion factor emptied",
         [](HydroReportWindow& w) {
             w.type(kAdhesionFactorEdit, QString());
             w.showPage(CheckingPage::Acceleration);
         },
         [](HydroReportWindow&) {}},
        {"stopped: the gross mass changed",
         [](HydroReportWindow& w) {
             w.numeric(kMass)->setValue(w.numeric(kMass)->Value() + 1000);
             w.showPage(CheckingPage::Acceleration);
         },
         [](HydroReportWindow& w) { w.numeric(kMass)->setValue(w.numeric(kMass)->Value() - 1000); }},
    };
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gmpName(kind)) + " " + c.name);
            HydroReportWindow w(kind, opaqueConverterAndOneWithoutTopCurve);
            w.chooseInputs();
            w.showEveryPage();
            w.type(kConverterCorrectionEdit, QStringLiteral("0,7"));
            w.showPage(CheckingPage::Acceleration);
            ASSERT_EQ(w.ui->texts(), QStringList{});
            ASSERT_EQ(w.numeric(kConverterCorrectionEdit)->text(), correction);
            const QStringList typed = converterAccelerations(w);
            ASSERT_FALSE(typed.isEmpty());

            c.spoil(w);
            EXPECT_EQ(w.ui->texts().size(), 1);
            EXPECT_FALSE(w.window->resultRecord().isCurrent(w.window->page(CheckingPage::Acceleration)->objectName()));
            EXPECT_EQ(w.numeric(kConverterCorrectionEdit)->text(), correction);

            c.restore(w);
            w.ui->clear();
            w.showEveryPage();
            EXPECT_EQ(w.numeric(kConverterCorrectionEdit)->text(), correction);
            EXPECT_EQ(converterAccelerations(w), typed);
        }
}

// The correction factor emptied after a walk: tab 12 refuses reading it, and shows what a new
// window shows, the transparency of the first walk cleared, the emptied field left as it is.
TEST(HydroOlderResults, ATabRefusedForAnEmptiedCorrectionShowsWhatANewWindowShows)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        auto emptied = [kind] {
            auto w = std::make_unique<HydroReportWindow>(kind);
            w->chooseInputs();
            w->type(kConverterCorrectionEdit, QString());
            w->ui->clear();
            return w;
        };
        const auto fresh = emptied();
        walkAll(*fresh);
        ASSERT_EQ(fresh->numeric(kTransparencyEdit)->text(), QStringLiteral("0"));

        HydroReportWindow w(kind);
        w.chooseInputs();
        w.showEveryPage();
        ASSERT_EQ(w.numeric(kTransparencyEdit)->text(), QStringLiteral("1,102"));
        w.type(kConverterCorrectionEdit, QString());
        w.ui->clear();
        walkAll(w);
        EXPECT_EQ(w.ui->texts(), fresh->ui->texts());
        EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Не заполнено поле «Поправочный коэффициент ГТ».")});
        EXPECT_EQ(pageDisplay(w, QStringLiteral("TabSheet12")), pageDisplay(*fresh, QStringLiteral("TabSheet12")));
        EXPECT_EQ(w.numeric(kTransparencyEdit)->text(), QStringLiteral("0"));
    }
}

// Rows that another run of the program left, some in tables the connect keeps: a tab refused, by
// its own check or for an earlier tab, shows none of them.
TEST(HydroOlderResults, ARefusedTabShowsNoRowsLeftByAnotherRun)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        HydroReportWindow w(kind, [kind](DbConnection& c) {
            for (const auto& [sql, values] : rowsLeftByAnotherRun(kind))
                c.exec(sql, values);
        });
        w.chooseInputs();
        expectNoRowsLeftAfterARefusal<HydroReportWindow>(w, [](HydroReportWindow& w) { w.markChosen(kConverterList, -1); });
    }
}

namespace {

QString tractionTab(CheckingKind kind)
{
    return kind == CheckingKind::BusGmp ? QStringLiteral("9а.Тяговая характеристика по V->")
                                        : QStringLiteral("9а.Тяговая характеристика->");
}

QString typedOverText(const HydroReportWindow& w, const QString& edit, const QString& tab)
{
    return QStringLiteral("Поле «%1» изменено вручную после расчёта закладки «%2». Пройдите закладки заново, начиная с неё.")
        .arg(fieldCaption(w.control<QWidget>(edit)), tab);
}

const QList<CheckingPage> kAfterTraction = {CheckingPage::Dynamic,      CheckingPage::Balance, CheckingPage::Acceleration,
                                            CheckingPage::Time,         CheckingPage::Distance, CheckingPage::Fuel};

}  // namespace

// A result typed over is the user's value, not what its tab computed: the report refuses, naming
// the field and its tab, and writes nothing; the tab shown again, the report prints what it computed.
TEST(HydroOlderResults, AResultTypedOverStopsTheReportUntilItsTabComputesAgain)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        ReportSession session;
        HydroReportWindow w(kind);
        w.chooseInputs();
        w.showEveryPage();
        const QString vmax = w.numeric(kVmaxEdit)->text();
        ASSERT_NE(vmax, QStringLiteral("999,0"));
        w.type(kVmaxEdit, QStringLiteral("999"));
        pressReportButton(w, session);
        EXPECT_EQ(w.ui->texts(), QStringList{typedOverText(w, kVmaxEdit, tractionTab(kind))});
        EXPECT_FALSE(QFileInfo::exists(session.target()));

        w.ui->clear();
        w.showPage(CheckingPage::Traction);
        ASSERT_EQ(w.ui->texts(), QStringList{});
        pressReportButton(w, session);
        EXPECT_EQ(w.ui->texts(), QStringList{});
        ASSERT_TRUE(QFileInfo::exists(session.target()));
        const QStringList lines = readReport(session.target()).paragraphTexts().join(u'\n').split(u'\n');
        EXPECT_TRUE(lines.contains(QStringLiteral("Максимальная скорость при выбранной частоте двигателя: %1 км/ч").arg(vmax)))
            << lines.filter(QStringLiteral("Максимальная скорость")).join(u'\n').toStdString();
    }
}

// The tab whose page holds the control, as its tab names it.
QString tabOf(const HydroReportWindow& w, const QString& control)
{
    const QWidget* field = w.control<QWidget>(control);
    for (const QTabWidget* tabs : w.window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(field))
                return tabs->tabText(i);
    ADD_FAILURE() << "no tab holds " << control.toStdString();
    return {};
}

// A result typed over that later tabs read makes those tabs older as well: the first click names
// what the user typed, not a later tab.
TEST(HydroOlderResults, TheFirstRefusalNamesTheResultTypedOver)
{
    const struct {
        const char* name;
        QString edit;
        QString typed;
    } cases[] = {
        {"the adhesion dynamic factor", kAdhesionFactorEdit, QStringLiteral("0,5")},
        {"the joint speed at i 0,9", jointSpeedEditName(0), QStringLiteral("1500")},
    };
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gmpName(kind)) + " " + c.name);
            ReportSession session;
            HydroReportWindow w(kind);
            w.chooseInputs();
            w.showEveryPage();
            ASSERT_NE(w.numeric(c.edit)->text(), c.typed);
            w.type(c.edit, c.typed);
            pressReportButton(w, session);
            EXPECT_EQ(w.ui->texts(), QStringList{typedOverText(w, c.edit, tabOf(w, c.edit))});
            EXPECT_FALSE(QFileInfo::exists(session.target()));
        }
}

// The bus's «Пересчитать при изменении» computes the adhesion force for an angle typed over the
// computed one, and the later tabs follow; the grade beside that angle is no conversion of it, so
// the report refuses, naming the angle. The truck's button computes the whole tab, angle included.
TEST(HydroOlderResults, AnAngleTypedOverTheComputedGradeStopsTheReport)
{
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        SCOPED_TRACE(gmpName(kind));
        const QString angle = kind == CheckingKind::BusGmp ? kBusGrade02DegreesEdit : kTruckGrade02DegreesEdit;
        ReportSession session;
        HydroReportWindow w(kind);
        w.chooseInputs();
        w.showEveryPage();
        w.showPage(CheckingPage::Traction);
        w.type(angle, QStringLiteral("20"));
        w.click(kRecalculateAdhesionButton);
        for (CheckingPage page : kAfterTraction)
            w.showPage(page);
        ASSERT_EQ(w.ui->texts(), QStringList{});
        pressReportButton(w, session);
        if (kind == CheckingKind::BusGmp) {
            EXPECT_EQ(w.ui->texts(), QStringList{typedOverText(w, angle, tractionTab(kind))});
            EXPECT_FALSE(QFileInfo::exists(session.target()));
        } else {
            EXPECT_EQ(w.ui->texts(), QStringList{});
            EXPECT_NE(w.numeric(angle)->text(), QStringLiteral("20,0"));
        }
    }
}

// Once the bus's button has computed the adhesion force again, the force is the button's result: a
// value typed over it afterwards is named first, before the later tab that read the force goes older.
TEST(HydroOlderResults, AForceTypedOverAfterTheAdhesionButtonStopsTheReport)
{
    ReportSession session;
    HydroReportWindow w(CheckingKind::BusGmp);
    w.chooseInputs();
    w.showEveryPage();
    w.showPage(CheckingPage::Traction);
    w.click(kRecalculateAdhesionButton);
    ASSERT_EQ(w.ui->texts(), QStringList{});
    ASSERT_NE(w.numeric(kAdhesionForceEdit)->text(), QStringLiteral("99,0"));
    w.type(kAdhesionForceEdit, QStringLiteral("99,0"));
    pressReportButton(w, session);
    EXPECT_EQ(w.ui->texts(), QStringList{typedOverText(w, kAdhesionForceEdit, tractionTab(CheckingKind::BusGmp))});
    EXPECT_FALSE(QFileInfo::exists(session.target()));
}

// «Пересчитать при изменении» is a calculation like a tab's: with the tab's inputs changed since it
// computed, the bus's button stops, naming the tab, and writes nothing.
TEST(HydroOlderResults, TheAdhesionRecalculationStopsOnAnOlderTab)
{
    HydroReportWindow w(CheckingKind::BusGmp);
    w.chooseInputs();
    w.showEveryPage();
    w.showPage(CheckingPage::Traction);
    const QString force = w.numeric(kAdhesionForceEdit)->text();
    w.numeric(kAdhesionCoefficientEdit)->setValue(0.5);
    w.ui->clear();
    w.click(kRecalculateAdhesionButton);
    EXPECT_EQ(w.ui->texts(), QStringList{QStringLiteral("Исходные данные изменились после расчёта закладки «%1». Пройдите "
                                                        "закладки заново, начиная с неё.")
                                             .arg(tractionTab(CheckingKind::BusGmp))});
    EXPECT_EQ(w.numeric(kAdhesionForceEdit)->text(), force);
}

// A calculation reads the gearbox its list shows: with none shown (a fresh window, or a window
// opened again, whose showing empties the list), the first tab that reads the gearbox stops,
// naming the list, and computes nothing from a record no list shows.
TEST(HydroOlderResults, ATabReadingAGearboxNoListShowsStopsNamingIt)
{
    const QString noGearbox = QStringLiteral("Вы не выбрали АКПП в закладке 1.");
    for (CheckingKind kind : {CheckingKind::BusGmp, CheckingKind::TruckGmp}) {
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(gmpName(kind)) + (reopened ? " reopened" : " fresh"));
            HydroReportWindow w(kind);
            w.chooseInputs();
            if (reopened) {
                w.showEveryPage();
                w.window->close();
                w.window->show();
                w.chooseConverter(kConverter);
            } else {
                w.markChosen(QStringLiteral("ComboBox_name_transmiss"), -1);
            }
            ASSERT_EQ(w.list(QStringLiteral("ComboBox_name_transmiss"))->currentIndex(), -1);
            w.ui->clear();
            for (CheckingPage page : {CheckingPage::JointOperation, CheckingPage::TurbineOutput, CheckingPage::Traction})
                w.showPage(page);
            EXPECT_EQ(w.ui->texts(), QStringList{noGearbox});
            EXPECT_FALSE(w.window->resultRecord().isCurrent(w.window->page(CheckingPage::Traction)->objectName()));
            w.ui->clear();
            w.showPage(CheckingPage::Grade);
            EXPECT_EQ(w.ui->texts().size(), 1);
            EXPECT_FALSE(w.window->resultRecord().isCurrent(w.window->page(CheckingPage::Grade)->objectName()));
        }
    }
}
