#include "platform/data/db_connection.h"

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
#include "platform/files/file_save.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

namespace zvk {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

ColumnKind kindOf(const QString& declared)
{
    // SQLite's own affinity rules, in its order.
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    return ColumnKind::Other;
}

// "VARCHAR(100)" → 100; a text type without a width → kDefaultTextWidth.
int textWidthOf(const QString& declared)
{
    const qsizetype open = declared.indexOf(QLatin1Char('('));
    const qsizetype close = declared.indexOf(QLatin1Char(')'), open + 1);
    if (open >= 0 && close > open) {
        bool ok = false;
        const int width = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (ok && width > 0)
            return width;
    }
    return kDefaultTextWidth;
}

// Runs the count of tables of that name (any case) on the query; false when it fails.
bool tableCount(QSqlQuery& query, const QString& table)
{
    if (!query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")))
        return false;
    query.addBindValue(table);
    return query.exec();
}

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

// "no such table: X", "no such column: X" and "table X has no column named Y" as the message
// names them; other texts as they are.
QString missingPartOf(const QString& sqliteMessage)
{
    static const QString table = QStringLiteral("no such table: ");
    static const QString column = QStringLiteral("no such column: ");
    static const QRegularExpression namedColumn(QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    if (sqliteMessage.startsWith(table))
        return QStringLiteral("нет таблицы ") + sqliteMessage.mid(table.size());
    if (sqliteMessage.startsWith(column))
        return QStringLiteral("нет столбца ") + sqliteMessage.mid(column.size());
    if (const auto m = namedColumn.match(sqliteMessage); m.hasMatch())
        return QStringLiteral("нет столбца %1.%2").arg(m.captured(1), m.captured(2));
    return sqliteMessage;
}

QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The file the connect has judged by its descriptor, while SQLite opens it by its path.
struct JudgedFile {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    int failure = 0;  // the system's error of SQLite's open of that path; ESTALE: another file stood there
};
thread_local JudgedFile* t_judged = nullptr;

// SQLite's unix file system where its system calls can be set; null elsewhere.
sqlite3_vfs* unixSystemCalls()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    return vfs && vfs->iVersion >= 3 && vfs->xGetSystemCall && vfs->xSetSystemCall ? vfs : nullptr;
}

using SystemOpen = int (*)(const char*, int, int);
SystemOpen g_systemOpen = nullptr;

// Every file SQLite opens goes through here (its system-call table). A pipe put where a database,
// its journal or its log should be would hold the program at the open or give a reader nothing:
// opened without blocking and refused. The judged file must be the one that opens.
int guardedOpen(const char* path, int flags, int mode)
{
    const int fd = g_systemOpen(path, flags | O_NONBLOCK, mode);
    JudgedFile* judged = t_judged && t_judged->path == path ? t_judged : nullptr;
    if (fd < 0) {
        // The judged path named a regular file; SQLite refuses to follow a link put there since.
        if (judged)
            judged->failure = errno == ELOOP ? ESTALE : errno;
        return fd;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    bool refused = known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    if (judged && (!known || st.st_dev != judged->device || st.st_ino != judged->inode)) {
        judged->failure = ESTALE;
        refused = true;
    }
    if (refused) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK)) {
        const int fileFlags = ::fcntl(fd, F_GETFL);
        if (fileFlags >= 0)
            ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    return fd;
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

// SQLite maps the index beside a file in write-ahead-log form ("-shm") into memory, shared with
// every other connection. Another program that cuts that file short would end this process with
// SIGBUS at the next access beyond the new end. Every shared mapping SQLite makes of an index is
// noted here; a SIGBUS inside one grows the file back to the mapping's end with zeros, which SQLite
// takes for an index to build anew from the log, and the access goes on.
struct IndexMapping {
    std::atomic<char*> start{nullptr};  // kClaimed while being filled in
    std::atomic<size_t> length{0};
    std::atomic<int> fd{-1};
    std::atomic<off_t> offset{0};
};
constexpr int kMostIndexMappings = 256;
IndexMapping g_indexMappings[kMostIndexMappings];
char* const kClaimed = reinterpret_cast<char*>(1);

using SystemMap = void* (*)(void*, size_t, int, int, int, off_t);
using SystemUnmap = int (*)(void*, size_t);
SystemMap g_systemMap = nullptr;
SystemUnmap g_systemUnmap = nullptr;
struct sigaction g_earlierBusError {};

bool isIndexDescriptor(int fd)
{
    char link[64];
    char target[PATH_MAX + 16];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    const QByteArray name(target, length);
    return name.endsWith("-shm") || name.endsWith("-shm (deleted)");
}

void* notedMap(void* address, size_t length, int protection, int flags, int fd, off_t offset)
{
    void* mapped = g_systemMap(address, length, protection, flags, fd, offset);
    if (mapped == MAP_FAILED || fd < 0 || !(flags & MAP_SHARED) || !isIndexDescriptor(fd))
        return mapped;
    for (IndexMapping& slot : g_indexMappings) {
        char* free = nullptr;
        if (!slot.start.compare_exchange_strong(free, kClaimed))
            continue;
        slot.length = length;
        slot.fd = fd;
        slot.offset = offset;
        slot.start.store(static_cast<char*>(mapped), std::memory_order_release);
        break;
    }
    return mapped;
}

int notedUnmap(void* address, size_t length)
{
    for (IndexMapping& slot : g_indexMappings) {
        char* start = static_cast<char*>(address);
        if (slot.start.load(std::memory_order_acquire) == start && slot.start.compare_exchange_strong(start, kClaimed))
            slot.start.store(nullptr, std::memory_order_release);
    }
    return g_systemUnmap(address, length);
}

// Only calls that are safe in a signal handler.
void onBusError(int signal, siginfo_t* info, void* context)
{
    char* const at = static_cast<char*>(info->si_addr);
    for (IndexMapping& slot : g_indexMappings) {
        char* const start = slot.start.load(std::memory_order_acquire);
        if (start == nullptr || start == kClaimed || at < start || at >= start + slot.length.load())
            continue;
        const int fd = slot.fd.load();
        const off_t end = slot.offset.load() + off_t(slot.length.load());
        struct stat found {};
        if (::fstat(fd, &found) != 0 || found.st_size >= end || ::ftruncate(fd, end) != 0)
            break;
        // Every page given a block, as SQLite does when it grows the index: a page left a hole
        // would fail again on a full disk.
        constexpr off_t kPage = 4096;
        for (off_t page = found.st_size / kPage * kPage; page < end; page += kPage) {
            const char zero = 0;
            if (::pwrite(fd, &zero, 1, std::min(page + kPage, end) - 1) != 1)
                break;
        }
        return;
    }
    // Not an index cut short: as it would have been without this handler.
    if (g_earlierBusError.sa_flags & SA_SIGINFO) {
        if (g_earlierBusError.sa_sigaction) {
            g_earlierBusError.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_earlierBusError.sa_handler != SIG_DFL && g_earlierBusError.sa_handler != SIG_IGN) {
        g_earlierBusError.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);  // the access faults again and ends the process
}

// Run as root, SQLite gives the log it opens the owner of the database file, even where the log
// has that owner already; the status change of the log that this would make is none of another
// program, and would have a file judged whole read through again at every connect.
using SystemFchown = int (*)(int, uid_t, gid_t);
SystemFchown g_systemFchown = nullptr;

int ownerKeepingFchown(int fd, uid_t owner, gid_t group)
{
    struct stat found {};
    if (::fstat(fd, &found) == 0 && found.st_uid == owner && found.st_gid == group)
        return 0;
    return g_systemFchown(fd, owner, group);
}

// Whether the CREATE text declares a CHECK constraint (words inside quotes, brackets or comments
// do not count).
bool declaresCheck(const QString& createSql)
{
    static const QRegularExpression quotedParts(QStringLiteral("'[^']*'|\"[^\"]*\"|`[^`]*`|\\[[^\\]]*\\]|--[^\n]*|/\\*.*?\\*/"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QString bare = createSql;
    bare.replace(quotedParts, QStringLiteral(" "));
    return bare.contains(check);
}

}  // namespace

void DatabaseNeeds::add(const DatabaseNeeds& other)
{
    for (const QString& statement : other.statements)
        if (!statements.contains(statement))
            statements << statement;
    for (const Table& table : other.tables) {
        const auto same = std::find_if(tables.begin(), tables.end(), [&table](const Table& known) {
            return known.name.compare(table.name, Qt::CaseInsensitive) == 0;
        });
        if (same == tables.end()) {
            tables.append(table);
            continue;
        }
        for (const QString& column : table.columns)
            if (!same->columns.contains(column, Qt::CaseInsensitive))
                same->columns << column;
        same->result = same->result || table.result;
    }
}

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

bool guardSqliteOpens()
{
    static const bool guarded = [] {
        sqlite3_vfs* vfs = unixSystemCalls();
        if (!vfs)
            return false;
        g_systemOpen = reinterpret_cast<SystemOpen>(vfs->xGetSystemCall(vfs, "open"));
        g_systemFchown = reinterpret_cast<SystemFchown>(vfs->xGetSystemCall(vfs, "fchown"));
        if (g_systemFchown)
            vfs->xSetSystemCall(vfs, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(&ownerKeepingFchown));
        return g_systemOpen
               && vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&guardedOpen)) == SQLITE_OK;
    }();
    return guarded;
}

bool guardIndexMappings()
{
    static const bool guarded = [] {
        sqlite3_vfs* vfs = unixSystemCalls();
        if (!vfs)
            return false;
        g_systemMap = reinterpret_cast<SystemMap>(vfs->xGetSystemCall(vfs, "mmap"));
        g_systemUnmap = reinterpret_cast<SystemUnmap>(vfs->xGetSystemCall(vfs, "munmap"));
        if (!g_systemMap || !g_systemUnmap)
            return false;
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGBUS, &action, &g_earlierBusError) != 0)
            return false;
        return vfs->xSetSystemCall(vfs, "mmap", reinterpret_cast<sqlite3_syscall_ptr>(&notedMap)) == SQLITE_OK
               && vfs->xSetSystemCall(vfs, "munmap", reinterpret_cast<sqlite3_syscall_ptr>(&notedUnmap)) == SQLITE_OK;
    }();
    return guarded;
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

// SQLite's commit and rollback hooks: the transaction ends, and with it what its write lock
// guaranteed. A commit goes through endBatchChecked, which has recorded the deleted ids by then;
// a rollback takes the deletes back with it. A commit also tells, while it still holds the write
// lock, whether the file was as judged whole before this write of the program's own.
int DbConnection::noteCommit(void* connection)
{
    auto* self = static_cast<DbConnection*>(connection);
    // A write is confirmed only into the file the path names, through the log SQLite holds while
    // that still has its name: otherwise it would be lost with the file or the log another program
    // put aside. Such a commit SQLite turns into a rollback.
    const bool logged = self->journalMode_ == QLatin1String("wal");
    const QByteArray realName = QFile::encodeName(self->path_);
    if (logged && self->logIdentity_.inode == 0)
        self->logIdentity_ = fileIdentityAt(realName + "-wal");  // the log made since the connect
    self->refusedCommit_ =
        heldFileChange(self->givenPath_, realName, self->identity_, logged ? &self->logIdentity_ : nullptr);
    if (self->refusedCommit_ != HeldFileChange::None)
        return 1;
    self->rowIds_.clear();
    self->judgedBeforeCommit_ = stillJudgedWhole(self->handle_, self->identity_);
    return 0;  // the commit goes ahead
}

void DbConnection::forgetRowIdsAtRollback(void* rowIds) { static_cast<TransactionRowIds*>(rowIds)->clear(); }

// SQLite's hook after a commit into the write-ahead log. It takes the place of SQLite's own, so it
// checkpoints as that one does; then a file that was as judged before the commit is remembered in
// the state the program's own write left, and the next connect need not read it through again.
int DbConnection::noteLogCommit(void* connection, sqlite3* handle, const char* database, int frames)
{
    constexpr int kCheckpointFrames = 1000;  // SQLite's own default
    if (frames >= kCheckpointFrames)
        sqlite3_wal_checkpoint(handle, database);
    auto* self = static_cast<DbConnection*>(connection);
    if (std::exchange(self->judgedBeforeCommit_, false))
        rememberJudgedWhole(handle, self->identity_);
    return SQLITE_OK;
}

DbConnection::DbConnection(QObject* parent) : QObject(parent) {}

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
    guardIndexMappings();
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
    db_ = QSqlDatabase::database(name_, false);
    handle_ = sqliteHandle(db_);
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

namespace {

// What of a database's schema a window's needs are judged by. A query that fails (a shortage of
// memory, a damaged page, another program's lock) is never taken for an absent part: its failure
// is kept, in the program's words, and refuses the file instead.
class NeedsJudgement {
public:
    NeedsJudgement(const QSqlDatabase& db, const QString& shownPath) : db_(db), shownPath_(shownPath) {}

    // What of `needs` and of kRowIdsTable's shape the database lacks, one item each.
    QStringList missingParts(const DatabaseNeeds& needs);
    // What of the tables in `needs` a window could not write safely, one item each.
    QStringList unsafeParts(const DatabaseNeeds& needs);
    // The first failure of a query; empty when none failed.
    const QString& failure() const { return failure_; }

private:
    // Each row of a query with one bound value (none when null), as text columns.
    QList<QStringList> rows(const QString& sql, const QString& value);

    const QSqlDatabase& db_;
    QString shownPath_;
    QString failure_;
};

QList<QStringList> NeedsJudgement::rows(const QString& sql, const QString& value)
{
    QList<QStringList> out;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    bool ran = q.prepare(sql);
    if (ran && !value.isNull())
        q.addBindValue(value);
    ran = ran && q.exec();
    while (ran && q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    if ((!ran || q.lastError().isValid()) && failure_.isEmpty())
        failure_ = sqliteFailureText(q.lastError(), shownPath_);
    return out;
}

QStringList NeedsJudgement::missingParts(const DatabaseNeeds& needs)
{
    QStringList missing;
    auto note = [&missing](const QString& part) {
        if (!missing.contains(part))
            missing << part;
    };
    // The kind of object a name stands for ("table", "view", ...); empty when there is none.
    auto kindOf = [this](const QString& name) {
        return rows(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
                    name)
            .value(0)
            .value(0);
    };
    // Each column of a table by its lower-case name, and whether it is the table's key.
    auto columnsOf = [this](const QString& table) {
        QHash<QString, bool> keyed;
        for (const QStringList& column : rows(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), table))
            keyed.insert(column.value(0).toLower(), column.value(1) == QLatin1String("1"));
        return keyed;
    };
    auto checkTable = [&](const QString& table, const QStringList& columns) {
        const QString kind = kindOf(table);
        if (kind.isEmpty()) {
            note(QStringLiteral("нет таблицы ") + table);
            return false;
        }
        if (kind != QLatin1String("table")) {
            note(table + QStringLiteral(" — не таблица"));
            return false;
        }
        const QHash<QString, bool> present = columnsOf(table);
        for (const QString& column : columns)
            if (!present.contains(column.toLower()))
                note(QStringLiteral("нет столбца %1.%2").arg(table, column));
        return true;
    };
    for (const DatabaseNeeds::Table& table : needs.tables)
        checkTable(table.name, table.columns);
    // The row-id table a file of an earlier version lacks is added at open; one of that name that
    // is no such table would fail the first wipe.
    if (!kindOf(kRowIdsTable).isEmpty()
        && checkTable(kRowIdsTable, {QStringLiteral("Table_Name"), QStringLiteral("Last_Id")})) {
        const QHash<QString, bool> columns = columnsOf(kRowIdsTable);
        if (columns.contains(QStringLiteral("table_name")) && !columns.value(QStringLiteral("table_name")))
            note(QStringLiteral("столбец %1.Table_Name не ключ таблицы").arg(kRowIdsTable));
    }
    // Compiling a statement reads only the schema: its tables and columns must exist. Only
    // SQLite's plain error says a part is absent; any other failure is the file's or the memory's.
    sqlite3* handle = sqliteHandle(db_);
    for (const QString& sql : needs.statements) {
        if (sql.trimmed().isEmpty() || !handle)
            continue;
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        if (rc == SQLITE_ERROR)
            note(missingPartOf(message));
        else if (rc != SQLITE_OK && failure_.isEmpty())
            failure_ = sqliteFailureText(sqlite3_extended_errcode(handle), sqlite3_system_errno(handle), shownPath_, message);
        sqlite3_finalize(statement);
    }
    return missing;
}

QStringList NeedsJudgement::unsafeParts(const DatabaseNeeds& needs)
{
    QStringList unsafe;
    auto note = [&unsafe](const QString& part) {
        if (!unsafe.contains(part))
            unsafe << part;
    };
    QVector<DatabaseNeeds::Table> written = needs.tables;
    written.append({kRowIdsTable, {}, false});
    for (const DatabaseNeeds::Table& table : std::as_const(written)) {
        const QList<QStringList> found =
            rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view')"),
                 table.name);
        if (found.isEmpty())
            continue;  // missingParts names what is absent
        const QString name = found.front().value(1);
        if (found.front().value(0) == QLatin1String("view"))
            continue;  // missingParts names it: no table
        // A trigger would change, on the window's writes, rows the window knows nothing of.
        for (const QStringList& trigger :
             rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"), name))
            note(QStringLiteral("на таблице %1 есть триггер %2: при записи окна он изменил бы и другие данные").arg(name, trigger.value(0)));
        if (!table.result)
            continue;
        // The program's result tables are plain: rows found by their row ids, any values taken.
        const QList<QStringList> shape =
            rows(QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ? COLLATE NOCASE"), name);
        if (!shape.isEmpty() && shape.front().value(0) == QLatin1String("1")) {
            note(QStringLiteral("таблица %1 без номеров строк (WITHOUT ROWID), а окно находит свои строки по ним").arg(name));
            continue;
        }
        for (const QStringList& column :
             rows(QStringLiteral("SELECT name, \"notnull\", pk FROM pragma_table_info(?)"), name)) {
            if (column.value(1) == QLatin1String("1"))
                note(QStringLiteral("столбец %1.%2 не принимает пустых значений (NOT NULL)").arg(name, column.value(0)));
            if (column.value(2) != QLatin1String("0"))
                note(QStringLiteral("столбец %1.%2 — ключ таблицы (PRIMARY KEY) и не принимает повторов").arg(name, column.value(0)));
        }
        for (const QStringList& index :
             rows(QStringLiteral("SELECT name, origin FROM pragma_index_list(?) WHERE \"unique\" = 1"), name)) {
            if (index.value(1) == QLatin1String("pk"))
                continue;  // named with its columns above
            QStringList columns;
            for (const QStringList& c : rows(QStringLiteral("SELECT name FROM pragma_index_info(?)"), index.value(0)))
                columns << c.value(0);
            note(QStringLiteral("в таблице %1 значения %2 не могут повторяться (UNIQUE)")
                     .arg(name, columns.join(QStringLiteral(", "))));
        }
        if (declaresCheck(found.front().value(2)))
            note(QStringLiteral("таблица %1 проверяет значения строк (CHECK)").arg(name));
    }
    return unsafe;
}

}  // namespace

void DbConnection::requireNeeds(const DatabaseNeeds& needs, const QString& shown)
{
    const QString refusal = databaseNeedsRefusal(db_, needs, shown);
    if (!refusal.isEmpty()) {
        close();
        throw HandlerError(refusal);
    }
}

QString databaseNeedsRefusal(const QSqlDatabase& db, const DatabaseNeeds& needs, const QString& shownPath)
{
    NeedsJudgement judgement(db, shownPath);
    const QStringList missing = judgement.missingParts(needs);
    if (!judgement.failure().isEmpty())
        return judgement.failure();
    if (!missing.isEmpty())
        return kDatabaseLacksText.arg(QDir::toNativeSeparators(shownPath), missing.join(QStringLiteral("; ")));
    const QStringList unsafe = judgement.unsafeParts(needs);
    if (!judgement.failure().isEmpty())
        return judgement.failure();
    if (!unsafe.isEmpty())
        return kDatabaseUnsafeText.arg(QDir::toNativeSeparators(shownPath), unsafe.join(QStringLiteral("; ")));
    return {};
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

QString DbConnection::readFailureText(const QSqlError& error) const
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    return keptIfLocked(known ? code : SQLITE_ERROR,
                        failedReadText(known ? code : SQLITE_ERROR, handle_ ? sqlite3_system_errno(handle_) : 0, path_,
                                       error.databaseText()));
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

void DbConnection::keepRowIds()
{
    // Files of earlier versions have no such table: it is added once; nothing else changes.
    QSqlQuery q(db_);
    keepsRowIds_ = tableCount(q, kRowIdsTable) && q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (keepsRowIds_ || !readOnlyReason_.isEmpty())
        return;
    keepsRowIds_ = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Table_Name TEXT PRIMARY KEY, Last_Id INTEGER NOT NULL)")
                              .arg(kRowIdsTable));
}

void DbConnection::useWriteAheadLog()
{
    // A commit in the write-ahead log costs one sync instead of the rollback journal's four, and
    // readers no longer hold writers back. FULL keeps every commit durable. A file that cannot
    // take the log (opened read-only, a file system without shared memory, another program
    // writing while the file is switched) answers with its old mode and keeps working in it.
    QSqlQuery q(db_);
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
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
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

bool DbConnection::isOpen() const { return db_.isOpen(); }

void DbConnection::setBusyTimeout(int milliseconds)
{
    busyTimeout_ = milliseconds;
    if (isOpen()) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
    }
}

void DbConnection::exec(const QString& sql, const QVariantList& values)
{
    if (!isOpen())
        throw HandlerError(QStringLiteral("Connection is not open."));
    QSqlQuery q(database());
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

bool DbConnection::inTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }

qint64 DbConnection::nextRowId(const QString& tableKey) const
{
    if (rowIds_.isEmpty() || !inTransaction())
        return 0;
    const auto it = rowIds_.constFind(tableKey);
    return it == rowIds_.cend() ? 0 : it->next;
}

void DbConnection::rowIdInserted(const QString& tableKey, qint64 id)
{
    // In autocommit the write lock is gone with the statement: another connection may insert next.
    if (!inTransaction())
        return;
    TableRowIds& ids = rowIds_[tableKey];
    ids.next = std::max(ids.next, id + 1);
    ids.inserted = std::max(ids.inserted, id);
}

void DbConnection::rowIdDeleted(const QString& tableKey, const QString& table, qint64 id)
{
    // Outside a transaction nothing would write the record before another writer could take the id.
    if (!inTransaction())
        throw HandlerError(QStringLiteral("Rows of %1 are deleted outside a transaction.").arg(table));
    TableRowIds& ids = rowIds_[tableKey];
    ids.table = table;
    ids.deleted = std::max(ids.deleted, id);
    // An id not yet known comes from the file and deletedRowId.
    if (ids.next > 0)
        ids.next = std::max(ids.next, id + 1);
}

qint64 DbConnection::deletedRowId(const QString& tableKey) const
{
    if (rowIds_.isEmpty() || !inTransaction())
        return 0;
    const auto it = rowIds_.constFind(tableKey);
    return it == rowIds_.cend() ? 0 : it->deleted;
}

bool DbConnection::recordDeletedRowIds(QString* error)
{
    // Where the table's highest row stands above the deleted id, no record is needed: every new
    // row goes above that row, and whoever deletes it records it then. A row this transaction
    // inserted above every id it deleted stands (a later delete of it would have raised the
    // deleted id), so a wipe followed by new rows, as every showing of a result tab is, writes and
    // asks nothing; otherwise the file says where the table's rows reach.
    try {
        for (auto it = rowIds_.begin(); it != rowIds_.end(); ++it) {
            if (it->deleted == 0 || it->inserted > it->deleted)
                continue;
            sqlite3_stmt* record = writeStatement(
                QStringLiteral("INSERT INTO %1 (Table_Name, Last_Id) SELECT ?1, ?2 WHERE ?2 > ifnull((SELECT max(rowid) FROM %2), 0) "
                               "ON CONFLICT(Table_Name) DO UPDATE SET Last_Id = excluded.Last_Id WHERE excluded.Last_Id > Last_Id")
                    .arg(quoted(kRowIdsTable), quoted(it->table)));
            if (!bindWriteValue(record, 1, it.key(), error) || !bindWriteValue(record, 2, it->deleted, error)
                || !runWrite(record, error))
                return false;
            it->deleted = 0;
        }
    } catch (const HandlerError& e) {
        *error = e.message();
        return false;
    }
    return true;
}

const QVector<ColumnInfo>& DbConnection::tableColumns(const QString& table)
{
    const QString key = table.toLower();
    auto it = columnsCache_.find(key);
    if (it != columnsCache_.end())
        return *it;
    QVector<ColumnInfo> columns;
    if (isOpen()) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        // PRAGMA takes no bound parameters; the name comes from our own constants and is quoted.
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
            while (q.next()) {
                ColumnInfo c;
                c.name = q.value(1).toString();
                const QString type = q.value(2).toString();
                c.kind = kindOf(type);
                c.rowidAlias = q.value(5).toInt() == 1 && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                if (c.kind == ColumnKind::Text)
                    c.maxLength = textWidthOf(type);
                columns.append(c);
            }
        }
    }
    // An absent table is not cached: it may be a typo now and exist after a new connect.
    if (columns.isEmpty()) {
        static const QVector<ColumnInfo> none;
        return none;
    }
    return *columnsCache_.insert(key, columns);
}

