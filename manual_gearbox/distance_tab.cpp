// Tab 12: acceleration distance from the time rows; every gear after the first starts at the
// distance rolled while the driver shifts.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/control_lookup.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace zvk {

namespace {

void TabSheet15Show(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    const ResultSeriesList& series = manualSeries(ResultFamily::AccelerationDistance, last);
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));

    ManualDistanceInputs in;
    in.f = editValue(w, kRollingResistanceEdit);
    in.shiftTime = editValue(w, kShiftTimeEdit);
    in.speedLimit = editValue(w, kSpeedLimitEdit);
    in.limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    for (int g = kReverse; g <= last; ++g) {
        in.computed[std::size_t(g)] = gearInRule(variant.distance, {}, g);
        in.closesAtLowerSpeed[std::size_t(g)] = variant.distanceClosesAtLowerSpeedFromGear7 && g >= 7;
    }
    in.timeRows = readGearRows(w, manualSeries(ResultFamily::AccelerationTime, last), in.computed);
    const ManualRunResult out = ManualDistanceSeries(in);
    // A gear the time tab ran that stored no time row stores no distance either; the same sentence says why.
    const PerGear<bool> timeGears = computedGears(variant.time, readGearbox(w, last), last);
    showNoAcceleration(w, kDistanceNoAccelerationLabel,
                       noAcceleration(out, readGearRows(w, manualSeries(ResultFamily::DynamicFactor, last), timeGears,
                                                        LeaveAt::unmoved()),
                                      timeGears, in.f));
    postRun(run, series, out, requireControl<QLabel>(&w, kDistanceLabel));
    run.commit();
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    addRunChart(w, CheckingPage::Distance, QStringLiteral("Путь разгона."), QStringLiteral("S, (метров)"),
                manualSeries(ResultFamily::AccelerationDistance, variant.lastGear), kDistanceLabel,
                kDistanceNoAccelerationLabel);
}

}  // namespace

void installDistanceTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Distance, buildControls, TabSheet15Show, variant);
}

}  // namespace zvk
