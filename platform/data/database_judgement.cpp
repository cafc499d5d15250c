#include "platform/data/database_judgement.h"
#include "platform/data/sql_access.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QUrl>

#include <map>
#include <mutex>
#include <optional>

#include <sys/stat.h>

#include <sqlite3.h>

namespace zvk {

namespace {

// Every window reads the tyre catalogue: a database without it is not one of this program.
const QString kProgramTable = QStringLiteral("Tab_Shiny");

QString sqliteMessage(sqlite3* handle) { return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString(); }

QString handleFailureText(sqlite3* handle, const QString& path)
{
    return sqliteFailureText(handle ? sqlite3_extended_errcode(handle) : SQLITE_ERROR,
                             handle ? sqlite3_system_errno(handle) : 0, path, sqliteMessage(handle));
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

DatabaseFailure sqliteFailureCause(int sqliteCode, int systemError, const QString& path)
{
    const DatabaseFailure system = systemFailureCause(systemError);
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DatabaseFailure::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatabaseFailure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFailure::Locked;
    case SQLITE_FULL:
        return system == DatabaseFailure::FileSizeLimit ? system : DatabaseFailure::DiskFull;
    case SQLITE_READONLY:
        return DatabaseFailure::ReadOnly;
    case SQLITE_NOMEM:
        return DatabaseFailure::OutOfMemory;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseFailure::NoAccess;
    case SQLITE_CANTOPEN:
        if (system != DatabaseFailure::None && system != DatabaseFailure::Other)
            return system;
        if (!path.isEmpty() && tooLongForSqlite(QFile::encodeName(path)))
            return DatabaseFailure::PathTooLong;
        return DatabaseFailure::CannotOpen;
    case SQLITE_IOERR:
        if ((sqliteCode & 0xffff) == SQLITE_IOERR_NOMEM)
            return DatabaseFailure::OutOfMemory;
        if (system == DatabaseFailure::DiskFull || system == DatabaseFailure::FileSizeLimit
            || system == DatabaseFailure::ReadOnly || system == DatabaseFailure::NoAccess)
            return system;
        return DatabaseFailure::InputOutput;
    default:
        return DatabaseFailure::Other;
    }
}

QString sqliteFailureText(int sqliteCode, int systemError, const QString& path, const QString& detail)
{
    return databaseFailureText(sqliteFailureCause(sqliteCode, systemError, path), path, detail);
}

QString sqliteFailureText(const QSqlError& error, const QString& path, int systemError)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    const QString detail = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return sqliteFailureText(known ? code : SQLITE_ERROR, systemError, path, detail);
}

QString failedReadText(int sqliteCode, int systemError, const QString& path, const QString& detail)
{
    if (sqliteFailureCause(sqliteCode, systemError, path) != DatabaseFailure::Damaged)
        return sqliteFailureText(sqliteCode, systemError, path, detail);
    return withQuotedDetail(kDatabasePagesDamagedText.arg(nativePath(path)) + kNothingComputedText + kUseBackupCopyText, detail);
}

QString failedDatabaseWriteText(int sqliteCode, int systemError, const QString& path, const QString& detail)
{
    if (sqliteFailureCause(sqliteCode, systemError, path) != DatabaseFailure::Damaged)
        return sqliteFailureText(sqliteCode, systemError, path, detail);
    return withQuotedDetail(kDatabasePagesDamagedText.arg(nativePath(path)) + QStringLiteral("Запись не сделана. ")
                          + kUseBackupCopyText,
                      detail);
}

bool wholeWithoutLog(const QString& realPath)
{
    // Immutable: no lock, no log, no index; closed by SQLite, which keeps the locks of the
    // program's other connections to the file.
    sqlite3* handle = nullptr;
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(realPath, "/") + "?immutable=1";
    const bool whole = sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
                       && quickCheckRefusal(handle, realPath).isEmpty();
    sqlite3_close(handle);
    return whole;
}

QString quickCheckRefusal(sqlite3* handle, const QString& path)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) {
        const QString failure = handleFailureText(handle, path);
        sqlite3_finalize(check);
        return failure;
    }
    const int rc = sqlite3_step(check);
    QString verdict;
    QString refusal;
    if (rc == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    else
        refusal = handleFailureText(handle, path);
    if (rc == SQLITE_ROW && verdict != QLatin1String("ok"))
        refusal = withQuotedDetail(kDatabasePagesDamagedText.arg(nativePath(path)) + kUseBackupCopyText, verdict);
    // A page the check could not get for want of memory is no damage ("unable to get the page.
    // error code=7"). Read without a regular expression, which would want memory of its own.
    const QLatin1StringView codeMark("error code=");
    for (qsizetype at = verdict.indexOf(codeMark); at >= 0; at = verdict.indexOf(codeMark, at + 1)) {
        qsizetype end = at + codeMark.size();
        while (end < verdict.size() && verdict.at(end).isDigit())
            ++end;
        const int code = QStringView(verdict).sliced(at + codeMark.size(), end - at - codeMark.size()).toInt();
        if (sqliteFailureCause(code, 0) == DatabaseFailure::OutOfMemory)
            refusal = kOutOfMemoryText.arg(nativePath(path));
    }
    sqlite3_finalize(check);
    return refusal;
}

