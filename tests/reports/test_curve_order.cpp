// A curve of the catalogue is its points, in whatever order they were entered: the same points
// stored as the starter catalogue holds them (speed rising) and in reverse give the same result
// tables and the same report in every window that reads them, time never runs backwards, and the
// values worked by hand from the catalogue come out.
#include "hydromech/converter_tab.h"
#include "hydromech/hydromech_report_fixture.h"
#include "manual_gearbox/manual_report_fixture.h"
#include "trolleybus/troll_fixture.h"

#include <QTabWidget>

#include <functional>

using namespace zvk;
using namespace zvk::test;

namespace {

using Exec = std::function<void(const QString& sql, const QVariantList& values)>;

// One curve table of one catalogue record: the columns a point has, and how its owner is found.
struct CurveTable {
    QString table;
    QString columns;
    QString owner;  // a statement giving the owner's ID from its designation
    QString designation;
};

CurveTable engineCurve(const char* table, const char* value, const QString& engine)
{
    return {QString::fromLatin1(table), QStringLiteral("n, %1, IDD").arg(QLatin1String(value)),
            QStringLiteral("SELECT ID FROM Tab_Dvig WHERE Obozn_Dvig = ?"), engine};
}

std::vector<CurveTable> engineCurves(const QString& engine)
{
    return {engineCurve("Tab_Dvig_M", "M", engine), engineCurve("Tab_Dvig_P", "P", engine),
            engineCurve("Tab_Dvig_Fuel", "Fuel", engine)};
}

std::vector<CurveTable> converterLoadCurves()
{
    std::vector<CurveTable> curves;
    for (const ConverterCurve& c : converterCurves())
        curves.push_back({c.table, QStringLiteral("n, M, K, i, IDD"),
                          QStringLiteral("SELECT ID FROM Tab_Converter WHERE Obosn_Converter = ?"), kConverter});
    return curves;
}

// Stores the owner's points of each curve again in reverse order: the same points, new row ids.
void storeReversed(const Exec& exec, const std::vector<CurveTable>& curves)
{
    for (const CurveTable& c : curves) {
        const QString owner = QStringLiteral("IDD = (%1)").arg(c.owner);
        exec(QStringLiteral("CREATE TABLE Reversed_Points AS SELECT %1 FROM %2 WHERE %3 ORDER BY ID DESC")
                 .arg(c.columns, c.table, owner),
             {c.designation});
        exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.table, owner), {c.designation});
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM Reversed_Points ORDER BY rowid").arg(c.table, c.columns),
             {});
        exec(QStringLiteral("DROP TABLE Reversed_Points"), {});
    }
}

Exec onConnection(DbConnection& c)
{
    return [&c](const QString& sql, const QVariantList& values) { c.exec(sql, values); };
}

// What a walk of every tab left: each result table's rows, and the report's paragraphs and cells.
struct Outcome {
    QStringList results;
    QStringList report;
};

