// The complete report of the bus window with an automatic transmission on the starter database,
// after every calculation tab has been shown: checks, every chart rendered, six tables, the save.
// Compare with BM_ReportSaved of bench_docx_writer run at the same time.
#include "bench_window.h"
#include "reports/hydromech_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void BM_HydromechBusReport(benchmark::State& state)
{
    bench::PreparedBusWindow w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    if (!w.window->findChild<QToolButton*>(QStringLiteral("SpeedButton_Word")))
        zvk::installHydromechReportTab(*w.window);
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
BENCHMARK(BM_HydromechBusReport)->Unit(benchmark::kMillisecond);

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
