// Tab 10: the dynamic factor of every series point, the factor that adhesion allows and the
// critical speed of each series.
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/automatic_names.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

const QString& kFamily = kDynamicFactorFamily;

// Series of the chart in the order they draw Query_Temp_D_ot_V1_100_R, _1_100, 1 … 6.
QStringList seriesNames(const AutomaticResultTabsVariant& v)
{
    QStringList out{QStringLiteral("LineSeries_D_ot_V_1_100_R"), kFirstDynamicLine, v.dynamicGearOneSeries};
    for (int g = 2; g <= kAutomaticGearCount; ++g)
        out << QStringLiteral("LineSeries_D_ot_V_%1").arg(g);
    return out;
}

DynamicTabInputs readInputs(CheckingWindow& w, const AutomaticResultTabsVariant& v)
{
    const ResultInputs in(w);
    DynamicTabInputs s;
    s.line = in.driveline();
    s.k_w = in.airCoefficient();
    s.A = in.frontalArea();
    s.m = in.grossMass();
    s.phi = in.adhesion();
    s.drivenAxleMass = in.drivenAxleMass();
    s.tractionAdhesionForce = in.value(kAdhesionForceEdit);
    s.tractionGrade09 = in.value(v.grade09Edit);
    s.forwardGravity = v.forwardGravity;
    s.speedPicture = columnPicture(w, resultDataSet(kFamily, kReverseSeries), kSpeedColumn);
    s.reverseCriticalSpeed = v.reverseCriticalSpeed;
    return s;
}

void recompute(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const QStringList sets = seriesDataSets(kFamily);
    ResultTabRecompute run(w, sets, seriesOf(kDynamicChart, seriesNames(v) + QStringList{kAdhesionFactorLine}));
    const DynamicTabResult out = DynamicTabSeries(readInputs(w, v));
    if (out.refusal)
        RejectInput(*out.refusal);

    for (int s = 0; s < kAutomaticSeriesCount; ++s)
        writeSeriesRows(w, w.query(sets[s]), out.rows[std::size_t(s)], kSpeedColumn, kDynamicFactorColumn);
    leaveAt(w.query(kNetTorqueQuery), out.netRecord);
    if (out.adhesionFactor)
        numericEdit(w, kAdhesionFactorEdit)->setValue(*out.adhesionFactor);
    if (out.adhesionLineStart) {
        ChartSeries* line = chartSeries(w, kDynamicChart, kAdhesionFactorLine);
        line->AddXY(*out.adhesionLineStart, *out.adhesionFactor);
        line->AddXY(30, *out.adhesionFactor, QStringLiteral("Динамический фактор по сцеплению"));
    }
    if (out.failure)
        std::rethrow_exception(out.failure);

    MemoWriter log(memo(w, kCriticalSpeedMemo));
    beginCriticalSpeedMemo(log);
    for (const CriticalSpeedLine& critical : out.criticalSpeeds)
        log.add(critical.label + wholeText(criticalSpeed(w.query(sets[critical.series]))) + QStringLiteral(" км/ч."));
    endCriticalSpeedMemo(log);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    QWidget* page = w.page(CheckingPage::Dynamic);
    Chart* chart = addChart(page, kDynamicChart, QStringLiteral("Динамическая характеристика."), QStringLiteral("V, (км/ч)"),
                            QStringLiteral("D;"), QRect(4, 4, 1086, 470));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const QStringList names = seriesNames(v);
    const QStringList sets = seriesDataSets(kFamily);
    for (int s = 0; s < names.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(names[s]);
        series->setDataSource(&w.query(sets[s]), kSpeedColumn, kDynamicFactorColumn);
        if (s < 2)
            series->setColor(colorFromBgrNumber(resultTabVariant(w).converterSeriesColour));
    }
    chart->addLineSeries(kAdhesionFactorLine)->setMarksVisible(true);
    addLabel(page, QStringLiteral("Динамический фактор по сцеплению="), QRect(4, 482, 220, 17), kDynamicLimitLead);
    addNumericEdit(page, kAdhesionFactorEdit, TspSkinNumericEdit::ValueType::Float, 3, QRect(228, 480, 80, 21));
    addLabel(page, QStringLiteral("(бордовая горизонтальная линия)"), QRect(312, 482, 220, 17), kDynamicLimitTail);
    addLabel(page, kReverseNote, QRect(560, 482, 520, 17));
    addMemo(page, kCriticalSpeedMemo, {}, QRect(4, 506, 1086, 164));
}

}  // namespace

void installDynamicTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Dynamic, buildControls, recompute);
}

}  // namespace zvk
