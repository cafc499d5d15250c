#include "traction_common/database_backup.h"

#include "platform/db_connection.h"
#include "platform/file_save.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

#include <sqlite3.h>

namespace zvk {

namespace {

// The whole file as SQLite sees it, read in one read transaction: a snapshot of what was
// committed, whatever the other connections are doing. Sets the reason when it cannot be read.
QByteArray snapshotOf(const QString& sourcePath, QString* error)
{
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("zvk_backup_%1").arg(counter++);
    QByteArray bytes;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // Read as the windows read a file they cannot write: a file in write-ahead-log form in a
        // folder that takes no new file is read too (readOnlyDatabaseUri says when it is sound).
        db.setDatabaseName(readOnlyDatabaseUri(QFileInfo(sourcePath).canonicalFilePath()));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            sqlite3* sqlite = sqliteHandle(db);
            sqlite3_int64 size = 0;
            unsigned char* data = sqlite ? sqlite3_serialize(sqlite, "main", &size, 0) : nullptr;
            if (data) {
                bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
                // The copy stands alone: in rollback-journal form it needs no write-ahead log beside it.
                if (bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2)
                    bytes[18] = bytes[19] = 1;
            } else if (!sqlite) {
                *error = QStringLiteral("the database cannot be read");
            } else if (sqlite3_errcode(sqlite) != SQLITE_OK) {
                *error = QString::fromUtf8(sqlite3_errmsg(sqlite));
            }  // else an empty file: an empty database, copied as it is
            sqlite3_free(data);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return bytes;
}

}  // namespace

BackupResult backupDatabaseFile(const QString& sourcePath, const QString& backupFolder)
{
    QDir().mkpath(backupFolder);  // an existing folder is fine; a failure shows at the copy

    const QFileInfo source(sourcePath);
    if (!source.exists())
        return {BackupResult::Outcome::SourceMissing, {}};
    // Opening a pipe would wait for a writer for ever; a device or folder is no database either.
    if (!source.isFile())
        return {BackupResult::Outcome::Failed, kDatabaseNotAFileText + QDir::toNativeSeparators(sourcePath)};

    if (!QFileInfo(backupFolder).isDir())
        return {BackupResult::Outcome::Failed,
                QStringLiteral("Не удалось создать папку: %1").arg(QDir::toNativeSeparators(backupFolder))};

    const QString target = QDir(backupFolder).filePath(source.fileName());
    QString error;
    const QByteArray snapshot = snapshotOf(sourcePath, &error);
    if (!error.isEmpty())
        return {BackupResult::Outcome::Failed, error};
    const FileSaveOutcome saved = saveFileAtomically(target, snapshot);
    if (!saved.saved())
        return {BackupResult::Outcome::Failed,
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), saved.reason)};
    return {BackupResult::Outcome::Copied, {}};
}

void DatabaseBackupCopy()
{
    const BackupResult result =
        backupDatabaseFile(pathUnderStartDir(kDatabaseRelPath), pathUnderStartDir(kBackupFolder));
    switch (result.outcome) {
    case BackupResult::Outcome::Copied:
        ShowMessage(kBackupDoneText);
        break;
    case BackupResult::Outcome::SourceMissing:
        ShowMessage(kBackupSourceMissingText);
        break;
    case BackupResult::Outcome::Failed:
        ShowErrorBox(kBackupFailedText + QLatin1Char('\r') + result.reason);
        break;
    }
}

}  // namespace zvk
