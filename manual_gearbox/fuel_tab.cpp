// Tab 13: path fuel consumption along the engine's fuel curve, with the engine power and the
// resistance of tab 9 at the same row.
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/result_walks.h"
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

const QString kChart = QStringLiteral("DBChart_rashod_topliva");
const QString kMemo = QStringLiteral("MemoG");

// A value of row j (0-based) of a data set; a row that is not there ends the showing.
double rowValue(const DataSet& dataSet, int row, const QString& column)
{
    if (row >= dataSet.RecordCount())
        RejectInput(kMissingFuelInputsMessage);
    return dataSet.value(row, dataSet.fieldIndex(column)).toDouble();
}

void fuelSeries(ResultTabRecompute& run, CheckingWindow& w, const ManualResultTabsVariant& variant, const GearboxRatios& gearbox, int g,
                MemoWriter& text)
{
    const DataSet& fuel = w.query(kEngineFuelQuery);
    const DataSet& power = w.query(kEnginePowerQuery);
    // The reverse reads gear 1's resistance rows.
    const DataSet& resistance = w.query(seriesDataSet(ResultFamily::Resistance, g == kReverse ? 1 : g));
    DataSet& out = w.query(seriesDataSet(ResultFamily::Fuel, g));

    const int rowCount = fuel.RecordCount();
    const int nField = fuel.fieldIndex(QStringLiteral("n"));
    std::vector<double> speeds;
    for (int j = 0; j < rowCount; ++j)
        speeds.push_back(fuel.value(j, nField).toDouble());
    const int bound = variant.fuelBoundOneLessFromGear2 && g >= 2 ? rowCount - 1 : rowCount;
    const int taken = FuelCurveWalk(speeds, gearRpmLimit(w, variant, g), bound).visited;

    const double r = dynamicRadius(w);
    const double i0 = axleRatio(w);
    const double i = gearbox.ratio[std::size_t(g)];
    for (int j = 0; j < taken; ++j) {
        const double n = speeds[std::size_t(j)];
        const double V = g == kReverse ? ReverseVehicleSpeed(n, r, i, i0) : VehicleSpeed(n, r, i, i0);
        const double P = rowValue(power, j, QStringLiteral("P"));
        const double F = rowValue(resistance, j, QStringLiteral("F"));
        const double Vs = StoredThroughPicture(QStringLiteral("0.0"), V);
        const double ge = fuel.value(j, fuel.fieldIndex(QStringLiteral("Fuel"))).toDouble();
        run.appendRow(out, {{QStringLiteral("V"), V}, {QStringLiteral("G"), PathFuelConsumption(ge, P, F, Vs, g == kReverse, false)}}, j);
        text.add(gearPrefix(g) + out.asString(QStringLiteral("G")) + QStringLiteral("л/100км - ")
                             + out.asString(QStringLiteral("V")) + QStringLiteral(" км/ч"));
    }
}

void showFuel(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const QComboBox* engine = w.componentCombo(kEngineList);
    if (!engine || engine->currentIndex() == -1)
        RejectInput(kNoEngineMessage);

    const int last = variant.lastGear;
    ResultTabRecompute run(w, familyDataSets(ResultFamily::Fuel, kReverse, last),
                           familyLines(kChart, ResultFamily::Fuel, kReverse, last));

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
    for (int g = kReverse; g <= last; ++g) {
        const bool computed = gearComputed(variant.fuel, gearbox, g);
        memoBlankBefore(text, variant.fuel, gearbox, g, computed);
        if (computed)
            fuelSeries(run, w, variant, gearbox, g, text);
        memoBlankAfter(text, variant.fuel, gearbox, g, computed);
    }
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Fuel);
    addFamilyChart(w, page, kChart, QStringLiteral("Путевой расход топлива"), QStringLiteral("V (km/h)"),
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
