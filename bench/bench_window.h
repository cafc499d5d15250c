#pragma once
// What the window benchmarks share: a bus window with an automatic transmission connected to a
// copy of the starter database, with its choices made as a user makes them.
#include "hydromech/bus_gmp_window.h"
#include "platform/numeric_edit.h"
#include "platform/start_dir.h"
#include "platform/ui_service.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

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

}  // namespace bench
