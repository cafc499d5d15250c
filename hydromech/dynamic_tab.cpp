// Tab 10: the dynamic factor of every series point, the factor that adhesion allows and the
// critical speed of each series.
#include "formulas/automatic_traction_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_series.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// Most inputs come from edits and the window's result-tab variant. The forward gravity and the
// reverse critical speed are fixed values of that variant, not read from controls.
DynamicTabInputs readInputs(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultSeriesList lines = dynamicFactorSeries(w.kind());
    DynamicTabInputs s;
    s.vehicle = readVehicleInputs(w);
    s.line = readDriveline(w);
    s.tractionAdhesionForce = editValue(w, kAdhesionForceEdit);
    s.tractionGrade09 = editValue(w, v.grade09Edit);
    s.forwardGravity = v.forwardGravity;
    // The display picture of the speed column is taken from the reverse series' data set only.
    s.speedPicture = columnPicture(w, lines[kReverseSeriesIndex].dataSet, kSpeedColumn);
    s.reverseCriticalSpeed = v.reverseCriticalSpeed;
    return s;
}

// The show of tab 10's result: the adhesion factor on its field and as its line on the chart, and
// the critical speeds in the memo.
void showDynamic(CheckingWindow& w, const AutomaticDynamicResult& result)
{
    // Both fields go through dynamicFields. The adhesion line is drawn only when the result has a
    // start speed, and it then also needs adhesionFactor to hold a value.
    showFields(w, result, dynamicFields());
    if (result.adhesionLineStart) {
        ChartSeries* line = chartSeries(w, kDynamicChart, kAdhesionFactorLine);
        // The line is horizontal at the factor's height, from the start speed to 30 km/h. For
        // example, a start of 12 and a factor of 0.35 draw from (12, 0.35) to (30, 0.35), with the
        // caption on the second point.
        line->AddXY(*result.adhesionLineStart, *result.adhesionFactor);
        line->AddXY(30, *result.adhesionFactor, QStringLiteral("Динамический фактор по сцеплению"));
    }
}

// The recompute is opened over every series' data set and chart line, plus the adhesion-factor
// line, before the formula runs. A refusal is raised before any row is written, and commit is the
// last step, after the rows and the show.
AutomaticDynamicResult TabSheet10Show(CheckingWindow& w, const DynamicTabInputs& in)
{
    const ResultSeriesList lines = dynamicFactorSeries(w.kind());
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines, {{kDynamicChart, kAdhesionFactorLine}}));
    const DynamicTabResult out = DynamicTabSeries(in);
    refuseIfRefused(out.end);

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        postSeriesRows(run, lines[std::size_t(s)], out.rows[std::size_t(s)]);
    // The net torque query is set to the record the computation names, whatever record it stood on
    // before.
    LeaveAt::record(out.netRecord).apply(w.query(kNetTorqueQuery));
    AutomaticDynamicResult result{out.adhesionFactor, out.adhesionLineStart, {}};
    if (out.end.failure) {
        // The factor shows beside the rows stored before the fault; the memo stays as it was.
        showDynamic(w, result);
        raiseFailure(out.end);
    }
    // On a normal run the optional is emplaced even when there are no critical speeds. The memo is
    // then rewritten, which differs from the fault path, where the optional stays empty and the
    // memo field yields a null value.
    result.criticalSpeeds.emplace();
    for (const CriticalSpeedLine& critical : out.criticalSpeeds)
        result.criticalSpeeds->push_back({critical, criticalSpeed(w.query(lines[std::size_t(critical.series)].dataSet))});
    showDynamic(w, result);
    run.commit();
    return result;
}

// Both converter series take the variant's converter colour, which is given as a BGR number. The
// adhesion line shows its marks, so its caption is visible on the chart.
void buildControls(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    QWidget* page = w.page(CheckingPage::Dynamic);
    Chart* chart = addChart(page, kDynamicChart, QStringLiteral("Динамическая характеристика."), QStringLiteral("V, (км/ч)"),
                            QStringLiteral("D;"), QRect(4, 4, 1086, 470));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const std::vector<ChartSeries*> lines = bindSeriesLines(w, chart, dynamicFactorSeries(w.kind()));
    for (const int converter : {kReverseSeriesIndex, kForwardSeriesIndex})
        lines[std::size_t(converter)]->setColor(colorFromBgrNumber(v.converterSeriesColour));
    chart->addLineSeries(kAdhesionFactorLine)->setMarksVisible(true);
    addLabel(page, adhesionFactorCaptions().lead, QRect(4, 482, 220, 17), kDynamicLimitLead);
    addNumericEdit(page, kAdhesionFactorEdit, TspSkinNumericEdit::ValueType::Float, 3, QRect(228, 480, 80, 21),
                   QStringLiteral("Динамический фактор по сцеплению"));
    addLabel(page, adhesionFactorCaptions().tail, QRect(312, 482, 220, 17), kDynamicLimitTail);
    addReverseNote(page, QRect(560, 482, 520, 17));
    addMemo(page, kCriticalSpeedMemo, {}, QRect(4, 506, 1086, 164));
}

}  // namespace

// A single static table serves tab 10's show and the report, which looks fields up in it by
// control name.
const ResultFields<AutomaticDynamicResult>& dynamicFields()
{
    using R = AutomaticDynamicResult;
    static const ResultFields<R> fields{
        {kAdhesionFactorEdit, NumberFormat::fixed(3),
         [](const R& r) { return r.adhesionFactor ? QVariant(*r.adhesionFactor) : QVariant(); }},
        {kCriticalSpeedMemo, {},
         [](const R& r) {
             // A null value is returned when criticalSpeeds is empty, so a show after a fault
             // gives the memo no new text.
             if (!r.criticalSpeeds)
                 return QVariant();
             QStringList speeds;
             for (const auto& [line, speed] : *r.criticalSpeeds)
                 speeds << CriticalSpeedMemoLine(line, speed);
             return QVariant(criticalSpeedMemoLines(speeds));
         }},
    };
    return fields;
}

// The controls must exist before the tab is defined. Both lambdas hold the window by reference, so
// the window must outlive the tab.
void installDynamicTab(CheckingWindow& window)
{
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Dynamic, [&window] { return readInputs(window); },
        [&window](const DynamicTabInputs& in) { return TabSheet10Show(window, in); }, dynamicFields());
}

}  // namespace zvk
