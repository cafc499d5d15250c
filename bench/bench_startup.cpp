// Start-up cost: creating every window and bringing the main window up, apart from the splash time.
#include "app/application.h"
#include "app/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSplashMs = 50;  // stands in for the 2.5 s of the real splash

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Shows the main window with a short splash; returns the time spent beyond the splash interval.
double showMainWindowMs()
{
    Form_Glavn->Timer1->setInterval(kSplashMs);
    QElapsedTimer t;
    t.start();
    Form_Glavn->show();
    QCoreApplication::processEvents();  // the first painting
    return double(t.nsecsElapsed()) / 1e6 - kSplashMs;
}

void BM_CreateAllWindows(benchmark::State& state)
{
    for (auto _ : state) {
        zvk::createAllWindows();
        benchmark::DoNotOptimize(Form_Truck_GMP);
        state.PauseTiming();
        zvk::destroyAllWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAllWindows)->Unit(benchmark::kMillisecond);

void BM_CreateAllAndShowMainBeyondSplash(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        zvk::createAllWindows();
        const double createMs = double(t.nsecsElapsed()) / 1e6;
        const double showMs = showMainWindowMs();
        state.SetIterationTime((createMs + showMs) / 1000.0);
        zvk::destroyAllWindows();
    }
}
BENCHMARK(BM_CreateAllAndShowMainBeyondSplash)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zvk::setUpApplication();

    // The first start in a fresh process is the one the user waits for.
    QElapsedTimer t;
    t.start();
    zvk::createAllWindows();
    const double createMs = double(t.nsecsElapsed()) / 1e6;
    const double showMs = showMainWindowMs();
    Form_ob_prilojenii->show();
    Form_versii->show();
    Form_Zastavka->grab();
    Form_ob_prilojenii->grab();
    Form_versii->grab();
    std::printf("first start: creating all windows %.1f ms, showing the main window %.1f ms beyond the splash\n",
                createMs, showMs);
    std::printf("resident memory with every window created and the main, about and versions windows drawn: "
                "%.1f MB\n",
                residentMegabytes());
    zvk::destroyAllWindows();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
