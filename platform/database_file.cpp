/*
 * Turns operating-system error numbers and SQLite result codes into one DatabaseFailure cause and
 * a message that names the file, and checks a database file before and after SQLite opens it. The
 * cause functions feed databaseFailureText, which all the text functions end in. DatabaseFilePlace
 * judges the path once, in its constructor, stopping at the first refusal and keeping its cause
 * and text. wholeDatabaseRefusal then judges an open handle: the schema must be readable, the
 * quick check must pass and the program's table must be present.
 */
#include "platform/database_file.h"

#include "platform/start_dir.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

namespace zvk {

namespace {

// Every window reads the tyre catalogue: a database without it is not one of this program.
const QString kProgramTable = QStringLiteral("Tab_Shiny");

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The detail is added in guillemets only when it is non-empty: text "A" with detail "B" gives "A
// («B»)", and with an empty detail just "A".
QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral(" («") + detail + QStringLiteral("»)");
}

// SQLite takes the path of the file and of its journal ("-journal" after it) in kSqliteMaxPathBytes.
bool tooLongForSqlite(const QByteArray& path)
{
    // The path is counted in bytes of the local file encoding, not in characters; with
    // strlen("-journal") being 8, a path of kSqliteMaxPathBytes - 8 bytes passes and one byte
    // longer is refused.
    return path.size() + qsizetype(std::strlen("-journal")) > kSqliteMaxPathBytes;
}

// A null handle gives an empty message, so no detail is added to the text.
QString sqliteMessage(sqlite3* handle) { return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString(); }

QString handleFailureText(sqlite3* handle, const QString& path)
{
    // Without a handle the codes fall back to SQLITE_ERROR and system error 0, which
    // sqliteFailureCause turns into Other.
    return sqliteFailureText(handle ? sqlite3_extended_errcode(handle) : SQLITE_ERROR,
                             handle ? sqlite3_system_errno(handle) : 0, path, sqliteMessage(handle));
}

}  // namespace

// Groups related error numbers into one cause. Zero means no failure, and any number not listed
// here is Other.
DatabaseFailure systemFailureCause(int error)
{
    switch (error) {
    case 0:
        return DatabaseFailure::None;
    case ENOENT:
    case ENOTDIR:
        return DatabaseFailure::NotFound;
    case EACCES:
    case EPERM:
        return DatabaseFailure::NoAccess;
    case ELOOP:
        return DatabaseFailure::LinkLoop;
    case ENAMETOOLONG:
        return DatabaseFailure::PathTooLong;
    case ENOSPC:
    case EDQUOT:
        return DatabaseFailure::DiskFull;
    case EFBIG:
        return DatabaseFailure::FileSizeLimit;
    case EROFS:
        return DatabaseFailure::ReadOnly;
    case EIO:
        return DatabaseFailure::InputOutput;
    case EAGAIN:
        return DatabaseFailure::Locked;
    default:
        return DatabaseFailure::Other;
    }
}

