// Tab 10: the acceleration at every dynamic-factor point, and the points where there is none.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_uskorenie");
const QString kMemo = QStringLiteral("Memo_uskorenie");

QString memoPrefix(int gear)
{
    return gear == kReverse ? QStringLiteral("Ускор-е на задней передаче при скорости ")
                            : QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(gear);
}

void showAcceleration(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::Acceleration, kReverse, last),
                           familyLines(kChart, ResultFamily::Acceleration, kReverse, last));
    MemoWriter text(memo(w, kMemo));
    text.clear();

    const double sigma1 = editValue(w, kSigma1Edit);
    const double sigma2 = editValue(w, kSigma2Edit);
    if (sigma1 == 0)
        RejectInput(kZeroSigma1Message);
    if (sigma2 == 0)
        RejectInput(kZeroSigma2Message);
    if (editValue(w, kAdhesionFactorEdit) == 0 && editValue(w, kFrontalAreaEdit) == 0)
        RejectInput(kDynamicNotShownMessage);

    const double f = editValue(w, kRollingResistanceEdit);
    const GearboxRatios gearbox = readGearbox(w, last);
    for (int g = kReverse; g <= last; ++g) {
        if (!gearComputed(variant.acceleration, gearbox, g))
            continue;
        const std::vector<StoredPair> rows = readPairs(w.query(seriesDataSet(ResultFamily::DynamicFactor, g)), QStringLiteral("D"));
        DataSet& out = w.query(seriesDataSet(ResultFamily::Acceleration, g));
        const double delta = RotatingMassFactorOnePlusSigma(sigma1, sigma2, gearbox.ratio[std::size_t(g)]);
        for (int p = 0; p < int(rows.size()); ++p) {
            const StoredPair& row = rows[std::size_t(p)];
            run.appendRow(out, {{QStringLiteral("V"), row.V}, {QStringLiteral("a"), Acceleration(row.value, f, delta)}}, p);
            if (out.asFloat(QStringLiteral("a")) <= 0)
                text.add(memoPrefix(g) + out.asString(QStringLiteral("V")) + QStringLiteral(" =0."));
        }
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Acceleration);
    addFamilyChart(w, page, kChart, variant.accelerationTitle, QStringLiteral("V (km/h)"), QStringLiteral("а (m/c2);"),
                   QRect(4, 4, 1084, 480), ResultFamily::Acceleration, variant.lastGear);
    addResultMemo(page, kMemo, QRect(4, 490, 1084, 150));
    addReverseNote(page, QRect(4, 646, 600, 17));
}

}  // namespace

void installAccelerationTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Acceleration, buildControls, showAcceleration, variant);
}

}  // namespace zvk
