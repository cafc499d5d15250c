#pragma once
// A start folder of its own for one test: a temporary folder holding a fresh copy of the starter
// database in Data/DB_ZVK.mdb, made the program's StartDir while the object lives.
//
//     zvk::test::TestDatabase db;            // StartDir now points at db.startDir()
//     zvk::DbConnection connection;
//     connection.open("test", db.databasePath());
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/data/db_connection.h"

namespace zvk::test {

// The starter database the build made (environment variable ZVK_STARTER_DB).
QString starterDatabasePath();

class TestDatabase {
public:
    // withDatabase = false gives a start folder with an empty Data folder (no database file).
    explicit TestDatabase(bool withDatabase = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool isValid() const { return valid_; }
    QString startDir() const { return dir_.path(); }
    QString databasePath() const;

private:
    QTemporaryDir dir_;
    QString savedStartDir_;
    bool valid_ = false;
};

// A test on a fresh copy of the starter database with a connection of its own, open from SetUp on.
class StarterDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isValid());
        connection.open(QStringLiteral("starter"), db.databasePath());
    }
    TestDatabase db;
    DbConnection connection;
};

}  // namespace zvk::test
