// Tab 12: acceleration distance from the time rows; every gear after the first starts at the
// distance rolled while the driver shifts.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_put_razgona");
const QString kLabel = QStringLiteral("Label_V_za_m");

void showDistance(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::AccelerationDistance, kReverse, last),
                           familyLines(kChart, ResultFamily::AccelerationDistance, kReverse, last));

    const double f = editValue(w, kRollingResistanceEdit);
    const double shiftTime = editValue(w, kShiftTimeEdit);
    const double limitV = editValue(w, kSpeedLimitEdit);
    const QString limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    QLabel* label = requireControl<QLabel>(&w, kLabel);
    // Every showing starts from standstill, whatever an earlier showing closed at.
    double closingSpeed = 0;

    for (int g = kReverse; g <= last; ++g) {
        if (!gearInRule(variant.distance, {}, g))
            continue;
        const double s0 = g >= 2 ? ShiftCoastDistance(closingSpeed, f, shiftTime) : 0.0;
        std::vector<SpeedTimeRow> rows;
        for (const StoredPair& p : readPairs(w.query(seriesDataSet(ResultFamily::AccelerationTime, g)), QStringLiteral("t")))
            rows.push_back({p.V, p.value});
        const bool closesAtLowerSpeed = variant.distanceClosesAtLowerSpeedFromGear7 && g >= 7;
        PairWalk<SpeedDistanceRow> series = AccelerationDistanceWalk(rows, {s0, g == kReverse, limitV});
        std::optional<double> closing = DistanceClosingSpeed(rows, series, !closesAtLowerSpeed);
        // The label names the upper speed of each pair.
        const auto speedAndDistance = [&](std::size_t k) { return std::pair(rows[k + 1].V, series.rows[k].s); };
        if (const auto fault = showRunSummaries(label, series.rows.size(), speedAndDistance, QStringLiteral("м."), limitText)) {
            series.rows.resize(*fault + 1);
            series.limitReached = false;
            closing = series.rows.back().V;
        }
        DataSet& out = w.query(seriesDataSet(ResultFamily::AccelerationDistance, g));
        postRunRows(run, out, QStringLiteral("s"), series.rows, &SpeedDistanceRow::s);
        EndSeriesSilently(series.failure);
        if (series.limitReached)
            return;
        if (closing)
            closingSpeed = *closing;
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    addRunChart(w, CheckingPage::Distance, kChart, QStringLiteral("Путь разгона."), QStringLiteral("S, (метров)"),
                ResultFamily::AccelerationDistance, variant.lastGear, kLabel);
}

}  // namespace

void installDistanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Distance, buildControls, showDistance, variant);
}

}  // namespace zvk
