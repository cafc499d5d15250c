#pragma once
// What of platform/data takes or gives a type of Qt SQL or SQLite: for its own sources, and for the
// tests and benchmarks that change a catalogue with SQL as another program would. It brings Qt SQL
// in, so no folder above may include it (cmake/layers.cmake); they use the functions of the other
// headers, which hand out no connection or handle.
#include <QSqlDatabase>
#include <QString>

#include "platform/data/db_connection.h"

class QSqlError;
struct sqlite3;

namespace zvk {

// The Qt connection under an open DbConnection (an invalid one while it is closed).
QSqlDatabase sqlDatabase(const DbConnection& connection);

// The SQLite handle under an open Qt connection (the driver links the same system SQLite as this
// program, so the handle is ours to use); null for any other connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The message for a read through the connection that failed part way through its rows
// (DbConnection::readFailureText), given the Qt driver's error.
QString readFailureText(const DbConnection& connection, const QSqlError& error);

// Whether SQLite's failure `rc` on the handle came of a full disk (DiskFull) or of the file-size
// limit (FileSizeLimit) met by the file at `path` or by its log or journal; None otherwise.
DatabaseFailure storageFailureCause(sqlite3* handle, int rc, const QString& path);

// Why the open database cannot serve `needs`, in the program's words (kDatabaseLacksText for a
// part it lacks, kDatabaseUnsafeText for a table a window could not write safely); empty when it
// can. `shownPath` is the file as the message names it. The connect and the backup copy judge a
// file by this one check. A value a statement's rows hold that no data set would read (one that is
// no finite number) refuses the file too (kDatabaseNonFiniteText), so the connect writes nothing
// to a file it then refuses.
QString databaseNeedsRefusal(const QSqlDatabase& db, const DatabaseNeeds& needs, const QString& shownPath);

// Why the rows a data set with this statement would read cannot be read: the first value that is no
// finite number, named as the data set names it (kDatabaseNonFiniteText, "%1" `shownPath`), or the
// failure of the read; empty when every value reads. Judged for a statement without bound values
// that a data set writes through (its rows by row id); any other gives empty.
QString storedNonFiniteRefusal(const QSqlDatabase& db, const QString& sql, const QString& shownPath);

// The program's words (databaseFailureText) for an error of the Qt SQL driver: its native code is
// SQLite's, its driver text the quoted detail.
QString sqliteFailureText(const QSqlError& error, const QString& path, int systemError = 0);

// Whether what SQLite reads through the handle is a whole database of this program: it reads,
// passes the quick check and holds the program's tables. The refusal in the program's words;
// empty when whole. `path` is the file as shown to the user. The quick check reads every page, so
// it costs seconds on a large file: given the file's identity, a file this process has judged
// whole before (rememberJudgedWhole) and that shows no change since (stillJudgedWhole) is not
// read through again; one that passes is remembered.
QString wholeDatabaseRefusal(sqlite3* handle, const QString& path, const DatabaseFileIdentity* trustedIfUnchanged = nullptr);

// Whether the file SQLite has open through the handle (the file of that identity) is remembered
// as judged whole and shows the state remembered (see rememberJudgedWhole in database_judgement.h).
bool stillJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file);
// Remembers the file as judged whole in the state it shows now: after the quick check, and after
// a write of the program's own on a file that was still as judged just before it.
void rememberJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file);
// SQLite's quick check alone (it reads every page): the refusal, empty when it passes.
QString quickCheckRefusal(sqlite3* handle, const QString& path);

}  // namespace zvk
