#pragma once
#include <QString>

namespace zvk {

// The process's current directory when the main window is created; the base of every path
// the program builds. Written once by the main window, read everywhere else.
extern QString StartDir;

// Folder and file names below StartDir, spelled as the users' folders are.
inline const QString kDatabaseRelPath = QStringLiteral("Data/DB_ZVK.mdb");
inline const QString kDatabaseFileName = QStringLiteral("DB_ZVK.mdb");
inline const QString kBackupFolder = QStringLiteral("Backup copies");

// StartDir + "/" + relative (no doubled separator at a root folder).
QString pathUnderStartDir(const QString& relative);

}  // namespace zvk
