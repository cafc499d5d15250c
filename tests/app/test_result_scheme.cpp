// Each calculation window's result scheme against the window itself: every data set, table and
// line the scheme lists is what the window binds and draws, every result line the window draws is
// in its scheme, and the connect wipes exactly the tables of the rows the scheme marks.
#include "hydromech/bus_gmp_window.h"
#include "hydromech/truck_gmp_window.h"
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "support/stored_data.h"
#include "support/test_database.h"
#include "traction_common/result_scheme.h"
#include "trolleybus/troll_window.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zvk;
using namespace zvk::test;

namespace {

struct WindowCase {
    const char* name;
    CheckingKind kind;
    std::function<std::unique_ptr<CheckingWindow>()> make;
};

class ResultSchemeOfWindow : public ::testing::TestWithParam<WindowCase> {};

std::vector<QString> resultTablesOf(const QString& databasePath)
{
    std::vector<QString> out;
    for (const QVariantList& row :
         readStored(databasePath, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tab_Temp_%'")))
        out.push_back(row.value(0).toString());
    return out;
}

int rowCount(const QString& databasePath, const QString& table)
{
    return readStored(databasePath, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).at(0).value(0).toInt();
}

}  // namespace

TEST_P(ResultSchemeOfWindow, ListsWhatTheWindowBindsDrawsAndWipes)
{
    TestDatabase db;
    ScopedRecordingUi ui;
    // A row in every result table, as another window would leave it, for the connect to wipe or keep.
    for (const QString& table : resultTablesOf(db.databasePath()))
        storeElsewhere(db.databasePath(), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    std::unique_ptr<CheckingWindow> window = GetParam().make();
    ASSERT_TRUE(runHandler([&] { window->DatabaseConnect(); }));
    const CheckingKind kind = GetParam().kind;
    const std::vector<SchemeRow>& scheme = resultScheme(kind);
    ASSERT_FALSE(scheme.empty());

    // Every row of the scheme: its data set bound to its table, its line bound to its data set.
    QSet<QString> wiped;
    QSet<QString> kept;
    for (const SchemeRow& row : scheme) {
        SCOPED_TRACE((row.dataSet + QLatin1Char(' ') + row.chart + QLatin1Char('/') + row.line).toStdString());
        EXPECT_TRUE(findResultTable(row.table).has_value());
        EXPECT_EQ(resultTableName(row.family, row.series), row.table);
        DataSet* dataSet = window->findQuery(row.dataSet);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->baseTable(), row.table);
        const Chart* chart = window->findChild<Chart*>(row.chart);
        ASSERT_NE(chart, nullptr);
        const ChartSeries* line = chart->series(row.line);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->dataSource(), dataSet);
        (row.wipedAtConnect ? wiped : kept).insert(row.table);
    }
    EXPECT_FALSE(wiped.intersects(kept)) << "a table both wiped and kept";

    // Every result data set of the window and every line drawing one is in the scheme.
    QSet<QString> schemeDataSets;
    QSet<QString> schemeLines;
    for (const SchemeRow& row : scheme) {
        schemeDataSets.insert(row.dataSet);
        schemeLines.insert(row.chart + QLatin1Char('/') + row.line + QLatin1Char('=') + row.dataSet);
    }
    for (const DataSet* dataSet : window->findChildren<DataSet*>()) {
        if (dataSet->baseTable().startsWith(QLatin1String("Tab_Temp_"))) {
            EXPECT_TRUE(schemeDataSets.contains(dataSet->objectName())) << dataSet->objectName().toStdString();
        }
    }
    for (const Chart* chart : window->findChildren<Chart*>()) {
        for (const ChartSeries* line : chart->seriesList()) {
            const DataSet* source = line->dataSource();
            if (source && source->baseTable().startsWith(QLatin1String("Tab_Temp_"))) {
                EXPECT_TRUE(schemeLines.contains(chart->objectName() + QLatin1Char('/') + line->objectName() + QLatin1Char('=')
                                                 + source->objectName()))
                    << chart->objectName().toStdString() << "/" << line->objectName().toStdString();
            }
        }
    }

    // The connect wiped the tables of the marked rows and no other.
    for (const QString& table : wiped)
        EXPECT_EQ(rowCount(db.databasePath(), table), 0) << table.toStdString();
    for (const QString& table : resultTablesOf(db.databasePath())) {
        if (!wiped.contains(table)) {
            EXPECT_EQ(rowCount(db.databasePath(), table), 1) << table.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResultSchemeOfWindow,
    ::testing::Values(WindowCase{"BusGmp", CheckingKind::BusGmp, [] { return std::make_unique<TForm_Bus_GMP>(); }},
                      WindowCase{"TruckGmp", CheckingKind::TruckGmp, [] { return std::make_unique<TForm_Truck_GMP>(); }},
                      WindowCase{"BusMeh", CheckingKind::BusMeh, [] { return std::make_unique<TForm_Bus_MEH>(); }},
                      WindowCase{"TruckMeh", CheckingKind::TruckMeh, [] { return std::make_unique<TForm_Truck_MEH>(); }},
                      WindowCase{"Troll", CheckingKind::Troll, [] { return std::make_unique<TForm_Troll>(); }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });
