/*
 * Runs jobs of this same test binary as child processes, and narrows the current process's
 * resources for failure tests. A job is registered under a name. startChildJob relaunches this
 * executable with that name in an environment variable, optionally behind a wrapper command.
 * runChildJobIfAsked, called in the child, looks the name up and runs the job. waitForChildJob
 * gathers the exit state and output. The other helpers cap file size, address space or
 * descriptors, fill a file system, or raise a signal once a file grows.
 */
#include "support/child_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

namespace zvk::test {

namespace {

const char kJobVariable[] = "ZVK_TEST_CHILD_JOB";

QHash<QString, ChildJob>& jobs()
{
    // A function-local static is built on first use, so registrations made from other files'
    // static initialisers find it ready whatever their order.
    static QHash<QString, ChildJob> registry;
    return registry;
}

}  // namespace

bool registerChildJob(const char* name, ChildJob job)
{
    jobs().insert(QString::fromUtf8(name), std::move(job));
    return true;
}

std::optional<int> runChildJobIfAsked()
{
    const QString name = qEnvironmentVariable(kJobVariable);
    if (name.isEmpty())
        return std::nullopt;
    const auto it = jobs().constFind(name);
    if (it == jobs().constEnd()) {
        fprintf(stderr, "no child job %s in this binary\n", qPrintable(name));
        return 2;
    }
    // mid(1) drops the program's own path, so the job sees only the arguments it was started with.
    return (*it)(QCoreApplication::arguments().mid(1));
}

std::unique_ptr<QProcess> startChildJob(const QString& name, const QStringList& arguments, const QStringList& wrapper)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kJobVariable), name);
    child->setProcessEnvironment(environment);
    const QString binary = QCoreApplication::applicationFilePath();
    if (wrapper.isEmpty())
        child->start(binary, arguments);
    else
        child->start(wrapper.front(), wrapper.mid(1) + QStringList{binary} + arguments);
    return child;
}

ChildOutcome waitForChildJob(QProcess& child, int timeoutMs)
{
    ChildOutcome out;
    const bool ended = child.waitForFinished(timeoutMs);
    // Counts as finished only when the child ended within the timeout and not by a signal.
    out.finished = ended && child.exitStatus() == QProcess::NormalExit;
    // For a process a signal ended, Qt gives the signal's number as the exit code.
    if (ended && child.exitStatus() == QProcess::CrashExit)
        out.signal = child.exitCode();
    // A child still running after the timeout is killed and reaped before its output is read; its
    // exitCode is then -1.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    out.exitCode = out.finished ? child.exitCode() : -1;
    out.output = QString::fromUtf8(child.readAllStandardOutput());
    out.errors = QString::fromUtf8(child.readAllStandardError());
    return out;
}

ChildOutcome runChildJob(const QString& name, const QStringList& arguments, const QStringList& wrapper)
{
    const auto child = startChildJob(name, arguments, wrapper);
    return waitForChildJob(*child);
}

QString shownMessages(const RecordingUiService& ui)
{
    QString out;
    for (const RecordingUiService::Shown& shown : ui.shown)
        out += (shown.kind == MessageKind::Error ? QStringLiteral("error: ") : QStringLiteral("message: ")) + shown.text
               + QLatin1Char('\n');
    return out;
}

void signalOnceWritingIn(const QString& folder, qint64 bytes, int signal)
{
    const QByteArray prefix = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
    // The detached thread polls this process's open descriptors every 500 microseconds. When one
    // is a regular file under the folder's canonical path and has reached the given size, it
    // signals the process once and ends. If no such file appears, it never ends.
    std::thread([prefix, bytes, signal] {
        for (;;) {
            QDir descriptors(QStringLiteral("/proc/self/fd"));
            for (const QString& entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                const QByteArray link = QFile::encodeName(descriptors.filePath(entry));
                char target[4096];
                const ssize_t length = ::readlink(link.constData(), target, sizeof target);
                struct stat found {};
                if (length > 0 && QByteArray(target, length).startsWith(prefix) && ::stat(link.constData(), &found) == 0
                    && S_ISREG(found.st_mode) && found.st_size >= bytes) {
                    ::kill(::getpid(), signal);
                    return;
                }
            }
            ::usleep(500);
        }
    }).detach();
}

void limitFileSize(qint64 bytes)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit(RLIMIT_FSIZE) failed");
}

void fillFileSystem(const QString& folder)
{
    const int filler = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT, 0600);
    const QByteArray block(4096, 'f');
    // Whole blocks are written until one fails, then single bytes take up the last partial space.
    while (::write(filler, block.constData(), size_t(block.size())) > 0) {
    }
    const char byte = 'f';
    while (::write(filler, &byte, 1) > 0) {
    }
    ::close(filler);
}

namespace {

// The address space this process holds now, in bytes; 0 where it cannot be read.
rlim_t heldAddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf("VmSize:");
    if (at < 0)
        return 0;
    // Reads the number after "VmSize:", given in kB: "VmSize:   12345 kB" gives 12345 * 1024 =
    // 12641280.
    return text.mid(at + 7, text.indexOf('\n', at) - at - 7).replace("kB", "").trimmed().toULongLong() * 1024;
}

}  // namespace

AddressSpaceLimit::AddressSpaceLimit(qint64 moreBytes)
{
    const rlim_t held = heldAddressSpace();
    if (held == 0 || ::getrlimit(RLIMIT_AS, &saved_) != 0)
        return;
    // Only the soft limit is lowered and the hard one kept; set_ tells the destructor whether to
    // restore it.
    const rlimit little{held + rlim_t(moreBytes), saved_.rlim_max};
    set_ = ::setrlimit(RLIMIT_AS, &little) == 0;
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    if (set_)
        ::setrlimit(RLIMIT_AS, &saved_);
}

DescriptorLimit::DescriptorLimit(int more)
{
    if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
        return;
    int highest = -1;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // The listing's own descriptor, listed too, is closed again by now.
    for (const QString& entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (::fcntl(entry.toInt(), F_GETFD) != -1)
            highest = std::max(highest, entry.toInt());
    // Each gap below the highest open descriptor is filled with a duplicate, so the limit of
    // highest + 1 + more leaves exactly more new ones. With 0, 1, 2 and 5 open and more = 2,
    // descriptors 3 and 4 are taken, the limit is 8, and only 6 and 7 stay free.
    for (int fd = 0; fd < highest; ++fd)
        if (::fcntl(fd, F_GETFD) == -1)
            taken_.push_back(::fcntl(highest, F_DUPFD_CLOEXEC, fd));
    const rlimit few{rlim_t(highest + 1 + more), saved_.rlim_max};
    set_ = highest >= 0 && ::setrlimit(RLIMIT_NOFILE, &few) == 0;
}

DescriptorLimit::~DescriptorLimit()
{
    if (set_)
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    // The filler duplicates are closed only after the old limit is back.
    for (const int fd : taken_)
        ::close(fd);
}

}  // namespace zvk::test
