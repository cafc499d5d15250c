#pragma once
// What SQLite reads of a database file: whether it is a whole database of this program (it opens,
// passes SQLite's quick check and holds the program's tables), and SQLite's failures in the
// program's words. Where the file is and whether SQLite may be given it is judged first, in
// platform/files (DatabaseFilePlace).
#include <QString>

#include "platform/files/database_file.h"

namespace zvk {

// The cause of SQLite's result code (primary or extended) given the system's error SQLite kept
// for it (sqlite3_system_errno; 0 when none) and the path it was opening (its length in bytes
// tells a path SQLite cannot take).
DatabaseFailure sqliteFailureCause(int sqliteCode, int systemError, const QString& path = {});
// The program's words (databaseFailureText) for SQLite's result code, its system error and message.
QString sqliteFailureText(int sqliteCode, int systemError, const QString& path, const QString& detail = {});

// Files judged whole while the program runs, by identity, with what showed their state then: the
// size and last change of the file, SQLite's change counter in its header and the size and last
// change of its write-ahead log where that holds anything. Any change of these, by another program
// or by a copy of the file put in its place, has the file judged again at the next connect.
// A file no connection of this program has open any more is remembered as judged whole in the
// state it shows now (read through a connection of its own); sql_access.h has the same for a file
// open through SQLite.
void rememberJudgedWhole(const QString& realPath, const DatabaseFileIdentity& file);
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
