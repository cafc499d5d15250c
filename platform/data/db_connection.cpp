// The connection to the database file: the connect that judges the file it opens, the words for
// its failures, and the statements the data layer runs.
#include "platform/data/db_connection.h"
#include "platform/data/db_connection_parts.h"
#include "platform/data/sql_access.h"

#include "platform/files/file_read.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <exception>
#include <mutex>
#include <utility>

#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/data/dataset.h"
#include "platform/files/ending_signal.h"
#include "platform/files/file_save.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

namespace zvk {

using namespace connection_parts;

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// Why a write to the file or its folder (`what`, in words) is refused: the cause of access()'s error.
QString writeRefusalCause(int error, const QString& what)
{
    switch (error) {
    case EROFS:
        return systemErrorText(error);
    case EACCES:
    case EPERM:
        return QStringLiteral("нет права на запись в ") + what;
    default:
        return QStringLiteral("запись в %1 невозможна: %2").arg(what, systemErrorText(error));
    }
}

// Why the file cannot be written, in words; empty when it can. `file` is the real file (links
// resolved): its folder is the one that takes the journal or the log of a write.
QString writeRefusal(const QFileInfo& file)
{
    if (::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0)
        return writeRefusalCause(errno, QStringLiteral("файл"));
    if (::access(QFile::encodeName(file.absolutePath()).constData(), W_OK | X_OK) != 0)
        return writeRefusalCause(errno, QStringLiteral("папку ") + QDir::toNativeSeparators(file.absolutePath()));
    return {};
}

// Whether the file's header says it is in write-ahead-log form. Opened without blocking; only a
// regular file counts.
bool inWriteAheadLogForm(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    char header[20];
    const bool walForm = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                         && ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header) && header[18] == 2 && header[19] == 2;
    ::close(fd);
    return walForm;
}

// Whether the open file's header says it is in write-ahead-log form, read through SQLite's own
// handle: no other descriptor of this program may open and close the file while its connections
// hold locks on it.
bool inWriteAheadLogForm(sqlite3* handle)
{
    sqlite3_file* file = nullptr;
    char header[20] = {};
    return handle && sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
           && file->pMethods && file->pMethods->xRead(file, header, int(sizeof header), 0) == SQLITE_OK
           && header[18] == 2 && header[19] == 2;
}

// A file: URI for SQLite (path percent-encoded, so "?" or "#" in a name stay part of it) with the
// mode: "rw" or "ro" opens an existing file only, never creates one.
QString databaseUri(const QString& realPath, const QString& query)
{
    const QByteArray encoded = QUrl::toPercentEncoding(realPath, "/");
    return QStringLiteral("file:") + QString::fromLatin1(encoded) + QLatin1Char('?') + query;
}

QString readOnlyUri(const QString& realPath, bool walForm)
{
    QString uri = databaseUri(realPath, QStringLiteral("mode=ro"));
    // A file in write-ahead-log form is read through its shared-memory index ("-shm"), which SQLite
    // creates beside the file; a folder that takes no new file leaves it unable to read. Then the
    // file is read as immutable (no locks, no index), which is sound only while nobody writes it:
    // every connection keeps "-wal" beside the file while it is open, and the last one to close
    // removes it. So immutable only where there is no "-wal"; an index left without its log is
    // a leftover of an ended connection and tells nothing. Where a log exists, another copy may be
    // writing, and SQLite reads through the existing index as usual, seeing its commits.
    // (Someone who may write the folder could begin writing after this read began; a read-only
    // connection writes nothing in any case, and the next connect sees the file anew.)
    if (walForm && !QFileInfo::exists(realPath + QStringLiteral("-wal"))
        && ::access(QFile::encodeName(QFileInfo(realPath).absolutePath()).constData(), W_OK | X_OK) != 0)
        uri += QStringLiteral("&immutable=1");
    return uri;
}

