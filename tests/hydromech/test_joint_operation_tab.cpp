/*
 * Drives tab 7 (the joint operation of engine and converter) and tab 8 (turbine output) through a
 * GmpTestWindow whose database is seeded per test with engine torque points and converter curves.
 * A test sets the inputs other tabs would leave, shows tab 7, then checks four things: the
 * net-torque rows stored in Tab_Temp_M_Otbor, the crossing edits per converter curve, the charts,
 * and where the walk left each query's cursor. Tab 8 reads the crossings tab 7 wrote, so it is
 * shown after tab 7. Messages land in the window's recording UI service, which prepare() empties
 * so that each assertion sees only the showing under test.
 */
#include "gmp_window_fixture.h"

#include "hydromech/joint_operation_tab.h"
#include "hydromech/turbine_output_tab.h"
#include "platform/data/sql_access.h"

#include <QGroupBox>
#include <QLabel>

#include <cmath>

using namespace zvk;
using namespace zvk::test;

namespace {

// Names as the starter database stores them; JointInputs chooses them by default, and
// StarterDatabaseEngineAndConverterMeetOnAllFiveCurves expects them to cross on every curve.
const QString kStarterConverter = QStringLiteral("ГТ-340 (комплексный)");
const QString kStarterEngine = QStringLiteral("Д6-240 (дизель 240 кВт)");
// Tab 7's chart. Its LineSeries_M_engin_otbor series is compared with the stored net-torque rows.
const QString kJointChart = QStringLiteral("DBChart_Md_Mgt");

// One engine torque point, speed n in rpm and torque M in N·m, stored as a Tab_Dvig_M row.
struct EnginePoint {
    int n;
    double M;
};

// Points are inserted in the order given, which the out-of-order and zero-speed cases rely on,
// because the record numbers they expect follow that order.
void seedEngine(DbConnection& c, const QString& name, const std::vector<EnginePoint>& points)
{
    c.exec(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig) VALUES (?)"), {name});
    QSqlQuery id(zvk::sqlDatabase(c));
    // Reads the new engine's ID as the largest ID. This holds because the insert just above is the
    // latest, and each point is linked to the engine through IDD.
    id.exec(QStringLiteral("SELECT MAX(ID) FROM Tab_Dvig"));
    // Moves onto the single result row; before this call, value(0) has no row to read.
    id.next();
    for (const EnginePoint& p : points)
        c.exec(QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, ?, ?)"), {p.n, p.M, id.value(0)});
}

// The inputs that other tabs leave for tab 7.
struct JointInputs {
    QString converter = kStarterConverter;  // empty: none chosen
    QString engine = kStarterEngine;        // empty: none chosen
    // Take-offs typed on other tabs. Zero for both leaves the engine's torque as stored, as
    // NoTakeOffKeepsTheTorque shows.
    double fanPump = 0;
    double compressor = 0;
    // Written to max_n_1, the speed above which tab 7's walk of the engine points stops.
    double rpmLimit = 2600;
};

// Sets each input the way a user would. An empty name skips the choice, so a test can leave the
// converter or engine unchosen.
void prepare(GmpTestWindow& w, const JointInputs& in)
{
    if (!in.converter.isEmpty())
        w.chooseConverter(in.converter);
    if (!in.engine.isEmpty())
        w.choose(kEngineList, in.engine);  // reads the engine's curves and sets the limits
    // The take-offs and the limit are set after the engine choice, so the limits that choice sets
    // do not replace the test's values.
    w.numeric(QStringLiteral("spSkinNumericEdit_otbor_nasos"))->setValue(in.fanPump);
    w.numeric(QStringLiteral("spSkinNumericEdit_otbor_compressor"))->setValue(in.compressor);
    w.numeric(QStringLiteral("max_n_1"))->setValue(in.rpmLimit);
    // Drops messages the choices raised, so later checks count only what the page showing says.
    w.ui->clear();
}

// Stored rows in the order written (rowid), as (speed, net torque) pairs.
std::vector<std::pair<int, double>> netTorqueRows(const GmpTestWindow& w)
{
    std::vector<std::pair<int, double>> rows;
    for (const QVariantList& r : w.stored(QStringLiteral("SELECT n_otbor, M_otbor FROM Tab_Temp_M_Otbor ORDER BY rowid")))
        rows.emplace_back(r[0].toInt(), r[1].toDouble());
    return rows;
}

double value(const GmpTestWindow& w, const QString& edit) { return w.numeric(edit)->Value(); }

}  // namespace

