#pragma once
// Replacing a file so that a failed save never costs the file it was meant to replace: the
// .docx reports, the input-data files and the database's backup copy all save this way.
#include <QByteArray>
#include <QString>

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

// A new file for a path, written beside it under a temporary name and put in its place by commit()
// only: until then, and whenever the replacement fails or is dropped (the temporary file is then
// removed), the earlier file at the path, if any, stays as it was. Links are followed to the end:
// the file they name is replaced, every link stays. The temporary name is the file's name, the
// mark ".zvk-save-" and six letters and digits (at least one of each); temporary files of that
// naming that earlier saves into the same folder left when they were killed before their rename
// are removed first (only those: regular files no running save holds, holding what a save writes:
// nothing yet, a zip archive, an SQLite database or numbers one a line). A database file or a file beside one
// (databaseFileWords) is never replaced: NotCreated, with what it is in the reason.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Saved once the temporary file is created; NotCreated with the reason when it could not be.
    const FileSaveOutcome& created() const { return opened_; }
    // The temporary file, open for reading and writing and locked against other saves' clean-up;
    // -1 when none.
    int descriptor() const { return fd_; }
    QString temporaryPath() const;
    // Appends the bytes; NotWritten with the reason when not every byte reached the file.
    FileSaveOutcome write(const QByteArray& bytes);
    // Renames the temporary file over the path once every byte, the last flush included, is on
    // the disk; NotWritten with the reason otherwise.
    FileSaveOutcome commit();

private:
    QByteArray target_;
    QByteArray temporary_;
    int fd_ = -1;
    bool committed_ = false;
    FileSaveOutcome opened_;
};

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
