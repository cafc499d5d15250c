// Tab 7б: the speed of every gear against the engine speed of the net torque rows, and the
// engine torque before and after the take-offs.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>
#include <QStringBuilder>

namespace zvk {

namespace {


QString memoLine(int gear, const QString& nt, const QString& V)
{
    QString join = QStringLiteral("об/мин - ");
    if (gear == kReverse)
        join = QStringLiteral("об/мин = ");
    else if (gear == 2)
        join = QStringLiteral("об/мин -  ");
    return gearPrefix(gear) % nt % join % V % QStringLiteral(" км/ч");
}

void showSpeedRpm(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    // Every gear's table is emptied, so that no earlier gearbox's rows outlive this showing.
    ResultTabRecompute run(w, familyDataSets(ResultFamily::SpeedVsEngineSpeed, kReverse, last),
                           familyLines(kSpeedRpmChart, ResultFamily::SpeedVsEngineSpeed, kReverse, last));
    MemoWriter text(memo(w, kSpeedRpmMemo));
    text.clear();

    const GearboxRatios gearbox = readGearbox(w, last);
    ManualSpeedRpmInputs in;
    in.engineSpeeds = readNetTorqueSpeeds(w);
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.speedRpm, gearbox, last);
    const ManualGearSeriesSet out = ManualSpeedRpmSeries(in);

    std::size_t next = 0;
    for (int g = kReverse; g <= last; ++g) {
        const bool computed = in.computed[std::size_t(g)];
        memoBlankBefore(text, variant.speedRpm, gearbox, g, computed);
        if (computed) {
            // Each line is added as its row is posted, so a fault keeps the lines before it.
            postSeries(run, w, ResultFamily::SpeedVsEngineSpeed, g, out.series[next++].rows, [&](const DataSet& row) {
                text.add(memoLine(g, row.asString(kTurbineSpeedColumn), row.asString(kSpeedColumn)));
            });
            if (next == out.series.size())
                rethrowFailure(out.failure);
        }
        memoBlankAfter(text, variant.speedRpm, gearbox, g, computed);
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::SpeedVsRpm);
    Chart* speed = addFamilyChart(
        w, page, kSpeedRpmChart,
        QStringLiteral("График зависимости скорости от частоты вращения коленвала двигателя и передачи (1-я передача внизу)."),
        QStringLiteral(" nдв (об/мин)"), QStringLiteral("V, (км/ч);"), QRect(4, 4, 640, 340),
        ResultFamily::SpeedVsEngineSpeed, variant.lastGear);
    for (ChartSeries* s : speed->seriesList())
        s->setSmooth(true);
    addResultMemo(page, kSpeedRpmMemo, QRect(652, 4, 436, 340));

    Chart* torque = addChart(page, kTorqueChart,
                             QStringLiteral("График момента двигателя от частоты его вращения (исходная кривая и кривая после отбора мощности)"),
                             QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m);"), QRect(4, 350, 640, 300));
    torque->addLineSeries(kEngineTorqueLine)
        ->setDataSource(&w.query(kEngineTorqueQuery), kRpmColumn, kCurveTorqueColumn);
    ChartSeries* net = torque->addLineSeries(kNetTorqueLine);
    net->setColor(QColor(128, 0, 0));
    net->setDataSource(&w.query(kNetTorqueQuery), kEngineSpeedColumn, kTorqueColumn);
    addReverseNote(page, QRect(652, 360, 436, 17));
}

}  // namespace

void installSpeedRpmTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::SpeedVsRpm, buildControls, showSpeedRpm, variant);
}

}  // namespace zvk
