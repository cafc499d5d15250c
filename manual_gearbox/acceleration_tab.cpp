// Tab 10: the acceleration at every dynamic-factor point, and the points where there is none.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {


QString memoPrefix(int gear)
{
    return gear == kReverse ? QStringLiteral("Ускор-е на задней передаче при скорости ")
                            : QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(gear);
}

void showAcceleration(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::Acceleration, kReverse, last),
                           familyLines(kAccelerationChart, ResultFamily::Acceleration, kReverse, last));
    MemoWriter text(memo(w, kAccelerationMemo));
    text.clear();

    ManualAccelerationInputs in;
    in.sigma1 = editValue(w, kSigma1Edit);
    in.sigma2 = editValue(w, kSigma2Edit);
    in.adhesionFactor = editValue(w, kAdhesionFactorEdit);
    in.frontalArea = editValue(w, kFrontalAreaEdit);
    in.f = editValue(w, kRollingResistanceEdit);
    const GearboxRatios gearbox = readGearbox(w, last);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.acceleration, gearbox, last);
    in.dynamicRows = readSeriesPairs(w, ResultFamily::DynamicFactor, in.computed);
    const ManualAccelerationResult out = ManualAccelerationSeries(in);
    switch (out.refusal) {
    case ManualAccelerationRefusal::ZeroSigma1:
        RejectInput(kZeroSigma1Message);
    case ManualAccelerationRefusal::ZeroSigma2:
        RejectInput(kZeroSigma2Message);
    case ManualAccelerationRefusal::DynamicNotShown:
        RejectInput(kDynamicNotShownMessage);
    case ManualAccelerationRefusal::None:
        break;
    }

    for (const ManualGearSeries& series : out.series.series)
        postSeries(run, w, ResultFamily::Acceleration, series.gear, series.rows, [&](const DataSet& row) {
            if (row.asFloat(QStringLiteral("a")) <= 0)
                text.add(memoPrefix(series.gear) + row.asString(QStringLiteral("V")) + QStringLiteral(" =0."));
        });
    rethrowFailure(out.series.failure);
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Acceleration);
    addFamilyChart(w, page, kAccelerationChart, variant.accelerationTitle, QStringLiteral("V (km/h)"), QStringLiteral("а (m/c2);"),
                   QRect(4, 4, 1084, 480), ResultFamily::Acceleration, variant.lastGear);
    addResultMemo(page, kAccelerationMemo, QRect(4, 490, 1084, 150));
    addReverseNote(page, QRect(4, 646, 600, 17));
}

}  // namespace

void installAccelerationTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Acceleration, buildControls, showAcceleration, variant);
}

}  // namespace zvk
