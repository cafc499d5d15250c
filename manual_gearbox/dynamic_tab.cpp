// Tab 8: the dynamic factor of every gear, its value by adhesion, and each series' critical
// speed (where its dynamic factor is largest).
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/ui/control_lookup.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

using DynamicTabInputs = WithGearbox<ManualDynamicInputs>;

DynamicTabInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const GearboxRatios gearbox = readGearbox(w, variant.lastGear);
    ManualDynamicInputs in;
    in.vehicle = readVehicleInputs(w);
    in.adhesionForce = editValue(w, kAdhesionForceEdit);
    in.gearOneGrade = editValue(w, gradeEdit(1));
    in.netTorque = readSeriesRows(w, netTorqueSeries(w.kind()), LeaveAt::unmoved());
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.dynamic, gearbox, variant.lastGear);
    const ResultSeriesList& series = manualSeries(ResultFamily::DynamicFactor, variant.lastGear);
    in.speedPicture = columnPicture(w, gearSeries(series, kReverse).dataSet, kSpeedColumn);
    return {in, gearbox};
}

// The show of the tab's adhesion factor: on its field and as its line on the chart, which starts at
// the last reverse row's speed rounded.
void showAdhesionFactor(CheckingWindow& w, const ManualDynamicTabResult& r)
{
    showFields(w, r, {fieldNamed(manualDynamicFields(), kAdhesionFactorEdit)});
    const double Da = *r.series.adhesionFactor;
    ChartSeries* adhesionLine = chartSeries(w, kDynamicChart, kAdhesionFactorLine);
    adhesionLine->AddXY(double(RoundHalfEven(r.series.reverseSpeed)), Da);
    adhesionLine->AddXY(30, Da, QStringLiteral("Динамический фактор по сцеплению"));
}

ManualDynamicTabResult TabSheet10Show(CheckingWindow& w, const DynamicTabInputs& in, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    const ResultSeriesList& series = manualSeries(ResultFamily::DynamicFactor, last);
    // The adhesion line is emptied in both windows: one left from an earlier showing would stand
    // beside the new one on the chart and in the report.
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series, {{kDynamicChart, kAdhesionFactorLine}}));

    ManualDynamicTabResult r{ManualDynamicSeries(in.series), {}};
    const ManualDynamicResult& out = r.series;
    refuseIfRefused(out.end);

    for (const ManualGearSeries& s : out.series)
        postSeriesRows(run, gearSeries(series, s.gear), s.rows);
    raiseFailure(out.end);

    showAdhesionFactor(w, r);
    // The memo is written line by line: a fault reading a critical speed keeps the lines before it.
    MemoWriter text(memo(w, kCriticalSpeedMemo));
    beginCriticalSpeedMemo(text);
    for (int g = kReverse; g <= last; ++g) {
        // An absent gear (no ratio in the gearbox record) has no line.
        if (!gearPresent(in.gearbox, g))
            continue;
        text.add(CriticalSpeedMemoLine(g, criticalSpeed(w.query(gearSeries(series, g).dataSet))));
    }
    endCriticalSpeedMemo(text);
    r.criticalSpeedLines = text.lines();
    run.commit();
    return r;
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Dynamic);
    Chart* chart = addSeriesChart(w, page, QStringLiteral("Динамическая характеристика."), QStringLiteral("V, (км/ч)"),
                                  QStringLiteral("D;"), QRect(4, 4, 1084, 440),
                                  manualSeries(ResultFamily::DynamicFactor, variant.lastGear));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    for (ChartSeries* s : chart->seriesList()) {
        s->setPointerVisible(true);
        s->setPenWidth(2);
    }
    ChartSeries* adhesion = chart->addLineSeries(kAdhesionFactorLine);
    adhesion->setColor(QColor(128, 0, 0));
    adhesion->setPenWidth(2);
    adhesion->setMarksVisible(true);
    adhesion->setMarkDecimals(3);  // as the adhesion factor edit below

    addLabel(page, adhesionFactorCaptions().lead, QRect(4, 452, 230, 17), kDynamicLimitLead);
    addNumericEdit(page, kAdhesionFactorEdit, TspSkinNumericEdit::ValueType::Float, 3, QRect(236, 450, 80, 21),
                   QStringLiteral("Динамический фактор по сцеплению"));
    addLabel(page, adhesionFactorCaptions().tail, QRect(322, 452, 240, 17), kDynamicLimitTail);
    addResultMemo(page, kCriticalSpeedMemo, QRect(4, 478, 700, 190));
    addReverseNote(page, QRect(712, 478, 376, 17));
}

}  // namespace

void installDynamicTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Dynamic, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet10Show(window, in, variant); }, manualDynamicFields());
}

const ResultFields<ManualDynamicTabResult>& manualDynamicFields()
{
    static const ResultFields<ManualDynamicTabResult> fields{
        {kAdhesionFactorEdit, NumberFormat::fixed(3),
         [](const ManualDynamicTabResult& r) { return QVariant(*r.series.adhesionFactor); }},
        {kCriticalSpeedMemo, {}, [](const ManualDynamicTabResult& r) { return QVariant(r.criticalSpeedLines); }},
    };
    return fields;
}

}  // namespace zvk
