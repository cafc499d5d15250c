// Start-up: the program started as a process against a bare Qt window started the same way (the
// two alternately, each ratio taken within a pair, medians printed): the splash's first painting
// after exec, the main window's painting after the splash closes, and peak memory at the main
// window. Then the first opening of each calculation window from its button, and the building
// of every window at once.
#include "app/application.h"
#include "app/forms.h"
#include "bench_support.h"
#include "startup/paint_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared so that posix_spawn can hand each probe this process's own environment, including the
// QT_QPA_PLATFORM that main sets when it is missing.
extern char** environ;

namespace {

using zvk::bench::median;
using zvk::bench::monotonicNs;

// What one started probe program reported (see startup/paint_probe.h).
struct ProbeRun {
    long long started = 0;  // just before exec
    // Keyed by the window name from each "painted" line; the value is that line's nanosecond
    // stamp. peakKib is filled from the same line.
    std::map<std::string, long long> painted;
    std::map<std::string, long> peakKib;
    std::map<std::string, long long> hidden;

    // The difference of two nanosecond stamps divided by 1e6, e.g. painted 1,250,000,000 and
    // started 1,000,000,000 give 250 ms. at() throws when the window never reported, so callers
    // check count() first.
    double msAfterStart(const std::string& window) const { return double(painted.at(window) - started) / 1e6; }
};

// Spawns the program with its stdout piped back, reads everything until EOF, waits for it, then
// parses lines "kind name ns [kib]". Returns false when the pipe or spawn fails or the child exits
// non-zero; run may still be partly filled then.
bool runProbe(const std::string& program, ProbeRun& run)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes stdout and both original descriptors are closed,
    // so fd 1 is the only writer left and the parent sees EOF when the child exits.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    // Stamped just before posix_spawn, so the measured time includes spawning and exec.
    run.started = monotonicNs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, otherwise read never returns 0 and the loop below
    // hangs.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Draining the pipe before waitpid keeps a child that writes more than the pipe holds from
    // blocking forever.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    // Checked only after the pipe is drained and closed, so a failed spawn still releases both
    // descriptors.
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // The %15s and %63s widths in sscanf keep kind and name within these buffers, leaving room for
    // the terminator.
    char kind[16], name[64];
    long long ns = 0;
    long kib = 0;
    size_t pos = 0;
    // Splits on newlines; a last line with no trailing newline is still parsed.
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        const int fields = std::sscanf(line.c_str(), "%15s %63s %lld %ld", kind, name, &ns, &kib);
        // At least kind, name and ns must parse; other kinds of line are ignored.
        if (fields >= 3 && std::string(kind) == "painted") {
            run.painted[name] = ns;
            run.peakKib[name] = kib;
        } else if (fields >= 3 && std::string(kind) == "hidden") {
            run.hidden[name] = ns;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string besideThisProgram(const char* name)
{
    // The probe programs are looked for in the directory of this benchmark's executable.
    return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// Goals: splash at most 1.5x the bare window after exec; main window within 0.2 s of the splash
// closing; peak memory at the main window at most 2x the bare window's.
void BM_StartAgainstBareWindow(benchmark::State& state)
{
    const std::string program = besideThisProgram("startup_probe_program");
    const std::string bare = besideThisProgram("startup_probe_bare");
    std::vector<double> bareMs, splashMs, splashRatio, mainAfterSplashMs, memoryRatio;
    // Alternates which probe starts first in each iteration, so the order weighs on both alike.
    bool programFirst = false;
    for (auto _ : state) {
        ProbeRun p, b;
        const bool ok = programFirst ? runProbe(program, p) && runProbe(bare, b)
                                     : runProbe(bare, b) && runProbe(program, p);
        programFirst = !programFirst;
        // Any missing report skips the whole benchmark; this also guards the at() inside
        // msAfterStart.
        if (!ok || !p.painted.count("Form_Zastavka") || !p.painted.count("Form_Glavn") ||
            !p.hidden.count("Form_Zastavka") || !b.painted.count("bare")) {
            state.SkipWithError("a probe program did not report its windows");
            return;
        }
        bareMs.push_back(b.msAfterStart("bare"));
        splashMs.push_back(p.msAfterStart("Form_Zastavka"));
        splashRatio.push_back(splashMs.back() / bareMs.back());
        // The splash hidden at 1.40e9 ns and the main window painted at 1.55e9 ns give 150 ms.
        mainAfterSplashMs.push_back(double(p.painted["Form_Glavn"] - p.hidden["Form_Zastavka"]) / 1e6);
        memoryRatio.push_back(double(p.peakKib["Form_Glavn"]) / double(b.peakKib["bare"]));
        // With manual time, the iteration's reported time is the splash's delay after exec.
        state.SetIterationTime(splashMs.back() / 1000);
    }
    state.counters["bare_ms"] = median(bareMs);
    state.counters["splash_ratio"] = median(splashRatio);
    state.counters["main_after_splash_ms"] = median(mainAfterSplashMs);
    state.counters["peak_memory_ratio"] = median(memoryRatio);
    // The main-window median divided by 200 is its share of 0.2 s, e.g. 150 ms gives 0.75.
    std::printf("start: splash painted %.0f ms after exec, bare window %.0f ms: ratio %.2fx (goal 1.5x); main window "
                "painted %.0f ms after the splash closed: %.2f of 0.2 s; peak memory %.2fx the bare window's (goal "
                "2x)\n",
                median(splashMs), median(bareMs), median(splashRatio), median(mainAfterSplashMs),
                median(mainAfterSplashMs) / 200, median(memoryRatio));
}
BENCHMARK(BM_StartAgainstBareWindow)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// Notes the first painting of any window but the main window and the splash.
struct CalcWindowPainted : QObject {
    QWidget* window = nullptr;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Records the latest painted top-level window that is neither the main window nor the
        // splash. It returns false, so every event is still delivered as usual.
        if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() &&
            object != Form_Glavn.created() && object != Form_Zastavka.created())
            window = static_cast<QWidget*>(object);
        return false;
    }
};

QList<QToolButton*> mainButtons()
{
    // Sorted by object name, so the benchmark argument picks the same button on every run.
    QList<QToolButton*> buttons = Form_Glavn->findChildren<QToolButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->objectName() < b->objectName(); });
    return buttons;
}

