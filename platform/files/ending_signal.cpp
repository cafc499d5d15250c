#include "platform/files/ending_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace zvk {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP};

// What the handler touches: lock-free atomics and a pipe, as a handler may.
volatile sig_atomic_t g_requested = 0;  // the signal that asked; 0: none
std::atomic<int> g_savesUnderWay{0};
std::atomic<bool> g_watched{false};
int g_wake[2] = {-1, -1};  // written by the handler, read by the event loop

std::mutex g_stepsLock;
std::vector<void (*)()> g_steps;

extern "C" void onEndingSignal(int signal)
{
    const int savedErrno = errno;
    g_requested = signal;
    if (!g_watched.load() && g_savesUnderWay.load() == 0) {
        // Nothing would end the program later: the default action, once this handler returns
        // (the signal is blocked while it runs).
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        ::sigaction(signal, &fallback, nullptr);
        ::raise(signal);
    } else if (g_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

void catchEndingSignals()
{
    static const bool caught = [] {
        if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            g_wake[0] = g_wake[1] = -1;
        for (const int signal : kEndingSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO)
                || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = onEndingSignal;
            sigemptyset(&action.sa_mask);
            for (const int other : kEndingSignals)
                sigaddset(&action.sa_mask, other);
            action.sa_flags = SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)caught;
}

void watchEndingSignals()
{
    catchEndingSignals();
    if (g_wake[0] < 0 || !QCoreApplication::instance())
        return;
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
        }
        endIfRequested();
    });
    g_watched = true;
    // A signal that came before the loop watched is taken at its first turn.
    if (g_requested != 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
    }
}

bool endingRequested() { return g_requested != 0; }

void endIfRequested()
{
    const int signal = g_requested;
    if (signal == 0)
        return;
    std::vector<void (*)()> steps;
    {
        const std::lock_guard lock(g_stepsLock);
        steps = g_steps;
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        (*step)();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);  // reached only where the signal is ignored by the system
}

void addClosingStep(void (*step)())
{
    const std::lock_guard lock(g_stepsLock);
    if (std::find(g_steps.begin(), g_steps.end(), step) == g_steps.end())
        g_steps.push_back(step);
}

SaveUnderWay::SaveUnderWay()
{
    catchEndingSignals();
    ++g_savesUnderWay;
}

SaveUnderWay::~SaveUnderWay()
{
    // A signal that came after the save's last step: nothing but this save was keeping the
    // program from ending.
    if (--g_savesUnderWay == 0 && !g_watched.load())
        endIfRequested();
}

}  // namespace zvk
