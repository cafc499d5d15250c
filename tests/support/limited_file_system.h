#pragma once
// A file system that refuses what some real ones refuse, for every SQLite connection opened while
// the object lives (it is made SQLite's default for that time):
//   ReadOnly: every database file opens read-only, as a write-protected file or a read-only
//             medium does, whatever the rights of the user running the tests;
//   NoSharedMemory: files have no shared memory, as on file systems that cannot map it, so the
//             write-ahead log cannot be used.
// One at a time; connections opened under it are to be closed before it goes.
#include <sqlite3.h>

namespace zvk::test {

class LimitedFileSystem {
public:
    enum class Limit { ReadOnly, NoSharedMemory };
    explicit LimitedFileSystem(Limit limit);
    ~LimitedFileSystem();
    LimitedFileSystem(const LimitedFileSystem&) = delete;
    LimitedFileSystem& operator=(const LimitedFileSystem&) = delete;

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace zvk::test
