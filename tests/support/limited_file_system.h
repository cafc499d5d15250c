#pragma once
// A file system that refuses what some real ones refuse, for every SQLite connection opened while
// the object lives (it is made SQLite's default for that time):
//   ReadOnly: every database file opens read-only, as a write-protected file or a read-only
//             medium does, whatever the rights of the user running the tests;
//   NoSharedMemory: files have no shared memory, as on file systems that cannot map it, so the
//             write-ahead log cannot be used (a file keeps its rollback journal, as older ones do);
//   None:     nothing is refused (for beforeDatabaseOpen alone).
// setFull(true) makes every later write fail as on a full disk, until setFull(false).
// beforeDatabaseOpen runs once, just before the next database file is opened: what a file system
// shared with other programs may do between a check of a path and its open.
// One at a time; connections opened under it are to be closed before it goes.
#include <sqlite3.h>

#include <functional>

namespace zvk::test {

class LimitedFileSystem {
public:
    enum class Limit { ReadOnly, NoSharedMemory, None };
    explicit LimitedFileSystem(Limit limit, std::function<void()> beforeDatabaseOpen = {});
    void setFull(bool full);
    ~LimitedFileSystem();
    LimitedFileSystem(const LimitedFileSystem&) = delete;
    LimitedFileSystem& operator=(const LimitedFileSystem&) = delete;

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace zvk::test