void DbConnection::beginBatch(bool immediate)
{
    if (!isOpen())
        return;
    if (batchDepth_ == 0) {
        if (immediate) {
            // A batch that takes the write lock at once means to write: a file that cannot be
            // written says so in the program's words, as the connect did.
            if (!readOnlyReason_.isEmpty())
                throw HandlerError(readOnlyText());
            QSqlQuery q(db_);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                const QString worded = handle_ ? wordedFailure(sqlite3_extended_errcode(handle_)) : QString();
                throw HandlerError(worded.isEmpty() ? q.lastError().text() : worded);
            }
        } else {
            QString error;
            if (!runTransactionStatement("BEGIN", QT_TRANSLATE_NOOP("QSQLiteDriver", "Unable to begin transaction"), &error))
                throw HandlerError(error);
        }
        holdMessages();
    }
    ++batchDepth_;
    ++batchSerial_;
}

bool DbConnection::runTransactionStatement(const char* sql, const char* failure, QString* error)
{
    // Kept prepared like the write statements: the driver would prepare it anew for every batch.
    // A failure reads as the driver words it: SQLite's message, then the driver's own words.
    QString reason;
    try {
        if (runWrite(writeStatement(QString::fromLatin1(sql)), &reason))
            return true;
        if (lastFailureWorded_) {
            *error = reason;
            return false;
        }
    } catch (const HandlerError& e) {
        reason = e.message();
    }
    *error = reason + QLatin1Char(' ') + QCoreApplication::translate("QSQLiteDriver", failure);
    return false;
}

