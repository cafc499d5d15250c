// Tab 11: acceleration time through the gears, each gear starting where the one before stopped
// plus the driver's shift time.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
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
        chartLine(w, line.chart, line.series)->Clear();

    const double sigma1 = editValue(w, kSigma1Edit);
    const double sigma2 = editValue(w, kSigma2Edit);
    const double f = editValue(w, kRollingResistanceEdit);
    const double limitV = editValue(w, kSpeedLimitEdit);
    const QString limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    QLabel* label = requireControl<QLabel>(&w, kLabel);
    const GearboxRatios gearbox = readGearbox(w, last);

    for (int g = kReverse; g <= last; ++g) {
        if (!gearComputed(variant.time, gearbox, g))
            continue;
        double t0 = 0;
        if (g >= 2) {
            // Where the previous gear's clock stopped; a gear without rows stopped at 0.
            const DataSet& previous = w.query(seriesDataSet(ResultFamily::AccelerationTime, g - 1));
            t0 = previous.asFloat(QStringLiteral("t")) + shiftTime;
        }
        std::vector<SpeedFactorRow> rows;
        for (const StoredPair& p : readPairs(w.query(seriesDataSet(ResultFamily::DynamicFactor, g)), QStringLiteral("D")))
            rows.push_back({p.V, p.value});
        const double delta = RotatingMassFactor(sigma1, sigma2, gearbox.ratio[std::size_t(g)]);
        // An arithmetic fault ends only this series; a database fault below ends the showing.
        TimeSeries series = AccelerationTimeSeries(rows, delta, f, t0, g == kReverse, limitV);
        const auto speedAndTime = [&series](std::size_t k) { return std::pair(series.rows[k].V, series.rows[k].t); };
        if (const auto fault = showRunSummaries(label, series.rows.size(), speedAndTime, QStringLiteral("с."), limitText)) {
            series.rows.resize(*fault + 1);
            series.reachedLimit = false;
        }
        DataSet& out = w.query(seriesDataSet(ResultFamily::AccelerationTime, g));
        postRunRows(run, out, QStringLiteral("t"), series.rows, &TimeRow::t);
        if (series.reachedLimit)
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
    installResultTab(window, variant, CheckingPage::Time, buildControls, showTime);
}

}  // namespace zvk
