// Showing the joint-operation tab and then the turbine-output tab of the bus window on the starter
// database: the net-torque rows are wiped and written again, the intersections searched, the
// edits and charts filled.
#include "bench_support.h"

#include "hydromech/bus_gmp_window.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {


// A bus window connected to a copy of the starter database with its converter, an engine and
// both take-offs chosen.
struct PreparedWindow : zvk::bench::ConnectedWindow<TForm_Bus_GMP> {
    PreparedWindow()
    {
        if (!ok)
            return;
        choose(QStringLiteral("ComboBox_name_transmiss"), QStringLiteral("ГМП-6 (автомат., 6 ступ.)"));
        choose(QStringLiteral("ComboBox_name_converter"), QStringLiteral("ГТ-340 (комплексный)"));
        choose(QStringLiteral("ComboBox_name_dvigatel"), QStringLiteral("Д6-240 (дизель 240 кВт)"));
        window->findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_nasos"))->setValue(9);
        window->findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_compressor"))->setValue(12);
        ok = ui->shown.isEmpty();
    }
};

void BM_ShowJointOperationThenTurbineOutput(benchmark::State& state)
{
    PreparedWindow w;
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

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
