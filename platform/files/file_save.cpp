#include "platform/files/file_save.h"

#include "formulas/handler_error.h"
#include "platform/files/database_file.h"
#include "platform/files/file_read.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvk {

namespace {

// A save writes into an unnamed file in the folder and gives it a name only once it is whole.
// Where the file system has no unnamed files, and for the moment between the naming and the
// rename, the temporary name is the file's name (where it fits), the mark, the number of the
// saving process and six letters or digits: a leftover is then known as this program's and as
// abandoned by its process ending.
constexpr char kTemporaryMark[] = ".zvk-save-";
constexpr int kTemporaryLetters = 6;
constexpr qsizetype kLongestName = 255;  // bytes, on every file system in use
std::atomic<bool> g_unnamedAllowed{true};

QString systemReason(int error) { return systemErrorText(error); }

QByteArray randomLetters()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters;
    for (int i = 0; i < kTemporaryLetters; ++i)
        letters += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

// A temporary name for the file's name: the name itself in front where the whole fits in a name.
QByteArray temporaryName(const QByteArray& name)
{
    const QByteArray mark = kTemporaryMark + QByteArray::number(::getpid()) + '-' + randomLetters();
    return name.size() + mark.size() <= kLongestName ? name + mark : mark;
}

// The process whose save left the file, where the name is a temporary name of this program; 0
// otherwise.
pid_t saverOf(const QByteArray& entry)
{
    const qsizetype mark = entry.lastIndexOf(kTemporaryMark);
    if (mark < 0)
        return 0;
    const QByteArray tail = entry.mid(mark + qsizetype(sizeof kTemporaryMark - 1));
    const qsizetype dash = tail.indexOf('-');
    if (dash <= 0 || dash > 10 || tail.size() - dash - 1 != kTemporaryLetters || tail.startsWith('0'))
        return 0;
    const QByteArray number = tail.left(dash);
    const QByteArray letters = tail.mid(dash + 1);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return 0;
    bool ok = false;
    const qlonglong pid = number.toLongLong(&ok);
    return ok && pid > 0 && pid <= INT_MAX ? pid_t(pid) : 0;
}

// A save killed between naming its copy and the rename (or on a file system without unnamed files,
// before the rename) leaves the copy behind; the next save into the folder removes it. Only a
// regular file of this user, named by this program with the number of a process that no longer
// runs, is such a leftover: no file another program or user wrote is ever removed, whatever it
// holds.
void removeLeftTemporaries(int folderFd)
{
    const int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* folder = ::fdopendir(listing);
    if (!folder) {
        ::close(listing);
        return;
    }
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        const pid_t saver = saverOf(name);
        if (saver == 0 || saver == ::getpid())
            continue;
        struct stat found {};
        if (::fstatat(folderFd, name.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode)
            || found.st_uid != user)
            continue;
        // A process of that number that runs (or that this user may not even ask about) may still
        // be saving.
        if (::kill(saver, 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(folderFd, name.constData(), 0);
    }
    ::closedir(folder);
}

// Opens an unnamed file in the folder, or where the file system has none, a named one (locked, so
// that no other save takes it for a leftover while it is written); -1 with errno set when neither
// can be created. The permissions of a new file are the usual ones.
int createTemporary(int folderFd, const QByteArray& name, QByteArray* temporary)
{
    temporary->clear();
    if (g_unnamedAllowed) {
        const int fd = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        // Only a file system without unnamed files sends the save to a named one.
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(name);
        const int fd = ::openat(folderFd, temporary->constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a path names once every link on the way is followed as the kernel follows it (a ".."
// after a linked folder leads out of the folder the link names, not back to the link's own):
// for an existing file its real path; for a new one the real folder and the name that the last
// link of the chain gives. Empty with errno set when a folder cannot be reached or links loop.
QByteArray resolvedTarget(const QString& path)
{
    QByteArray current = QFile::encodeName(path);
    if (!current.startsWith('/'))
        current = QFile::encodeName(QDir::currentPath()) + '/' + current;
    constexpr int kMostLinks = 40;  // as many as the kernel follows in one path
    for (int hop = 0; hop < kMostLinks; ++hop) {
        char real[PATH_MAX];
        if (::realpath(current.constData(), real))
            return QByteArray(real);
        if (errno != ENOENT)
            return {};
        // Something is missing: only the last name may be, and then the file is a new one.
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray name = current.mid(slash + 1);
        if (!::realpath(slash == 0 ? "/" : current.left(slash).constData(), real))
            return {};
        const QByteArray folder(real);
        const QByteArray candidate = (folder == "/" ? QByteArray() : folder) + '/' + name;
        struct stat found {};
        if (::lstat(candidate.constData(), &found) != 0)
            return errno == ENOENT ? candidate : QByteArray();
        if (!S_ISLNK(found.st_mode))
            return candidate;
        // A link to a file not there yet: its text names the file, from the link's own folder.
        QByteArray text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(candidate.constData(), text.data(), size_t(text.size()));
        if (length < 0)
            return {};
        text.truncate(length);
        current = text.startsWith('/') ? text : folder + '/' + text;
    }
    errno = ELOOP;
    return {};
}

}  // namespace

void ignoreFileSizeSignal()
{
    // Past a file-size limit (ulimit -f) the system ends a writing process with SIGXFSZ unless it
    // is ignored; ignored, the write fails with EFBIG and the program says so and goes on. A
    // handler installed on purpose stays.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGXFSZ, SIG_IGN);
}

FileReplacement::FileReplacement(const QString& path)
{
    ignoreFileSizeSignal();
    using Status = FileSaveOutcome::Status;
    // Links are followed to the end: the file they name is replaced, every link stays.
    const QByteArray target = resolvedTarget(path);
    if (target.isEmpty()) {
        opened_ = {Status::NotCreated, systemReason(errno), errno};
        return;
    }
    const qsizetype slash = target.lastIndexOf('/');
    name_ = target.mid(slash + 1);
    folderPath_ = slash == 0 ? QByteArrayLiteral("/") : target.left(slash);
    // The folder is held open and everything in it named from there: a path as long as the system
    // takes stays one, whatever a temporary name adds to it.
    folderFd_ = ::open(folderPath_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        opened_ = {Status::NotCreated, systemReason(errno), errno};
        return;
    }
    struct stat existing {};
    const bool replaces = ::fstatat(folderFd_, name_.constData(), &existing, 0) == 0;
    if (replaces && S_ISDIR(existing.st_mode)) {
        opened_ = {Status::NotCreated, systemReason(EISDIR), EISDIR};
        return;
    }
    // A file its owner protected from writing is kept, whoever saves (the system lets its
    // administrator replace it).
    if (replaces && !(existing.st_mode & S_IWUSR)) {
        opened_ = {Status::NotCreated, kWriteProtectedText, EACCES};
        return;
    }
    // The database and the files beside it are SQLite's alone: replacing one would cost the data
    // of every copy of the program that works on it.
    if (const QString words = databaseFileWords(QFile::decodeName(target)); !words.isEmpty()) {
        opened_ = {Status::NotCreated, QStringLiteral("это %1, его нельзя заменить другим файлом; выберите другое имя").arg(words)};
        return;
    }
    removeLeftTemporaries(folderFd_);
    fd_ = createTemporary(folderFd_, name_, &temporary_);
    if (fd_ < 0) {
        opened_ = {Status::NotCreated, systemReason(errno), errno};
        return;
    }
    if (replaces)
        ::fchmod(fd_, existing.st_mode & 07777);
}

FileReplacement::~FileReplacement() { dropTemporary(); }

void FileReplacement::dropTemporary()
{
    if (fd_ >= 0) {
        // An unnamed file goes with its last descriptor; the old file is untouched either way.
        if (!committed_ && !temporary_.isEmpty())
            ::unlinkat(folderFd_, temporary_.constData(), 0);
        ::close(fd_);
        fd_ = -1;
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
}

void FileReplacement::abandonIfEnding()
{
    if (!endingRequested())
        return;
    dropTemporary();
    endIfRequested();
}

QString FileReplacement::temporaryPath() const
{
    if (fd_ < 0)
        return {};
    if (temporary_.isEmpty())
        return QStringLiteral("/proc/self/fd/%1").arg(fd_);
    return QFile::decodeName(folderPath_ + '/' + temporary_);
}

FileSaveOutcome FileReplacement::write(const QByteArray& bytes)
{
    // Written a block at a time, so that a signal to end abandons a long save soon. A write can
    // stop short (the last bytes below a size limit, on a full disk) without an error; the next
    // one then reports the reason.
    constexpr qint64 kBlock = 1 << 20;
    qint64 written = 0;
    while (written < bytes.size()) {
        abandonIfEnding();
        const ssize_t n = ::write(fd_, bytes.constData() + written, size_t(std::min(kBlock, bytes.size() - written)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {FileSaveOutcome::Status::NotWritten, systemReason(errno), errno};
        if (n == 0)
            return {FileSaveOutcome::Status::NotWritten, QStringLiteral("на диск записаны не все байты"), 0};
        written += n;
    }
    return {};
}

FileSaveOutcome FileReplacement::commit()
{
    auto failed = [](int error) { return FileSaveOutcome{FileSaveOutcome::Status::NotWritten, systemReason(error), error}; };
    abandonIfEnding();
    // Some file systems (network ones, delayed allocation) report a lost write only here.
    if (::fsync(fd_) != 0)
        return failed(errno);
    abandonIfEnding();
    // An unnamed file gets a name only now, whole, and takes the file's place at once; where a
    // name cannot be given it, the failure is the save's.
    if (temporary_.isEmpty()) {
        const QByteArray opened = "/proc/self/fd/" + QByteArray::number(fd_);
        QByteArray named;
        int linked = -1;
        for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
            named = temporaryName(name_);
            linked = ::linkat(AT_FDCWD, opened.constData(), folderFd_, named.constData(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT)  // no /proc: the descriptor itself, where allowed
                linked = ::linkat(fd_, "", folderFd_, named.constData(), AT_EMPTY_PATH);
            if (linked != 0 && errno != EEXIST)
                return failed(errno);
        }
        if (linked != 0)
            return failed(EEXIST);
        temporary_ = named;
    }
    if (::renameat(folderFd_, temporary_.constData(), folderFd_, name_.constData()) != 0)
        return failed(errno);
    committed_ = true;
    // The rename itself reaches the disk with the folder.
    if (::fsync(folderFd_) != 0 && errno != EINVAL)
        return failed(errno);
    return {};
}

void setUnnamedTemporariesAllowed(bool allowed) { g_unnamedAllowed = allowed; }

FileSaveOutcome saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    FileReplacement replacement(path);
    if (!replacement.created().saved())
        return replacement.created();
    const FileSaveOutcome written = replacement.write(bytes);
    return written.saved() ? replacement.commit() : written;
}

QString shownPath(const QString& path)
{
    QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    for (QString& part : parts)
        if (part.toUtf8().size() > kLongestName)
            part = cutForMessage(part);
    return QDir::toNativeSeparators(parts.join(QLatin1Char('/')));
}

QString failedWriteText(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(shownPath(path), reason);
}

}  // namespace zvk