// Whether the file has a write-ahead log but no index beside it, in a folder that takes no new file.
bool logWithoutIndexInClosedFolder(const QString& realPath)
{
    return QFileInfo::exists(realPath + QStringLiteral("-wal")) && !QFileInfo::exists(realPath + QStringLiteral("-shm"))
           && ::access(QFile::encodeName(QFileInfo(realPath).absolutePath()).constData(), W_OK | X_OK) != 0;
}

// Whether the file-size limit of this process (ulimit -f) is what a failed write met: the file
// or its log has grown to within a write of it. SQLite keeps the system's error of the log's
// failed write to itself, so the sizes tell.
bool atFileSizeLimit(const QString& path)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    constexpr qint64 kLargestWrite = 65536 + 24;  // a page of the largest size and its frame header
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const QFileInfo file(path + QLatin1String(suffix));
        if (file.exists() && file.size() + kLargestWrite >= qint64(limit.rlim_cur))
            return true;
    }
    return false;
}

// The program's words for a failure that a full disk or a size limit caused; empty otherwise.
QString storageFailureText(sqlite3* handle, int rc, const QString& path)
{
    switch (storageFailureCause(handle, rc, path)) {
    case DatabaseFailure::FileSizeLimit:
        return kFileSizeLimitText.arg(QDir::toNativeSeparators(path));
    case DatabaseFailure::DiskFull:
        return kDiskFullText.arg(QDir::toNativeSeparators(path));
    default:
        return {};
    }
}

// Whether what looked like damage at the connect is a log another program removed while another
// connection kept its index: the index then counts frames that the log beside the file (new and
// empty, or absent) does not hold, and the pages read through it come out empty. The file read
// alone, without log and index, tells whether it is whole.
bool logRemovedUnderIndex(sqlite3* handle, const QString& realPath)
{
    const int code = sqlite3_extended_errcode(handle);
    if (sqliteFailureCause(code, 0) != DatabaseFailure::Damaged && (code & 0xff) != SQLITE_OK && (code & 0xff) != SQLITE_ROW
        && (code & 0xff) != SQLITE_DONE)
        return false;
    constexpr off_t kLogHeaderBytes = 32;
    const QByteArray name = QFile::encodeName(realPath);
    struct stat log {}, index {};
    const bool logEmpty = ::lstat((name + "-wal").constData(), &log) != 0 || log.st_size < kLogHeaderBytes;
    return logEmpty && ::lstat((name + "-shm").constData(), &index) == 0 && index.st_size > 0 && inWriteAheadLogForm(handle)
           && wholeWithoutLog(realPath);
}

// The connections open in this process, closed when a signal ends the program.
std::mutex g_openConnectionsLock;
QList<DbConnection*> g_openConnections;

