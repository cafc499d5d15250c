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

// Writes the bytes to a temporary file beside path and renames it over path only once every byte,
// the last flush included, is on the disk. On any failure the temporary file is removed and the
// earlier file at path, if any, stays as it was. Temporary files that earlier saves of the same
// path left when they were killed before their rename are removed first (only those: the name of
// the path followed by this save's own mark). A database file or a file beside one
// (databaseFileWords) is never replaced: NotCreated, with what it is in the reason.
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