namespace {

// What shows that a file judged whole has not changed since: its size, last change and status
// change, SQLite's change counter in its header (bytes 24 to 27, which a commit in the rollback
// journal changes even within one tick of the clock) and its write-ahead log, where that holds
// anything. A program can set the time of the last change back (touch -r, cp -p); the status
// change time it cannot: every write moves it.
struct JudgedState {
    off_t size = 0;
    timespec modified{};
    timespec statusChanged{};
    quint32 changeCounter = 0;
    off_t logSize = 0;
    timespec logModified{};
    timespec logStatusChanged{};

    bool operator==(const JudgedState& o) const
    {
        return size == o.size && sameTime(modified, o.modified) && sameTime(statusChanged, o.statusChanged)
               && changeCounter == o.changeCounter && logSize == o.logSize && sameTime(logModified, o.logModified)
               && sameTime(logStatusChanged, o.logStatusChanged);
    }
};

std::mutex g_judgedLock;
std::map<std::pair<dev_t, ino_t>, JudgedState> g_judged;

// The state of the file SQLite has open through the handle, if it is still the file of that
// identity. The header is read through SQLite's own descriptor: no other descriptor of this
// program may open and close the file while its connections hold locks on it.
std::optional<JudgedState> judgedStateOf(sqlite3* handle, const DatabaseFileIdentity& file)
{
    const char* name = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    struct stat now {};
    if (!name || !*name || ::stat(name, &now) != 0 || now.st_dev != file.device || now.st_ino != file.inode)
        return std::nullopt;
    sqlite3_file* opened = nullptr;
    unsigned char counter[4] = {};
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &opened) != SQLITE_OK || !opened
        || !opened->pMethods || opened->pMethods->xRead(opened, counter, int(sizeof counter), 24) != SQLITE_OK)
        return std::nullopt;
    JudgedState state;
    state.size = now.st_size;
    state.modified = now.st_mtim;
    state.statusChanged = now.st_ctim;
    state.changeCounter = quint32(counter[0]) << 24 | quint32(counter[1]) << 16 | quint32(counter[2]) << 8 | counter[3];
    // An empty log, as every connection makes one at its first read, holds nothing.
    struct stat log {};
    if (::lstat((QByteArray(name) + "-wal").constData(), &log) == 0 && log.st_size > 0) {
        state.logSize = log.st_size;
        state.logModified = log.st_mtim;
        state.logStatusChanged = log.st_ctim;
    }
    return state;
}

}  // namespace

bool stillJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file)
{
    {
        const std::lock_guard lock(g_judgedLock);
        if (!g_judged.count({file.device, file.inode}))
            return false;
    }
    const std::optional<JudgedState> now = judgedStateOf(handle, file);
    const std::lock_guard lock(g_judgedLock);
    const auto it = g_judged.find({file.device, file.inode});
    return now && it != g_judged.end() && it->second == *now;
}

void rememberJudgedWhole(sqlite3* handle, const DatabaseFileIdentity& file)
{
    const std::optional<JudgedState> now = judgedStateOf(handle, file);
    const std::lock_guard lock(g_judgedLock);
    if (now)
        g_judged[{file.device, file.inode}] = *now;
    else
        g_judged.erase({file.device, file.inode});
}

void rememberJudgedWhole(const QString& realPath, const DatabaseFileIdentity& file)
{
    // Opened by SQLite, so that its close keeps the locks of the program's other connections.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(realPath).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rememberJudgedWhole(handle, file);
    sqlite3_close(handle);
}

QString wholeDatabaseRefusal(sqlite3* handle, const QString& path, const DatabaseFileIdentity* trustedIfUnchanged)
{
    if (!handle)
        return databaseFailureText(DatabaseFailure::CannotOpen, path);
    // Reading the schema makes a file that is no SQLite database fail here; a damaged page then
    // shows in the quick check.
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &count, nullptr)
        != SQLITE_OK) {
        const QString failure = handleFailureText(handle, path);
        sqlite3_finalize(count);
        return failure;
    }
    const QByteArray table = kProgramTable.toUtf8();
    const int bound = sqlite3_bind_text(count, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    const int rc = bound == SQLITE_OK ? sqlite3_step(count) : bound;
    const bool held = rc == SQLITE_ROW && sqlite3_column_int(count, 0) > 0;
    const QString failure = rc == SQLITE_ROW ? QString()
                            : bound == SQLITE_OK
                                ? handleFailureText(handle, path)
                                : sqliteFailureText(bound, 0, path, QString::fromUtf8(sqlite3_errstr(bound)));
    sqlite3_finalize(count);
    if (!failure.isEmpty())
        return failure;
    // The quick check reads every page: a file this process judged whole and that shows no change
    // since is not read through again. A file that changed while it was checked is not remembered.
    const DatabaseFileIdentity* file = trustedIfUnchanged;
    if (!file || !stillJudgedWhole(handle, *file)) {
        const std::optional<JudgedState> before = file ? judgedStateOf(handle, *file) : std::nullopt;
        if (const QString damaged = quickCheckRefusal(handle, path); !damaged.isEmpty())
            return damaged;
        if (before && judgedStateOf(handle, *file) == before)
            rememberJudgedWhole(handle, *file);
    }
    if (!held)
        return kDatabaseNotOfProgramText.arg(nativePath(path), kProgramTable);
    return {};
}

}  // namespace zvk
