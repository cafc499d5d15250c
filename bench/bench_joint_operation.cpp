// Showing the calculation tabs of the bus window on the starter database, writes included: the
// joint-operation and turbine-output tabs alone (the yardstick of the others), then the result
// tabs in groups, and the whole calculation from tab 7 to tab 15.
#include "bench_support.h"

#include "hydromech/bus_gmp_window.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"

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
        choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        choose(QStringLiteral("ComboBox_BUS"), QStringLiteral("Автобус А-12 городской"));
        choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВ-4.11"));
        window->findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_nasos"))->setValue(9);
        window->findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_compressor"))->setValue(12);
        ok = ui->shown.isEmpty();
    }

    void showPage(zvk::CheckingPage page) { window->Zakladki()->setCurrentIndex(window->pageIndex(page)); }
    void showPages(std::initializer_list<zvk::CheckingPage> pages)
    {
        for (zvk::CheckingPage page : pages)
            showPage(page);
    }
};

using P = zvk::CheckingPage;

// Times showing the pages in order; before the first iteration the pages the group reads from are
// shown once, untimed.
void showGroup(benchmark::State& state, std::initializer_list<P> before, std::initializer_list<P> timed)
{
    PreparedWindow w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    w.showPages(before);
    for (auto _ : state) {
        w.showPages(timed);
        state.PauseTiming();
        w.showPage(P::Start);
        QCoreApplication::processEvents();  // the charts redraw on the next turn of the loop
        state.ResumeTiming();
    }
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
}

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

void BM_ShowTractionTabs(benchmark::State& state)
{
    showGroup(state, {}, {P::JointOperation, P::TurbineOutput, P::Traction, P::SpeedVsRpm});
}
BENCHMARK(BM_ShowTractionTabs)->Unit(benchmark::kMillisecond);

void BM_ShowGradeDynamicBalanceTabs(benchmark::State& state)
{
    showGroup(state, {P::JointOperation, P::TurbineOutput, P::Traction, P::SpeedVsRpm}, {P::Grade, P::Dynamic, P::Balance});
}
BENCHMARK(BM_ShowGradeDynamicBalanceTabs)->Unit(benchmark::kMillisecond);

void BM_ShowAccelerationTimeDistanceTabs(benchmark::State& state)
{
    showGroup(state, {P::JointOperation, P::TurbineOutput, P::Traction, P::SpeedVsRpm, P::Grade, P::Dynamic, P::Balance},
              {P::Acceleration, P::Time, P::Distance});
}
BENCHMARK(BM_ShowAccelerationTimeDistanceTabs)->Unit(benchmark::kMillisecond);

// The whole calculation, printed as a multiple of a bare insert of as many rows.
void BM_ShowAllCalculationTabs(benchmark::State& state)
{
    const std::initializer_list<P> pages{P::JointOperation, P::TurbineOutput, P::Traction, P::SpeedVsRpm,
                                         P::Grade,          P::Dynamic,       P::Balance,  P::Acceleration,
                                         P::Time,           P::Distance,      P::Fuel};
    PreparedWindow w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    // One calculation first, untimed: it gives the number of rows the floor writes.
    w.showPages(pages);
    w.showPage(P::Start);
    QCoreApplication::processEvents();
    int rows = 0;
    for (const QString& name : w.window->resultDataSetNames())
        rows += w.window->query(name).RecordCount();
    zvk::bench::BareInsertFloor bare;
    if (!bare.ok()) {
        state.SkipWithError("the floor's database could not be prepared");
        return;
    }
    zvk::bench::CalculationRatio ratio;
    for (auto _ : state) {
        ratio.calculation += zvk::bench::timed([&] { w.showPages(pages); });
        state.PauseTiming();
        w.showPage(P::Start);
        QCoreApplication::processEvents();  // the charts redraw on the next turn of the loop
        ratio.floor += bare.run(rows);
        state.ResumeTiming();
    }
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
    state.counters["rows_written"] = rows;
    ratio.report(state, "bus, automatic gearbox, tabs 7-15");
}
BENCHMARK(BM_ShowAllCalculationTabs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
