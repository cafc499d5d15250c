// The complete report of the bus window with an automatic transmission on the starter database,
// after every calculation tab has been shown: checks, every chart rendered, six tables, the save.
// Compare with BM_ReportSaved of bench_docx_writer run at the same time.
#include "bench_report.h"
#include "hydromech/bus_gmp_window.h"

namespace {

void BM_HydromechBusReport(benchmark::State& state)
{
    zvk::bench::benchmarkReport<TForm_Bus_GMP>(state, "bus automatic report",
                                               {
                                                   {"ComboBox_name_transmiss", "ГМП-6 (автомат., 6 ступ.)"},
                                                   {"ComboBox_name_converter", "ГТ-340 (комплексный)"},
                                                   {"ComboBox_name_dvigatel", "Д6-240 (дизель 240 кВт)"},
                                                   {"ComboBox_Shiny", "275/70 R22.5"},
                                                   {"ComboBox_BUS", "Автобус А-12 городской"},
                                                   {"ComboBox_Most", "МВ-4.11"},
                                               });
}
BENCHMARK(BM_HydromechBusReport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