void DbConnection::endBatch() noexcept
{
    try {
        // The batch of a handler that an error ends: where a failed write has already undone the
        // transaction, that failure is the error under way, shown once by the handler.
        if (batchDepth_ == 1 && isOpen() && !inTransaction()) {
            batchDepth_ = 0;
            finishBatch(false);
            releaseMessages();
            return;
        }
        endBatchChecked();
    } catch (const std::exception& e) {
        // A failure the handler's own error already names (a table another program removed) is
        // shown once, by the handler.
        if (QString::fromUtf8(e.what()) == storageFailure_)
            return;
        try {
            ShowErrorBox(QString::fromUtf8(e.what()));
        } catch (...) {
            qWarning("Commit of %s failed: %s", qPrintable(name_), e.what());
        }
    }
}

void DbConnection::endBatchChecked()
{
    if (batchDepth_ == 0)
        return;
    if (--batchDepth_ > 0)
        return;
    // Boxes held while the transaction was open show once it has ended, either way.
    const auto released = qScopeGuard([] { releaseMessages(); });
    if (!isOpen()) {
        finishBatch(true);
        return;
    }
    // A write that failed on a full disk (or an I/O error) makes SQLite undo the whole transaction
    // at once: there is nothing left to commit, and the failure is the one that undid it.
    if (!inTransaction()) {
        finishBatch(false);
        throw HandlerError(storageFailure_.isEmpty() ? kDatabaseWriteUndoneText.arg(QDir::toNativeSeparators(path_))
                                                     : storageFailure_);
    }
    QString error;
    lastFailureWorded_ = false;
    if (!recordDeletedRowIds(&error)
        || !runTransactionStatement("COMMIT", QT_TRANSLATE_NOOP("QSQLiteDriver", "Unable to commit transaction"), &error)) {
        db_.rollback();
        finishBatch(false);
        // The program's words first; what the database said, where they are not already its own,
        // after them.
        if (!lastFailureWorded_ && error != storageFailure_)
            error = kDatabaseWriteUndoneText.arg(QDir::toNativeSeparators(path_)) + QStringLiteral(" (") + error
                    + QLatin1Char(')');
        throw HandlerError(error);
    }
    finishBatch(true);
}

