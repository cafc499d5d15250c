#pragma once
// The "Сохранить копию БД" command shared by every window that has it (bus, truck, trolleybus and
// design windows): a consistent copy of the component database into "Backup copies" below StartDir.
#include <QString>

#include "platform/data/database_backup.h"

namespace zvk {

// Every table and column the program's windows read and write: what each window's connect checks
// the file for, joined. The backup judges its copy by these.
DatabaseNeeds programDatabaseNeeds();

// Message texts of the command.
inline const QString kBackupDoneText = QStringLiteral("Файл: DB_ZVK.mdb скопирован");
inline const QString kBackupSourceMissingText = QStringLiteral("Не найден файл: DB_ZVK.mdb");
inline const QString kBackupFailedText = QStringLiteral("Файл: DB_ZVK.mdb не скопирован.");

// The menu command: copies StartDir/Data/DB_ZVK.mdb to StartDir/Backup copies/DB_ZVK.mdb and
// tells the user the outcome. Success is reported only after a copy that succeeded; a failure is
// shown in the error box with its reason.
void DatabaseBackupCopy();

}  // namespace zvk
