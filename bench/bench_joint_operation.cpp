// Showing the joint-operation tab and then the turbine-output tab of the bus window on the starter
// database: the net-torque rows are wiped and written again, the intersections searched, the
// edits and charts filled.
#include "bench_window.h"
#include "platform/dataset.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShowJointOperationThenTurbineOutput(benchmark::State& state)
{
    bench::PreparedBusWindow w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    for (auto _ : state) {
        w.showPage(zvk::CheckingPage::JointOperation);
        w.showPage(zvk::CheckingPage::TurbineOutput);
        state.PauseTiming();
        w.showPage(zvk::CheckingPage::Start);
        QCoreApplication::processEvents();  // the charts redraw on the next turn of the loop
        state.ResumeTiming();
    }
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
    state.counters["net_torque_rows"] = w.window->query(QStringLiteral("ADOQuery_Temp_M_Otbor")).RecordCount();
}
BENCHMARK(BM_ShowJointOperationThenTurbineOutput)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv, QLocale(QLocale::C)); }