QString systemErrorText(int error)
{
    // Error numbers that need wording finer than their cause group come first: ENOTDIR is told
    // apart from ENOENT, and EDQUOT from ENOSPC. Numbers with no group of their own (EISDIR,
    // EEXIST, EBUSY, ENOMEM, EMFILE) are named here too.
    switch (error) {
    case ENOTDIR:
        return QStringLiteral("на пути к файлу вместо папки стоит файл");
    case EISDIR:
        return QStringLiteral("на этом месте папка, а не файл");
    case EEXIST:
        return QStringLiteral("файл с таким именем уже есть");
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота пользователя");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    default:
        break;
    }
    // Everything else is worded by its cause. Other, and any cause systemFailureCause cannot
    // return, ends in the default case with the system's own strerror text.
    switch (systemFailureCause(error)) {
    case DatabaseFailure::None:
        return {};
    case DatabaseFailure::NotFound:
        return QStringLiteral("файл или папка на пути к нему не найдены");
    case DatabaseFailure::NoAccess:
        return QStringLiteral("нет прав на файл или на одну из папок пути");
    case DatabaseFailure::LinkLoop:
        return QStringLiteral("ссылки на пути к файлу замкнуты в петлю");
    case DatabaseFailure::PathTooLong:
        return QStringLiteral("имя файла или путь к нему длиннее, чем принимает файловая система");
    case DatabaseFailure::DiskFull:
        return QStringLiteral("на диске нет места");
    case DatabaseFailure::FileSizeLimit:
        return QStringLiteral("файлу не разрешено расти дальше (ограничение размера файла)");
    case DatabaseFailure::ReadOnly:
        return QStringLiteral("диск доступен только для чтения");
    case DatabaseFailure::InputOutput:
        return QStringLiteral("ошибка диска при обмене с файлом");
    case DatabaseFailure::Locked:
        return QStringLiteral("файл занят другой программой");
    default:
        return QStringLiteral("ошибка системы «%1»").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

DatabaseFailure sqliteFailureCause(int sqliteCode, int systemError, const QString& path)
{
    const DatabaseFailure system = systemFailureCause(systemError);
    // Extended codes keep their primary code in the low byte, so SQLITE_IOERR_WRITE is handled as
    // SQLITE_IOERR. SQLITE_ROW and SQLITE_DONE are successful step results and count as no
    // failure.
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
        // A full file is only told apart from a full disk by the system error. With no system
        // error, SQLITE_FULL is reported as DiskFull.
        return system == DatabaseFailure::FileSizeLimit ? system : DatabaseFailure::DiskFull;
    case SQLITE_READONLY:
        return DatabaseFailure::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseFailure::NoAccess;
    case SQLITE_CANTOPEN:
        // A specific system cause explains the failed open best. Next the path length is checked,
        // skipped for an empty path, and only then is the open reported as failing in general.
        if (system != DatabaseFailure::None && system != DatabaseFailure::Other)
            return system;
        if (!path.isEmpty() && tooLongForSqlite(QFile::encodeName(path)))
            return DatabaseFailure::PathTooLong;
        return DatabaseFailure::CannotOpen;
    case SQLITE_IOERR:
        // Only these system causes replace the general input/output failure. EIO, EAGAIN or an
        // unlisted error still give InputOutput.
        if (system == DatabaseFailure::DiskFull || system == DatabaseFailure::FileSizeLimit
            || system == DatabaseFailure::ReadOnly || system == DatabaseFailure::NoAccess)
            return system;
        return DatabaseFailure::InputOutput;
    default:
        return DatabaseFailure::Other;
    }
}

QString databaseFailureText(DatabaseFailure cause, const QString& path, const QString& detail)
{
    // The file is always shown with native separators. The detail is appended only for Damaged,
    // CannotOpen, InputOutput and Other, and is quoted inside the text for ReadOnly; all other
    // causes drop it.
    const QString shown = nativePath(path);
    switch (cause) {
    case DatabaseFailure::None:
        return {};
    case DatabaseFailure::Damaged:
        return withDetail(kDatabaseDamagedText + shown + QStringLiteral(". ") + kUseBackupCopyText, detail);
    case DatabaseFailure::Locked:
        return kDatabaseLockedText.arg(shown);
    case DatabaseFailure::DiskFull:
        return kDiskFullText.arg(shown);
    case DatabaseFailure::FileSizeLimit:
        return kFileSizeLimitText.arg(shown);
    case DatabaseFailure::ReadOnly:
        // With no detail, a fixed phrase stands in the place where the reason would go.
        return kDatabaseReadOnlyText.arg(shown, detail.isEmpty() ? QStringLiteral("запись в файл или его папку запрещена")
                                                                 : QStringLiteral("«") + detail + QStringLiteral("»"));
    case DatabaseFailure::NotFound:
        return kDatabaseNotFoundText.arg(shown);
    case DatabaseFailure::NoAccess:
        return kDatabaseNoAccessText.arg(shown);
    case DatabaseFailure::PathTooLong:
        return kDatabasePathTooLongText.arg(shown);
    case DatabaseFailure::LinkLoop:
        return kDatabaseLinkLoopText.arg(shown);
    case DatabaseFailure::CannotOpen:
        return withDetail(kDatabaseCannotOpenText.arg(shown), detail);
    case DatabaseFailure::InputOutput:
        return withDetail(kDatabaseInputOutputText.arg(shown), detail);
    case DatabaseFailure::Other:
        // Other leaves the switch so that the shared text below also covers any value the switch
        // does not name.
        break;
    }
    return withDetail(kDatabaseOtherFailureText.arg(shown), detail);
}

QString sqliteFailureText(int sqliteCode, int systemError, const QString& path, const QString& detail)
{
    return databaseFailureText(sqliteFailureCause(sqliteCode, systemError, path), path, detail);
}

QString sqliteFailureText(const QSqlError& error, const QString& path, int systemError)
{
    bool known = false;
    // The driver's native code is parsed as an integer. An empty or non-numeric code becomes
    // SQLITE_ERROR, which maps to Other.
    const int code = error.nativeErrorCode().toInt(&known);
    // The database's own message is preferred, and the driver's text is used only when it is
    // empty.
    const QString detail = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return sqliteFailureText(known ? code : SQLITE_ERROR, systemError, path, detail);
}

QString systemFailureText(int error, const QString& path)
{
    const DatabaseFailure cause = systemFailureCause(error);
    // The system's wording is attached only where the cause text does not already name the reason,
    // which is for Other and InputOutput.
    const bool named = cause != DatabaseFailure::Other && cause != DatabaseFailure::InputOutput;
    return databaseFailureText(cause, path, named ? QString() : QString::fromLocal8Bit(std::strerror(error)));
}

QString failedReadText(int sqliteCode, int systemError, const QString& path, const QString& detail)
{
    // Only damage is worded differently for a failed read: it names damaged pages and says that
    // nothing was computed. Every other cause gets the ordinary text.
    if (sqliteFailureCause(sqliteCode, systemError, path) != DatabaseFailure::Damaged)
        return sqliteFailureText(sqliteCode, systemError, path, detail);
    return withDetail(kDatabasePagesDamagedText.arg(nativePath(path)) + kNothingComputedText + kUseBackupCopyText, detail);
}

// shown_ is set before judge runs, so every refusal can quote the path as the user gave it.
DatabaseFilePlace::DatabaseFilePlace(const QString& path) : shown_(nativePath(path)) { judge(path); }

// Each check returns through refuse, so only the first failing check is recorded. When every check
// passes, the cause and refusal keep their initial values.
void DatabaseFilePlace::judge(const QString& path)
{
    // A name the system gave in another encoding than UTF-8 cannot be spelt back to it; where the
    // start folder's path holds it, that folder is to be renamed.
    if (path.contains(QChar::ReplacementCharacter)) {
        const QString startDir = startDirNotUtf8Text();
        return refuse(DatabaseFailure::Other, !startDir.isEmpty() && path.startsWith(StartDir)
                                                  ? startDir
                                                  : kDatabaseNameNotUtf8Text.arg(shown_));
    }
    // Links lead to the real file: it and its real folder are what a write changes, and the files
    // SQLite keeps beside it lie there.
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return refuse(systemFailureCause(errno), systemFailureText(errno, path));
    realName_ = resolved;
    std::free(resolved);
    realPath_ = QFile::decodeName(realName_);
    // The length is checked on the resolved name, since that is the name SQLite is given.
    if (tooLongForSqlite(realName_))
        return refuse(DatabaseFailure::PathTooLong, kDatabasePathTooLongText.arg(shown_));
    // Judged by what opens, not by a path looked at before, and only as a place: a pipe or a
    // device is not opened at all, and closing it keeps the locks other connections hold.
    fd_.fd = openAsPlace(realPath_, &found_);
    if (fd_.fd < 0)
        return refuse(systemFailureCause(errno), systemFailureText(errno, path));
    // Opening a pipe or a device would block or read what is no file.
    if (!S_ISREG(found_.st_mode))
        return refuse(DatabaseFailure::Other, kDatabaseNotAFileText + shown_);
    // Under two names one file would get two logs, one per name, and two copies of the program
    // would each confirm entries that the other's log then loses.
    if (found_.st_nlink > 1)
        return refuse(DatabaseFailure::Other, kDatabaseHardLinkedText.arg(shown_));
    // An empty file would become a new empty database at the first write.
    if (found_.st_size == 0)
        return refuse(DatabaseFailure::Damaged,
                      kDatabaseDamagedText + shown_ + QStringLiteral(" (в файле 0 байт). ") + kUseBackupCopyText);
    // SQLite would open, write or map whatever stands under these names: a pipe holds it, a link
    // or a device sends the log elsewhere.
    for (const DatabaseCompanion& beside : kDatabaseCompanions) {
        const char* suffix = beside.suffix;
        struct stat companion {};
        if (::lstat((realName_ + suffix).constData(), &companion) == 0 && !S_ISREG(companion.st_mode))
            return refuse(DatabaseFailure::Other,
                          kDatabaseCompanionNotAFileText.arg(nativePath(realPath_ + QLatin1String(suffix))));
    }
}

// Only records the refusal. The caller returns straight after, so a later check never overwrites
// it.
void DatabaseFilePlace::refuse(DatabaseFailure cause, const QString& text)
{
    cause_ = cause;
    refusal_ = text;
}

QString quickCheckRefusal(sqlite3* handle, const QString& path)
{
    sqlite3_stmt* check = nullptr;
    // quick_check(1) stops after the first problem, so at most one row comes back. On a failed
    // prepare the failure text is taken before the statement is finalized.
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
    // The one row holds "ok" when no damage is found; any other text is the first problem and
    // becomes the detail.
    if (rc == SQLITE_ROW && verdict != QLatin1String("ok"))
        refusal = withDetail(kDatabasePagesDamagedText.arg(nativePath(path)) + kUseBackupCopyText, verdict);
    sqlite3_finalize(check);
    return refusal;
}

QString wholeDatabaseRefusal(sqlite3* handle, const QString& path)
{
    // An empty result means the file is accepted. The order is a readable schema, then intact
    // pages, then the program's table, so a damaged file is reported as damaged rather than as
    // belonging to another program.
    if (!handle)
        return databaseFailureText(DatabaseFailure::CannotOpen, path);
    // Reading the schema makes a file that is no SQLite database fail here; a damaged page then
    // shows in the quick check.
    sqlite3_stmt* count = nullptr;
    // COLLATE NOCASE matches the table name in any letter case, so for example "tab_shiny" also
    // counts.
    if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &count, nullptr)
        != SQLITE_OK) {
        const QString failure = handleFailureText(handle, path);
        sqlite3_finalize(count);
        return failure;
    }
    const QByteArray table = kProgramTable.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound text does not depend on table
    // living until the step.
    sqlite3_bind_text(count, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(count);
    // The count is read before finalize, because column values are no longer valid after it.
    const bool held = rc == SQLITE_ROW && sqlite3_column_int(count, 0) > 0;
    // Any step result other than a row, including SQLITE_DONE, is treated as a failure and worded
    // from the handle.
    const QString failure = rc == SQLITE_ROW ? QString() : handleFailureText(handle, path);
    sqlite3_finalize(count);
    if (!failure.isEmpty())
        return failure;
    if (const QString damaged = quickCheckRefusal(handle, path); !damaged.isEmpty())
        return damaged;
    if (!held)
        return kDatabaseNotOfProgramText.arg(nativePath(path), kProgramTable);
    return {};
}

}  // namespace zvk
