#pragma once
// What the window benchmarks share: a bus window with an automatic transmission connected to a
// copy of the starter database, with its choices made as a user makes them.
#include "hydromech/bus_gmp_window.h"
#include "platform/numeric_edit.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QFileInfo>
#include <QToolButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

inline QString starterDatabase()
{
    const QString fromEnvironment = qEnvironmentVariable("ZVK_STARTER_DB");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Benchmarks live in <build>/bench; the build puts the database in <build>/data.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../data/DB_ZVK.mdb"));
}

inline void choose(QComboBox* list, const QString& item)
{
    const int index = list->findText(item);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

using Choices = std::vector<std::pair<const char*, const char*>>;

// A checking window connected to a copy of the starter database with the given list choices
// made, and both take-offs loaded.
template <class Window>
struct PreparedWindow {
    QTemporaryDir dir;
    zvk::ScopedRecordingUi ui;
    std::unique_ptr<Window> window;
    bool ok = false;

    explicit PreparedWindow(const Choices& choices)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        if (!QFile::copy(starterDatabase(), dir.path() + QStringLiteral("/") + zvk::kDatabaseRelPath))
            return;
        zvk::StartDir = dir.path();
        window = std::make_unique<Window>();
        if (!zvk::runHandler([this] { window->DatabaseConnect(); }))
            return;
        for (const auto& [list, item] : choices)
            choose(window->componentCombo(QString::fromUtf8(list)), QString::fromUtf8(item));
        window->template findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_nasos"))->setValue(9);
        window->template findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_compressor"))->setValue(12);
        ok = ui->shown.isEmpty();
    }

    void showPage(zvk::CheckingPage page) { window->Zakladki()->setCurrentIndex(window->pageIndex(page)); }
    // Every page in turn, as a user who looks at each tab before the report.
    void showEveryPage()
    {
        for (int page = 0; page < window->Zakladki()->count(); ++page)
            window->Zakladki()->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
};

// The bus window with an automatic transmission, its gearbox, converter, engine, tyre, bus and axle
// chosen.
struct PreparedBusWindow : PreparedWindow<TForm_Bus_GMP> {
    PreparedBusWindow()
        : PreparedWindow({
              {"ComboBox_name_transmiss", "ГМП-6 (автомат., 6 ступ.)"},
              {"ComboBox_name_converter", "ГТ-340 (комплексный)"},
              {"ComboBox_name_dvigatel", "Д6-240 (дизель 240 кВт)"},
              {"ComboBox_Shiny", "275/70 R22.5"},
              {"ComboBox_BUS", "Автобус А-12 городской"},
              {"ComboBox_Most", "МВ-4.11"},
          })
    {
    }
};

// The report of a prepared window, written and saved again and again after every tab has been
// shown once. installTab puts the report tab on the window where it has none yet.
template <class Window>
void benchmarkReport(benchmark::State& state, PreparedWindow<Window>& w, void (*installTab)(zvk::CheckingWindow&))
{
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    if (!w.window->template findChild<QToolButton*>(QStringLiteral("SpeedButton_Word")))
        installTab(*w.window);
    w.showEveryPage();
    const QString target = w.dir.filePath(QStringLiteral("report.docx"));
    for (auto _ : state) {
        w.ui->saveAnswers << target;
        w.window->template findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"))->click();
        if (!w.ui->shown.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}

// main() of a window benchmark: an offscreen application in the given locale.
inline int runWindowBenchmarks(int argc, char** argv, const QLocale& locale)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(locale);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
