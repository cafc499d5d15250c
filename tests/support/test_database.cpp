/*
 * Gives one test a temporary start folder with Data subfolders, points the global StartDir at it
 * and restores the old value on destruction. Unless told otherwise it copies in the starter
 * database. Any failure adds a test failure and leaves isValid false, which StarterDatabase's
 * SetUp asserts on.
 */
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/files/start_dir.h"

namespace zvk::test {

QString starterDatabasePath()
{
    // A non-empty environment setting wins over the path the build compiled in.
    const QString fromEnvironment = qEnvironmentVariable("ZVK_STARTER_DB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Where the build puts it, whichever folder a test binary lives in.
    return QStringLiteral(ZVK_BUILT_STARTER_DB);
}

// StartDir is saved first, so the destructor restores it even after an early return.
TestDatabase::TestDatabase(bool withDatabase) : savedStartDir_(zvk::StartDir)
{
    if (!dir_.isValid()) {
        ADD_FAILURE() << "cannot create a temporary start folder";
        return;
    }
    // The folders a start folder holds as the program is set up (run.sh makes the same).
    for (const char* folder : {"Data", "Data/Mosty", "Data/Osy", "Data/Kulaki", "Data/Podhipniki"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
    // StartDir already points here if the database check below fails.
    zvk::StartDir = dir_.path();
    if (!withDatabase) {
        valid_ = true;
        return;
    }
    const QString source = starterDatabasePath();
    if (source.isEmpty() || !QFile::exists(source)) {
        ADD_FAILURE() << "starter database not found (ZVK_STARTER_DB=" << source.toStdString() << ")";
        return;
    }
    if (!QFile::copy(source, databasePath())) {
        ADD_FAILURE() << "cannot copy the starter database to " << databasePath().toStdString();
        return;
    }
    // The copy may keep the source's permissions, so the owner is given write access.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    valid_ = true;
}

TestDatabase::~TestDatabase() { zvk::StartDir = savedStartDir_; }

QString TestDatabase::databasePath() const { return dir_.path() + QLatin1Char('/') + zvk::kDatabaseRelPath; }

}  // namespace zvk::test
