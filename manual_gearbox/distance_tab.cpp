// Tab 12: acceleration distance from the time rows; every gear after the first starts at the
// distance rolled while the driver shifts.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace zvk {

namespace {

struct DistanceTabInputs {
    ManualDistanceInputs series;
    // What the time tab read: a gear that stored no time row stores no distance either, and the
    // same sentence says why.
    ManualTimeInputs time;
    bool operator==(const DistanceTabInputs&) const = default;
};

DistanceTabInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    DistanceTabInputs inputs;
    ManualDistanceInputs& in = inputs.series;
    in.f = editValue(w, kRollingResistanceEdit);
    in.shiftTime = editValue(w, kShiftTimeEdit);
    in.speedLimit = editValue(w, kSpeedLimitEdit);
    in.limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    for (int g = kReverse; g <= last; ++g) {
        in.computed[std::size_t(g)] = gearInRule(variant.distance, {}, g);
        in.closesAtLowerSpeed[std::size_t(g)] = variant.distanceClosesAtLowerSpeedFromGear7 && g >= 7;
    }
    in.timeRows = readGearRows(w, manualSeries(ResultFamily::AccelerationTime, last), in.computed);
    inputs.time = readTimeTabInputs(w, variant);
    return inputs;
}

ManualRunTabResult TabSheet15Show(CheckingWindow& w, const DistanceTabInputs& in, const ManualResultTabsVariant& variant)
{
    const ResultSeriesList& series = manualSeries(ResultFamily::AccelerationDistance, variant.lastGear);
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));
    ManualRunTabResult r{ManualDistanceSeries(in.series), {}, {}};
    r.emptyGears = emptyGearsSentence(in.time, ManualTimeSeries(in.time));
    // The sentence; the summary is shown as the rows are stored, each series after its caption.
    showFields(w, r, {fieldNamed(manualDistanceFields(), kDistanceNoAccelerationLabel)});
    r.summary = postRun(run, series, r.run, requireControl<QLabel>(&w, kDistanceLabel));
    run.commit();
    return r;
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
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Distance, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet15Show(window, in, variant); }, manualDistanceFields());
}

}  // namespace zvk
