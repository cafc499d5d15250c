// The complete report of the truck window with a manual gearbox on the starter database, after
// every calculation tab has been shown: checks, every chart rendered, six tables, the save.
#include "bench_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "reports/manual_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void BM_ManualTruckReport(benchmark::State& state)
{
    bench::PreparedWindow<TForm_Truck_MEH> w({
        {"ComboBox_name_transmiss", "МКП-10 (механ., 10 ступ.)"},
        {"ComboBox_name_dvigatel", "Д6-240 (дизель 240 кВт)"},
        {"ComboBox_Shiny", "315/80 R22.5"},
        {"ComboBox_TRUCK", "Грузовик Г-4x2 бортовой"},
        {"ComboBox_Most", "МВ-5.38"},
    });
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    if (!w.window->findChild<QToolButton*>(QStringLiteral("SpeedButton_Word")))
        zvk::installManualReportTab(*w.window);
    w.showEveryPage();
    const QString target = w.dir.filePath(QStringLiteral("report.docx"));
    for (auto _ : state) {
        w.ui->saveAnswers << target;
        w.window->findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"))->click();
        if (!w.ui->shown.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}
BENCHMARK(BM_ManualTruckReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
