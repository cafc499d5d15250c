#pragma once
// What the window benchmarks share: the starter database the build made, a list choice as the
// user makes it, and a main() that runs offscreen in the C locale.
#include "platform/start_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
