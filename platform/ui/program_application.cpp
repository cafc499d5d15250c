#include "platform/ui/program_application.h"

#include "platform/ui/memory_reserve.h"
#include "platform/ui/ui_service.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace zvk {

namespace {

// Qt paints large areas and converts large pictures on the threads of its global pool, started
// when first needed and ended after a while unused. A thread that cannot be started (no memory
// left for its stack, no file descriptor for its event loop) makes Qt wait for it forever or end
// the program; so the pool's threads are started now, while the machine has room, and kept.
void startQtWorkers()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    const auto started = std::make_shared<QSemaphore>();
    const auto go = std::make_shared<QSemaphore>();
    // Each task holds its thread until every task has one, so no thread serves two of them.
    for (int i = 0; i < count; ++i)
        pool->start([started, go] {
            started->release();
            go->acquire();
        });
    started->tryAcquire(count, 10000);
    go->release(count);
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    holdMemoryReserve();
    startQtWorkers();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    // What Qt does with an event from its loop (a redraw above all) finds room where memory has run
    // short: the reserve is given up for it.
    static thread_local int nesting = 0;
    if (nesting == 0)
        memoryRunsShort();
    ++nesting;
    const auto unnest = qScopeGuard([] { --nesting; });
    try {
        return QApplication::notify(receiver, event);
    } catch (const InputRejected&) {
        // Said already.
    } catch (const std::exception& e) {
        try {
            ShowErrorBox(errorText(e));
        } catch (const std::exception&) {
            // Not even the box could be shown: the program goes on without it.
        }
    }
    return false;
}

}  // namespace zvk
