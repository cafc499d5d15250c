// Tab 13: path fuel consumption along the engine's fuel curve, with the engine power and the
// resistance of tab 9 at the same row.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_tab_series.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/engine_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

// The memo's name, shared by buildControls and TabSheet16Show.
const QString kMemo = QStringLiteral("MemoG");

using FuelTabInputs = WithGearbox<ManualFuelInputs>;

FuelTabInputs readInputs(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    // Refuses before anything is read if ManualFuelEngineRefusal reports one for the engine list's
    // choice.
    refuseIfRefused(ManualFuelEngineRefusal(componentChosen(w, kEngineList)));
    const int last = variant.lastGear;
    const GearboxRatios gearbox = readGearbox(w, last);
    ManualFuelInputs in;
    DataSet& fuel = w.query(kEngineFuelQuery);
    // Column indices are looked up once and captured by value, so each row is read by position.
    const int n = fuel.requireField(kRpmColumn);
    const int g = fuel.requireField(kCurveFuelColumn);
    // One point per row of the fuel query, pairing engine speed with fuel.
    in.fuelCurve = readCurve<SeriesPoint>(fuel, kRpmColumn,
                                          [n, g](const DataSet& row) { return SeriesPoint{row.asFloatAt(n), row.asFloatAt(g)}; });
    DataSet& power = w.query(kEnginePowerQuery);
    const int P = power.requireField(kCurvePowerColumn);
    // One power value per row of the power query.
    in.power = readCurve<double>(power, kRpmColumn, [P](const DataSet& row) { return row.asFloatAt(P); });
    in.r = dynamicRadius(w);
    in.i0 = axleRatio(w);
    in.ratio = gearbox.ratio;
    in.computed = computedGears(variant.fuel, gearbox, last);
    // The reverse reads gear 1's resistance rows: without gear 1 it has none, and is left out as
    // an absent gear is.
    if (!gearPresent(gearbox, 1))
        in.computed[std::size_t(kReverse)] = false;
    const ResultSeriesList& resistance = manualSeries(ResultFamily::Resistance, last);
    const int fuelRows = int(in.fuelCurve.size());
    for (int g = kReverse; g <= last; ++g) {
        const std::size_t k = std::size_t(g);
        if (!in.computed[k])
            continue;
        // The reverse reads gear 1's resistance rows.
        in.resistance[k] = readSeriesRows(w, gearSeries(resistance, g == kReverse ? 1 : g), LeaveAt::unmoved());
        in.rpmLimit[k] = gearRpmLimit(w, variant, g);
        // With variant.fuelBoundOneLessFromGear2, gears 2 and up stop one row short: a 20-row fuel
        // curve gives the reverse and gear 1 a bound of 20 and gear 2 one of 19.
        in.rowBound[k] = variant.fuelBoundOneLessFromGear2 && g >= 2 ? fuelRows - 1 : fuelRows;
    }
    in.speedPicture = columnPicture(w, gearSeries(manualSeries(ResultFamily::Fuel, last), kReverse).dataSet, kSpeedColumn);
    return {in, gearbox};
}

// Clears the memo and writes its heading, computes the fuel series, and posts them with a memo
// line per row through postSeriesWithMemo before committing.
ManualGearSeriesSet TabSheet16Show(CheckingWindow& w, const FuelTabInputs& inputs, const ManualResultTabsVariant& variant)
{
    const ResultSeriesList& series = manualSeries(ResultFamily::Fuel, variant.lastGear);
    ResultTabRecompute run(w, dataSetsOf(series), linesOf(series));

    MemoWriter text(memo(w, kMemo));
    auto heading = [&text] {
        text.clear();
        addLines(text, FuelMemoHeading());
    };
    const ManualFuelInputs& in = inputs.series;
    // A refusal when the fuel curve has no points.
    const SeriesEnd noCurve = ManualFuelCurveRefusal(!in.fuelCurve.empty());
    // The variant sets whether the memo is cleared and headed before the empty-curve check: with
    // fuelRowCheckAfterMemoHeader a refusal leaves a heading-only memo, without it the memo keeps
    // its earlier text.
    if (variant.fuelRowCheckAfterMemoHeader)
        heading();
    refuseIfRefused(noCurve);
    if (!variant.fuelRowCheckAfterMemoHeader)
        heading();

    const ManualGearSeriesSet out = ManualFuelSeries(in);
    // A row missing ends the tab after the rows before it.
    postSeriesWithMemo(run, series, out, in.computed, variant.fuel, inputs.gearbox, text, [](int gear, const DataSet& row) {
        // Each memo line quotes the gear with the fuel and speed text of the row as stored.
        return FuelMemoLine(gear, row.asString(kFuelColumn), row.asString(kSpeedColumn));
    });
    run.commit();
    return out;
}

// The chart takes the left 740 pixels and the memo the strip from x 752, both 630 high; the
// reverse note sits below.
void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    addSeriesChart(w, page, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
                   QStringLiteral("G (л/100км);"), QRect(4, 4, 740, 630), manualSeries(ResultFamily::Fuel, variant.lastGear));
    addResultMemo(page, kMemo, QRect(752, 4, 336, 630));
    addReverseNote(page, QRect(4, 640, 600, 17));
}

}  // namespace

void installFuelTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    buildControls(window, variant);
    window.defineResultTab(
        CheckingPage::Fuel, [&window, &variant] { return readInputs(window, variant); },
        [&window, &variant](const auto& in) { return TabSheet16Show(window, in, variant); });
}

}  // namespace zvk
