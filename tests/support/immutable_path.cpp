/*
 * Sets the immutable attribute of a path through the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls,
 * on at construction and off at destruction.
 */
#include "support/immutable_path.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zvk::test {

ImmutablePath::ImmutablePath(const QString& path) : path_(QFile::encodeName(path)) { set(true); }

ImmutablePath::~ImmutablePath() { set(false); }

void ImmutablePath::set(bool on)
{
    const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // set_ is true only after a successful turn-on; clearing the flag always leaves it false.
        set_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
    }
    if (fd >= 0)
        ::close(fd);
}

}  // namespace zvk::test