// ---- net torque ------------------------------------------------------------------------------

namespace {

// One net-torque scenario: engine points, take-offs, limit, the rows expected, and the 1-based
// record of ADOQuery_dvig_M the walk ends on.
struct NetTorqueCase {
    const char* name;
    std::vector<EnginePoint> engine;
    double fanPump, compressor, limit;
    std::vector<std::pair<int, double>> expected;
    int engineRecord;  // where the walk leaves the engine's torque points
};
// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const NetTorqueCase& c, std::ostream* os) { *os << c.name; }

class NetTorqueThroughTab : public ::testing::TestWithParam<NetTorqueCase> {};

// Net torque at 2050 rpm, a speed between the keyed ones, using the 1900-rpm fractions 0.31 and
// 0.34: 1000 − (14.4415 + 7.9195) ≈ 977.639.
const double kInherited = 1000 - (10 * 0.31 * 9550 / 2050.0 + 5 * 0.34 * 9550 / 2050.0);

}  // namespace

// Seeds an engine named Тест, applies the case's take-offs and limit, and shows tab 7. It then
// compares each stored row, the chart's point count and the engine cursor with the case.
TEST_P(NetTorqueThroughTab, WritesTheRowsOfTheLimitedCurve)
{
    const NetTorqueCase& c = GetParam();
    GmpTestWindow w(CheckingKind::BusGmp, [&c](DbConnection& db) { seedEngine(db, QStringLiteral("Тест"), c.engine); });
    JointInputs in;
    in.engine = QStringLiteral("Тест");
    in.fanPump = c.fanPump;
    in.compressor = c.compressor;
    in.rpmLimit = c.limit;
    prepare(w, in);
    w.showPage(CheckingPage::JointOperation);

    const auto rows = netTorqueRows(w);
    // Stops before the loop so that rows of different counts are never indexed past the shorter
    // vector.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].first, c.expected[r].first) << "row " << r;
        EXPECT_NEAR(rows[r].second, c.expected[r].second, 1e-9) << "row " << r;
    }
    // The chart draws what was written.
    EXPECT_EQ(w.seriesPoints(kJointChart, QStringLiteral("LineSeries_M_engin_otbor")).size(), qsizetype(rows.size()));
    // The record the walk left current, counted in stored order, not in speed order.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_dvig_M")).RecNo(), c.engineRecord);
}

