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

// A folder on StartDir's path whose name the system does not give in UTF-8 (Qt shows its bytes as
// U+FFFD, and no path below it can be named to the system again): "%1" that name as shown, "%2" the
// folder that holds it.
inline const QString kStartDirNotUtf8Text = QStringLiteral(
    "Программа запущена из папки, в пути к которой есть имя не в кодировке UTF-8: «%1» в папке %2. По такому пути "
    "программа не может открыть ни базу данных, ни другие свои файлы. Переименуйте папку «%1» (буквами в UTF-8) и "
    "запустите программу снова.");
// kStartDirNotUtf8Text for StartDir; empty when every name on its path is UTF-8.
QString startDirNotUtf8Text();

}  // namespace zvk