// The SQL driver, loaded with the first connection object while the machine has room: Qt looks
// for its drivers once per process, and one it did not find for want of memory or of a file
// descriptor would stay "not loaded" for the rest of the run.
void loadDriver()
{
    static bool loaded = false;
    if (loaded)
        return;
    const QString name = QStringLiteral("zvk-driver");
    {
        const QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        loaded = db.isValid();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

DatabaseFailure storageFailureCause(sqlite3* handle, int rc, const QString& path)
{
    // SQLite answers a full disk with SQLITE_FULL, and a write beyond the size limit (SIGXFSZ
    // being ignored) with SQLITE_FULL or an I/O error.
    const int primary = rc & 0xff;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return DatabaseFailure::None;
    const int system = handle ? sqlite3_system_errno(handle) : 0;
    if (system == EFBIG || (primary != SQLITE_CANTOPEN && atFileSizeLimit(path)))
        return DatabaseFailure::FileSizeLimit;
    if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT)
        return DatabaseFailure::DiskFull;
    return DatabaseFailure::None;
}

QString databasePath() { return pathUnderStartDir(kDatabaseRelPath); }

QString readOnlyDatabaseUri(const QString& realPath)
{
    // The header is read only where the file could be read as immutable: with no log beside it no
    // connection holds a lock on the file that closing the descriptor of this read would release.
    const bool mayBeImmutable = readOnlyUri(realPath, true) != readOnlyUri(realPath, false);
    return readOnlyUri(realPath, mayBeImmutable && inWriteAheadLogForm(realPath));
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

DbConnection::DbConnection(QObject* parent) : QObject(parent), db_(std::make_unique<QSqlDatabase>()) { loadDriver(); }

DbConnection::~DbConnection() { close(); }

void DbConnection::open(const QString& connectionName, const QString& filePath, const DatabaseNeeds& needs)
{
    requireUnused(connectionName);
    ignoreFileSizeSignal();
    const DatabaseFilePlace place(filePath);
    if (!place.accepted())
        throw HandlerError(place.refusal());
    givenPath_ = QFile::encodeName(QFileInfo(filePath).absoluteFilePath());
    const QString readOnly = writeRefusal(QFileInfo(place.realPath()));
    // A log left without its index (a copy of the program ended abruptly, or the files were copied
    // without it) can be read only by building the index beside the file; in a folder that takes no
    // new file that cannot be done, and reading the file without its log would show older data.
    if (!readOnly.isEmpty() && logWithoutIndexInClosedFolder(place.realPath()))
        throw HandlerError(kDatabaseLogWithoutIndexText.arg(QDir::toNativeSeparators(place.realPath())));
    connectJudged(connectionName, place, readOnly);
    adopt(connectionName, place.realPath(), readOnly);
    identity_ = {place.found().st_dev, place.found().st_ino};
    // Nothing is written before the file is known to hold all the window needs.
    requireNeeds(needs, place.shownPath());
    // The program's own first writes leave a file judged whole as whole as it was.
    const bool judged = stillJudgedWhole(handle_, identity_);
    // On a read-only file the switch fails without writing and tells the mode the file keeps.
    useWriteAheadLog();
    keepRowIds();
    logIdentity_ = journalMode_ == QLatin1String("wal") ? fileIdentityAt(QFile::encodeName(path_) + "-wal")
                                                        : DatabaseFileIdentity{};
    if (judged)
        rememberJudgedWhole(handle_, identity_);
}

void DbConnection::requireUnused(const QString& connectionName) const
{
    if (isOpen())
        throw HandlerError(kDatabaseAlreadyConnectedText.arg(QDir::toNativeSeparators(path_)));
    if (QSqlDatabase::contains(connectionName))
        throw HandlerError(QStringLiteral("Connection '%1' is already in use.").arg(connectionName));
}

void DbConnection::connectJudged(const QString& connectionName, const DatabaseFilePlace& place, const QString& readOnly)
{
    const bool opensGuarded = guardSqliteOpens();
    const QString path = place.shownPath();
    const QByteArray realName = place.realName();
    // Opens the connection on a URI; the failure in the program's words, empty when it opened.
    auto connect = [&](const QString& uri) -> QString {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout_));
        JudgedFile judged{realName, place.found().st_dev, place.found().st_ino};
        t_judged = &judged;
        const bool opened = db.open();
        t_judged = nullptr;
        if (opened && !opensGuarded) {
            // Without the guard the path is looked at again, as closely after the open as can be.
            struct stat now {};
            if (::stat(realName.constData(), &now) != 0 || now.st_dev != place.found().st_dev
                || now.st_ino != place.found().st_ino)
                judged.failure = ESTALE;
        }
        // The path led elsewhere by the time SQLite opened it (a link switched or removed).
        if (judged.failure == ESTALE)
            return kDatabaseReplacedText.arg(path);
        if (judged.failure != 0)
            return systemFailureText(judged.failure, path);
        return opened ? QString() : sqliteFailureText(db.lastError(), path);
    };
    auto disconnect = [&connectionName] {
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    };
    // mode=rw: SQLite opens an existing file only and never creates one; a file that cannot be
    // written opens for reading only, so that nothing tries to.
    const QString realPath = place.realPath();
    QString failure = connect(readOnly.isEmpty() ? databaseUri(realPath, QStringLiteral("mode=rw"))
                                                 : readOnlyUri(realPath, false));
    // Read-only in a closed folder, a file in write-ahead-log form may need reading as immutable
    // (readOnlyUri); its header is read through SQLite's own handle, as no other descriptor of
    // this program may open and close the file while its connections hold locks on it.
    if (failure.isEmpty() && !readOnly.isEmpty()) {
        const QString immutable = readOnlyUri(realPath, true);
        if (immutable != readOnlyUri(realPath, false)
            && inWriteAheadLogForm(sqliteHandle(QSqlDatabase::database(connectionName, false)))) {
            disconnect();
            failure = connect(immutable);
        }
    }
    // A file that is not an SQLite database opens lazily; it fails here, before anything is
    // written, and so does one with damaged pages or without the program's tables.
    if (failure.isEmpty()) {
        sqlite3* handle = sqliteHandle(QSqlDatabase::database(connectionName, false));
        const DatabaseFileIdentity file{place.found().st_dev, place.found().st_ino};
        failure = wholeDatabaseRefusal(handle, path, &file);
        if (!failure.isEmpty() && handle) {
            const QString storage = storageFailureText(handle, sqlite3_extended_errcode(handle), realPath);
            if (!storage.isEmpty())
                failure = storage;
            else if (logRemovedUnderIndex(handle, realPath))
                failure = kDatabaseLogRemovedAtConnectText.arg(path);
        }
    }
    if (!failure.isEmpty()) {
        disconnect();
        throw HandlerError(failure);
    }
}

