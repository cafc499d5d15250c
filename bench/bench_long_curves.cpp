// A whole calculation of the bus window with an automatic transmission on an engine whose curves
// hold many points, as a test bench exports them: the engine chosen, every tab shown with its
// charts drawn, then the report written and saved. At 1,000 and 10,000 points per curve the time
// should grow about as the points do (the fitted complexity is printed as well).
#include "bench_support.h"
#include "hydromech/bus_gmp_window.h"

#include <QToolButton>

#include <array>
#include <cmath>
#include <utility>

namespace {

const QString kLongEngine = QStringLiteral("Д6-240 стендовые данные");

// The starter engine's curves, straight between its points, at `points` evenly spread speeds from
// 1000 to 2600 rpm (fractional, as a bench writes them).
bool seedLongEngine(QSqlDatabase& db, int points)
{
    constexpr std::array<double, 9> power{94.2, 131.9, 161.3, 184.3, 203.6, 217.8, 225.8, 226.2, 212.4};
    constexpr std::array<double, 9> torque{900, 1050, 1100, 1100, 1080, 1040, 980, 900, 780};
    constexpr std::array<double, 9> fuel{225, 212, 204, 199, 198, 201, 207, 215, 228};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("INSERT INTO Tab_Dvig (Obozn_Dvig) VALUES ('%1')").arg(kLongEngine)))
        return false;
    const QVariant id = q.lastInsertId();
    const std::pair<const char*, const std::array<double, 9>*> curves[] = {
        {"INSERT INTO Tab_Dvig_P (n, P, IDD) VALUES (?, ?, ?)", &power},
        {"INSERT INTO Tab_Dvig_M (n, M, IDD) VALUES (?, ?, ?)", &torque},
        {"INSERT INTO Tab_Dvig_Fuel (n, Fuel, IDD) VALUES (?, ?, ?)", &fuel},
    };
    for (const auto& [sql, values] : curves) {
        QSqlQuery insert(db);
        insert.prepare(QString::fromLatin1(sql));
        for (int k = 0; k < points; ++k) {
            const double at = 8.0 * k / (points - 1);  // place among the starter's nine points
            const int below = std::min(int(at), 7);
            const double share = at - below;
            insert.addBindValue(std::round((1000 + 200 * at) * 100) / 100);
            insert.addBindValue((*values)[std::size_t(below)] * (1 - share) + (*values)[std::size_t(below) + 1] * share);
            insert.addBindValue(id);
            if (!insert.exec())
                return false;
        }
    }
    return true;
}

void BM_WholeCalculationOnLongCurves(benchmark::State& state)
{
    const int points = int(state.range(0));
    zvk::bench::ConnectedWindow<TForm_Bus_GMP> w([points](QSqlDatabase& db) { return seedLongEngine(db, points); });
    if (!w.ok) {
        state.SkipWithError("the database with the long curves could not be prepared");
        return;
    }
    const std::pair<const char*, const char*> choices[] = {
        {"ComboBox_name_transmiss", "ГМП-6 (автомат., 6 ступ.)"},
        {"ComboBox_name_converter", "ГТ-340 (комплексный)"},
        {"ComboBox_Shiny", "275/70 R22.5"},
        {"ComboBox_BUS", "Автобус А-12 городской"},
        {"ComboBox_Most", "МВ-4.11"},
    };
    w.window->show();  // its showing fills the lists anew
    QCoreApplication::processEvents();
    for (const auto& [list, item] : choices)
        w.choose(QString::fromUtf8(list), QString::fromUtf8(item));
    const QString target = w.dir.filePath(QStringLiteral("report.docx"));
    auto* report = w.window->findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"));
    QTabWidget* tabs = w.window->Zakladki();
    zvk::bench::Timing choice, calculation, writing;  // the engine's choice, every tab shown, the report
    for (auto _ : state) {
        // Another engine first, so that each run reads the long curves afresh.
        state.PauseTiming();
        tabs->setCurrentIndex(0);
        w.choose(QStringLiteral("ComboBox_name_dvigatel"), QStringLiteral("Д6-190 (дизель 190 кВт)"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        choice += zvk::bench::timed([&] { w.choose(QStringLiteral("ComboBox_name_dvigatel"), kLongEngine); });
        calculation += zvk::bench::timed([&] {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();  // the page's charts draw on the next turn of the loop
            }
        });
        w.ui->saveAnswers << target;
        writing += zvk::bench::timed([&] { report->click(); });
    }
    const double runs = double(state.iterations());
    state.SetComplexityN(points);
    state.counters["points_per_curve"] = points;
    state.counters["choice_ms"] = choice.wallMs / runs;
    state.counters["tabs_ms"] = calculation.wallMs / runs;
    state.counters["report_ms"] = writing.wallMs / runs;
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
}
BENCHMARK(BM_WholeCalculationOnLongCurves)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return zvk::bench::runBenchmarks(argc, argv); }
