#pragma once
// What the window benchmarks share: the starter database the build made, a list choice as the
// user makes it, and a main() that runs offscreen in the C locale.
#include "platform/start_dir.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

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

    ConnectedWindow()
    {
        if (!useStarterCopy(dir))
            return;
        window = std::make_unique<Window>();
        ok = runHandler([this] { window->DatabaseConnect(); });
    }

    void choose(const QString& list, const QString& item) { bench::choose(window->componentCombo(list), item); }
    void showPage(CheckingPage page) { window->Zakladki()->setCurrentIndex(window->pageIndex(page)); }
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
