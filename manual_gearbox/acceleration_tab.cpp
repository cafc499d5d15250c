// Tab 10: the acceleration at every dynamic-factor point, and the points where there is none.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// Gathers what TabSheet12Show needs from the window: the edits, the gearbox up to
// variant.lastGear, which gears the variant's acceleration rule computes, and the dynamic-factor
// rows of those gears only.
ManualAccelerationInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ManualAccelerationInputs in;
    in.sigma1 = editValue(w, kSigma1Edit);
    in.sigma2 = editValue(w, kSigma2Edit);
    in.adhesionFactor = editValue(w, kAdhesionFactorEdit);
    in.frontalArea = editValue(w, kFrontalAreaEdit);
    in.f = editValue(w, kRollingResistanceEdit);
    const GearboxRatios gearbox = readGearbox(w, last);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.acceleration, gearbox, last);
    // The rows are read from the dynamic-factor series, so this tab computes from what those data
    // sets hold.
    in.dynamicRows = readGearRows(w, manualSeries(ResultFamily::DynamicFactor, last), in.computed);
    return in;
}

// The memo's lines are written as the rows they quote are stored, so that a fault while storing
// leaves the lines before it.
ManualAccelerationTabResult TabSheet12Show(CheckingWindow& w, const ManualAccelerationInputs& in, const ManualResultTabsVariant& variant)
{
    const ResultSeriesList& series = manualSeries(ResultFamily::Acceleration, variant.lastGear);
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));
    MemoWriter text(memo(w, kAccelerationMemo));
    text.clear();

    ManualAccelerationTabResult r{ManualAccelerationSeries(in), {}};
    const ManualGearSeriesSet& out = r.series;
    // A refusal stops the tab here, after the memo is cleared and before any row is posted.
    refuseIfRefused(out.end);

    for (const ManualGearSeries& s : out.series)
        postSeriesRows(run, gearSeries(series, s.gear), s.rows, [&](const DataSet& row) {
            // Only rows that NoAcceleration flags by their acceleration value add a line, quoting
            // the gear and the speed text as stored.
            if (NoAcceleration(row.asFloat(kAccelerationColumn)))
                text.add(NoAccelerationMemoLine(s.gear, row.asString(kSpeedColumn)));
        });
    // A failure recorded in out.end is raised only after every series' rows are posted.
    raiseFailure(out.end);
    // Kept in the result for manualAccelerationFields, which the report prints.
    r.noAccelerationLines = text.lines();
    // Committed only once every row and memo line is written.
    run.commit();
    return r;
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Acceleration);
    addSeriesChart(w, page, variant.accelerationTitle, QStringLiteral("V (km/h)"), QStringLiteral("а (m/c2);"),
                   QRect(4, 4, 1084, 480), manualSeries(ResultFamily::Acceleration, variant.lastGear));
    addResultMemo(page, kAccelerationMemo, QRect(4, 490, 1084, 150));
    addReverseNote(page, QRect(4, 646, 600, 17));
}

}  // namespace

void installAccelerationTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    // The lambdas hold window and variant by reference, so both must outlive the tab's definition.
    window.defineResultTab(
        CheckingPage::Acceleration, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet12Show(window, in, variant); }, manualAccelerationFields());
}

const ResultFields<ManualAccelerationTabResult>& manualAccelerationFields()
{
    // Built once; its one field shows the memo lines with no number format.
    static const ResultFields<ManualAccelerationTabResult> fields{
        {kAccelerationMemo, {}, [](const ManualAccelerationTabResult& r) { return QVariant(r.noAccelerationLines); }}};
    return fields;
}

}  // namespace zvk
