/*
 * An SQLite VFS that is made the default and passes every call on to the VFS that was the default
 * before. It differs in only a few places: opening can force a main database read-only, writes
 * fail with SQLITE_FULL while g_full is set, and main-file opens and reads call the owner's hooks.
 * SQLite's callbacks receive no pointer to the object, so all state lives in globals, which limits
 * it to one at a time. Each file carries the real VFS's file right after its own struct, in the
 * block whose size szOsFile gives SQLite.
 */
#include "support/limited_file_system.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace zvk::test {

namespace {

// The wrapped VFS; null when no limited system exists, which the constructor checks.
sqlite3_vfs* g_real = nullptr;
LimitedFileSystem::Limit g_limit = LimitedFileSystem::Limit::ReadOnly;
LimitedFileSystem* g_system = nullptr;
bool g_full = false;

// A file of the limited system: the real file follows it in the same block.
struct LimitedFile {
    // base must come first, because SQLite passes a sqlite3_file* that is cast straight to
    // LimitedFile.
    sqlite3_file base;
    sqlite3_file* real;
    bool mainFile;
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<LimitedFile*>(f)->real; }

int fileClose(sqlite3_file* f)
{
    // The real file is closed only if its open gave it methods; clearing pMethods afterwards marks
    // this file closed too.
    const int rc = realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int fileRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    // The hook runs before the read, so a test can change the file at exactly that offset.
    if (reinterpret_cast<LimitedFile*>(f)->mainFile && g_system->beforeMainFileRead)
        g_system->beforeMainFileRead(o);
    return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
}
int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    // Only writes fail on a full disk; truncate and sync still pass through.
    return g_full ? SQLITE_FULL : realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 s) { return realOf(f)->pMethods->xTruncate(realOf(f), s); }
int fileSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* s) { return realOf(f)->pMethods->xFileSize(realOf(f), s); }
int fileLock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int fileUnlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int fileCheckLock(sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); }
int fileControl(sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }

// Version 1 of the methods has no shared memory; version 2 passes it on (no memory mapping).
const sqlite3_io_methods kWithoutSharedMemory = {
    1,         fileClose,       fileRead,          fileWrite,     fileTruncate, fileSync,
    fileSize,  fileLock,        fileUnlock,        fileCheckLock, fileControl,  fileSectorSize,
    fileDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// The last two entries belong to version 3 (memory mapping), which version 2 keeps SQLite from
// calling.
const sqlite3_io_methods kWithSharedMemory = {
    2,          fileClose,   fileRead,       fileWrite,     fileTruncate,  fileSync,
    fileSize,   fileLock,    fileUnlock,     fileCheckLock, fileControl,   fileSectorSize,
    fileDeviceCharacteristics, fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap, nullptr, nullptr,
};

int limitedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* limited = reinterpret_cast<LimitedFile*>(file);
    // The real file lives in the same allocation, directly after LimitedFile, as sized in the
    // constructor.
    limited->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(LimitedFile));
    // pMethods stays null until the real open succeeds, so SQLite does not call xClose on a failed
    // open.
    limited->base.pMethods = nullptr;
    limited->mainFile = flags & SQLITE_OPEN_MAIN_DB;
    if (limited->mainFile && name && g_system->beforeMainFileOpen)
        g_system->beforeMainFileOpen(name);
    const bool readOnly = g_limit == LimitedFileSystem::Limit::ReadOnly;
    // Only the main database is forced read-only, so journal and log files still open as asked.
    // For example, READWRITE|CREATE|MAIN_DB becomes READONLY|MAIN_DB.
    if (readOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, limited->real, flags, outFlags);
    if (rc == SQLITE_OK && limited->real->pMethods)
        limited->base.pMethods = g_limit == LimitedFileSystem::Limit::NoSharedMemory ? &kWithoutSharedMemory
                                                                                    : &kWithSharedMemory;
    return rc;
}

int limitedDelete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int limitedAccess(sqlite3_vfs*, const char* n, int f, int* r) { return g_real->xAccess(g_real, n, f, r); }
int limitedFullPathname(sqlite3_vfs*, const char* n, int size, char* out) { return g_real->xFullPathname(g_real, n, size, out); }
int limitedRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int limitedSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int limitedCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int limitedGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int limitedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

}  // namespace

LimitedFileSystem::LimitedFileSystem(Limit limit)
{
    // A second instance is reported as a failure, but construction goes on and overwrites the
    // globals.
    EXPECT_EQ(g_real, nullptr) << "one limited file system at a time";
    // The default at this moment is the VFS being wrapped and the one restored later.
    previous_ = sqlite3_vfs_find(nullptr);
    g_real = previous_;
    g_limit = limit;
    g_system = this;
    g_full = false;
    vfs_.iVersion = 2;
    // Each file block holds both structs: sizeof(LimitedFile) plus the real VFS's own file size.
    vfs_.szOsFile = int(sizeof(LimitedFile)) + previous_->szOsFile;
    vfs_.mxPathname = previous_->mxPathname;
    vfs_.zName = "zvk-limited";
    vfs_.xOpen = limitedOpen;
    vfs_.xDelete = limitedDelete;
    vfs_.xAccess = limitedAccess;
    vfs_.xFullPathname = limitedFullPathname;
    vfs_.xRandomness = limitedRandomness;
    vfs_.xSleep = limitedSleep;
    vfs_.xCurrentTime = limitedCurrentTime;
    vfs_.xGetLastError = limitedGetLastError;
    vfs_.xCurrentTimeInt64 = limitedCurrentTimeInt64;
    // Registering with makeDflt 1 makes every connection opened from now on use this VFS.
    sqlite3_vfs_register(&vfs_, 1);
}

LimitedFileSystem::~LimitedFileSystem()
{
    sqlite3_vfs_unregister(&vfs_);
    // Unregistering the default does not bring the earlier one back as default, so it is
    // registered again as the default.
    sqlite3_vfs_register(previous_, 1);
    g_real = nullptr;
    g_system = nullptr;
    g_full = false;
}

// Applies to every write on every file of the system, main database, journal or log alike.
void LimitedFileSystem::setFull(bool full) { g_full = full; }

}  // namespace zvk::test
