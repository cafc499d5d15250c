#pragma once
// Jobs that a test runs in a child process of this same test binary: what must not happen in the
// test process itself (a file size limit that would hit every later test) or what needs a second
// copy of the program (two processes sharing one database file).
//
//     const bool registered = zvk::test::registerChildJob("name", [](const QStringList& args) {
//         ...; return 0;   // the child's exit code; what it prints to stdout goes to the test
//     });
//     const ChildOutcome out = runChildJob("name", {"arg"});
#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include "platform/ui/ui_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/resource.h>

namespace zvk::test {

using ChildJob = std::function<int(const QStringList& arguments)>;

// Registers a job of this binary at static initialisation; returns true.
bool registerChildJob(const char* name, ChildJob job);

// For main(), once the application exists: when this process was started for a job, runs it and
// returns its exit code.
std::optional<int> runChildJobIfAsked();

// Starts a job in a child process with the arguments; `wrapper` (a program and its first
// arguments) starts the binary through another program, as `unshare` does.
std::unique_ptr<QProcess> startChildJob(const QString& name, const QStringList& arguments,
                                        const QStringList& wrapper = {});

struct ChildOutcome {
    bool finished = false;  // started and ended by itself within the time given
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, where one did
    QString output;  // stdout, UTF-8
    QString errors;  // stderr
};
ChildOutcome waitForChildJob(QProcess& child, int timeoutMs = 60000);
ChildOutcome runChildJob(const QString& name, const QStringList& arguments, const QStringList& wrapper = {});
// The child started and ended by itself with exit code 0; else how it ended, with the end of what
// it wrote to stderr.
inline ::testing::AssertionResult endedWell(const ChildOutcome& out)
{
    if (out.finished && out.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "signal " << out.signal << ", exit " << out.exitCode << ": "
                                         << out.errors.right(1500).toStdString();
}

// What a child's window showed, for its stdout: one line per box, "error: " or "message: " and the
// text (a CR in a text stays).
QString shownMessages(const RecordingUiService& ui);

// In a child: sends the signal to this process, as another program would, once a file of the
// folder that this process has open (named or not) holds at least `bytes`: a save in the middle.
void signalOnceWritingIn(const QString& folder, qint64 bytes, int signal);

// In a child: writes past `bytes` fail with "File too large" instead of killing the process, for
// every file this process writes from now on.
void limitFileSize(qint64 bytes);

// Fills the file system that holds the folder to its last byte with a file "filler" there, so
// that the next write on it fails as on a full disk.
void fillFileSystem(const QString& folder);

// In a child, while the object lives: the address space this process may take is what it holds
// now plus `moreBytes`, as on a machine that has run short of memory. Only the soft limit is
// lowered, so the end of the object lifts it again. isSet() is false where it could not be set.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 moreBytes);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool isSet() const { return set_; }

private:
    rlimit saved_{};
    bool set_ = false;
};

// In a child, while the object lives: `more` file descriptors are free, above the highest one this
// process has open (every free one below it is taken), as when the process is near its limit of
// open files. Lifted, and those taken closed, at its end.
class DescriptorLimit {
public:
    explicit DescriptorLimit(int more);
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    bool isSet() const { return set_; }

private:
    rlimit saved_{};
    bool set_ = false;
    std::vector<int> taken_;
};

}  // namespace zvk::test