void DbConnection::adopt(const QString& connectionName, const QString& realPath, const QString& readOnly)
{
    name_ = connectionName;
    path_ = realPath;
    *db_ = QSqlDatabase::database(name_, false);
    {
        const std::lock_guard lock(g_openConnectionsLock);
        g_openConnections.append(this);
    }
    addClosingStep(&DbConnection::closeEveryConnection);
    handle_ = sqliteHandle(*db_);
    rowIds_.clear();
    if (handle_) {
        sqlite3_commit_hook(handle_, noteCommit, this);
        sqlite3_rollback_hook(handle_, forgetRowIdsAtRollback, &rowIds_);
        sqlite3_wal_hook(handle_, noteLogCommit, this);
    }
    batchDepth_ = 0;
    ++generation_;
    columnsCache_.clear();
    readOnlyReason_ = readOnly;
    storageFailure_.clear();
    lastFailureWorded_ = false;
    if (readOnlyReason_.isEmpty() && handle_ && sqlite3_db_readonly(handle_, "main") == 1)
        readOnlyReason_ = QStringLiteral("SQLite открывает его только для чтения");
}

QString DbConnection::changedFileText(const QString& sqliteMessage) const
{
    const QString part = missingPartOf(sqliteMessage);
    if (part == sqliteMessage)
        return {};
    return storageFailure_ = kDatabaseChangedText.arg(QDir::toNativeSeparators(path_), part);
}

QString DbConnection::refusedCommitText()
{
    const HeldFileChange change = std::exchange(refusedCommit_, HeldFileChange::None);
    const QString shown = QDir::toNativeSeparators(path_);
    if (change == HeldFileChange::Replaced)
        return kDatabaseReplacedWhileConnectedText.arg(shown);
    if (change == HeldFileChange::Redirected)
        return kDatabaseRedirectedWhileConnectedText.arg(QDir::toNativeSeparators(QFile::decodeName(givenPath_)), shown);
    // The log SQLite holds still reads, nameless: what was committed into it before goes into the
    // file now, as it would at the close.
    int logFrames = -1;
    int copied = -1;
    const bool moved = sqlite3_wal_checkpoint_v2(handle_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) == SQLITE_OK
                       && logFrames == copied;
    return kDatabaseLogRemovedWhileConnectedText.arg(shown, moved ? kLogRescuedText : kLogRescuedAtCloseText);
}

