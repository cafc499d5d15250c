#include "traction_common/database_backup.h"

#include "platform/database_file.h"
#include "platform/db_connection.h"
#include "platform/file_read.h"
#include "platform/file_save.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace zvk {

namespace {

// What shows another program's work on the file between two moments: the file the path now
// names, the opened file's size and last change, and the write-ahead log and its index beside it.
struct FileState {
    dev_t pathDevice = 0;
    ino_t pathInode = 0;
    off_t size = -1;
    timespec changed{};
    bool log = false;
    bool index = false;

    bool operator==(const FileState& o) const
    {
        return pathDevice == o.pathDevice && pathInode == o.pathInode && size == o.size
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && log == o.log
               && index == o.index;
    }
};

bool exists(const QByteArray& path)
{
    struct stat found {};
    return ::lstat(path.constData(), &found) == 0;
}

FileState stateOf(int fd, const QByteArray& realPath)
{
    FileState state;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0) {
        state.size = opened.st_size;
        state.changed = opened.st_mtim;
    }
    if (::stat(realPath.constData(), &named) == 0) {
        state.pathDevice = named.st_dev;
        state.pathInode = named.st_ino;
    }
    state.log = exists(realPath + "-wal");
    state.index = exists(realPath + "-shm");
    return state;
}