void DbConnection::finishBatch(bool committed)
{
    const QList<DataSet*> sets = std::exchange(enlisted_, {});
    for (DataSet* ds : sets)
        ds->batchEnded(committed);
}

void DbConnection::enlist(DataSet* dataSet) { enlisted_.append(dataSet); }

void DbConnection::forget(DataSet* dataSet) { enlisted_.removeAll(dataSet); }

void DbConnection::cancelChangesBegunSince(quint64 serial)
{
    for (DataSet* ds : std::as_const(enlisted_))
        ds->cancelIfBegunSince(serial);
}

WriteBatch::WriteBatch(DbConnection& connection, Lock lock) : WriteBatch(&connection, lock) {}

WriteBatch::WriteBatch(DbConnection* connection, Lock lock)
    : connection_(connection), uncaught_(std::uncaught_exceptions())
{
    if (connection && connection->isOpen()) {
        connection->beginBatch(lock == Lock::Immediate);
        serial_ = connection->batchSerial();
        active_ = true;
    }
}

WriteBatch::~WriteBatch() noexcept(false)
{
    if (!active_)
        return;
    active_ = false;
    if (std::uncaught_exceptions() > uncaught_) {
        // An error is ending the handler: what it began and did not post is dropped, what it
        // posted is kept.
        connection_->cancelChangesBegunSince(serial_);
        connection_->endBatch();
        return;
    }
    connection_->endBatchChecked();
}

void WriteBatch::commit()
{
    if (!active_)
        return;
    active_ = false;
    connection_->endBatchChecked();
}

}  // namespace zvk
