#include "platform/ui/memory_reserve.h"

#include <cstddef>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace zvk {

namespace {

// What a step may take (a whole calculation with its charts, a chart's picture, a connect), and
// what the reserve holds for a message and the redraws after a shortage.
constexpr std::size_t kStepBytes = std::size_t(32) << 20;
constexpr std::size_t kReserveBytes = std::size_t(16) << 20;

std::mutex g_lock;
void* g_reserve = nullptr;

// Memory of the given size as the system grants it (address space, and commit where the system
// counts it), not touched, so no page of it is used: null where the system refuses it.
void* granted(std::size_t bytes)
{
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

}  // namespace

void holdMemoryReserve()
{
    const std::lock_guard lock(g_lock);
    if (!g_reserve)
        g_reserve = granted(kReserveBytes);
}

bool memoryRunsShort()
{
    const std::lock_guard lock(g_lock);
    if (!g_reserve)
        g_reserve = granted(kReserveBytes);
    if (void* room = g_reserve ? granted(kStepBytes) : nullptr) {
        ::munmap(room, kStepBytes);
        return false;
    }
    if (g_reserve) {
        ::munmap(g_reserve, kReserveBytes);
        g_reserve = nullptr;
    }
    return true;
}

void requireMemoryForStep()
{
    if (memoryRunsShort())
        throw std::bad_alloc();
}

}  // namespace zvk
