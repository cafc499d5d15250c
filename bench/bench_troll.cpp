// The trolleybus window: showing its calculation tabs 6а to 11 in order, as the user walks them,
// on the starter database's traction motor and on motors of growing curves (the cost should grow
// linearly with the points); and writing its report of nine charts and five tables.
#include "bench_report.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"
#include "trolleybus/troll_window.h"

#include "platform/fields/numeric_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kBenchMotor = QStringLiteral("ТЭД-замер");

// The build puts the starter database in <build>/data, the benchmarks in <build>/bench.
QString starterDatabase()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../data/DB_ZVK.mdb"));
}

// A start folder with a copy of the starter database, optionally with a motor of `points` torque
// points, and the trolleybus window connected with a vehicle chosen.
struct TrollRig {
    QTemporaryDir dir;
    zvk::RecordingUiService messages;
    std::unique_ptr<TForm_Troll> window;

    explicit TrollRig(int points)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        const QString database = dir.path() + QStringLiteral("/Data/DB_ZVK.mdb");
        QFile::copy(starterDatabase(), database);
        zvk::StartDir = dir.path();
        zvk::setUiService(&messages);
        QString motor = QStringLiteral("ТЭД-180 (асинхронный 180 кВт)");
        if (points > 0) {
            addMotor(database, points);
            motor = kBenchMotor;
        }
        window = std::make_unique<TForm_Troll>();
        zvk::runHandler([this] { window->DatabaseConnect(); });
        choose(QStringLiteral("ComboBox_name_dvigatel"), motor);
        choose(QStringLiteral("ComboBox_Shiny"), QStringLiteral("275/70 R22.5"));
        choose(QStringLiteral("ComboBox_Most"), QStringLiteral("МВТ-11.38"));
        choose(QStringLiteral("ComboBox_Trolley"), QStringLiteral("Троллейбус Т-12"));
        window->findChild<TspSkinNumericEdit*>(QStringLiteral("NE_отбор"))->setValue(6);
    }
    ~TrollRig() { zvk::setUiService(nullptr); }

    static void addMotor(const QString& database, int points)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-motor"));
            db.setDatabaseName(database);
            db.open();
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig, J) VALUES (?, 3.6)"));
            q.addBindValue(kBenchMotor);
            q.exec();
            const QVariant id = q.lastInsertId();
            q.prepare(QStringLiteral("INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, ?, ?)"));
            for (int k = 0; k < points; ++k) {
                q.addBindValue(300 + k * 20);
                q.addBindValue(2000.0 - k * 1500.0 / points);
                q.addBindValue(id);
                q.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-motor"));
    }

    void choose(const QString& list, const QString& item)
    {
        auto* combo = window->findChild<QComboBox*>(list);
        const int index = combo->findText(item);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Tabs 6а, 7, 8, 9, 10 and 11 in order, each recomputing as it is shown, then one turn of
    // the event loop for the charts.
    void showCalculationTabs()
    {
        QTabWidget* pages = window->Zakladki();
        for (const char* page : {"TabSheet9", "TabSheet10", "TabSheet11", "TabSheet12", "TabSheet14", "TabSheet15"})
            pages->setCurrentWidget(window->page(QString::fromLatin1(page)));
        pages->setCurrentWidget(window->page(QStringLiteral("TabSheet18")));
        QCoreApplication::processEvents();
    }
};

void BM_CalculationTabsStarterMotor(benchmark::State& state)
{
    TrollRig rig(0);
    for (auto _ : state)
        rig.showCalculationTabs();
}
BENCHMARK(BM_CalculationTabsStarterMotor)->Unit(benchmark::kMillisecond);

void BM_Report(benchmark::State& state)
{
    TrollRig rig(10);
    rig.showCalculationTabs();
    auto* button = rig.window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton_Word"));
    const QString path = rig.dir.path() + QStringLiteral("/report.docx");
    zvk::bench::reportAgainstItsCharts(state, "trolleybus report", rig.window.get(), path, [&] {
        rig.messages.saveAnswers << path;
        button->click();
    });
    if (!rig.messages.shown.isEmpty())
        state.SkipWithError(rig.messages.lastText().toStdString().c_str());
}
BENCHMARK(BM_Report)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CalculationTabsByCurvePoints(benchmark::State& state)
{
    TrollRig rig(int(state.range(0)));
    for (auto _ : state)
        rig.showCalculationTabs();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculationTabsByCurvePoints)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