QStringList resultRows(const QString& databasePath)
{
    QStringList rows;
    const auto tables = readStored(databasePath, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                                "AND name LIKE 'Tab_Temp_%' ORDER BY name"));
    for (const QVariantList& t : tables) {
        const QString table = t.value(0).toString();
        QStringList columns;
        for (const QVariantList& column : readStored(databasePath, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            if (column.value(5).toInt() == 0)  // not the row id
                columns << column.value(1).toString();
        for (const QVariantList& row :
             readStored(databasePath, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(", "), table))) {
            QStringList values;
            for (const QVariant& v : row)
                values << v.toString();
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QStringList reportTexts(const docxtest::Document& doc)
{
    QStringList texts = doc.paragraphTexts();
    for (const docxtest::Table& t : doc.tables())
        for (const QStringList& row : t.cellTexts())
            texts << row.join(QLatin1Char('|'));
    return texts;
}

// The net torque after no take-off is the engine's own torque, point by point in rising speed.
const QStringList kEngineNetTorque{"1000|900",  "1200|1050", "1400|1100", "1600|1100", "1800|1080",
                                   "2000|1040", "2200|980",  "2400|900",  "2600|780"};

QStringList netTorqueRows(const QString& databasePath)
{
    QStringList rows;
    for (const QVariantList& row : readStored(databasePath, QStringLiteral("SELECT n_otbor, M_otbor FROM Tab_Temp_M_Otbor "
                                                                           "ORDER BY rowid")))
        rows << row.value(0).toString() + QLatin1Char('|') + row.value(1).toString();
    return rows;
}

// The bus or truck with an automatic gearbox: every tab, then the report.
Outcome automatic(CheckingKind kind, const std::function<void(DbConnection&)>& seed,
                  const std::function<void(HydroReportWindow&)>& worked)
{
    ReportSession session;
    HydroReportWindow w(kind, seed);
    w.chooseInputs();
    w.showEveryPage();
    w.expectTimeNeverRunsBackwards();
    worked(w);
    const docxtest::Document doc = w.writeReport(session);
    return {resultRows(w.db.databasePath()), reportTexts(doc)};
}

Outcome manual(CheckingKind kind, const QString& gearbox, const std::function<void(DbConnection&)>& seed)
{
    ReportSession session;
    ManualReportWindow w(kind, seed);
    w.chooseInputs(gearbox);
    w.showEveryPage();
    w.expectTimeNeverRunsBackwards();
    EXPECT_EQ(netTorqueRows(w.db.databasePath()), kEngineNetTorque);
    const docxtest::Document doc = w.writeReport(session);
    return {resultRows(w.db.databasePath()), reportTexts(doc)};
}

Outcome trolleybus(bool reversed)
{
    ReportSession session;
    TrollWindow w(QLocale(QLocale::Russian, QLocale::Russia));
    const QString path = w.db.databasePath();
    if (reversed) {
        const QString motor = QStringLiteral("ТЭД-180 (асинхронный 180 кВт)");
        storeReversed([&path](const QString& sql, const QVariantList& values) { storeElsewhere(path, sql, values); },
                      {engineCurve("Tab_Dvig_M", "M", motor), engineCurve("Tab_Dvig_P", "P", motor)});
    }
    w.connectAndChooseStarterVehicle();
    QTabWidget* pages = w.window->Zakladki();
    for (int page = 0; page < pages->count(); ++page)
        pages->setCurrentIndex(page);
    EXPECT_EQ(w.ui->texts(), QStringList{});
    QStringList speeds;
    for (const QVariant& n : w.stored(QStringLiteral("Tab_Temp_M_Otbor"), QStringLiteral("n_otbor")))
        speeds << n.toString();
    EXPECT_EQ(speeds, (QStringList{"250", "500", "1000", "1500", "2000", "2500", "3000", "3500", "4000"}));
    double previous = 0.0;
    for (const QVariant& t : w.stored(QStringLiteral("Tab_Temp_t_ot_V1"), QStringLiteral("t"))) {
        EXPECT_GE(t.toDouble(), previous);
        previous = t.toDouble();
    }
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    w.click(QStringLiteral("SpeedButton_Word"));
    EXPECT_EQ(w.ui->texts(), QStringList{});
    return {resultRows(path), reportTexts(readReport(session.target()))};
}

// The converter's torque ratio rises along each load curve (0.0001 per rpm), so that the point the
// turbine output reads shows: the last of the walk, the one of the highest speed (2600 rpm).
void converterRatioAlongTheCurve(DbConnection& c)
{
    for (const CurveTable& t : converterLoadCurves())
        c.exec(QStringLiteral("UPDATE %1 SET K = K + n / 10000.0 WHERE IDD = (%2)").arg(t.table, t.owner), {t.designation});
}

void turbineReadsTheTopPoint(HydroReportWindow& w)
{
    // The 0.9 curve's ratio is 0.98 along the starter catalogue: 0.98 + 0.26 at 2600 rpm.
    const double M = w.numeric(QStringLiteral("spSkinNumericEdit_int_M_09"))->Value();
    ASSERT_GT(M, 0.0);
    EXPECT_NEAR(w.numeric(QStringLiteral("spSkinNumericEdit_M_turbina_09"))->Value() / M, 1.24, 1e-12);
}

struct CurveCase {
    const char* name;
    std::function<Outcome(bool reversed)> run;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

const CurveCase kCurves[] = {
    {"EngineTorqueInTheAutomaticBus",
     [](bool reversed) {
         return automatic(
             CheckingKind::BusGmp,
             [reversed](DbConnection& c) {
                 if (reversed)
                     storeReversed(onConnection(c), {engineCurve("Tab_Dvig_M", "M", kEngine)});
             },
             [](HydroReportWindow& w) { EXPECT_EQ(netTorqueRows(w.db.databasePath()), kEngineNetTorque); });
     }},
    {"EnginePowerAndFuelInTheAutomaticBus",
     [](bool reversed) {
         return automatic(
             CheckingKind::BusGmp,
             [reversed](DbConnection& c) {
                 if (reversed)
                     storeReversed(onConnection(c), {engineCurve("Tab_Dvig_P", "P", kEngine),
                                                     engineCurve("Tab_Dvig_Fuel", "Fuel", kEngine)});
             },
             [](HydroReportWindow&) {});
     }},
    {"EngineCurvesInTheManualBus",
     [](bool reversed) {
         return manual(CheckingKind::BusMeh, QStringLiteral("МКП-5 (механ., 5 ступ.)"), [reversed](DbConnection& c) {
             if (reversed)
                 storeReversed(onConnection(c), engineCurves(kEngine));
         });
     }},
    {"EngineCurvesInTheManualTruck",
     [](bool reversed) {
         return manual(CheckingKind::TruckMeh, QStringLiteral("МКП-10 (механ., 10 ступ.)"), [reversed](DbConnection& c) {
             if (reversed)
                 storeReversed(onConnection(c), engineCurves(kEngine));
         });
     }},
    {"MotorInTheTrolleybus", trolleybus},
    {"ConverterInTheAutomaticTruck",
     [](bool reversed) {
         return automatic(
             CheckingKind::TruckGmp,
             [reversed](DbConnection& c) {
                 converterRatioAlongTheCurve(c);
                 if (reversed)
                     storeReversed(onConnection(c), converterLoadCurves());
             },
             turbineReadsTheTopPoint);
     }},
};

class CurveInAnyOrder : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveInAnyOrder, GivesTheSameTabsAndReport)
{
    const Outcome rising = GetParam().run(false);
    const Outcome reversed = GetParam().run(true);
    ASSERT_FALSE(rising.results.isEmpty());
    EXPECT_EQ(reversed.results, rising.results);
    EXPECT_EQ(reversed.report, rising.report);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CurveInAnyOrder, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
