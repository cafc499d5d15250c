#include "platform/files/file_save.h"

#include "formulas/handler_error.h"
#include "platform/files/database_file.h"
#include "platform/files/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvk {

namespace {

// A save writes "<name>" + kTemporaryMark + six letters or digits beside the file, then renames it.
const QString kTemporaryMark = QStringLiteral(".zvk-save-");
constexpr int kTemporaryLetters = 6;

QString systemReason(int error) { return systemErrorText(error); }

bool isLetterOrDigit(QChar c) { return c.unicode() < 128 && std::isalnum(c.unicode()); }

// Six letters or digits with at least one of each, as no word a user would give a file is.
bool isRandomPart(QStringView part)
{
    return part.size() == kTemporaryLetters && std::all_of(part.begin(), part.end(), isLetterOrDigit)
           && std::any_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); })
           && std::any_of(part.begin(), part.end(), [](QChar c) { return !c.isDigit(); });
}

QString randomLetters()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    do {
        letters.clear();
        for (int i = 0; i < kTemporaryLetters; ++i)
            letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    } while (!isRandomPart(letters));
    return letters;
}

// Whether a file of the folder is named as a temporary copy of a save of this program: a file's
// name, the mark and the random part.
bool isTemporaryName(const QString& entry)
{
    const qsizetype mark = entry.size() - kTemporaryLetters - kTemporaryMark.size();
    if (mark <= 0 || entry.mid(mark, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    return isRandomPart(QStringView(entry).right(kTemporaryLetters));
}

// Whether the open file holds what a save of this program writes, as far as a killed save got:
// nothing yet, a Word document (a zip archive), a database copy (SQLite's header, or its first
// page not written yet) or an input-data file (numbers, one a line).
bool holdsWhatASaveWrites(int fd, off_t size)
{
    if (size == 0)
        return true;
    char head[16] = {};
    if (::pread(fd, head, sizeof head, 0) < 4)
        return false;
    if (std::memcmp(head, "PK\x03\x04", 4) == 0 || std::memcmp(head, "SQLite format 3", sizeof head) == 0
        || std::all_of(std::begin(head), std::end(head), [](char c) { return c == 0; }))
        return true;
    constexpr off_t kLongestInputData = 64 * 1024;
    if (size > kLongestInputData)
        return false;
    QByteArray text(qsizetype(size), '\0');
    return ::pread(fd, text.data(), size_t(size), 0) == ssize_t(size)
           && std::all_of(text.cbegin(), text.cend(), [](char c) { return c != 0 && std::strchr("0123456789.E+- \r\n", c); });
}

// A save killed before its rename leaves its temporary copy behind, whatever file it was saving;
// the next save into the folder removes those, and only those: named as a save names its copy and
// holding what a save writes, so a file of the user's that merely looks alike stays. A save still
// running holds a lock on its copy, which is then left alone; so is anything that is not a regular
// file.
void removeLeftTemporaries(const QString& folder)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        if (!isTemporaryName(entry))
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + entry);
        // Only a regular file can be a copy a save left: opening a pipe of that name would wait
        // for a writer for ever, and a device is no one's copy. O_NONBLOCK lets the open return
        // at once whatever it finds; what it found is then asked before anything else.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat found {};
        if (::fstat(fd, &found) == 0 && S_ISREG(found.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && holdsWhatASaveWrites(fd, found.st_size))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Creates the temporary copy, locked, with the permissions of the file it will replace (a new
// file gets the usual ones); -1 with errno set when it cannot be created.
int createTemporary(const QString& folder, const QString& name, QByteArray* temporaryPath)
{
    struct stat existing {};
    const bool replaces = ::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &existing) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporaryPath = QFile::encodeName(folder + QLatin1Char('/') + name + kTemporaryMark + randomLetters());
        const int fd = ::open(temporaryPath->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat created {};
        // Another save's clean-up may have taken the copy before it was locked: make a new one.
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &created) != 0 || created.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        if (replaces)
            ::fchmod(fd, existing.st_mode & 07777);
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
    target_ = resolvedTarget(path);
    if (target_.isEmpty()) {
        opened_ = {Status::NotCreated, systemReason(errno), errno};
        return;
    }
    const QFileInfo target(QFile::decodeName(target_));
    const QString folder = target.absolutePath();
    const QString name = target.fileName();
    if (target.isDir()) {
        opened_ = {Status::NotCreated, systemReason(EISDIR), EISDIR};
        return;
    }
    // The database and the files beside it are SQLite's alone: replacing one would cost the data
    // of every copy of the program that works on it.
    if (const QString words = databaseFileWords(target.filePath()); !words.isEmpty()) {
        opened_ = {Status::NotCreated, QStringLiteral("это %1, его нельзя заменить другим файлом; выберите другое имя").arg(words)};
        return;
    }
    removeLeftTemporaries(folder);
    fd_ = createTemporary(folder, name, &temporary_);
    if (fd_ < 0)
        opened_ = {Status::NotCreated, systemReason(errno), errno};
}

FileReplacement::~FileReplacement()
{
    if (fd_ < 0)
        return;
    if (!committed_)
        ::unlink(temporary_.constData());  // the old file is untouched
    ::close(fd_);
}

QString FileReplacement::temporaryPath() const { return QFile::decodeName(temporary_); }

FileSaveOutcome FileReplacement::write(const QByteArray& bytes)
{
    // A write can stop short (the last bytes below a size limit, on a full disk) without an error;
    // the next one then reports the reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + written, size_t(bytes.size() - written));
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
    // Some file systems (network ones, delayed allocation) report a lost write only here.
    if (::fsync(fd_) != 0 || ::rename(temporary_.constData(), target_.constData()) != 0)
        return {FileSaveOutcome::Status::NotWritten, systemReason(errno), errno};
    committed_ = true;
    return {};
}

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
    constexpr qsizetype kLongestName = 255;  // bytes, on every file system in use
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
