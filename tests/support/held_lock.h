#pragma once
// Another program holding the database file, deterministically: a write lock makes every other
// writer wait and fail with "database is locked". Held from construction until release() or
// destruction.
//
// A commit that fails: with the write-ahead log, readers no longer hold a commit back, so a
// failing commit is made by refusing it. While a RefusedCommits lives, every commit on the
// connection is turned into a rollback and fails.
#include <QString>

#include "platform/data/db_connection.h"

namespace zvk::test {

class HeldLock {
public:
    enum class Kind { Write };
    explicit HeldLock(const QString& databasePath, Kind kind = Kind::Write);
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void release();

private:
    DbConnection holder_;
};

class RefusedCommits {
public:
    explicit RefusedCommits(DbConnection& connection);
    ~RefusedCommits();
    RefusedCommits(const RefusedCommits&) = delete;
    RefusedCommits& operator=(const RefusedCommits&) = delete;

private:
    sqlite3* handle_ = nullptr;
};

// A box service for a window under test that, as each box shows, takes the database's write lock
// through a connection of its own, as another copy of the program would while the user reads the
// box, and records what SQLite said where it could not (empty list: every attempt got the lock).
class WriteWhileBoxWaits : public RecordingUiService {
public:
    explicit WriteWhileBoxWaits(const QString& databasePath);
    ~WriteWhileBoxWaits() override;
    void message(MessageKind kind, const QString& text) override;
    QStringList lockRefusals;

private:
    DbConnection other_;
};

// How many POSIX locks this process holds on the file, as the system lists them (/proc/locks);
// asked without opening the file, which would itself drop them.
int locksHeldOn(const QString& path);

// A busy timeout short enough for a test that waits on a held lock.
inline constexpr int kShortBusyTimeout = 50;

}  // namespace zvk::test
