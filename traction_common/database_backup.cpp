#include "traction_common/database_backup.h"

#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace zvk {

namespace {

// VACUUM INTO writes a fresh file from one read transaction: a snapshot of what was committed,
// whatever the other connections are doing. It refuses an existing target, so the copy goes to a
// temporary name first and replaces the old copy only when it is complete.
QString snapshotInto(const QString& sourcePath, const QString& targetPath)
{
    static std::atomic<int> counter{0};
    const QString connectionName = QStringLiteral("zvk_backup_%1").arg(counter++);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(sourcePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.prepare(QStringLiteral("VACUUM INTO ?"))) {
                error = query.lastError().text();
            } else {
                query.addBindValue(QDir::toNativeSeparators(targetPath));
                if (!query.exec())
                    error = query.lastError().text();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return error;
}

}  // namespace

BackupResult backupDatabaseFile(const QString& sourcePath, const QString& backupFolder)
{
    QDir().mkpath(backupFolder);  // an existing folder is fine; a failure shows at the copy

    const QFileInfo source(sourcePath);
    if (!source.exists())
        return {BackupResult::Outcome::SourceMissing, {}};

    if (!QFileInfo(backupFolder).isDir())
        return {BackupResult::Outcome::Failed,
                QStringLiteral("Не удалось создать папку: %1").arg(QDir::toNativeSeparators(backupFolder))};

    const QString target = QDir(backupFolder).filePath(source.fileName());
    const QString partial = QDir(backupFolder).filePath(
        QStringLiteral(".%1.%2.part").arg(source.fileName()).arg(QCoreApplication::applicationPid()));
    QFile::remove(partial);

    QString error = snapshotInto(sourcePath, partial);
    if (error.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                                std::filesystem::path(target.toStdU16String()), ec);
        if (ec)
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target),
                                                 QString::fromLocal8Bit(ec.message().c_str()));
    }
    if (!error.isEmpty()) {
        QFile::remove(partial);
        return {BackupResult::Outcome::Failed, error};
    }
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
