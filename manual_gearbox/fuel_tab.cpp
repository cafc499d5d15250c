// Tab 13: path fuel consumption along the engine's fuel curve, with the engine power and the
// resistance of tab 9 at the same row.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace zvk {

namespace {

const QString kMemo = QStringLiteral("MemoG");

// Column values of every row of a data set, in stored order.
std::vector<double> columnValues(const DataSet& dataSet, const QString& column)
{
    std::vector<double> values;
    const int field = dataSet.fieldIndex(column);
    for (int j = 0; j < dataSet.RecordCount(); ++j)
        values.push_back(dataSet.value(j, field).toDouble());
    return values;
}

ManualFuelInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant, const GearboxRatios& gearbox)
{
    const int last = variant.lastGear;
    ManualFuelInputs in;
    const DataSet& fuel = w.query(kEngineFuelQuery);
    const std::vector<double> speeds = columnValues(fuel, kRpmColumn);
    const std::vector<double> consumption = columnValues(fuel, kCurveFuelColumn);
    for (std::size_t j = 0; j < speeds.size(); ++j)
        in.fuelCurve.push_back({speeds[j], consumption[j]});
    in.power = columnValues(w.query(kEnginePowerQuery), kCurvePowerColumn);
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.fuel, gearbox, last);
    for (int g = kReverse; g <= last; ++g) {
        const std::size_t k = std::size_t(g);
        if (!in.computed[k])
            continue;
        // The reverse reads gear 1's resistance rows.
        in.resistance[k] = columnValues(w.query(seriesDataSet(ResultFamily::Resistance, g == kReverse ? 1 : g)),
                                        kForceColumn);
        in.rpmLimit[k] = gearRpmLimit(w, variant, g);
        in.rowBound[k] = variant.fuelBoundOneLessFromGear2 && g >= 2 ? int(speeds.size()) - 1 : int(speeds.size());
    }
    in.speedPicture = columnPicture(w, seriesDataSet(ResultFamily::Fuel, kReverse), kSpeedColumn);
    return in;
}

void showFuel(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const QComboBox* engine = w.componentCombo(kEngineList);
    if (!engine || engine->currentIndex() == -1)
        RejectInput(kNoEngineMessage);

    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::Fuel, kReverse, last),
                           familyLines(kFuelChart, ResultFamily::Fuel, kReverse, last));

    MemoWriter text(memo(w, kMemo));
    auto header = [&text] {
        text.clear();
        text.add(QStringLiteral("Расход топлива на передачах:"));
        text.add(QStringLiteral("-----------------------------------------"));
    };
    const bool hasFuelRows = w.query(kEngineFuelQuery).RecordCount() > 0;
    if (variant.fuelRowCheckAfterMemoHeader)
        header();
    if (!hasFuelRows)
        RejectInput(kNoFuelCurveMessage);
    if (!variant.fuelRowCheckAfterMemoHeader)
        header();

    const GearboxRatios gearbox = readGearbox(w, last);
    const ManualFuelInputs in = readInputs(w, variant, gearbox);
    const ManualFuelResult out = ManualFuelSeries(in);
    std::size_t next = 0;
    for (int g = kReverse; g <= last; ++g) {
        const bool computed = in.computed[std::size_t(g)];
        memoBlankBefore(text, variant.fuel, gearbox, g, computed);
        if (computed) {
            postSeries(run, w, ResultFamily::Fuel, g, out.series.series[next++].rows, [&](const DataSet& row) {
                text.add(gearPrefix(g) + row.asString(kFuelColumn) + QStringLiteral("л/100км - ")
                         + row.asString(kSpeedColumn) + QStringLiteral(" км/ч"));
            });
            if (next == out.series.series.size()) {
                rethrowFailure(out.series.failure);
                if (out.missingRows)
                    RejectInput(kMissingFuelInputsMessage);
            }
        }
        memoBlankAfter(text, variant.fuel, gearbox, g, computed);
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    addFamilyChart(w, page, kFuelChart, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
                   QStringLiteral("G (л/100км);"), QRect(4, 4, 740, 630), ResultFamily::Fuel, variant.lastGear);
    addResultMemo(page, kMemo, QRect(752, 4, 336, 630));
    addReverseNote(page, QRect(4, 640, 600, 17));
}

}  // namespace

void installFuelTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Fuel, buildControls, showFuel, variant);
}

}  // namespace zvk