QString DbConnection::wordedFailure(int rc)
{
    if (rc == SQLITE_CONSTRAINT_COMMITHOOK && refusedCommit_ != HeldFileChange::None)
        return storageFailure_ = refusedCommitText();
    if (sqliteFailureCause(rc, 0) == DatabaseFailure::Damaged && handle_)
        return storageFailure_ = failedDatabaseWriteText(rc, sqlite3_system_errno(handle_), path_,
                                                         QString::fromUtf8(sqlite3_errmsg(handle_)));
    if ((rc & 0xff) == SQLITE_ERROR && handle_)
        if (const QString changed = changedFileText(QString::fromUtf8(sqlite3_errmsg(handle_))); !changed.isEmpty())
            return changed;
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        return storageFailure_ = kDatabaseLockedText.arg(QDir::toNativeSeparators(path_));
    if ((rc & 0xff) == SQLITE_READONLY)
        return readOnlyReason_.isEmpty()
                   ? kDatabaseReadOnlyText.arg(QDir::toNativeSeparators(path_),
                                               QStringLiteral("запись не принята: «%1»").arg(QString::fromUtf8(sqlite3_errstr(rc))))
                   : readOnlyText();
    const QString storage = storageFailureText(handle_, rc, path_);
    if (!storage.isEmpty())
        storageFailure_ = storage;
    return storage;
}

QSqlDatabase sqlDatabase(const DbConnection& connection) { return *connection.db_; }

QString readFailureText(const DbConnection& connection, const QSqlError& error)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    sqlite3* handle = connection.handle_;
    return connection.keptIfLocked(known ? code : SQLITE_ERROR,
                                   failedReadText(known ? code : SQLITE_ERROR, handle ? sqlite3_system_errno(handle) : 0,
                                                  connection.path_, error.databaseText()));
}

QString DbConnection::readFailureText(int sqliteCode) const
{
    return keptIfLocked(sqliteCode, failedReadText(sqliteCode, handle_ ? sqlite3_system_errno(handle_) : 0, path_,
                                                   handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString()));
}

QString DbConnection::keptIfLocked(int sqliteCode, const QString& text) const
{
    // A read refused for another program's lock ends the showing as a refused write does.
    if ((sqliteCode & 0xff) == SQLITE_BUSY || (sqliteCode & 0xff) == SQLITE_LOCKED)
        storageFailure_ = text;
    return text;
}

QString DbConnection::readOnlyText() const
{
    return readOnlyReason_.isEmpty() ? QString()
                                     : kDatabaseReadOnlyText.arg(QDir::toNativeSeparators(path_), readOnlyReason_);
}