// Whether the file still begins with these bytes. Read through a descriptor of its own, which is
// sound only for a file read without locks: closing it releases every lock of this program on it.
bool fileBeginsWith(int placeFd, const QByteArray& bytes)
{
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(placeFd);
    const FileDescriptor reading(::open(opened.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int fd = reading.fd;
    if (fd < 0)
        return false;
    QByteArray now(bytes.size(), Qt::Uninitialized);
    qint64 total = 0;
    while (total < now.size()) {
        const ssize_t n = ::pread(fd, now.data() + total, size_t(now.size() - total), off_t(total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        total += n;
    }
    return now == bytes;
}

struct Snapshot {
    QByteArray bytes;
    QString error;              // empty when read
    bool withoutLocks = false;  // read as immutable: another program's writes can reach it half-way
    DatabaseFailure cause = DatabaseFailure::None;
};

// The whole file as SQLite sees it, read in one read transaction: a snapshot of what was
// committed, whatever the other connections are doing. A full disk (a file in write-ahead-log
// form cannot be read without its index beside it) is named as such.
Snapshot snapshotOf(const QByteArray& realPath, const QString& shownPath)
{
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("zvk_backup_%1").arg(counter++);
    Snapshot snapshot;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // Read as the windows read a file they cannot write: a file in write-ahead-log form in a
        // folder that takes no new file is read too (readOnlyDatabaseUri says when it is sound).
        const QString uri = readOnlyDatabaseUri(QFile::decodeName(realPath));
        snapshot.withoutLocks = uri.contains(QStringLiteral("immutable=1"));
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            snapshot.error = sqliteFailureText(db.lastError(), shownPath);
            snapshot.cause = sqliteFailureCause(db.lastError().nativeErrorCode().toInt(), 0);
        } else {
            sqlite3* sqlite = sqliteHandle(db);
            sqlite3_int64 size = 0;
            unsigned char* data = sqlite ? sqlite3_serialize(sqlite, "main", &size, 0) : nullptr;
            if (data) {
                snapshot.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
            } else if (!sqlite) {
                snapshot.error = databaseFailureText(DatabaseFailure::CannotOpen, shownPath);
            } else {
                // An empty database serializes to nothing without an error: it is refused with
                // the copy's judgement.
                const int rc = sqlite3_extended_errcode(sqlite);
                const int system = sqlite3_system_errno(sqlite);
                snapshot.cause = sqliteFailureCause(rc, system, shownPath);
                if (snapshot.cause == DatabaseFailure::FileSizeLimit)
                    snapshot.error = kBackupFileSizeLimitText.arg(QDir::toNativeSeparators(shownPath));
                else if (snapshot.cause == DatabaseFailure::DiskFull)
                    snapshot.error = kBackupDiskFullText.arg(QDir::toNativeSeparators(shownPath));
                else if (snapshot.cause != DatabaseFailure::None)
                    snapshot.error = sqliteFailureText(rc, system, shownPath, QString::fromUtf8(sqlite3_errmsg(sqlite)));
            }
            sqlite3_free(data);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return snapshot;
}

// A snapshot taken again while a writer briefly keeps a read-only reader from the log's index
// ("attempt to write a readonly database" while the index is rebuilt). Such a moment is no fault
// of the file; only one that lasts is reported. A writer's lock has had the busy timeout already.
Snapshot steadySnapshotOf(const QByteArray& realPath, const QString& shownPath)
{
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        Snapshot snapshot = snapshotOf(realPath, shownPath);
        const bool passing = snapshot.cause == DatabaseFailure::ReadOnly;
        if (!passing || attempt == kAttempts)
            return snapshot;
        ::usleep(50 * 1000);
    }
}

// Why these bytes are no whole database of this program (their quick check and tables, read in
// memory); empty when they are one.
QString refusalOfCopy(const QByteArray& bytes, const QString& shownPath)
{
    if (bytes.isEmpty())
        return kDatabaseDamagedText + QDir::toNativeSeparators(shownPath) + QStringLiteral(" (в файле нет ни одной страницы). ")
               + kUseBackupCopyText;
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(memory);
        return databaseFailureText(DatabaseFailure::Other, shownPath);
    }
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes.size())));
    QString refusal;
    if (!image) {
        refusal = databaseFailureText(DatabaseFailure::Other, shownPath);
    } else {
        std::memcpy(image, bytes.constData(), size_t(bytes.size()));
        // Ownership of the image passes to SQLite, also when the call fails.
        const int rc = sqlite3_deserialize(memory, "main", image, bytes.size(), bytes.size(),
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        refusal = rc == SQLITE_OK ? wholeDatabaseRefusal(memory, shownPath)
                                  : sqliteFailureText(rc, 0, shownPath, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    sqlite3_close(memory);
    return refusal;
}

}  // namespace

BackupResult backupDatabaseFile(const QString& sourcePath, const QString& backupFolder)
{
    QDir().mkpath(backupFolder);  // an existing folder is fine; a failure shows at the copy

    // The file is judged as the connect judges it, by what its opening found: a link switched in
    // between changes nothing, a pipe is not waited for, and the windows' locks on it stay.
    const QString target = QDir(backupFolder).filePath(QFileInfo(sourcePath).fileName());
    // A refusal of the source says that the earlier copy, where there is one, is kept.
    auto refused = [&target](const QString& reason) {
        const bool kept = QFileInfo(target).isFile() && !reason.contains(kBackupEarlierCopyKeptText);
        return BackupResult{BackupResult::Outcome::Failed, kept ? reason + QLatin1Char(' ') + kBackupEarlierCopyKeptText : reason};
    };
    const DatabaseFilePlace source(sourcePath);
    if (source.missing())
        return {BackupResult::Outcome::SourceMissing, {}};
    if (!source.accepted())
        return refused(source.refusal());

    if (!QFileInfo(backupFolder).isDir())
        return {BackupResult::Outcome::Failed,
                QStringLiteral("Не удалось создать папку: %1").arg(QDir::toNativeSeparators(backupFolder))};

    // SQLite opens the file again by its path: if something else is there by then, a pipe must
    // not hold the command either.
    guardSqliteOpens();
    const QByteArray realPath = source.realName();
    Snapshot snapshot;
    // Another program's work during the copy shows in the file's state; the copy is then made
    // once more, and refused when that one is changed too.
    for (int attempt = 0;; ++attempt) {
        const FileState before = stateOf(source.placeDescriptor(), realPath);
        snapshot = steadySnapshotOf(realPath, sourcePath);
        const FileState after = stateOf(source.placeDescriptor(), realPath);
        if (!snapshot.error.isEmpty()) {
            // The file may have gone or been replaced while it was read: that is the cause.
            const DatabaseFilePlace now(sourcePath);
            if (now.missing())
                return {BackupResult::Outcome::SourceMissing, {}};
            if (!now.accepted())
                return refused(now.refusal());
        }
        // A read under SQLite's locks is a snapshot already. A read without them holds what was
        // in the file only if nobody wrote it meanwhile: the file is the same, unchanged, no log
        // appeared (a writer keeps one while it works; an index left alone tells nothing) and the
        // file still holds what was read.
        const bool changed =
            snapshot.withoutLocks
            && (!(before == after) || after.log
                || (snapshot.error.isEmpty() && !fileBeginsWith(source.placeDescriptor(), snapshot.bytes)));
        if (!changed && snapshot.error.isEmpty())
            break;
        if (!changed)
            return refused(snapshot.error);
        if (attempt == 1)
            return {BackupResult::Outcome::Failed, kBackupSourceChangingText};
    }
    QByteArray& bytes = snapshot.bytes;
    // The copy stands alone: in rollback-journal form it needs no write-ahead log beside it.
    if (bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2)
        bytes[18] = bytes[19] = 1;
    // What is written is judged, not the file it came from: only a whole database of this
    // program replaces the earlier copy.
    if (const QString refusal = refusalOfCopy(bytes, sourcePath); !refusal.isEmpty())
        return refused(refusal);

    const FileSaveOutcome saved = saveFileAtomically(target, bytes);
    if (saved.saved())
        return {BackupResult::Outcome::Copied, {}};
    const QString shownTarget = QDir::toNativeSeparators(target);
    if (saved.error == ENOSPC || saved.error == EDQUOT)
        return {BackupResult::Outcome::Failed, kBackupDiskFullText.arg(shownTarget)};
    if (saved.error == EFBIG)
        return {BackupResult::Outcome::Failed, kBackupFileSizeLimitText.arg(shownTarget)};
    return {BackupResult::Outcome::Failed, QStringLiteral("%1: %2").arg(shownTarget, saved.reason)};
}

void DatabaseBackupCopy()
{
    const BackupResult result =
        backupDatabaseFile(pathUnderStartDir(kDatabaseRelPath), pathUnderStartDir(kBackupFolder));
    switch (result.outcome) {
    case BackupResult::Outcome::Copied:
        ShowMessage(kBackupDoneText);
        break;
    case BackupResult::Outcome::SourceMissing:
        ShowMessage(kBackupSourceMissingText);
        break;
    case BackupResult::Outcome::Failed:
        ShowErrorBox(kBackupFailedText + QLatin1Char('\r') + result.reason);
        break;
    }
}

}  // namespace zvk
