#pragma once
// A consistent copy of a database file of this program into a backup folder, judged whole where it
// is written before it replaces the earlier copy.
#include <QString>

#include "platform/data/db_connection.h"

namespace zvk {

struct BackupResult {
    enum class Outcome { Copied, SourceMissing, Failed };
    Outcome outcome = Outcome::Failed;
    QString reason;  // why the copy failed; empty otherwise
};

// Copies the SQLite database at sourcePath to backupFolder/<its file name>, replacing an older copy
// only once the new one is complete and judged a whole database of this program. The copy is a
// snapshot of the committed state, so it is consistent even while other connections (the windows'
// own) hold the file open. It is written page by page into a new file beside the older copy (one
// without a name where the file system allows, FileReplacement) and judged there (it opens, passes
// SQLite's quick check and holds every table and column of `needs`), so memory use does not grow
// with the file; a shortage of memory is named as such (kOutOfMemoryText). A signal to end the program
// abandons the copy between its steps, and the older copy stays.
// The copy takes the permissions of the file it copies, never wider. The folder is created with its
// parents when missing, each no wider than the folder of the file it copies.
BackupResult backupDatabaseFile(const QString& sourcePath, const QString& backupFolder, const DatabaseNeeds& needs);

// Follows every refusal where an earlier copy exists, and only there.
inline const QString kBackupEarlierCopyKeptText = QStringLiteral("Прежняя копия осталась без изменений.");
// Reasons a copy was not made; "%1" the file that could not grow.
inline const QString kBackupSourceChangingText = QStringLiteral(
    "Файл базы данных изменяла другая программа, пока он копировался. Повторите команду, когда другая программа "
    "закончит запись.");
inline const QString kBackupDiskFullText = QStringLiteral("На диске нет места: %1.");
inline const QString kBackupFileSizeLimitText =
    QStringLiteral("Файлу не разрешено расти дальше (ограничение размера файла): %1.");
// The backup folder that could not be made: "%1" the folder, "%2" why.
inline const QString kBackupFolderNotMadeText = QStringLiteral("Не удалось создать папку: %1 (%2)");

}  // namespace zvk
