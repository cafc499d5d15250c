// How SQLite reaches the system: every open it makes is judged, the log keeps its owner without
// a status change, and a file without a name is opened through this process's descriptors.
#include "platform/data/db_connection.h"
#include "platform/data/db_connection_parts.h"

#include "platform/files/file_read.h"

#include <cstring>
#include <string_view>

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
constexpr char kDescriptorPrefix[] = "/proc/self/fd/";

bool isDescriptorPath(const char* path) { return path && std::string_view(path).starts_with(kDescriptorPrefix); }

int guardedOpen(const char* path, int flags, int mode)
{
    // A file without a name is reached through the link to its descriptor, which SQLite would
    // otherwise refuse to follow.
    if (isDescriptorPath(path))
        flags &= ~O_NOFOLLOW;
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

// The index beside a file in write-ahead-log form ("-shm") is SQLite's alone, as is its mapping:
// another program that cuts it short while a connection maps it ends this process at the next
// access, before anything more is confirmed. Nothing of it is mended here: zeros written over an
// index other connections share and a running read trusts lose what other copies confirmed.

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

// SQLite's own file system resolves "/proc/self/fd/N" to a name that does not exist; this one, the
// unix file system in all else, takes such a path as it is.
constexpr char kDescriptorVfs[] = "zvk-descriptor";
sqlite3_vfs* g_unixVfs = nullptr;

int descriptorFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    if (!isDescriptorPath(name))
        return g_unixVfs->xFullPathname(g_unixVfs, name, size, out);
    if (int(std::strlen(name)) >= size)
        return SQLITE_CANTOPEN;
    std::strcpy(out, name);
    return SQLITE_OK;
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

const char* descriptorPathVfs()
{
    static const char* name = []() -> const char* {
        static sqlite3_vfs vfs;
        g_unixVfs = unixSystemCalls();
        if (!g_unixVfs || !guardSqliteOpens())
            return nullptr;
        vfs = *g_unixVfs;
        vfs.zName = kDescriptorVfs;
        vfs.pNext = nullptr;
        vfs.xFullPathname = descriptorFullPathname;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? kDescriptorVfs : nullptr;
    }();
    return name;
}

}  // namespace zvk
