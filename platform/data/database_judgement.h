#pragma once
// What SQLite reads of a database file: whether it is a whole database of this program (it opens,
// passes SQLite's quick check and holds the program's tables), and SQLite's failures in the
// program's words. Where the file is and whether SQLite may be given it is judged first, in
// platform/files (DatabaseFilePlace).
#include <QString>

#include "platform/files/database_file.h"

class QSqlError;
struct sqlite3;

namespace zvk {

// The cause of SQLite's result code (primary or extended) given the system's error SQLite kept
// for it (sqlite3_system_errno; 0 when none) and the path it was opening (its length in bytes
// tells a path SQLite cannot take).
DatabaseFailure sqliteFailureCause(int sqliteCode, int systemError, const QString& path = {});
// The program's words (databaseFailureText) for SQLite's result code, its system error and message.
QString sqliteFailureText(int sqliteCode, int systemError, const QString& path, const QString& detail = {});
// The same for an error of the Qt SQL driver: its native code is SQLite's, its driver text the
// quoted detail.
QString sqliteFailureText(const QSqlError& error, const QString& path, int systemError = 0);

// Whether what SQLite reads through the handle is a whole database of this program: it reads,
// passes the quick check and holds the program's tables. The refusal in the program's words;
// empty when whole. `path` is the file as shown to the user. The quick check reads every page, so
// it costs seconds on a large file: given the file's identity, a file this process has judged
// whole before (rememberJudgedWhole) and that shows no change since (stillJudgedWhole) is not
// read through again; one that passes is remembered.
QString wholeDatabaseRefusal(sqlite3* handle, const QString& path, const DatabaseFileIdentity* trustedIfUnchanged = nullptr);

// Files judged whole while the program runs, by identity, with what showed their state then: the
// size and last change of the file, SQLite's change counter in its header and the size and last
// change of its write-ahead log where that holds anything. Any change of these, by another program
// or by a copy of the file put in its place, has the file judged again at the next connect.
// Whether the file SQLite has open through the handle (the file of that identity) is remembered
// as judged whole and shows the state remembered.
bool stillJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file);
// Remembers the file as judged whole in the state it shows now: after the quick check, and after
// a write of the program's own on a file that was still as judged just before it.
void rememberJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file);
// The same for a file no connection of this program has open any more (the state read through a
// connection of its own).
void rememberJudgedWhole(const QString& realPath, const DatabaseFileIdentity& file);
// SQLite's quick check alone (it reads every page): the refusal, empty when it passes.
QString quickCheckRefusal(sqlite3* handle, const QString& path);

// Whether the file at the real path, read alone without its log and index (as immutable, through a
// connection of SQLite's own), passes the quick check.
bool wholeWithoutLog(const QString& realPath);

// The message for a write that failed on a damaged page (or, for another cause, that cause named):
// the file is named as damaged with the advice the connect gives; SQLite's words only as the detail.
QString failedDatabaseWriteText(int sqliteCode, int systemError, const QString& path, const QString& detail = {});

// The message for a read that failed part way through a table: the file is damaged (or, for a
// lock or an I/O error, the cause named), nothing is computed from what was read.
QString failedReadText(int sqliteCode, int systemError, const QString& path, const QString& detail = {});

}  // namespace zvk
