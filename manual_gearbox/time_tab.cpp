// Tab 11: acceleration time through the gears, each gear starting where the one before stopped
// plus the driver's shift time.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_vremya_razgona");
const QString kLabel = QStringLiteral("Label_V_za_sek");

void showTime(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::AccelerationTime, kReverse, last), {});
    const double shiftTime = editValue(w, kShiftTimeEdit);
    if (shiftTime == 0)
        RejectInput(kNoShiftTimeMessage);
    // The shift time is checked between the wipe and the clearing of the chart.
    for (const ChartSeriesName& line : familyLines(kChart, ResultFamily::AccelerationTime, kReverse, last))
        chartSeries(w, line.chart, line.series)->Clear();

    const double sigma1 = editValue(w, kSigma1Edit);
    const double sigma2 = editValue(w, kSigma2Edit);
    const double f = editValue(w, kRollingResistanceEdit);
    const double limitV = editValue(w, kSpeedLimitEdit);
    const QString limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    QLabel* label = requireControl<QLabel>(&w, kLabel);
    const GearboxRatios gearbox = readGearbox(w, last);

    double lastForwardTime = 0;  // the last time a forward gear stored
    for (int g = kReverse; g <= last; ++g) {
        if (!gearComputed(variant.time, gearbox, g))
            continue;
        // Where the clock of the nearest earlier gear with rows stopped, plus the shift.
        const double t0 = g >= 2 ? lastForwardTime + shiftTime : 0.0;
        std::vector<SpeedFactorRow> rows;
        for (const StoredPair& p : readPairs(w.query(seriesDataSet(ResultFamily::DynamicFactor, g)), QStringLiteral("D")))
            rows.push_back({p.V, p.value});
        TimeWalkInputs in;
        in.t0 = t0;
        in.delta = RotatingMassFactorOnePlusSigma(sigma1, sigma2, gearbox.ratio[std::size_t(g)]);
        in.f = f;
        in.reverse = g == kReverse;
        in.speedLimit = limitV;
        // An arithmetic fault ends only this series; a database fault below ends the showing.
        PairWalk<SpeedTimeRow> series = AccelerationTimeWalk(rows, in);
        const auto speedAndTime = [&series](std::size_t k) { return std::pair(series.rows[k].V, series.rows[k].t); };
        if (const auto fault = showRunSummaries(label, series.rows.size(), speedAndTime, QStringLiteral("с."), limitText)) {
            series.rows.resize(*fault + 1);
            series.limitReached = false;
        }
        DataSet& out = w.query(seriesDataSet(ResultFamily::AccelerationTime, g));
        postRunRows(run, out, QStringLiteral("t"), series.rows, &SpeedTimeRow::t);
        if (g != kReverse && !series.rows.empty())
            lastForwardTime = series.rows.back().t;
        EndSeriesSilently(series.failure);
        if (series.limitReached)
            return;
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    addRunChart(w, CheckingPage::Time, kChart, QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"),
                ResultFamily::AccelerationTime, variant.lastGear, kLabel);
}

}  // namespace

void installTimeTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Time, buildControls, showTime, variant);
}

}  // namespace zvk
