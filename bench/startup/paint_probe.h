#pragma once
// Built into the two programs the start-up benchmark starts: reports on standard output, with the
// system's monotonic clock (the same in every process), when a named window has been painted or
// hidden, and the process's peak memory at that moment; ends the program when told to.
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zvk::bench {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// VmHWM of /proc/self/status, in KiB.
inline long peakMemoryKib()
{
    long kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                break;
        std::fclose(f);
    }
    return kib;
}

class PaintProbe : public QObject {
public:
    // Reports "painted <name> <ns> <peak KiB>" once per window named in painted, after its first
    // painting is complete, and "hidden <name> <ns>" for the windows named in hidden; the program
    // ends after the painting of endAfter.
    PaintProbe(QSet<QString> painted, QSet<QString> hidden, QString endAfter)
        : painted_(std::move(painted)), hidden_(std::move(hidden)), endAfter_(std::move(endAfter))
    {
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow())
            return false;
        const QString name = object->objectName();
        if (event->type() == QEvent::Paint && painted_.remove(name)) {
            // A zero timer fires once the whole window, children included, has been painted.
            QTimer::singleShot(0, [name, end = name == endAfter_] {
                std::printf("painted %s %lld %ld\n", qPrintable(name), monotonicNs(), peakMemoryKib());
                std::fflush(stdout);
                if (end)
                    std::_Exit(0);
            });
        } else if (event->type() == QEvent::Hide && hidden_.remove(name)) {
            std::printf("hidden %s %lld\n", qPrintable(name), monotonicNs());
            std::fflush(stdout);
        }
        return false;
    }

private:
    QSet<QString> painted_;
    QSet<QString> hidden_;
    QString endAfter_;
};

}  // namespace zvk::bench
