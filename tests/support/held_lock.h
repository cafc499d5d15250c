#pragma once
// Another program holding the database file, deterministically: a write lock makes every other
// writer wait and fail with "database is locked"; a read transaction lets others write but makes
// their commit wait and fail. Held from construction until release() or destruction.
#include <QString>

#include "platform/db_connection.h"

namespace zvk::test {

class HeldLock {
public:
    enum class Kind { Write, Read };
    HeldLock(const QString& databasePath, Kind kind);
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release();

private:
    DbConnection holder_;
};

// A busy timeout short enough for a test that waits on a held lock.
inline constexpr int kShortBusyTimeout = 50;

}  // namespace zvk::test
