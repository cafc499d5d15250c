// The complete report of the truck window with a manual gearbox on the starter database, after
// every calculation tab has been shown: checks, every chart rendered, six tables, the save.
#include "bench_report.h"
#include "manual_gearbox/truck_meh_window.h"

namespace {

void BM_ManualTruckReport(benchmark::State& state)
{
    zvk::bench::benchmarkReport<TForm_Truck_MEH>(state, "truck manual report",
                                                 {
                                                     {"ComboBox_name_transmiss", "МКП-10 (механ., 10 ступ.)"},
                                                     {"ComboBox_name_dvigatel", "Д6-240 (дизель 240 кВт)"},
                                                     {"ComboBox_Shiny", "315/80 R22.5"},
                                                     {"ComboBox_TRUCK", "Грузовик Г-4x2 бортовой"},
                                                     {"ComboBox_Most", "МВ-5.38"},
                                                 });
}
BENCHMARK(BM_ManualTruckReport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
