#pragma once
// Replacing a file so that a failed save never costs the file it was meant to replace: the
// .docx reports, the input-data files and the database's backup copy all save this way.
#include <QByteArray>
#include <QString>

#include "platform/files/ending_signal.h"

namespace zvk {

struct FileSaveOutcome {
    enum class Status {
        Saved,
        NotCreated,  // the new file could not even be created (a missing or read-only folder)
        NotWritten,  // created, but not every byte reached the disk (a full disk, a size limit)
    };
    Status status = Status::Saved;
    QString reason;  // the system's words for the failure; empty when saved
    int error = 0;   // the system's number for it (errno), where it gave one

    bool saved() const { return status == Status::Saved; }
};

// The reason a save gives for a file whose owner protected it from writing: it is kept.
inline const QString kWriteProtectedText =
    QStringLiteral("файл защищён от записи, он оставлен как был; снимите защиту или выберите другое имя");

// A new file for a path, written beside it without a name and put in its place by commit() only:
// until then, and whenever the replacement fails or is dropped, the earlier file at the path, if
// any, stays as it was, and nothing named is left in the folder. Where the file system has no
// unnamed files, the new file is written under a temporary name (the file's name where it fits,
// the mark ".zvk-save-", the number of the saving process and six letters or digits), which the
// replacement removes when it fails; such files that saves killed before their rename left are
// removed by the next save into the folder, and only those: regular files of this user whose
// saving process no longer runs. Links are followed to the end: the file they name is replaced,
// every link stays. A database file or a file beside one (databaseFileWords) is never replaced,
// nor a file its owner protected from writing: NotCreated, with what it is in the reason.
// A signal to end the program (SIGTERM, SIGHUP) abandons the save at its next step: the new file
// is removed and the program ends (see ending_signal.h).
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Saved once the new file is created; NotCreated with the reason when it could not be.
    const FileSaveOutcome& created() const { return opened_; }
    // The new file, open for reading and writing; -1 when none.
    int descriptor() const { return fd_; }
    // A path that opens the new file: through this process's descriptors ("/proc/self/fd/N") while
    // it has no name; empty when there is none.
    QString temporaryPath() const;
    // Appends the bytes; NotWritten with the reason when not every byte reached the file.
    FileSaveOutcome write(const QByteArray& bytes);
    // Puts the new file in the path's place once every byte, the last flush included, is on the
    // disk, and the folder with it; NotWritten with the reason otherwise.
    FileSaveOutcome commit();
    // Where a signal has asked the program to end: removes the new file and ends the program. A
    // save that works on the file itself for long (the backup's copy) calls it between its steps.
    void abandonIfEnding();

private:
    void dropTemporary();

    QByteArray folderPath_;
    QByteArray name_;
    QByteArray temporary_;  // the new file's name in the folder; empty while it has none
    int folderFd_ = -1;
    int fd_ = -1;
    bool committed_ = false;
    FileSaveOutcome opened_;
    SaveUnderWay underWay_;
};

// Whether saves may write an unnamed file (on by default); off, they write a named one, as on a
// file system without unnamed files. For tests of that form.
void setUnnamedTemporariesAllowed(bool allowed);

// Writes the bytes through a FileReplacement of the path: the earlier file survives every failure.
FileSaveOutcome saveFileAtomically(const QString& path, const QByteArray& bytes);

// Makes a write past the file-size limit fail with EFBIG instead of ending the program (SIGXFSZ).
// Every save and every database connection calls it before writing.
void ignoreFileSizeSignal();

// A path as a message names it. A name longer than any file system takes can only be a typed text
// the system refused; it is cut as refused values are, so the message stays readable.
QString shownPath(const QString& path);

// The error text for a save that failed after the file was created: the file and the reason.
QString failedWriteText(const QString& path, const QString& reason);

}  // namespace zvk
