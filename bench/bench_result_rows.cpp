// Writing a result table the way the calculation tabs do: many rows posted through a data set in
// one write batch, then wiped row by row; and a chart series bound to that data set redrawing
// from a few thousand rows.
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/db_connection.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
