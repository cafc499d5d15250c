#include "platform/files/file_read.h"

#include "platform/files/database_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace zvk {

FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
        ::close(fd);
}

namespace {

// The descriptor with what it opened, or -1 with errno as the open or fstat left it.
int openAndStat(const QString& path, int flags, struct stat* opened)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return -1;
    if (::fstat(fd, opened) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

int openAsPlace(const QString& path, struct stat* opened) { return openAndStat(path, O_PATH | O_CLOEXEC, opened); }

int openForReading(const QString& path, struct stat* opened)
{
    const int fd = openAndStat(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, opened);
    if (fd < 0)
        return -1;
    // Reads of a regular file never wait anyway; the flag only had to keep the open from waiting.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

QString descriptorPath(int fd)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                      sizeof target - 1);
    return length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
}

namespace {

const QString kDatabaseWords = QStringLiteral("файл базы данных");

// The words for a file that SQLite keeps beside a database, by the end of its name; empty for any
// other name.
QString companionWords(const QString& name)
{
    for (const DatabaseCompanion& companion : kDatabaseCompanions)
        if (name.endsWith(QLatin1String(companion.suffix)))
            return companion.words;
    return {};
}

}  // namespace

QString databaseFileWords(int placeFd, const struct stat& place, const QString& path)
{
    QString words = companionWords(path);
    if (words.isEmpty())
        words = companionWords(descriptorPath(placeFd));
    if (!words.isEmpty())
        return words;
    // A file this process holds open under any descriptor: asked of the descriptors, never opened.
    QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        bool number = false;
        const int fd = entry.toInt(&number);
        struct stat held {};
        if (!number || fd == placeFd || ::fstat(fd, &held) != 0)
            continue;
        if (held.st_dev == place.st_dev && held.st_ino == place.st_ino && S_ISREG(held.st_mode)) {
            const QString heldWords = companionWords(descriptorPath(fd));
            return heldWords.isEmpty() ? kDatabaseWords : heldWords;
        }
    }
    return {};
}

QString databaseFileWords(const QString& path)
{
    struct stat place {};
    const FileDescriptor fd(openAsPlace(path, &place));
    if (fd.fd < 0)
        return companionWords(path);
    return databaseFileWords(fd.fd, place, path);
}

SmallFileRead readSmallRegularFile(const QString& path, qint64 maxBytes)
{
    using Status = SmallFileRead::Status;
    struct stat opened {};
    int fd = -1;
    {
        // Judged as a place first: only a regular file that is no database file is opened, and it is
        // opened through that descriptor, so the file judged is the file read.
        const FileDescriptor place(openAsPlace(path, &opened));
        if (place.fd < 0) {
            const int error = errno;
            if (error == ENOENT)
                return {Status::Missing, {}, {}};
            return {Status::Failed, {}, systemErrorText(error)};
        }
        if (const QString words = databaseFileWords(place.fd, opened, path); !words.isEmpty())
            return {Status::DatabaseFile, {}, words};
        if (!S_ISREG(opened.st_mode))
            return {Status::NotRegular, {}, {}};
        if (opened.st_size > maxBytes)
            return {Status::TooLarge, {}, {}};
        fd = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(place.fd)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {Status::Failed, {}, systemErrorText(errno)};
    }
    SmallFileRead result;
    {
        // The file may grow while it is read: one byte past the bound says so.
        result.bytes.resize(qsizetype(maxBytes) + 1);
        qint64 total = 0;
        while (total < result.bytes.size()) {
            const ssize_t n = ::read(fd, result.bytes.data() + total, size_t(result.bytes.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = {Status::Failed, {}, systemErrorText(errno)};
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        if (result.status == Status::Read && total > maxBytes)
            result = {Status::TooLarge, {}, {}};
        else if (result.status == Status::Read)
            result.bytes.truncate(qsizetype(total));
        // A database no connection of this program holds: read harmlessly, but no input data.
        if (result.status == Status::Read && result.bytes.startsWith(QByteArrayLiteral("SQLite format 3\0")))
            result = {Status::DatabaseFile, {}, kDatabaseWords};
    }
    ::close(fd);
    return result;
}

}  // namespace zvk
