// Writing a result table the way the calculation tabs do: many rows posted through a data set in
// one write batch, then wiped row by row; the same rows written and deleted through bare SQLite
// (one prepared statement each, one transaction each), the floor the data set is measured
// against; and a chart series bound to that data set redrawing from a few thousand rows.
// After the runs, the data set's time is printed as a multiple of the floor's.
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct ResultTable {
    QTemporaryDir dir;
    QString path;
    zvk::DbConnection connection;
    std::unique_ptr<zvk::DataSet> rows;

    ResultTable()
    {
        path = dir.path() + QStringLiteral("/bench.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-create"));
            db.setDatabaseName(path);
            db.open();
            // The tyre catalogue makes it a database of the program, which the connection opens.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Tab_Shiny (ID INTEGER PRIMARY KEY AUTOINCREMENT, Obozn_hiny TEXT)"));
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Tab_Temp_F_ot_V1 (V TEXT, F REAL)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-create"));
        connection.open(QStringLiteral("bench-window"), path);
        rows = std::make_unique<zvk::DataSet>(QStringLiteral("Query_Temp_F_ot_V1"), &connection);
        rows->setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        rows->Open();
    }

    void write(int count)
    {
        zvk::WriteBatch batch(connection);
        for (int i = 0; i < count; ++i) {
            rows->Insert();
            rows->setField(QStringLiteral("V"), i * 0.1);
            rows->setField(QStringLiteral("F"), i * 2.0);
            rows->Post();
        }
    }

    void wipe()
    {
        zvk::WriteBatch batch(connection);
        while (rows->RecordCount() > 0) {
            rows->First();
            rows->Delete();
        }
    }
};

void BM_WriteAndWipeRows(benchmark::State& state)
{
    ResultTable table;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        table.write(count);
        table.wipe();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteAndWipeRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same rows through the SQLite handle of the same kind of connection, with nothing between.
void BM_BareSqliteFloor(benchmark::State& state)
{
    ResultTable table;
    sqlite3* db = zvk::sqliteHandle(zvk::sqlDatabase(table.connection));
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (?, ?)", -1, &insert, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "DELETE FROM Tab_Temp_F_ot_V1 WHERE rowid = ?", -1, &remove, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<sqlite3_int64> rowids;
    rowids.reserve(std::size_t(count));
    for (auto _ : state) {
        rowids.clear();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            if (sqlite3_bind_double(insert, 1, i * 0.1) != SQLITE_OK || sqlite3_bind_double(insert, 2, i * 2.0) != SQLITE_OK
                || sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
            rowids.push_back(sqlite3_last_insert_rowid(db));
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_int64 rowid : rowids) {
            if (sqlite3_bind_int64(remove, 1, rowid) != SQLITE_OK || sqlite3_step(remove) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(remove);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(remove);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareSqliteFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BoundSeriesRedraw(benchmark::State& state)
{
    ResultTable table;
    zvk::Chart chart;
    chart.resize(500, 350);
    zvk::ChartSeries* line = chart.addLineSeries(QStringLiteral("LineSeries_F_ot_V_1"));
    line->setDataSource(table.rows.get(), QStringLiteral("V"), QStringLiteral("F"));
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        table.write(count);
        benchmark::DoNotOptimize(chart.toImage());
        table.wipe();
    }
}
BENCHMARK(BM_BoundSeriesRedraw)->Arg(3000)->Unit(benchmark::kMillisecond);

// The console output, then for each row count run both ways: the data set's time as a multiple
// of the floor's (the fastest run of each counts).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Times& t = times_[run.benchmark_name()];
            const double real = run.GetAdjustedRealTime();
            const double cpu = run.GetAdjustedCPUTime();
            if (t.real == 0.0 || real < t.real)
                t.real = real;
            if (t.cpu == 0.0 || cpu < t.cpu)
                t.cpu = cpu;
        }
    }

    void Finalize() override
    {
        for (const auto& [name, rows] : times_) {
            const std::string prefix = "BM_WriteAndWipeRows/";
            if (name.rfind(prefix, 0) != 0)
                continue;
            const std::string count = name.substr(prefix.size());
            const auto floor = times_.find("BM_BareSqliteFloor/" + count);
            if (floor == times_.end())
                continue;
            std::printf("%s rows through the data set: %.2fx the bare SQLite floor in CPU time, %.2fx in real time\n",
                        count.c_str(), rows.cpu / floor->second.cpu, rows.real / floor->second.real);
        }
        ConsoleReporter::Finalize();
    }

private:
    struct Times {
        double real = 0.0;
        double cpu = 0.0;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
