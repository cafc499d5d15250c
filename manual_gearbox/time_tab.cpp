// Tab 11: acceleration time through the gears, each gear starting where the one before stopped
// plus the driver's shift time.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/engine_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QLineEdit>

namespace zvk {

namespace {

const QString kChart = QStringLiteral("DBChart_vremya_razgona");
const QString kLabel = QStringLiteral("Label_V_za_sek");

void showTime(CheckingWindow& w, const ManualWindowVariant& variant)
{
    const int last = variant.lastGear;
    wipeFamily(w, ResultFamily::AccelerationTime, last);
    const double shiftTime = editValue(w, kShiftTimeEdit);
    if (shiftTime == 0)
        RejectInput(kNoShiftTimeMessage);
    clearFamilyLines(w, kChart, ResultFamily::AccelerationTime, last);

    const double sigma1 = editValue(w, kSigma1Edit);
    const double sigma2 = editValue(w, kSigma2Edit);
    const double f = editValue(w, kRollingResistanceEdit);
    const double limitV = editValue(w, kSpeedLimitEdit);
    const QString limitText = requireControl<QLineEdit>(&w, kSpeedLimitEdit)->text();
    QLabel* label = requireControl<QLabel>(&w, kLabel);
    const GearboxRatios gearbox = readGearbox(w, last);

    for (int g = kReverse; g <= last; ++g) {
        if (!gearComputed(variant.time, gearbox, g))
            continue;
        double t0 = 0;
        if (g >= 2) {
            // Where the previous gear's clock stopped; a gear without rows stopped at 0.
            const DataSet& previous = w.query(seriesDataSet(ResultFamily::AccelerationTime, g - 1));
            t0 = previous.asFloat(QStringLiteral("t")) + shiftTime;
        }
        std::vector<SpeedFactorRow> rows;
        for (const StoredPair& p : readPairs(w.query(seriesDataSet(ResultFamily::DynamicFactor, g)), QStringLiteral("D")))
            rows.push_back({p.V, p.value});
        const double delta = RotatingMassFactor(sigma1, sigma2, gearbox.ratio[std::size_t(g)]);
        // An arithmetic fault ends only this series; a database fault below ends the showing.
        const TimeSeries series = AccelerationTimeSeries(rows, delta, f, t0, g == kReverse, limitV);
        DataSet& out = w.query(seriesDataSet(ResultFamily::AccelerationTime, g));
        for (int p = 0; p < int(series.rows.size()); ++p)
            postPair(out, variant.resultWindow, QStringLiteral("V"), series.rows[std::size_t(p)].V, QStringLiteral("t"),
                     series.rows[std::size_t(p)].t, p);
        if (!series.rows.empty()) {
            const TimeRow& lastRow = series.rows.back();
            label->setVisible(true);
            label->setText(QStringLiteral("До скорости ") + FloatToStr(double(Trunc(lastRow.V)))
                           + QStringLiteral(" км/ч разгон за ") + FloatToStr(double(Trunc(lastRow.t)))
                           + QStringLiteral(" с. при ограничении в закладке 2 до V= ") + limitText
                           + QStringLiteral(" км/ч."));
        }
        if (series.reachedLimit)
            return;
    }
}

void buildControls(CheckingWindow& w, const ManualWindowVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Time);
    Chart* chart = addFamilyChart(w, page, kChart, QStringLiteral("Время разгона."), QStringLiteral("T, (сек)"),
                                  QStringLiteral("V, (км/ч);"), QRect(4, 30, 1084, 600),
                                  ResultFamily::AccelerationTime, variant.lastGear);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    QLabel* label = addLabel(page, QStringLiteral("До скорости...км/ч разгон за ...с."), QRect(4, 6, 800, 17), kLabel);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setVisible(false);
    addReverseNote(page, QRect(4, 640, 600, 17));
}

}  // namespace

void installTimeTab(CheckingWindow& window, const ManualWindowVariant& variant)
{
    buildControls(window, variant);
    window.onPageShow(CheckingPage::Time,
                      [&window, &variant] { runResultShowing(window, [&] { showTime(window, variant); }); });
}

}  // namespace zvk
