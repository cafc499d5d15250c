// What judging the database file costs at connect: SQLite's quick check reads every page, so its
// time grows with the file. Measured on the starter database and on a file grown to tens of
// megabytes of result rows, alone and as part of the whole connect: the first connect to a file
// (or one after another program changed it) reads it through; a later connect to a file the
// program judged whole and that shows no change does not.
#include "platform/data/database_judgement.h"
#include "platform/data/db_connection.h"
#include "platform/data/sql_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

QString starterDatabase()
{
    const QString fromEnvironment = qEnvironmentVariable("ZVK_STARTER_DB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../data/DB_ZVK.mdb"));
}

// Copies of the starter database, one as built and one grown by many result rows.
struct Files {
    QTemporaryDir dir;
    QString starter;
    QString large;

    Files()
    {
        starter = dir.filePath(QStringLiteral("starter.mdb"));
        large = dir.filePath(QStringLiteral("large.mdb"));
        if (!QFile::copy(starterDatabase(), starter) || !QFile::copy(starterDatabase(), large))
            return;
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(large).constData(), &db) == SQLITE_OK) {
            // About 1.5 million rows of a speed series: some 33 MB.
            sqlite3_exec(db,
                         "BEGIN; WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1500000) "
                         "INSERT INTO Tab_Temp_F_ot_V1 (V, F) SELECT i * 0.01, i * 0.5 FROM k; COMMIT;",
                         nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
};

Files& files()
{
    static Files f;
    return f;
}

void quickCheck(benchmark::State& state, const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the file does not open");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        const QString refusal = zvk::wholeDatabaseRefusal(db, path);
        if (!refusal.isEmpty()) {
            state.SkipWithError(refusal.toStdString().c_str());
            break;
        }
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    sqlite3_close(db);
}

void BM_JudgeStarterDatabase(benchmark::State& state) { quickCheck(state, files().starter); }
void BM_JudgeLargeDatabase(benchmark::State& state) { quickCheck(state, files().large); }

void BM_ConnectStarterDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        zvk::DbConnection connection;
        connection.open(QStringLiteral("bench"), files().starter);
        connection.close();
    }
}

// A connect to the large file as the first since the program started: its time of last change is
// moved before each one, as another program's write would, so the file is judged again.
void BM_ConnectLargeDatabaseChanged(benchmark::State& state)
{
    QFile file(files().large);
    for (auto _ : state) {
        state.PauseTiming();
        const bool moved = file.open(QIODevice::ReadOnly)
                           && file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(1),
                                               QFileDevice::FileModificationTime);
        file.close();
        if (!moved) {
            state.SkipWithError("the file's time cannot be set");
            break;
        }
        state.ResumeTiming();
        zvk::DbConnection connection;
        connection.open(QStringLiteral("bench"), files().large);
        connection.close();
    }
    state.counters["MB"] = double(file.size()) / (1024 * 1024);
}

// Every connect to the large file after the first, the file unchanged since.
void BM_ConnectLargeDatabaseAgain(benchmark::State& state)
{
    {
        zvk::DbConnection first;
        first.open(QStringLiteral("bench"), files().large);
    }
    for (auto _ : state) {
        zvk::DbConnection connection;
        connection.open(QStringLiteral("bench"), files().large);
        connection.close();
    }
    state.counters["MB"] = double(QFileInfo(files().large).size()) / (1024 * 1024);
}

BENCHMARK(BM_JudgeStarterDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JudgeLargeDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectStarterDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectLargeDatabaseChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectLargeDatabaseAgain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
