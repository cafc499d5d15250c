#pragma once
// A file system that refuses what some real ones refuse, for every SQLite connection opened while
// the object lives (it is made SQLite's default for that time):
//   ReadOnly: every database file opens read-only, as a write-protected file or a read-only
//             medium does, whatever the rights of the user running the tests;
//   NoSharedMemory: files have no shared memory, as on file systems that cannot map it, so the
//             write-ahead log cannot be used (a file keeps its rollback journal, as older ones do);
//   None: every file works as on the real system; with the hooks below, for a test that does
//             something to a database file between a program's steps (another program writing it
//             half-way through a read, the file replaced just before it is opened).
// setFull(true) makes every later write fail as on a full disk, until setFull(false).
// One at a time; connections opened under it are to be closed before it goes.
#include <sqlite3.h>

#include <functional>

namespace zvk::test {

class LimitedFileSystem {
public:
    enum class Limit { ReadOnly, NoSharedMemory, None };
    explicit LimitedFileSystem(Limit limit);

    // Called just before a database's main file is opened, with the name SQLite opens.
    std::function<void(const char* name)> beforeMainFileOpen;
    // Called just before each read of a database's main file, with the read's offset.
    std::function<void(sqlite3_int64 offset)> beforeMainFileRead;
    void setFull(bool full);
    ~LimitedFileSystem();
    LimitedFileSystem(const LimitedFileSystem&) = delete;
    LimitedFileSystem& operator=(const LimitedFileSystem&) = delete;

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace zvk::test
