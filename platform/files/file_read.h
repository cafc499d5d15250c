#pragma once
// Opening and reading files that a user or another program can put anything in place of: a pipe
// whose open waits for a writer that never comes, a device that reads without end, a link switched
// between a check and the open. Every open here returns at once and is judged by what it opened.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace zvk {

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
};

// Opens the path only as a place (O_PATH, links followed) and fills *opened from what it found: a
// pipe or a device is not opened at all, and closing the descriptor leaves in place the locks that
// this program's database connections hold on the file (closing one opened for reading would
// release them all). Returns the descriptor, or -1 with errno set.
int openAsPlace(const QString& path, struct stat* opened);

// The name the system gives a descriptor of this process (the real path, links resolved); empty
// where the system does not tell.
QString descriptorPath(int fd);

// Opens the path for reading without waiting and without creating anything (links followed);
// fills *opened from the opened descriptor. Returns the descriptor (blocking again, close-on-exec),
// or -1 with errno set.
int openForReading(const QString& path, struct stat* opened);

// The journal, log and index SQLite keeps beside a database file, by the end of their names, with
// the words that name each to the user.
struct DatabaseCompanion {
    const char* suffix;
    QString words;
};
inline const DatabaseCompanion kDatabaseCompanions[] = {
    {"-journal", QStringLiteral("журнал отката базы данных (-journal)")},
    {"-wal", QStringLiteral("журнал базы данных (-wal)")},
    {"-shm", QStringLiteral("индекс журнала базы данных (-shm)")},
};

// What a file is when the program must never open it itself, in words for a message ("файл базы
// данных", "журнал базы данных (-wal)", …); empty for any other file. Those are a file that this
// process holds open (the database of a connection, its log and its index) and any file named as
// SQLite names the files beside a database (-wal, -shm, -journal). SQLite's locks on a database
// belong to the process: opening such a file for reading and closing it again would drop every
// lock the program's connections hold on it, and another copy of the program would then take the
// database for unused. Judged by the descriptor of the file as a place (placeFd, from openAsPlace)
// and by its name, links followed.
QString databaseFileWords(int placeFd, const struct stat& place, const QString& path);
// The same for a path; empty also where nothing is at the path.
QString databaseFileWords(const QString& path);

struct SmallFileRead {
    enum class Status {
        Read,
        Missing,       // no file at the path (or a link to nothing)
        NotRegular,    // a pipe, a device, a folder, a socket
        TooLarge,      // more than the bound
        DatabaseFile,  // a database or a file beside one: what it is in reason (databaseFileWords)
        Failed,        // any other failure: the system's words in reason
    };
    Status status = Status::Read;
    QByteArray bytes;  // the whole file when read
    QString reason;
};

// The whole content of a regular file of at most maxBytes; nothing else is read. The file is judged
// first as a place: a database file (databaseFileWords, or one whose first bytes say it is a
// SQLite database) is refused without being opened where the program holds it.
SmallFileRead readSmallRegularFile(const QString& path, qint64 maxBytes);

}  // namespace zvk
