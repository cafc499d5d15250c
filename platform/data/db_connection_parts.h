#pragma once
// What the parts of the connection share: the file a connect has judged while SQLite opens it, and
// the names of tables and columns in SQL texts and SQLite's messages.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace zvk::connection_parts {

// The file the connect has judged by its descriptor, while SQLite opens it by its path.
struct JudgedFile {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    int failure = 0;  // the system's error of SQLite's open of that path; ESTALE: another file stood there
};
// Set by the connect around SQLite's open, on the thread that opens.
extern thread_local JudgedFile* t_judged;

QString quoted(const QString& identifier);
// "no such table: X", "no such column: X" and "table X has no column named Y" as the message
// names them; other texts as they are.
QString missingPartOf(const QString& sqliteMessage);

}  // namespace zvk::connection_parts
