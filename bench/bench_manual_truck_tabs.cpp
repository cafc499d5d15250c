// A whole calculation of the truck window with a manual gearbox on the starter database: tabs 7а
// to 13 shown in turn, every result row wiped and written again. Beside it, a bare insert of as
// many rows in one transaction, so that the cost of the tabs over the writes alone can be read; the
// calculation prints its time as a multiple of that floor, both measured in the same run.
#include "bench_support.h"

#include "manual_gearbox/truck_meh_window.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using zvk::bench::starterDatabase;

struct ResultTab {
    zvk::CheckingPage page;
    const char* counter;  // its time per calculation, ms
};
const ResultTab kResultTabs[] = {
    {zvk::CheckingPage::Traction, "ms_7a"},      {zvk::CheckingPage::SpeedVsRpm, "ms_7b"},
    {zvk::CheckingPage::Grade, "ms_7v"},         {zvk::CheckingPage::Dynamic, "ms_8"},
    {zvk::CheckingPage::Balance, "ms_9"},        {zvk::CheckingPage::Acceleration, "ms_10"},
    {zvk::CheckingPage::Time, "ms_11"},          {zvk::CheckingPage::Distance, "ms_12"},
    {zvk::CheckingPage::Fuel, "ms_13"},
};

// The truck window on a copy of the starter database with МКП-10, Д6-240, tyre 315/80, Г-4x2,
// МВ-5.38 and both take-offs chosen.
struct PreparedTruck : zvk::bench::ConnectedWindow<TForm_Truck_MEH> {
    PreparedTruck()
    {
        if (!ok)
            return;
        const std::pair<const char*, const char*> choices[] = {
            {"ComboBox_name_transmiss", "МКП-10 (механ., 10 ступ.)"},
            {"ComboBox_name_dvigatel", "Д6-240 (дизель 240 кВт)"},
            {"ComboBox_Shiny", "315/80 R22.5"},
            {"ComboBox_TRUCK", "Грузовик Г-4x2 бортовой"},
            {"ComboBox_Most", "МВ-5.38"},
            {"ComboBox_kompr_condicionera", "Компрессор кондиционера КК-25"},
            {"ComboBox_nasos_ventilyatora", "Насос вентилятора НВ-16"},
        };
        for (const auto& [list, item] : choices)
            choose(QString::fromUtf8(list), QString::fromUtf8(item));
        ok = ui->shown.isEmpty();
    }

    int resultRows() const
    {
        int rows = 0;
        for (const QString& name : window->resultDataSetNames())
            rows += window->query(name).RecordCount();
        return rows;
    }
};

int g_rowsPerCalculation = 0;

void BM_TruckManualTabs7aTo13(benchmark::State& state)
{
    PreparedTruck w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    // One calculation first, untimed: it gives the number of rows the floor writes.
    for (const ResultTab& tab : kResultTabs)
        w.showPage(tab.page);
    w.showPage(zvk::CheckingPage::Start);
    QCoreApplication::processEvents();
    g_rowsPerCalculation = w.resultRows();
    zvk::bench::BareInsertFloor bare;
    if (!bare.ok()) {
        state.SkipWithError("the floor's database could not be prepared");
        return;
    }
    zvk::bench::CalculationRatio ratio;
    std::map<std::string, double> perTab;  // wall ms per tab, summed
    for (auto _ : state) {
        for (const ResultTab& tab : kResultTabs) {
            const zvk::bench::Timing t = zvk::bench::timed([&] { w.showPage(tab.page); });
            perTab[tab.counter] += t.wallMs;
            ratio.calculation += t;
        }
        state.PauseTiming();
        w.showPage(zvk::CheckingPage::Start);
        QCoreApplication::processEvents();  // the charts redraw on the next turn of the loop
        ratio.floor += bare.run(g_rowsPerCalculation);
        state.ResumeTiming();
    }
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
    for (const auto& [page, ms] : perTab)
        state.counters[page] = ms / double(state.iterations());
    state.counters["rows_written"] = g_rowsPerCalculation;
    ratio.report(state, "truck, manual gearbox, tabs 7a-13");
}
BENCHMARK(BM_TruckManualTabs7aTo13)->Unit(benchmark::kMillisecond);

// The same number of rows inserted bare with one prepared statement, with SQLite's defaults: in
// one transaction (range 1), and in as many transactions as the calculation has showings (range 9,
// one commit per tab, which on a disk that syncs slowly is most of the time).
void BM_BareInsertOfAsManyRows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/bare.mdb");
    if (!QFile::copy(starterDatabase(), path)) {
        state.SkipWithError("the starter database could not be copied");
        return;
    }
    const int rows = g_rowsPerCalculation > 0 ? g_rowsPerCalculation : 1000;
    const int transactions = int(state.range(0));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            int written = 0;
            for (int t = 0; t < transactions; ++t) {
                db.transaction();
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (?, ?)"));
                const int upTo = rows * (t + 1) / transactions;
                for (; written < upTo; ++written) {
                    insert.addBindValue(written * 0.1);
                    insert.addBindValue(written * 0.01);
                    insert.exec();
                }
                db.commit();
            }
            state.PauseTiming();
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM Tab_Temp_F_ot_V1"));
            state.ResumeTiming();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    state.counters["rows_written"] = rows;
}
BENCHMARK(BM_BareInsertOfAsManyRows)->Arg(1)->Arg(int(std::size(kResultTabs)))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