// The first point is always written, even above the limit (LimitBelowTheFirstPointKeepsIt), and
// the walk then stops on the first point above the limit. PumpAt2000 works out as
// 10·0.37·9550/2000 = 17.6675, so 800 − 17.6675 = 782.3325. LargeTakeOffs gives 50 − (38.2 +
// 47.75) = −35.95, with no floor at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetTorqueThroughTab,
    ::testing::Values(
        NetTorqueCase{"NoTakeOffKeepsTheTorque", {{1000, 900}, {1500, 1100}}, 0, 0, 2600, {{1000, 900}, {1500, 1100}}, 2},
        NetTorqueCase{"PumpAt2000", {{2000, 800}}, 10, 0, 2600, {{2000, 782.3325}}, 1},
        NetTorqueCase{"SpeedOffTheKeysKeepsThePreviousFractions",
                      {{1800, 1000}, {1900, 1000}, {2050, 1000}, {2100, 1000}},
                      10,
                      5,
                      3000,
                      {{1800, 1000 - (10 * 0.26 * 9550 / 1800.0 + 5 * 0.28 * 9550 / 1800.0)},
                       {1900, 1000 - (10 * 0.31 * 9550 / 1900.0 + 5 * 0.34 * 9550 / 1900.0)},
                       {2050, kInherited},
                       {2100, 1000 - (10 * 0.44 * 9550 / 2100.0 + 5 * 0.48 * 9550 / 2100.0)}},
                      4},
        // Points entered out of order are walked in rising speed up to the limit; the walk ends on
        // the first point above it, the 2200-rpm point, stored third.
        NetTorqueCase{"PointsOutOfOrderAreWalkedInRisingSpeedUpToTheLimit",
                      {{1800, 1000}, {2000, 1000}, {2200, 1000}, {1900, 1000}},
                      0,
                      0,
                      2000,
                      {{1800, 1000}, {1900, 1000}, {2000, 1000}},
                      3},
        NetTorqueCase{"LimitBelowTheFirstPointKeepsIt", {{1800, 1000}, {2000, 1000}}, 0, 0, 1500, {{1800, 1000}}, 2},
        NetTorqueCase{"LargeTakeOffsGoNegative", {{1000, 50}}, 100, 100, 2600,
                      {{1000, 50 - (100 * 0.04 * 9550 / 1000.0 + 100 * 0.05 * 9550 / 1000.0)}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A point at zero speed is the first of the walk whatever its place among the points entered: the
// tab ends in the error box before any row, the points' grid on the point that failed.
TEST(NetTorqueThroughTabFailure, AZeroEngineSpeedEndsTheTab)
{
    // The zero-speed point is stored third but comes first in speed order. The take-off of 10
    // keeps a take-off term in the net torque.
    GmpTestWindow w(CheckingKind::TruckGmp, [](DbConnection& db) {
        seedEngine(db, QStringLiteral("Ноль"), {{1000, 900}, {1200, 950}, {0, 100}, {1400, 1000}});
    });
    JointInputs in;
    in.engine = QStringLiteral("Ноль");
    in.fanPump = 10;
    in.rpmLimit = 3000;
    prepare(w, in);
    w.showPage(CheckingPage::JointOperation);

    // Exactly one message, and it is an error; any extra message would mean the handler went on.
    ASSERT_EQ(w.ui->shown.size(), 1);
    EXPECT_EQ(w.ui->shown[0].kind, MessageKind::Error);
    EXPECT_EQ(netTorqueRows(w).size(), 0u);
    // Record 3 is the zero point's stored place, so the cursor stays on the point that failed.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_dvig_M")).RecNo(), 3);  // the point that failed
    // No crossing search ran, so every curve's joint speed keeps zero.
    for (int c = 0; c < kConverterCurveCount; ++c)
        EXPECT_EQ(value(w, jointSpeedEditName(c)), 0.0);
}

// ---- joint points and turbine output ----------------------------------------------------------

namespace {

// A worked chain: the net-torque segment (1000, 500)-(2000, 700) meets the 0.9 curve's
// segment (1000, 800)-(2000, 400) at 1500 rpm and 600 N·m; with K = 1.1 and i = 0.9 on the
// curve's last record the turbine gives 660 N·m at 1350 rpm, 93.555 kW.
void seedWorkedExample(DbConnection& db)
{
    seedEngine(db, QStringLiteral("Пример"), {{1000, 500}, {2000, 700}});
    // Records are (n, M, K, i). K 1.5 on the first record and 1.1 on the last shows that the
    // turbine reads the last record, giving 600 · 1.1 = 660.
    seedConverter(db, QStringLiteral("Пример ГТ"), {{{1000, 800, 1.5, 0.9}, {2000, 400, 1.1, 0.9}}});
    // Same torque line but i = 0 on both records, for the zero-ratio case of the turbine tab.
    seedConverter(db, QStringLiteral("Без i"), {{{1000, 800, 1.1, 0.0}, {2000, 400, 1.1, 0.0}}});
}

// Take-offs stay zero and the limit stays 2600, so the net torque is the engine's 500–700 line and
// both points are walked.
JointInputs workedInputs(const char* converter)
{
    JointInputs in;
    in.converter = QString::fromUtf8(converter);
    in.engine = QStringLiteral("Пример");
    return in;
}

// Runs each test for the bus and the truck window.
class JointTab : public ::testing::TestWithParam<CheckingKind> {};

}  // namespace

TEST_P(JointTab, WorkedExampleFromJointPointToTurbineOutput)
{
    GmpTestWindow w(GetParam(), seedWorkedExample);
    prepare(w, workedInputs("Пример ГТ"));
    w.showPage(CheckingPage::JointOperation);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
    // The crossing of 500 + 0.2(n − 1000) and 800 − 0.4(n − 1000): 300 = 0.6(n − 1000), so n =
    // 1500 and M = 600.
    EXPECT_EQ(value(w, QStringLiteral("spSkinNumericEdit_int_n_09")), 1500.0);
    EXPECT_DOUBLE_EQ(value(w, QStringLiteral("spSkinNumericEdit_int_M_09")), 600.0);
    // Only the first curve gives a crossing here; every other curve's edits stay at zero.
    for (int c = 1; c < kConverterCurveCount; ++c) {
        EXPECT_EQ(value(w, jointSpeedEditName(c)), 0.0);
        EXPECT_EQ(value(w, jointTorqueEditName(c)), 0.0);
    }
    EXPECT_FALSE(w.control<QGroupBox>(QStringLiteral("GroupBox_intersection_converterEngin"))->isHidden());
    // The expected outer height differs by window kind, 796 for the truck and 800 for the bus.
    EXPECT_EQ(outerHeight(w.window.get()), GetParam() == CheckingKind::TruckGmp ? 796 : 800);
    // The search leaves the walked curve on its last record, whose K the turbine uses.
    EXPECT_EQ(w.query(QStringLiteral("ADOQuery_Converter_M_100")).RecNo(), 2);

    // Tab 8 reads the crossing tab 7 just wrote, and K and i from the record the search left
    // current.
    w.showPage(CheckingPage::TurbineOutput);
    EXPECT_DOUBLE_EQ(value(w, QStringLiteral("spSkinNumericEdit_M_turbina_09")), 660.0);
    EXPECT_DOUBLE_EQ(value(w, QStringLiteral("spSkinNumericEdit_n_turbina_09")), 1350.0);
    // Power is M·K·0.105·n·i/1000 kW: 660 · 0.105 · 1350 / 1000 = 93.555.
    EXPECT_NEAR(value(w, QStringLiteral("spSkinNumericEdit_P_turbina_09")), 93.555, 1e-9);
    // The edit shows one decimal, so 93.555 reads 93.6.
    EXPECT_EQ(w.numeric(QStringLiteral("spSkinNumericEdit_P_turbina_09"))->text(), QStringLiteral("93.6"));
    for (int c = 1; c < kConverterCurveCount; ++c) {
        EXPECT_EQ(value(w, turbineSpeedEditName(c)), 0.0);
        EXPECT_EQ(value(w, turbineTorqueEditName(c)), 0.0);
        EXPECT_EQ(value(w, turbinePowerEditName(c)), 0.0);
    }
    EXPECT_EQ(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_M_vyhod"), QStringLiteral("LineSeries_M_converter_turbina")),
              (QList<QPointF>{{1350, 660}}));
    const QList<QPointF> power =
        w.seriesPoints(QStringLiteral("DBChart_dvig_converter_P_vyhod"), QStringLiteral("LineSeries_P_converter_turbina"));
    ASSERT_EQ(power.size(), 1);
    EXPECT_NEAR(power[0].y(), 93.555, 1e-9);
    // The speed series of the torque chart is left empty; the only point plotted is torque against
    // turbine speed.
    EXPECT_TRUE(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_M_vyhod"), QStringLiteral("LineSeries_n_converter_turbina"))
                    .isEmpty());
}

TEST_P(JointTab, StarterDatabaseEngineAndConverterMeetOnAllFiveCurves)
{
    GmpTestWindow w(GetParam());
    // Default inputs: the starter converter and engine, no take-offs, limit 2600.
    prepare(w, JointInputs{});
    w.showPage(CheckingPage::JointOperation);
    w.showPage(CheckingPage::TurbineOutput);
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();

    // Crossings worked out by hand from the starter curves (straight lines between points).
    const struct {
        // Per curve: the crossing speed and torque, and the K and i of that curve's last record.
        double n, M, K, i;
    } expected[] = {
        {2298, 980 - 80 * (119.9 / 243.5), 0.98, 0.9},
        {2098, 1040 - 60 * (124.0 / 252.4), 1.08, 0.8},
        {1848, 1080 - 40 * (67.2 / 277.6), 1.45, 0.6},
        {1600, 1100, 1.85, 0.4},
        {1400, 1100, 2.3, 0.2},
    };
    for (int c = 0; c < kConverterCurveCount; ++c) {
        const auto& e = expected[c];
        EXPECT_EQ(value(w, jointSpeedEditName(c)), e.n) << c;
        EXPECT_NEAR(value(w, jointTorqueEditName(c)), e.M, 1e-9) << c;
        EXPECT_NEAR(value(w, turbineTorqueEditName(c)), e.M * e.K, 1e-9) << c;
        EXPECT_NEAR(value(w, turbineSpeedEditName(c)), e.n * e.i, 1e-9) << c;
        // Power with 0.105 standing for 2π/60 (rpm to rad/s), divided by 1000 for kW.
        EXPECT_NEAR(value(w, turbinePowerEditName(c)), e.M * e.K * 0.105 * e.n * e.i / 1000, 1e-9) << c;
    }
    // Nine net-torque rows are written for the starter engine under the 2600 limit, and five power
    // points are charted, one per curve.
    EXPECT_EQ(netTorqueRows(w).size(), 9u);
    EXPECT_EQ(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_P_vyhod"), QStringLiteral("LineSeries_P_converter_turbina")).size(),
              5);
}

// The gear-1 engine-speed limit emptied by the user: one message naming it, before any row, any
// search for crossings or any advice.
TEST_P(JointTab, EmptiedGearOneLimitIsNamedBeforeAnything)
{
    GmpTestWindow w(GetParam(), seedWorkedExample);
    prepare(w, workedInputs("Пример ГТ"));
    // Both an empty and a blank text count as an unfilled field.
    for (const char* text : {"", " "}) {
        SCOPED_TRACE(text);
        w.numeric(gearLimitEdit(1))->setText(QString::fromLatin1(text));
        // Cleared per pass, so each text is judged on its own showing.
        w.ui->clear();
        w.showPage(CheckingPage::JointOperation);
        EXPECT_EQ(w.ui->texts(),
                  QStringList{QStringLiteral("Не заполнено поле «Ограничьте эту частоту при разгоне на 1-й передаче».")});
        // The refusal comes before any row is written or any crossing is searched for.
        EXPECT_TRUE(netTorqueRows(w).empty());
        EXPECT_EQ(value(w, QStringLiteral("spSkinNumericEdit_int_n_09")), 0.0);
    }
}

TEST_P(JointTab, NoCrossingWarnsTwiceWithTheWindowsWording)
{
    GmpTestWindow w(GetParam(), [](DbConnection& db) {
        // Every curve lies at 5000–6000 N·m, far above any engine torque, so no curve crosses.
        std::vector<std::vector<LoadPoint>> high(kConverterCurveCount, {{1000, 5000, 1, 1}, {2600, 6000, 1, 1}});
        seedConverter(db, QStringLiteral("Высокий"), high);
    });
    JointInputs in;
    in.converter = QStringLiteral("Высокий");
    prepare(w, in);
    w.showPage(CheckingPage::JointOperation);
    // The warning names the window's top curve, 0.9 for the truck and 0.8 for the bus, followed by
    // '\r' and the rest of the text.
    const QString first = GetParam() == CheckingKind::TruckGmp
                              ? QStringLiteral("Кривая передаточного отношения гидротрансформатора = 0.9 ")
                              : QStringLiteral("Кривая передаточного отношения гидротрансформатора = 0.8 ");
    ASSERT_EQ(w.ui->texts().size(), 2);
    EXPECT_EQ(w.ui->texts()[0], QStringLiteral("Нет пересечений графиков"));
    EXPECT_TRUE(w.ui->texts()[1].startsWith(first + QLatin1Char('\r')));
    // The nine starter-engine rows are still written after both warnings.
    EXPECT_EQ(netTorqueRows(w).size(), 9u);  // the handler went on after the messages
}

TEST_P(JointTab, PointsAreCaptionedByTheWindowsRatios)
{
    GmpTestWindow w(GetParam());
    const bool truck = GetParam() == CheckingKind::TruckGmp;
    // The ratios as the labels print them, with a decimal comma; the bus list ends at 0.
    const QStringList ratios = truck ? QStringList{"0,9", "0,8", "0,6", "0,4", "0,2"} : QStringList{"0,8", "0,6", "0,4", "0,2", "0"};
    QStringList tab7;
    QStringList tab8;
    for (const QString& r : ratios) {
        tab7 << QStringLiteral("n_%1 (мин-1)").arg(r) << QStringLiteral("М_%1 (Нм)").arg(r);
        tab8 << QStringLiteral("n_%1 (мин-1)").arg(r) << QStringLiteral("М_%1 (Нм)").arg(r) << QStringLiteral("P_%1 (КВт)").arg(r);
    }
    // Collects only labels containing '_', which are the point captions, and sorts them so that
    // layout order does not matter.
    auto captions = [&w](CheckingPage page) {
        QStringList out;
        for (const QLabel* l : w.window->page(page)->findChildren<QLabel*>())
            if (l->text().contains(QLatin1Char('_')))
                out << l->text();
        out.sort();
        return out;
    };
    tab7.sort();
    tab8.sort();
    EXPECT_EQ(captions(CheckingPage::JointOperation), tab7);
    EXPECT_EQ(captions(CheckingPage::TurbineOutput), tab8);
}

// Points found by a showing are gone by the time the next one says it found none: the message
// is shown over empty point edits.
TEST_P(JointTab, NoCrossingIsToldOverEmptyPointEdits)
{
    GmpTestWindow w(GetParam(), [](DbConnection& db) {
        seedWorkedExample(db);
        // A curve at 1900–2000 N·m, above the worked engine's 500–700 line, so choosing it gives
        // no crossing.
        seedConverter(db, QStringLiteral("Выше"), {{{1000, 2000, 1.5, 0.9}, {2000, 1900, 1.1, 0.9}}});
    });
    prepare(w, workedInputs("Пример ГТ"));
    w.showPage(CheckingPage::JointOperation);
    ASSERT_EQ(value(w, jointSpeedEditName(0)), 1500.0);

    // Records the joint edits at the moment each message is shown, before passing the message on.
    struct EditsAtMessage : RecordingUiService {
        GmpTestWindow* window = nullptr;
        std::vector<double> seen;
        void message(MessageKind kind, const QString& text) override
        {
            for (int c = 0; c < kConverterCurveCount; ++c) {
                seen.push_back(value(*window, jointSpeedEditName(c)));
                seen.push_back(value(*window, jointTorqueEditName(c)));
            }
            RecordingUiService::message(kind, text);
        }
    } ui;
    ui.window = &w;
    w.chooseConverter(QStringLiteral("Выше"));
    // Moves off tab 7 so that the next showPage switches onto it anew.
    w.showPage(CheckingPage::Start);
    // The recording service is installed only around this showing and restored after, so the
    // fixture's own service gets every later message.
    setUiService(&ui);
    w.showPage(CheckingPage::JointOperation);
    setUiService(&w.ui.service);
    ASSERT_FALSE(ui.shown.isEmpty());
    EXPECT_EQ(ui.shown[0].text, kNoIntersectionsMessage);
    // Keeps the ten values, two per curve, recorded at the first message.
    ui.seen.resize(2 * kConverterCurveCount);  // what the first message was shown over
    EXPECT_EQ(ui.seen, std::vector<double>(2 * kConverterCurveCount, 0.0));
}

TEST_P(JointTab, MissingChoicesLeaveAnEmptyTableAndZeroEdits)
{
    GmpTestWindow w(GetParam(), seedWorkedExample);
    const QString group = QStringLiteral("GroupBox_intersection_converterEngin");

    JointInputs noConverter = workedInputs("Пример ГТ");
    noConverter.converter.clear();
    prepare(w, noConverter);
    w.showPage(CheckingPage::JointOperation);
    EXPECT_EQ(w.ui->texts(), QStringList{kNoConverterChosenMessage});
    // With no converter, the crossing group stays hidden.
    EXPECT_TRUE(w.control<QWidget>(group)->isHidden());

    prepare(w, workedInputs("Пример ГТ"));
    w.showPage(CheckingPage::JointOperation);
    // Two rows, one per worked engine point.
    ASSERT_EQ(netTorqueRows(w).size(), 2u);

    w.markChosen(kConverterList, -1);  // as every showing of the window leaves it
    w.ui->clear();
    w.showPage(CheckingPage::JointOperation);
    EXPECT_EQ(w.ui->texts(), QStringList{kNoConverterChosenMessage});
    EXPECT_TRUE(netTorqueRows(w).empty());
    EXPECT_TRUE(w.seriesPoints(kJointChart, QStringLiteral("LineSeries_M_engin_otbor")).isEmpty());
    for (int c = 0; c < kConverterCurveCount; ++c) {
        EXPECT_EQ(value(w, jointSpeedEditName(c)), 0.0);
        EXPECT_EQ(value(w, jointTorqueEditName(c)), 0.0);
    }
    // The refusal hides nothing: the group keeps the state the previous successful pass gave it.
    EXPECT_FALSE(w.control<QWidget>(group)->isHidden());  // stays as the last pass left it

    w.chooseConverter(QStringLiteral("Пример ГТ"));
    // The converter is chosen again first, so the engine check is the one that speaks.
    w.markChosen(kEngineList, -1);
    w.ui->clear();
    w.showPage(CheckingPage::JointOperation);
    EXPECT_EQ(w.ui->texts(), QStringList{kNoEngineChosenMessage});
}

TEST_P(JointTab, TurbineOutputBeforeAnyJointOperationAndWithAZeroRatio)
{
    GmpTestWindow w(GetParam(), seedWorkedExample);
    // Shown before tab 7 ever ran, so there are no crossings to read.
    w.showPage(CheckingPage::TurbineOutput);
    for (int c = 0; c < kConverterCurveCount; ++c) {
        EXPECT_EQ(value(w, turbineSpeedEditName(c)), 0.0);
        EXPECT_EQ(value(w, turbineTorqueEditName(c)), 0.0);
        EXPECT_EQ(value(w, turbinePowerEditName(c)), 0.0);
    }
    EXPECT_TRUE(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_M_vyhod"), QStringLiteral("LineSeries_M_converter_turbina"))
                    .isEmpty());

    // A crossing whose curve record has i = 0: torque but no speed, power or chart point.
    prepare(w, workedInputs("Без i"));
    w.showPage(CheckingPage::JointOperation);
    w.showPage(CheckingPage::TurbineOutput);
    // 600 · 1.1 = 660 even when i = 0. Speed, power and both charts stay empty, because the zero
    // ratio gives no turbine speed.
    EXPECT_DOUBLE_EQ(value(w, QStringLiteral("spSkinNumericEdit_M_turbina_09")), 660.0);
    EXPECT_EQ(value(w, QStringLiteral("spSkinNumericEdit_n_turbina_09")), 0.0);
    EXPECT_EQ(value(w, QStringLiteral("spSkinNumericEdit_P_turbina_09")), 0.0);
    EXPECT_TRUE(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_M_vyhod"), QStringLiteral("LineSeries_M_converter_turbina"))
                    .isEmpty());
    EXPECT_TRUE(w.seriesPoints(QStringLiteral("DBChart_dvig_converter_P_vyhod"), QStringLiteral("LineSeries_P_converter_turbina"))
                    .isEmpty());
}

// Names each instance by the window kind, as gmpName gives it.
INSTANTIATE_TEST_SUITE_P(Windows, JointTab, ::testing::Values(CheckingKind::BusGmp, CheckingKind::TruckGmp),
                         [](const auto& info) { return std::string(gmpName(info.param)); });

// The converter is checked first: with both missing, only the converter message is returned, and
// the empty optional means the inputs pass.
TEST(JointOperationChecks, RejectsMissingSelectionsConverterFirst)
{
    struct Case {
        bool converter, engine;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {false, false, kNoConverterChosenMessage},
        {false, true, kNoConverterChosenMessage},
        {true, false, kNoEngineChosenMessage},
        {true, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JointOperationRejection(c.converter, c.engine), c.message)
            << "converter " << c.converter << ", engine " << c.engine;
    // The exact texts are pinned, since other tests compare messages against these constants.
    EXPECT_EQ(kNoConverterChosenMessage, QString::fromUtf8("Вы не выбрали конвертер на закладке 1a."));
    EXPECT_EQ(kNoEngineChosenMessage, QString::fromUtf8("Вы не выбрали двигатель на закладке 2."));
}

TEST(JointOperationChecks, TopCurveWarningNamesTheCurveAsTheWindowCaptionsIt)
{
    const QString tail = QString::fromUtf8(
        "\r не пересекается с кривой момента двигателя."
        "\r Это приведёт к некорректным графикам."
        "\r Подберите другую модель гидротрансформатора или нагрузите двигатель отборами мощностей."
        "\r Или подберите более слабый двигатель.");
    // The warning's ratio comes from each window's configuration, so bus and truck differ only in
    // the named curve.
    EXPECT_EQ(TopCurveWarning(checkingWindowConfig(CheckingKind::BusGmp).converter.topCurveRatio),
              QString::fromUtf8("Кривая передаточного отношения гидротрансформатора = 0.8 ") + tail);
    EXPECT_EQ(TopCurveWarning(checkingWindowConfig(CheckingKind::TruckGmp).converter.topCurveRatio),
              QString::fromUtf8("Кривая передаточного отношения гидротрансформатора = 0.9 ") + tail);
    EXPECT_EQ(kNoIntersectionsMessage, QString::fromUtf8("Нет пересечений графиков"));
}