// Goal: the window painted within 0.25 s of the click, the first time it is opened.
void BM_FirstOpening(benchmark::State& state)
{
    std::vector<double> ms;
    QString label;
    for (auto _ : state) {
        // Destroying every window first makes each click in each iteration a first opening.
        zvk::destroyAllWindows();
        Form_Glavn->Timer1->setInterval(1);
        Form_Glavn->show();
        // Lets the main window show before the button is clicked.
        QCoreApplication::processEvents();
        // value() gives nullptr for an index past the end, which is handled just below.
        QToolButton* button = mainButtons().value(int(state.range(0)));
        if (!button) {
            state.SkipWithError("no such button");
            return;
        }
        CalcWindowPainted painted;
        // Installed on the application so that it sees paint events of every widget.
        qApp->installEventFilter(&painted);
        QElapsedTimer t;
        t.start();
        button->click();
        // Pumps events until a calculation window paints, giving up after 10 s.
        while (!painted.window && t.elapsed() < 10000)
            QCoreApplication::processEvents();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        qApp->removeEventFilter(&painted);
        if (!painted.window) {
            state.SkipWithError("the window was not painted");
            return;
        }
        // Only the last iteration's button and window names end up in the label.
        label = button->objectName() + QLatin1Char(' ') + painted.window->objectName();
        state.SetIterationTime(ms.back() / 1000);
    }
    zvk::destroyAllWindows();
    state.SetLabel(label.toStdString());
    // The median over 250 ms, e.g. 200 ms gives 0.8.
    state.counters["ratio_to_0.25s"] = median(ms) / 250;
}
// Arguments 0 to 10, one benchmark for each of the first eleven buttons in name order.
BENCHMARK(BM_FirstOpening)->DenseRange(0, 10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CreateAllWindows(benchmark::State& state)
{
    for (auto _ : state) {
        zvk::createAllWindows();
        benchmark::DoNotOptimize(Form_Truck_GMP.created());
        // Destruction is paused out of the timing, so only creation is measured.
        state.PauseTiming();
        zvk::destroyAllWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAllWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zvk::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