void DbConnection::useWriteAheadLog()
{
    // A commit in the write-ahead log costs one sync instead of the rollback journal's four, and
    // readers no longer hold writers back. FULL keeps every commit durable. A file that cannot
    // take the log (opened read-only, a file system without shared memory, another program
    // writing while the file is switched) answers with its old mode and keeps working in it.
    QSqlQuery q(*db_);
    journalMode_ = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() ? q.value(0).toString().toLower()
                                                                                 : QString();
    q.finish();
    if (journalMode_.isEmpty() && q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
        journalMode_ = q.value(0).toString().toLower();
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void DbConnection::close()
{
    if (name_.isEmpty())
        return;
    {
        const std::lock_guard lock(g_openConnectionsLock);
        g_openConnections.removeAll(this);
    }
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        endBatch();
    }
    // The last connection to the file checkpoints its log into it as it closes: a write of the
    // program's own, which leaves a file judged whole as whole as it was.
    const bool judged = handle_ && stillJudgedWhole(handle_, identity_);
    const QString closedFile = path_;
    for (auto& [sql, statement] : writeStatements_)
        sqlite3_finalize(statement);
    writeStatements_.clear();
    if (handle_) {
        sqlite3_commit_hook(handle_, nullptr, nullptr);
        sqlite3_rollback_hook(handle_, nullptr, nullptr);
        sqlite3_wal_hook(handle_, nullptr, nullptr);
    }
    handle_ = nullptr;
    rowIds_.clear();
    ++generation_;
    if (db_->isValid())
        db_->close();
    *db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    path_.clear();
    journalMode_.clear();
    readOnlyReason_.clear();
    storageFailure_.clear();
    keepsRowIds_ = false;
    columnsCache_.clear();
    if (judged)
        rememberJudgedWhole(closedFile, identity_);
    identity_ = {};
    judgedBeforeCommit_ = false;
    givenPath_.clear();
    logIdentity_ = {};
    refusedCommit_ = HeldFileChange::None;
}

void DbConnection::closeEveryConnection()
{
    QList<DbConnection*> open;
    {
        const std::lock_guard lock(g_openConnectionsLock);
        open = g_openConnections;
    }
    for (DbConnection* connection : std::as_const(open)) {
        // The program ends in the middle of a handler: what it began is not confirmed.
        if (connection->inTransaction())
            sqlite3_exec(connection->handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        connection->batchDepth_ = 0;
        connection->close();
    }
}

bool DbConnection::isOpen() const { return db_->isOpen(); }

void DbConnection::setBusyTimeout(int milliseconds)
{
    busyTimeout_ = milliseconds;
    if (isOpen()) {
        QSqlQuery q(*db_);
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
    }
}

void DbConnection::exec(const QString& sql, const QVariantList& values)
{
    if (!isOpen())
        throw HandlerError(QStringLiteral("Connection is not open."));
    QSqlQuery q(*db_);
    auto failed = [&] {
        const QString worded = handle_ ? wordedFailure(sqlite3_extended_errcode(handle_)) : QString();
        return HandlerError(worded.isEmpty() ? q.lastError().text() : worded);
    };
    if (!q.prepare(sql))
        throw failed();
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw failed();
}

sqlite3_stmt* DbConnection::writeStatement(const QString& sql)
{
    if (!isOpen() || !handle_)
        throw HandlerError(QStringLiteral("Connection is not open."));
    auto it = writeStatements_.find(sql);
    if (it != writeStatements_.end())
        return it->second;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_finalize(statement);
        const QString changed = changedFileText(error);
        throw HandlerError(changed.isEmpty() ? error : changed);
    }
    writeStatements_.emplace(sql, statement);
    return statement;
}

bool DbConnection::bindWriteValue(sqlite3_stmt* statement, int position, const QVariant& value, QString* error)
{
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(statement, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, position, value.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(statement, position, value.toLongLong());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(char16_t)),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc == SQLITE_OK)
        return true;
    // A reused statement keeps the values bound before: none of them may go into another row.
    sqlite3_clear_bindings(statement);
    if (error)
        *error = QString::fromUtf8(sqlite3_errstr(rc));
    return false;
}

bool DbConnection::runWrite(sqlite3_stmt* statement, QString* error)
{
    const int rc = sqlite3_step(statement);
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!done) {
        lastFailureCode_ = sqlite3_extended_errcode(handle_);
        const QString worded = wordedFailure(lastFailureCode_);
        lastFailureWorded_ = !worded.isEmpty();
        if (error)
            *error = worded.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(handle_)) : worded;
    }
    sqlite3_reset(statement);
    return done;
}

QVariant DbConnection::firstValue(const QString& sql)
{
    sqlite3_stmt* statement = writeStatement(sql);
    const int rc = sqlite3_step(statement);
    QVariant value;
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            value = qlonglong(sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, 0);
            break;
        case SQLITE_NULL:
            break;
        case SQLITE_BLOB:
            value = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                               sqlite3_column_bytes(statement, 0));
            break;
        default:
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                      sqlite3_column_bytes(statement, 0));
            break;
        }
    }
    const QString error = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : readFailureText(sqlite3_extended_errcode(handle_));
    // Reset at once: a statement left stepping would hold its read open.
    sqlite3_reset(statement);
    if (!error.isEmpty())
        throw HandlerError(error);
    return value;
}

qint64 DbConnection::lastInsertRowid() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

int DbConnection::changes() const { return handle_ ? sqlite3_changes(handle_) : 0; }

}  // namespace zvk
