#include "platform/data/database_backup.h"

#include "platform/data/database_judgement.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"
#include "platform/files/ending_signal.h"
#include "platform/files/file_read.h"
#include "platform/files/file_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace zvk {

namespace {

// What shows another program's work on the file between two moments: the file the path now
// names, the opened file's size, last change and status change (which no program can set back),
// and the write-ahead log and its index beside it.
struct FileState {
    dev_t pathDevice = 0;
    ino_t pathInode = 0;
    off_t size = -1;
    timespec changed{};
    timespec statusChanged{};
    bool log = false;
    bool index = false;

    bool operator==(const FileState& o) const
    {
        return pathDevice == o.pathDevice && pathInode == o.pathInode && size == o.size && sameTime(changed, o.changed)
               && sameTime(statusChanged, o.statusChanged) && log == o.log && index == o.index;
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
        state.statusChanged = opened.st_ctim;
    }
    if (::stat(realPath.constData(), &named) == 0) {
        state.pathDevice = named.st_dev;
        state.pathInode = named.st_ino;
    }
    state.log = exists(realPath + "-wal");
    state.index = exists(realPath + "-shm");
    return state;
}

// Whether the file still begins with what the copy holds, past the 100 bytes of its header (the
// copy's own counts its writes). Read through a descriptor of its own, which is sound only for a
// file read without locks: closing it releases every lock of this program on it. Compared a block
// at a time, so memory does not grow with the file.
bool fileBeginsWith(int placeFd, int copyFd)
{
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(placeFd);
    const FileDescriptor reading(::open(opened.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat copied {};
    if (reading.fd < 0 || ::fstat(copyFd, &copied) != 0)
        return false;
    // Reads a whole block at the offset; false when the file ends or fails first.
    auto readBlock = [](int fd, QByteArray& block, off_t offset) {
        qint64 total = 0;
        while (total < block.size()) {
            const ssize_t n = ::pread(fd, block.data() + total, size_t(block.size() - total), offset + off_t(total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            total += n;
        }
        return true;
    };
    constexpr off_t kHeader = 100;
    constexpr off_t kBlock = 1 << 20;
    QByteArray inFile, inCopy;
    for (off_t offset = kHeader; offset < copied.st_size; offset += kBlock) {
        const qsizetype size = qsizetype(std::min<off_t>(kBlock, copied.st_size - offset));
        inFile.resize(size);
        inCopy.resize(size);
        if (!readBlock(reading.fd, inFile, offset) || !readBlock(copyFd, inCopy, offset) || inFile != inCopy)
            return false;
    }
    return true;
}

// Interrupts SQLite's work on a connection once a signal asks the program to end.
int interruptWhenEnding(void*) { return endingRequested() ? 1 : 0; }

// Closes a SQLite connection when it goes out of scope.
struct SqliteConnection {
    sqlite3* handle = nullptr;
    ~SqliteConnection() { sqlite3_close(handle); }
};

struct Snapshot {
    QString error;              // empty when copied
    bool abandoned = false;     // a signal asked the program to end: nothing more is done
    bool withoutLocks = false;  // read as immutable: another program's writes can reach it half-way
    DatabaseFailure cause = DatabaseFailure::None;  // of a failure to read the file
};

// The message for a copy that could not be written: a full disk and the size limit by name, any
// other cause with the system's words. "shownTarget" the copy's path as the message names it.
QString copyNotWrittenText(const QString& shownTarget, DatabaseFailure cause, const QString& reason)
{
    if (cause == DatabaseFailure::DiskFull)
        return kBackupDiskFullText.arg(shownTarget);
    if (cause == DatabaseFailure::FileSizeLimit)
        return kBackupFileSizeLimitText.arg(shownTarget);
    if (cause == DatabaseFailure::OutOfMemory)
        return kOutOfMemoryText.arg(shownTarget);
    return QStringLiteral("%1: %2").arg(shownTarget, reason);
}

// The file as SQLite sees it, copied page by page into the temporary copy in one read
// transaction: a snapshot of what was committed, whatever the other connections are doing, and
// written where it is to stay, so memory does not grow with the file. A full disk (a file in
// write-ahead-log form cannot be read without its index beside it) or a shortage of memory is
// named as such; a failure to write the copy names the copy.
Snapshot snapshotInto(const QByteArray& realPath, const QString& shownPath, const FileReplacement& copy,
                      const QString& shownTarget)
{
    Snapshot snapshot;
    // Read as the windows read a file they cannot write: a file in write-ahead-log form in a
    // folder that takes no new file is read too (readOnlyDatabaseUri says when it is sound).
    const QString uri = readOnlyDatabaseUri(QFile::decodeName(realPath));
    snapshot.withoutLocks = uri.contains(QStringLiteral("immutable=1"));
    auto sourceFailed = [&](sqlite3* handle, int rc) {
        const int system = handle ? sqlite3_system_errno(handle) : 0;
        const DatabaseFailure storage = storageFailureCause(handle, rc, QFile::decodeName(realPath));
        snapshot.cause = storage != DatabaseFailure::None ? storage : sqliteFailureCause(rc, system, shownPath);
        if (snapshot.cause == DatabaseFailure::FileSizeLimit)
            snapshot.error = kBackupFileSizeLimitText.arg(QDir::toNativeSeparators(shownPath));
        else if (snapshot.cause == DatabaseFailure::DiskFull)
            snapshot.error = kBackupDiskFullText.arg(QDir::toNativeSeparators(shownPath));
        else
            snapshot.error = sqliteFailureText(rc, system, shownPath,
                                               QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
        return snapshot;
    };
    auto copyFailed = [&](sqlite3* handle, int rc) {
        const int system = handle ? sqlite3_system_errno(handle) : 0;
        DatabaseFailure cause = storageFailureCause(handle, rc, copy.temporaryPath());
        if (cause == DatabaseFailure::None)
            cause = sqliteFailureCause(rc, system) == DatabaseFailure::OutOfMemory ? DatabaseFailure::OutOfMemory
                                                                                   : systemFailureCause(system);
        snapshot.error = copyNotWrittenText(shownTarget, cause,
                                            system ? systemErrorText(system)
                                                   : QStringLiteral("копия не записана («%1»)")
                                                         .arg(QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc))));
        return snapshot;
    };
    if (::ftruncate(copy.descriptor(), 0) != 0)
        return copyFailed(nullptr, SQLITE_IOERR_TRUNCATE);

    // Reading the schema first makes a file that cannot be read fail on its own side. The read
    // stays open until the last page is copied: the copy is one snapshot, taken in steps.
    SqliteConnection source;
    int rc = sqlite3_open_v2(uri.toUtf8().constData(), &source.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(source.handle, 5000);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(source.handle, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sourceFailed(source.handle, rc);

    // The copy keeps no journal: cut short, it is the temporary file alone, and the earlier copy
    // stands. It reaches the disk with the rename (FileReplacement::commit).
    SqliteConnection target;
    rc = sqlite3_open_v2(QFile::encodeName(copy.temporaryPath()).constData(), &target.handle, SQLITE_OPEN_READWRITE,
                         descriptorPathVfs());
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target.handle, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return copyFailed(target.handle, rc);
    sqlite3_backup* backup = sqlite3_backup_init(target.handle, "main", source.handle, "main");
    if (!backup)
        return copyFailed(target.handle, sqlite3_extended_errcode(target.handle));
    // A step at a time, so that a signal to end abandons the copy of a large file soon.
    constexpr int kPagesPerStep = 256;
    do {
        if (endingRequested()) {
            sqlite3_backup_finish(backup);
            snapshot.abandoned = true;
            return snapshot;
        }
        rc = sqlite3_backup_step(backup, kPagesPerStep);
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return snapshot;
    // A read that failed belongs to the file; a write that failed, or any failure the copy's
    // storage explains, to the copy.
    const bool read = rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ || (rc & 0xff) != SQLITE_IOERR;
    if ((rc & 0xff) == SQLITE_FULL || !read || storageFailureCause(target.handle, rc, copy.temporaryPath()) != DatabaseFailure::None)
        return copyFailed(target.handle, rc);
    return sourceFailed(source.handle, rc);
}

// A snapshot taken again while a writer briefly keeps a read-only reader from the log's index
// ("attempt to write a readonly database" while the index is rebuilt). Such a moment is no fault
// of the file; only one that lasts is reported. A writer's lock has had the busy timeout already.
Snapshot steadySnapshotInto(const QByteArray& realPath, const QString& shownPath, const FileReplacement& copy,
                            const QString& shownTarget)
{
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        Snapshot snapshot = snapshotInto(realPath, shownPath, copy, shownTarget);
        const bool passing = snapshot.cause == DatabaseFailure::ReadOnly && !snapshot.abandoned;
        if (!passing || attempt == kAttempts)
            return snapshot;
        ::usleep(50 * 1000);
    }
}

// The copy stands alone: in rollback-journal form it needs no write-ahead log beside it.
bool toRollbackJournalForm(int copyFd)
{
    char version[2] = {};
    if (::pread(copyFd, version, sizeof version, 18) != ssize_t(sizeof version))
        return true;  // too short to be a database: the judgement of the copy names it
    if (version[0] != 2 || version[1] != 2)
        return true;
    const char rollback[2] = {1, 1};
    return ::pwrite(copyFd, rollback, sizeof rollback, 18) == ssize_t(sizeof rollback);
}

// Why the copy is no whole database of this program, judged where it is written: it opens, passes
// the quick check and holds every table and column the program's windows read and write (the
// connect's judgement); empty when it is one. `shownPath` is the file it was copied from.
QString refusalOfCopy(const QString& copyPath, const QString& shownPath, const DatabaseNeeds& needs)
{
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("zvk_backup_%1").arg(counter++);
    QString refusal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        const char* vfs = descriptorPathVfs();
        db.setDatabaseName(vfs ? QStringLiteral("file:%1?vfs=%2&mode=ro")
                                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(copyPath, "/")), QLatin1String(vfs))
                               : copyPath);
        db.setConnectOptions(vfs ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI") : QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            refusal = sqliteFailureText(db.lastError(), shownPath);
        } else {
            // The quick check reads every page: a signal to end stops it.
            if (sqlite3* handle = sqliteHandle(db))
                sqlite3_progress_handler(handle, 1000, interruptWhenEnding, nullptr);
            refusal = wholeDatabaseRefusal(sqliteHandle(db), shownPath);
            if (refusal.isEmpty())
                refusal = databaseNeedsRefusal(db, needs, shownPath);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return refusal;
}

// The reason, ended as a sentence (a cause may end in a path or a bracket), then the note that the
// earlier copy is kept.
QString withEarlierCopyKept(const QString& reason)
{
    const QString sentence = reason.trimmed();
    const bool ended = sentence.endsWith(QLatin1Char('.')) || sentence.endsWith(QLatin1Char('!')) ||
                       sentence.endsWith(QLatin1Char('?'));
    return sentence + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + kBackupEarlierCopyKeptText;
}

// Makes the folder and the missing folders above it, each with at most the permissions given;
// 0 when the folder is there, the system's error otherwise.
int makeFolder(const QByteArray& folder, mode_t permissions)
{
    struct stat found {};
    if (::stat(folder.constData(), &found) == 0)
        return S_ISDIR(found.st_mode) ? 0 : EEXIST;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0)
        if (const int above = makeFolder(folder.left(slash), permissions))
            return above;
    if (::mkdir(folder.constData(), permissions) != 0 && errno != EEXIST)
        return errno;
    return ::stat(folder.constData(), &found) == 0 && S_ISDIR(found.st_mode) ? 0 : EEXIST;
}

// The permissions of the folder that holds the file (links resolved), which a backup folder made
// for its copies does not exceed.
mode_t folderPermissionsOf(const QString& file)
{
    QString folder = QFileInfo(file).canonicalPath();
    if (folder.isEmpty())
        folder = QFileInfo(file).absolutePath();
    struct stat found {};
    return ::stat(QFile::encodeName(folder).constData(), &found) == 0 ? found.st_mode & 0777 : 0777;
}

BackupResult copyDatabaseFile(const QString& sourcePath, const QString& backupFolder, const DatabaseNeeds& needs)
{
    // An existing folder is fine; a failure is named once the file to copy is known to be there.
    const int folderError =
        makeFolder(QFile::encodeName(QDir::cleanPath(QDir(backupFolder).absolutePath())), folderPermissionsOf(sourcePath));

    // The file is judged as the connect judges it, by what its opening found: a link switched in
    // between changes nothing, a pipe is not waited for, and the windows' locks on it stay.
    const QString target = QDir(backupFolder).filePath(QFileInfo(sourcePath).fileName());
    const QString shownTarget = QDir::toNativeSeparators(target);
    // A refusal says that the earlier copy, where there is one, is kept.
    auto refused = [&target](const QString& reason) {
        return BackupResult{BackupResult::Outcome::Failed, QFileInfo(target).isFile() ? withEarlierCopyKept(reason) : reason};
    };
    auto notWritten = [&](const FileSaveOutcome& saved) {
        return refused(copyNotWrittenText(shownTarget, systemFailureCause(saved.error), saved.reason));
    };
    const DatabaseFilePlace source(sourcePath);
    if (source.missing())
        return {BackupResult::Outcome::SourceMissing, {}};
    if (!source.accepted())
        return refused(source.refusal());

    if (folderError != 0)
        return {BackupResult::Outcome::Failed,
                kBackupFolderNotMadeText.arg(QDir::toNativeSeparators(backupFolder), systemErrorText(folderError))};

    // The snapshot is written beside the earlier copy and replaces it only once judged whole. The
    // copy holds what its catalogue holds: it is as private as the catalogue is.
    FileReplacement copy(target);
    if (!copy.created().saved())
        return notWritten(copy.created());
    if (::fchmod(copy.descriptor(), source.found().st_mode & 0777) != 0)
        return notWritten({FileSaveOutcome::Status::NotWritten, systemErrorText(errno), errno});

    // SQLite opens the file again by its path: if something else is there by then, a pipe must
    // not hold the command either.
    guardSqliteOpens();
    const QByteArray realPath = source.realName();
    // Another program's work during the copy shows in the file's state; the copy is then made
    // once more, and refused when that one is changed too.
    for (int attempt = 0;; ++attempt) {
        const FileState before = stateOf(source.placeDescriptor(), realPath);
        const Snapshot snapshot = steadySnapshotInto(realPath, sourcePath, copy, shownTarget);
        if (snapshot.abandoned)
            copy.abandonIfEnding();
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
        // file still holds what was copied.
        const bool changed =
            snapshot.withoutLocks
            && (!(before == after) || after.log
                || (snapshot.error.isEmpty() && !fileBeginsWith(source.placeDescriptor(), copy.descriptor())));
        if (!changed && snapshot.error.isEmpty())
            break;
        if (!changed)
            return refused(snapshot.error);
        if (attempt == 1)
            return refused(kBackupSourceChangingText);
    }
    if (!toRollbackJournalForm(copy.descriptor()))
        return notWritten({FileSaveOutcome::Status::NotWritten, systemErrorText(errno), errno});
    // What is written is judged, not the file it came from: only a whole database of this
    // program replaces the earlier copy.
    const QString refusal = refusalOfCopy(copy.temporaryPath(), sourcePath, needs);
    copy.abandonIfEnding();
    if (!refusal.isEmpty())
        return refused(refusal);

    const FileSaveOutcome saved = copy.commit();
    if (!saved.saved())
        return notWritten(saved);
    return {BackupResult::Outcome::Copied, {}};
}

}  // namespace

BackupResult backupDatabaseFile(const QString& sourcePath, const QString& backupFolder, const DatabaseNeeds& needs)
{
    // Every step keeps its memory bounded; a shortage met anyway is named as such, never as damage.
    try {
        return copyDatabaseFile(sourcePath, backupFolder, needs);
    } catch (const std::bad_alloc&) {
        const bool kept = QFileInfo(QDir(backupFolder).filePath(QFileInfo(sourcePath).fileName())).isFile();
        const QString reason = kOutOfMemoryText.arg(QDir::toNativeSeparators(sourcePath));
        return {BackupResult::Outcome::Failed, kept ? withEarlierCopyKept(reason) : reason};
    }
}

}  // namespace zvk
