// Tab 11: acceleration time through the gears, each gear starting where the one before stopped
// plus the driver's shift time.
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

ManualTimeInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ManualTimeInputs in;
    in.shiftTime = editValue(w, kShiftTimeEdit);
    in.sigma1 = editValue(w, kSigma1Edit);
    in.sigma2 = editValue(w, kSigma2Edit);
    in.f = editValue(w, kRollingResistanceEdit);
    in.speedLimit = editValue(w, kSpeedLimitEdit);
    in.limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    const GearboxRatios gearbox = readGearbox(w, last);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.time, gearbox, last);
    in.dynamicRows = readGearRows(w, manualSeries(ResultFamily::DynamicFactor, last), in.computed);
    return in;
}

ManualRunTabResult TabSheet14Show(CheckingWindow& w, const ManualTimeInputs& in, const ManualResultTabsVariant& variant)
{
    const ResultSeriesList& series = manualSeries(ResultFamily::AccelerationTime, variant.lastGear);
    ResultTabRecompute run(w, dataSetsOf(series), {});
    ManualRunTabResult r{ManualTimeSeries(in), {}, {}};
    // The shift time is checked between the wipe and the clearing of the chart.
    refuseIfRefused(r.run.end);
    for (const ChartSeriesName& line : linesOf(series))
        chartSeries(w, line.chart, line.series)->Clear();

    r.emptyGears = emptyGearsSentence(in, r.run);
    // The sentence; the summary is shown as the rows are stored, each series after its caption.
    showFields(w, r, {fieldNamed(manualTimeFields(), kTimeNoAccelerationLabel)});
    r.summary = postRun(run, series, r.run, requireControl<QLabel>(&w, kTimeLabel));
    run.commit();
    return r;
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    addRunChart(w, CheckingPage::Time, QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"),
                manualSeries(ResultFamily::AccelerationTime, variant.lastGear), kTimeLabel, kTimeNoAccelerationLabel);
}

}  // namespace

ManualTimeInputs readTimeTabInputs(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    return readInputs(window, variant);
}

void installTimeTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Time, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet14Show(window, in, variant); }, manualTimeFields());
}

namespace {

// The summary line a run leaves on its label, and the sentence on the gears it left empty.
ResultFields<ManualRunTabResult> runFields(const QString& summaryLabel, const QString& emptyGearsLabel)
{
    return {{summaryLabel, {}, [](const ManualRunTabResult& r) { return r.summary ? QVariant(RunSentenceText(*r.summary)) : QVariant(); }},
            {emptyGearsLabel, {}, [](const ManualRunTabResult& r) { return QVariant(r.emptyGears); }}};
}

}  // namespace

const ResultFields<ManualRunTabResult>& manualTimeFields()
{
    static const ResultFields<ManualRunTabResult> fields = runFields(kTimeLabel, kTimeNoAccelerationLabel);
    return fields;
}

const ResultFields<ManualRunTabResult>& manualDistanceFields()
{
    static const ResultFields<ManualRunTabResult> fields = runFields(kDistanceLabel, kDistanceNoAccelerationLabel);
    return fields;
}

}  // namespace zvk
