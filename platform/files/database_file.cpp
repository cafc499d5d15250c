#include "platform/files/database_file.h"

#include "platform/files/start_dir.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zvk {

namespace {

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString withQuotedDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral(" («") + detail + QStringLiteral("»)");
}

bool tooLongForSqlite(const QByteArray& path)
{
    return path.size() + qsizetype(std::strlen("-journal")) > kSqliteMaxPathBytes;
}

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
    case ENOMEM:
        return DatabaseFailure::OutOfMemory;
    case EMFILE:
    case ENFILE:
        return DatabaseFailure::TooManyFiles;
    default:
        return DatabaseFailure::Other;
    }
}

QString systemErrorText(int error)
{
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
    default:
        break;
    }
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
    case DatabaseFailure::TooManyFiles:
        return QStringLiteral("открыто слишком много файлов");
    default:
        return QStringLiteral("ошибка системы «%1»").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString databaseFailureText(DatabaseFailure cause, const QString& path, const QString& detail)
{
    const QString shown = nativePath(path);
    switch (cause) {
    case DatabaseFailure::None:
        return {};
    case DatabaseFailure::Damaged:
        return withQuotedDetail(kDatabaseDamagedText + shown + QStringLiteral(". ") + kUseBackupCopyText, detail);
    case DatabaseFailure::Locked:
        return kDatabaseLockedText.arg(shown);
    case DatabaseFailure::DiskFull:
        return kDiskFullText.arg(shown);
    case DatabaseFailure::FileSizeLimit:
        return kFileSizeLimitText.arg(shown);
    case DatabaseFailure::ReadOnly:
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
        return withQuotedDetail(kDatabaseCannotOpenText.arg(shown), detail);
    case DatabaseFailure::InputOutput:
        return withQuotedDetail(kDatabaseInputOutputText.arg(shown), detail);
    case DatabaseFailure::OutOfMemory:
        return kOutOfMemoryText.arg(shown);
    case DatabaseFailure::TooManyFiles:
        return withQuotedDetail(kDatabaseTooManyFilesText.arg(shown), detail);
    case DatabaseFailure::Other:
        break;
    }
    return withQuotedDetail(kDatabaseOtherFailureText.arg(shown), detail);
}

QString systemFailureText(int error, const QString& path)
{
    const DatabaseFailure cause = systemFailureCause(error);
    const bool named = cause != DatabaseFailure::Other && cause != DatabaseFailure::InputOutput;
    return databaseFailureText(cause, path, named ? QString() : QString::fromLocal8Bit(std::strerror(error)));
}

DatabaseFileIdentity fileIdentityAt(const QByteArray& path)
{
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return {};
    return {found.st_dev, found.st_ino};
}

HeldFileChange heldFileChange(const QByteArray& givenPath, const QByteArray& realPath, const DatabaseFileIdentity& file,
                              const DatabaseFileIdentity* log)
{
    auto names = [&file](const QByteArray& path) {
        struct stat named {};
        return ::stat(path.constData(), &named) == 0 && named.st_dev == file.device && named.st_ino == file.inode;
    };
    if (!names(realPath))
        return HeldFileChange::Replaced;
    if (!names(givenPath))
        return HeldFileChange::Redirected;
    if (log) {
        const DatabaseFileIdentity named = fileIdentityAt(realPath + "-wal");
        if (named.device != log->device || named.inode != log->inode)
            return HeldFileChange::LogRemoved;
    }
    return HeldFileChange::None;
}

DatabaseFilePlace::DatabaseFilePlace(const QString& path) : shown_(nativePath(path)) { judge(path); }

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
    if (tooLongForSqlite(realName_))
        return refuse(DatabaseFailure::PathTooLong, kDatabasePathTooLongText.arg(shown_));
    // Judged by what opens, not by a path looked at before, and only as a place: a pipe or a
    // device is not opened at all, and closing it keeps the locks other connections hold. The real
    // folder and the file in it open without following a link: a link put at the resolved name
    // since, or a folder on the way switched for one, is named as a switched file, never followed.
    const qsizetype slash = realName_.lastIndexOf('/');
    const QByteArray folderName = slash == 0 ? QByteArrayLiteral("/") : realName_.left(slash);
    const QByteArray fileName = realName_.mid(slash + 1);
    auto refuseOpening = [this, &path](int error) {
        if (error == ELOOP || error == ENOTDIR)
            return refuse(DatabaseFailure::Other, kDatabaseReplacedText.arg(shown_));
        refuse(systemFailureCause(error), systemFailureText(error, path));
    };
    const FileDescriptor folder(::open(folderName.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.fd < 0)
        return refuseOpening(errno);
    if (const QByteArray opened = QFile::encodeName(descriptorPath(folder.fd)); !opened.isEmpty() && opened != folderName)
        return refuse(DatabaseFailure::Other, kDatabaseReplacedText.arg(shown_));
    fd_.fd = ::openat(folder.fd, fileName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd_.fd < 0 || ::fstat(fd_.fd, &found_) != 0)
        return refuseOpening(errno);
    if (S_ISLNK(found_.st_mode))
        return refuse(DatabaseFailure::Other, kDatabaseReplacedText.arg(shown_));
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
        if (::fstatat(folder.fd, (fileName + suffix).constData(), &companion, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISREG(companion.st_mode))
            return refuse(DatabaseFailure::Other,
                          kDatabaseCompanionNotAFileText.arg(nativePath(realPath_ + QLatin1String(suffix))));
    }
}

void DatabaseFilePlace::refuse(DatabaseFailure cause, const QString& text)
{
    cause_ = cause;
    refusal_ = text;
}

}  // namespace zvk
