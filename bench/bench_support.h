#pragma once
// What the window benchmarks share: the starter database the build made, a list choice as the
// user makes it, and a main() that runs offscreen in the C locale.
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace zvk::bench {

inline QString starterDatabase()
{
    const QString fromEnvironment = qEnvironmentVariable("ZVK_STARTER_DB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Benchmarks live in <build>/bench; the build puts the database in <build>/data.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../data/DB_ZVK.mdb"));
}

// Copies the starter database into dir's Data folder and makes dir the program's start folder.
inline bool useStarterCopy(const QTemporaryDir& dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    if (!QFile::copy(starterDatabase(), dir.path() + QStringLiteral("/") + kDatabaseRelPath))
        return false;
    StartDir = dir.path();
    return true;
}

inline void choose(QComboBox* list, const QString& item)
{
    const int index = list->findText(item);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A checking window connected to its own copy of the starter database, messages recorded.
template <class Window>
struct ConnectedWindow {
    QTemporaryDir dir;
    ScopedRecordingUi ui;
    std::unique_ptr<Window> window;
    bool ok = false;

    // seed, when given, changes the copy before the window connects (as another program would).
    explicit ConnectedWindow(const std::function<bool(QSqlDatabase&)>& seed = {})
    {
        if (!useStarterCopy(dir) || (seed && !seedCopy(seed)))
            return;
        window = std::make_unique<Window>();
        ok = runHandler([this] { window->DatabaseConnect(); });
    }

    void choose(const QString& list, const QString& item) { bench::choose(window->componentCombo(list), item); }
    void showPage(CheckingPage page) { window->Zakladki()->setCurrentIndex(window->pageIndex(page)); }

private:
    bool seedCopy(const std::function<bool(QSqlDatabase&)>& seed)
    {
        const QString name = QStringLiteral("bench_seed");
        bool done = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(dir.path() + QStringLiteral("/") + kDatabaseRelPath);
            done = db.open() && db.transaction() && seed(db) && db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return done;
    }
};

// Wall and CPU time of one run of a piece of work, in ms.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
    Timing& operator+=(const Timing& other)
    {
        wallMs += other.wallMs;
        cpuMs += other.cpuMs;
        return *this;
    }
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline Timing timed(const std::function<void()>& work)
{
    const double cpuStart = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            processCpuMs() - cpuStart};
}

// The floor a whole calculation is measured against: as many rows as it writes, inserted bare in
// one transaction with one prepared statement into a copy of the starter database, with SQLite's
// defaults (its rollback journal, not the program's settings).
class BareInsertFloor {
public:
    BareInsertFloor()
    {
        static int counter = 0;
        name_ = QStringLiteral("bare_floor_%1").arg(++counter);
        const QString path = dir_.path() + QStringLiteral("/bare.mdb");
        if (!QFile::copy(starterDatabase(), path))
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        ok_ = db.open();
    }
    ~BareInsertFloor()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    BareInsertFloor(const BareInsertFloor&) = delete;
    BareInsertFloor& operator=(const BareInsertFloor&) = delete;

    bool ok() const { return ok_; }

    // Inserts the rows (timed), then deletes them (untimed).
    Timing run(int rows)
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        const Timing t = timed([&] {
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (?, ?)"));
            for (int i = 0; i < rows; ++i) {
                insert.addBindValue(i * 0.1);
                insert.addBindValue(i * 0.01);
                insert.exec();
            }
            db.commit();
        });
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM Tab_Temp_F_ot_V1"));
        return t;
    }

private:
    QTemporaryDir dir_;
    QString name_;
    bool ok_ = false;
};

// A whole calculation against its floor, both measured in every iteration so that the load of
// the machine at that moment weighs on both alike.
struct CalculationRatio {
    Timing calculation;
    Timing floor;
    void report(benchmark::State& state, const char* what) const
    {
        if (floor.wallMs <= 0 || floor.cpuMs <= 0)
            return;
        const double iterations = double(state.iterations());
        state.counters["floor_ms"] = floor.wallMs / iterations;
        state.counters["ratio_wall"] = calculation.wallMs / floor.wallMs;
        state.counters["ratio_cpu"] = calculation.cpuMs / floor.cpuMs;
        std::printf("%s: %.2f ms wall (%.2f ms CPU) per calculation, bare insert of as many rows %.2f ms wall "
                    "(%.2f ms CPU): ratio %.1fx wall, %.1fx CPU\n",
                    what, calculation.wallMs / iterations, calculation.cpuMs / iterations, floor.wallMs / iterations,
                    floor.cpuMs / iterations, calculation.wallMs / floor.wallMs, calculation.cpuMs / floor.cpuMs);
    }
};

inline int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::C));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zvk::bench
