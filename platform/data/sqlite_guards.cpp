// How SQLite reaches the system: every open it makes is judged, the log keeps its owner without
// a status change, and the index mappings are noted.
#include "platform/data/db_connection.h"
#include "platform/data/db_connection_parts.h"

#include "platform/files/file_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <exception>
#include <utility>

#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/data/dataset.h"
#include "platform/files/file_save.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

namespace zvk {

using namespace connection_parts;

namespace {

// SQLite's unix file system where its system calls can be set; null elsewhere.
sqlite3_vfs* unixSystemCalls()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    return vfs && vfs->iVersion >= 3 && vfs->xGetSystemCall && vfs->xSetSystemCall ? vfs : nullptr;
}

using SystemOpen = int (*)(const char*, int, int);
SystemOpen g_systemOpen = nullptr;

// Every file SQLite opens goes through here (its system-call table). A pipe put where a database,
// its journal or its log should be would hold the program at the open or give a reader nothing:
// opened without blocking and refused. The judged file must be the one that opens.
int guardedOpen(const char* path, int flags, int mode)
{
    const int fd = g_systemOpen(path, flags | O_NONBLOCK, mode);
    JudgedFile* judged = t_judged && t_judged->path == path ? t_judged : nullptr;
    if (fd < 0) {
        // The judged path named a regular file; SQLite refuses to follow a link put there since.
        if (judged)
            judged->failure = errno == ELOOP ? ESTALE : errno;
        return fd;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    bool refused = known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    if (judged && (!known || st.st_dev != judged->device || st.st_ino != judged->inode)) {
        judged->failure = ESTALE;
        refused = true;
    }
    if (refused) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK)) {
        const int fileFlags = ::fcntl(fd, F_GETFL);
        if (fileFlags >= 0)
            ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    return fd;
}

// SQLite maps the index beside a file in write-ahead-log form ("-shm") into memory, shared with
// every other connection. Another program that cuts that file short would end this process with
// SIGBUS at the next access beyond the new end. Every shared mapping SQLite makes of an index is
// noted here; a SIGBUS inside one grows the file back to the mapping's end with zeros, which SQLite
// takes for an index to build anew from the log, and the access goes on.
struct IndexMapping {
    std::atomic<char*> start{nullptr};  // kClaimed while being filled in
    std::atomic<size_t> length{0};
    std::atomic<int> fd{-1};
    std::atomic<off_t> offset{0};
};
constexpr int kMostIndexMappings = 256;
IndexMapping g_indexMappings[kMostIndexMappings];
char* const kClaimed = reinterpret_cast<char*>(1);

using SystemMap = void* (*)(void*, size_t, int, int, int, off_t);
using SystemUnmap = int (*)(void*, size_t);
SystemMap g_systemMap = nullptr;
SystemUnmap g_systemUnmap = nullptr;
struct sigaction g_earlierBusError {};

bool isIndexDescriptor(int fd)
{
    char link[64];
    char target[PATH_MAX + 16];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const QByteArray name(target, length);
    return name.endsWith("-shm") || name.endsWith("-shm (deleted)");
}

void* notedMap(void* address, size_t length, int protection, int flags, int fd, off_t offset)
{
    void* mapped = g_systemMap(address, length, protection, flags, fd, offset);
    if (mapped == MAP_FAILED || fd < 0 || !(flags & MAP_SHARED) || !isIndexDescriptor(fd))
        return mapped;
    for (IndexMapping& slot : g_indexMappings) {
        char* free = nullptr;
        if (!slot.start.compare_exchange_strong(free, kClaimed))
            continue;
        slot.length = length;
        slot.fd = fd;
        slot.offset = offset;
        slot.start.store(static_cast<char*>(mapped), std::memory_order_release);
        break;
    }
    return mapped;
}

int notedUnmap(void* address, size_t length)
{
    for (IndexMapping& slot : g_indexMappings) {
        char* start = static_cast<char*>(address);
        if (slot.start.load(std::memory_order_acquire) == start && slot.start.compare_exchange_strong(start, kClaimed))
            slot.start.store(nullptr, std::memory_order_release);
    }
    return g_systemUnmap(address, length);
}

// Only calls that are safe in a signal handler.
void onBusError(int signal, siginfo_t* info, void* context)
{
    char* const at = static_cast<char*>(info->si_addr);
    for (IndexMapping& slot : g_indexMappings) {
        char* const start = slot.start.load(std::memory_order_acquire);
        if (start == nullptr || start == kClaimed || at < start || at >= start + slot.length.load())
            continue;
        const int fd = slot.fd.load();
        const off_t end = slot.offset.load() + off_t(slot.length.load());
        struct stat found {};
        if (::fstat(fd, &found) != 0 || found.st_size >= end || ::ftruncate(fd, end) != 0)
            break;
        // Every page given a block, as SQLite does when it grows the index: a page left a hole
        // would fail again on a full disk.
        constexpr off_t kPage = 4096;
        for (off_t page = found.st_size / kPage * kPage; page < end; page += kPage) {
            const char zero = 0;
            if (::pwrite(fd, &zero, 1, std::min(page + kPage, end) - 1) != 1)
                break;
        }
        return;
    }
    // Not an index cut short: as it would have been without this handler.
    if (g_earlierBusError.sa_flags & SA_SIGINFO) {
        if (g_earlierBusError.sa_sigaction) {
            g_earlierBusError.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_earlierBusError.sa_handler != SIG_DFL && g_earlierBusError.sa_handler != SIG_IGN) {
        g_earlierBusError.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);  // the access faults again and ends the process
}

// Run as root, SQLite gives the log it opens the owner of the database file, even where the log
// has that owner already; the status change of the log that this would make is none of another
// program, and would have a file judged whole read through again at every connect.
using SystemFchown = int (*)(int, uid_t, gid_t);
SystemFchown g_systemFchown = nullptr;

int ownerKeepingFchown(int fd, uid_t owner, gid_t group)
{
    struct stat found {};
    if (::fstat(fd, &found) == 0 && found.st_uid == owner && found.st_gid == group)
        return 0;
    return g_systemFchown(fd, owner, group);
}

}  // namespace

thread_local JudgedFile* connection_parts::t_judged = nullptr;

bool guardSqliteOpens()
{
    static const bool guarded = [] {
        sqlite3_vfs* vfs = unixSystemCalls();
        if (!vfs)
            return false;
        g_systemOpen = reinterpret_cast<SystemOpen>(vfs->xGetSystemCall(vfs, "open"));
        g_systemFchown = reinterpret_cast<SystemFchown>(vfs->xGetSystemCall(vfs, "fchown"));
        if (g_systemFchown)
            vfs->xSetSystemCall(vfs, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(&ownerKeepingFchown));
        return g_systemOpen
               && vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&guardedOpen)) == SQLITE_OK;
    }();
    return guarded;
}

bool guardIndexMappings()
{
    static const bool guarded = [] {
        sqlite3_vfs* vfs = unixSystemCalls();
        if (!vfs)
            return false;
        g_systemMap = reinterpret_cast<SystemMap>(vfs->xGetSystemCall(vfs, "mmap"));
        g_systemUnmap = reinterpret_cast<SystemUnmap>(vfs->xGetSystemCall(vfs, "munmap"));
        if (!g_systemMap || !g_systemUnmap)
            return false;
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGBUS, &action, &g_earlierBusError) != 0)
            return false;
        return vfs->xSetSystemCall(vfs, "mmap", reinterpret_cast<sqlite3_syscall_ptr>(&notedMap)) == SQLITE_OK
               && vfs->xSetSystemCall(vfs, "munmap", reinterpret_cast<sqlite3_syscall_ptr>(&notedUnmap)) == SQLITE_OK;
    }();
    return guarded;
}

}  // namespace zvk
