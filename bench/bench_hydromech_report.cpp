// The complete report of the bus window with an automatic transmission on the starter database,
// after every calculation tab has been shown: checks, every chart rendered, six tables, the save.
// Compare with BM_ReportSaved of bench_docx_writer run at the same time.
#include "bench_window.h"
#include "reports/hydromech_report.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HydromechBusReport(benchmark::State& state)
{
    bench::PreparedBusWindow w;
    bench::benchmarkReport(state, w, &zvk::installHydromechReportTab);
}
BENCHMARK(BM_HydromechBusReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv, QLocale(QLocale::Russian, QLocale::Russia)); }
