/*
 * Opens files by path and reports the status of the descriptor that actually opened, so later
 * checks describe the opened file rather than whatever the path names now. openAsPlace opens a
 * file only as a location, while openForReading opens it for reading. readSmallRegularFile uses
 * openForReading to read a whole regular file of at most maxBytes, returning a status instead of
 * throwing. FileDescriptor closes its descriptor on destruction.
 */
#include "platform/file_read.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace zvk {

// A value of -1 means no descriptor is held, so nothing is closed.
FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
        ::close(fd);
}

int openAsPlace(const QString& path, struct stat* opened)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, opened) != 0) {
        const int error = errno;
        ::close(fd);
        // Restoring errno after close() lets callers read the fstat error after a -1 return.
        errno = error;
        return -1;
    }
    return fd;
}

int openForReading(const QString& path, struct stat* opened)
{
    // O_NONBLOCK keeps an open of a FIFO from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, opened) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag only had to keep the open from waiting.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

SmallFileRead readSmallRegularFile(const QString& path, qint64 maxBytes)
{
    using Status = SmallFileRead::Status;
    struct stat opened {};
    const int fd = openForReading(path, &opened);
    if (fd < 0) {
        const int error = errno;
        // A missing path is reported as Missing, not as a failure; any other error carries
        // strerror's text.
        if (error == ENOENT)
            return {Status::Missing, {}, {}};
        return {Status::Failed, {}, QString::fromLocal8Bit(std::strerror(error))};
    }
    SmallFileRead result;
    if (!S_ISREG(opened.st_mode)) {
        result.status = Status::NotRegular;
    } else if (opened.st_size > maxBytes) {
        result.status = Status::TooLarge;
    } else {
        // The file may grow while it is read: one byte past the bound says so.
        result.bytes.resize(qsizetype(maxBytes) + 1);
        qint64 total = 0;
        while (total < result.bytes.size()) {
            const ssize_t n = ::read(fd, result.bytes.data() + total, size_t(result.bytes.size() - total));
            // An interrupted read is retried rather than treated as a failure.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = {Status::Failed, {}, QString::fromLocal8Bit(std::strerror(errno))};
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        // For example, with maxBytes 10, a file that grew from 10 to 11 bytes after fstat fills
        // all 11 buffer bytes and is reported as TooLarge.
        if (result.status == Status::Read && total > maxBytes)
            result = {Status::TooLarge, {}, {}};
        else if (result.status == Status::Read)
            result.bytes.truncate(qsizetype(total));
    }
    ::close(fd);
    return result;
}

}  // namespace zvk
