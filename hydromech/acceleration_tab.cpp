// Tab 12: the converter's transparency and the acceleration of every dynamic-factor row.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_inputs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/automatic_series.h"
#include "hydromech/converter_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/fields/numeric_edit.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zvk {

namespace {

// Reads at the start of a showing everything TabSheet12Show needs, so the computation itself reads
// no control.
AccelerationTabInputs readInputs(CheckingWindow& w)
{
    const ResultSeriesList lines = accelerationSeries(w.kind());
    const ResultSeriesList factors = dynamicFactorSeries(w.kind());
    AccelerationTabInputs s;
    s.vehicle = readVehicleInputs(w);
    // The records tab 8 reads K on.
    s.K08 = searchedCurveRatios(w.query(converterCurves()[1].query)).K;
    s.K09 = searchedCurveRatios(w.query(converterCurves()[0].query)).K;
    s.typedCorrection = editValue(w, kConverterCorrectionEdit);
    s.adhesionDynamic = editValue(w, kAdhesionFactorEdit);
    // Every series' stored acceleration is formatted through the picture of the first gear series'
    // table.
    s.accelerationPicture = columnPicture(w, lines[std::size_t(gearSeriesIndex(1))].dataSet, kAccelerationColumn);
    for (int k = 0; k < kAutomaticSeriesCount; ++k) {
        // Series before the first gear are converter series with gear 0; gear series count from 1,
        // so k = gearSeriesIndex(1)+2 is gear 3.
        const bool gear = k >= gearSeriesIndex(1);
        s.series.push_back({readSeriesRows(w, factors[std::size_t(k)], LeaveAt::unmoved()),
                            gearboxRatio(w, seriesRatioColumn(k)), !gear, gear ? k - gearSeriesIndex(1) + 1 : 0});
    }
    return s;
}

// Computes all series from the inputs, then shows the transparency fields, posts each series' rows
// while gathering memo lines, shows the fields, raises any failure and commits last.
AutomaticAccelerationResult TabSheet12Show(CheckingWindow& w, const AccelerationTabInputs& inputs)
{
    const ResultSeriesList lines = accelerationSeries(w.kind());
    const ResultSeriesList factors = dynamicFactorSeries(w.kind());
    // run.commit is reached only after raiseFailure has returned.
    ResultTabRecompute run(w, dataSetsOf(lines), linesOf(lines));

    const AccelerationTabResult result = AccelerationTabSeries(inputs);
    AutomaticAccelerationResult shown;
    if (const std::optional<TransparencyFields>& fields = result.fields) {
        shown.transparency = fields->transparency;
        shown.verdict = fields->verdict;
        // The correction is set only when it differs from the edit's current value; otherwise it
        // stays unset and its field gets an empty value.
        if (fields->correction != numericEdit(w, kConverterCorrectionEdit)->Value())
            shown.correction = fields->correction;
    }
    // On a refusal the transparency fields are shown first and no row of any series is posted.
    if (result.end.refusal) {
        showFields(w, shown, accelerationFields());
        refuseIfRefused(result.end);
    }

    for (std::size_t s = 0; s < result.series.size(); ++s) {
        const AccelerationSeriesResult& series = result.series[s];
        std::size_t row = 0;
        // The callback runs per stored row, so row walks series.listed in posting order. For
        // example, listed {false, true} adds a memo line for the second row only, with its speed
        // as the stored row formats it.
        postSeriesRows(run, lines[s], series.rows, [&](const DataSet& stored) {
            if (series.listed[row++])
                shown.zeroAccelerationLines << AccelerationMemoLine(inputs.series[s].gear, stored.asString(kSpeedColumn));
        });
        // Each dynamic-factor table is left on the record its series last read, after that series'
        // rows are posted.
        LeaveAt::record(series.factorRecord).apply(w.query(factors[s].dataSet));
    }
    // A fault while storing leaves the memo's lines on the rows before it.
    showFields(w, shown, accelerationFields());
    // The fault is raised only after the fields are shown.
    raiseFailure(result.end);
    run.commit();
    return shown;
}

void buildControls(CheckingWindow& w)
{
    using VT = TspSkinNumericEdit::ValueType;
    QWidget* page = w.page(CheckingPage::Acceleration);
    Chart* chart = addChart(page, kAccelerationChart, QStringLiteral("Характеристика ускорения."), QStringLiteral("V (km/h)"),
                            QStringLiteral("а (m/c2);"), QRect(4, 60, 1086, 440));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const std::vector<ChartSeries*> lines = bindSeriesLines(w, chart, accelerationSeries(w.kind()));
    // Both converter series take the same colour from the variant.
    for (const int converter : {kReverseSeriesIndex, kForwardSeriesIndex})
        lines[std::size_t(converter)]->setColor(colorFromBgrNumber(resultTabVariant(w).converterSeriesColour));
    addLabel(page, transparencyCaption(), QRect(4, 8, 110, 17), kTransparencyLabel);
    addNumericEdit(page, kTransparencyEdit, VT::Float, 3, QRect(118, 6, 80, 21), QStringLiteral("Прозрачность ГТ"));
    addLabel(page, QStringLiteral("значит ГТ - "), QRect(206, 8, 220, 17), kTransparencyVerdictLabel);
    addLabel(page, correctionCaption(), QRect(4, 34, 280, 17), kCorrectionLabel);
    addNumericEdit(page, kConverterCorrectionEdit, VT::Float, 3, QRect(288, 32, 80, 21),
                   QStringLiteral("Поправочный коэффициент ГТ"));
    addReverseNote(page, QRect(4, 504, 640, 17));
    // The note on speeds that are not shown appears only in variants that ask for it.
    if (resultTabVariant(w).unreachedSpeedsNote)
        addLabel(page,
                 QStringLiteral("Если не все скорости показаны значит на следующих скоростях нет разгона. Сопротивление движению превышает."),
                 QRect(4, 524, 1086, 17), QStringLiteral("Label_ne_vse_V"));
    addMemo(page, kAccelerationMemo, {}, QRect(4, 546, 1086, 124));
}

}  // namespace

// Built once and returned by reference.
const QString& transparencyCaption()
{
    static const QString caption = QStringLiteral("Прозрачность ГТ=");
    return caption;
}

const QString& correctionCaption()
{
    static const QString caption = QStringLiteral("В этом случае поправочный коэффициент ГТ =");
    return caption;
}

// An unset optional shows as an empty value; the memo always gets the full list of lines, even
// when it is empty.
const ResultFields<AutomaticAccelerationResult>& accelerationFields()
{
    using R = AutomaticAccelerationResult;
    static const ResultFields<R> fields{
        {kTransparencyEdit, NumberFormat::fixed(3), [](const R& r) { return r.transparency ? QVariant(*r.transparency) : QVariant(); }},
        {kTransparencyVerdictLabel, {}, [](const R& r) { return r.verdict ? QVariant(*r.verdict) : QVariant(); }},
        {kConverterCorrectionEdit, NumberFormat::fixed(3), [](const R& r) { return r.correction ? QVariant(*r.correction) : QVariant(); }},
        {kAccelerationMemo, {}, [](const R& r) { return QVariant(r.zeroAccelerationLines); }},
    };
    return fields;
}

// The controls must exist before the tab is defined; the lambdas hold the window by reference, so
// the window must outlive the tab.
void installAccelerationTab(CheckingWindow& window)
{
    buildControls(window);
    window.defineResultTab(
        CheckingPage::Acceleration, [&window] { return readInputs(window); },
        [&window](const AccelerationTabInputs& in) { return TabSheet12Show(window, in); }, accelerationFields());
}

}  // namespace zvk
