// Tab 12: the converter's transparency and the acceleration of every dynamic-factor row.
#include "formulas/automatic_run_tabs.h"
#include "hydromech/automatic_names.h"
#include "hydromech/converter_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "hydromech/run_tab_parts.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zvk {

namespace {


// Series of the chart in the order they draw reverse, forward, gears 1 … 6.
const QStringList kSeries{QStringLiteral("LineSeries_a_ot_V1_100_R"), QStringLiteral("LineSeries_a_ot_V_5"),
                          QStringLiteral("LineSeries_a_ot_V_6"),      QStringLiteral("LineSeries_a_ot_V_1_09"),
                          kFirstAccelerationLine,      QStringLiteral("LineSeries_a_ot_V_2"),
                          QStringLiteral("LineSeries_a_ot_V_3"),      QStringLiteral("LineSeries_a_ot_V_4")};

DataSet& factorsOf(CheckingWindow& w, const QString& series) { return w.query(resultDataSet(kDynamicFactorFamily, series)); }

std::vector<SpeedFactorRow> factorRows(CheckingWindow& w, const QString& series)
{
    return speedRows<SpeedFactorRow>(factorsOf(w, series), kDynamicFactorColumn);
}

AccelerationTabInputs readInputs(CheckingWindow& w)
{
    const ResultInputs in(w);
    AccelerationTabInputs s;
    s.K08 = w.query(converterCurves()[1].query).asFloat(kTorqueRatioColumn);
    s.K09 = w.query(converterCurves()[0].query).asFloat(kTorqueRatioColumn);
    s.typedCorrection = in.value(kConverterCorrectionEdit);
    s.f = in.rolling();
    s.adhesionDynamic = in.value(kAdhesionFactorEdit);
    s.frontalArea = in.frontalArea();
    s.accelerationPicture = columnPicture(w, resultDataSet(kAccelerationFamily, gearRatioColumn(1)), kAccelerationColumn);
    s.series.push_back({factorRows(w, kReverseSeries), in.ratio(kReverseRatio), true, 0});
    s.series.push_back({factorRows(w, kForwardSeries), in.ratio(gearRatioColumn(1)), true, 0});
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        s.series.push_back({factorRows(w, gearRatioColumn(g)), in.ratio(gearRatioColumn(g)), false, g});
    return s;
}

void recompute(CheckingWindow& w)
{
    const AccelerationTabInputs inputs = readInputs(w);
    ResultTabRecompute run(w, seriesDataSets(kAccelerationFamily), seriesOf(kAccelerationChart, kSeries));
    MemoWriter log(memo(w, kAccelerationMemo));
    log.clear();

    const AccelerationTabResult result = AccelerationTabSeries(inputs);
    if (const std::optional<TransparencyFields>& fields = result.fields) {
        numericEdit(w, kTransparencyEdit)->setValue(fields->transparency);
        if (fields->verdict)
            label(w, kTransparencyVerdictLabel)->setText(*fields->verdict);
        TspSkinNumericEdit* correction = numericEdit(w, kConverterCorrectionEdit);
        if (fields->correction != correction->Value())
            correction->setValue(fields->correction);
    }
    if (result.refusal)
        RejectInput(*result.refusal);

    const QStringList tables = seriesDataSets(kAccelerationFamily);
    const QStringList suffixes = seriesSuffixes();
    for (std::size_t s = 0; s < result.series.size(); ++s) {
        DataSet& table = w.query(tables[int(s)]);
        int point = 0;
        for (const AccelerationRow& r : result.series[s]) {
            run.appendRow(table, {{kSpeedColumn, r.V}, {kAccelerationColumn, r.a}}, point++);
            if (r.listed)
                log.add(QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(inputs.series[s].gear) +
                        table.asString(kSpeedColumn) + QStringLiteral(" =0."));
        }
        // The dynamic factors stand on the last record read: the failing one, or their last.
        const bool failed = result.failure && s + 1 == result.series.size();
        DataSet& factors = factorsOf(w, suffixes[int(s)]);
        leaveAt(factors, failed ? point + 1 : factors.RecordCount());
    }
    if (result.failure)
        std::rethrow_exception(result.failure);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    using VT = TspSkinNumericEdit::ValueType;
    QWidget* page = w.page(CheckingPage::Acceleration);
    Chart* chart = addChart(page, kAccelerationChart, QStringLiteral("Характеристика ускорения."), QStringLiteral("V (km/h)"),
                            QStringLiteral("а (m/c2);"), QRect(4, 60, 1086, 440));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const QStringList sets = seriesDataSets(kAccelerationFamily);
    for (int s = 0; s < kSeries.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(kSeries[s]);
        series->setDataSource(&w.query(sets[s]), kSpeedColumn, kAccelerationColumn);
        if (s < 2)
            series->setColor(colorFromBgrNumber(resultTabVariant(w).converterSeriesColour));
    }
    addLabel(page, QStringLiteral("Прозрачность ГТ="), QRect(4, 8, 110, 17), kTransparencyLabel);
    addNumericEdit(page, kTransparencyEdit, VT::Float, 3, QRect(118, 6, 80, 21));
    addLabel(page, QStringLiteral("значит ГТ - "), QRect(206, 8, 220, 17), kTransparencyVerdictLabel);
    addLabel(page, QStringLiteral("В этом случае поправочный коэффициент ГТ ="), QRect(4, 34, 280, 17), kCorrectionLabel);
    addNumericEdit(page, kConverterCorrectionEdit, VT::Float, 3, QRect(288, 32, 80, 21));
    addReverseNote(page, QRect(4, 504, 640, 17));
    if (resultTabVariant(w).unreachedSpeedsNote)
        addLabel(page,
                 QStringLiteral("Если не все скорости показаны значит на следующих скоростях нет разгона. Сопротивление движению превышает."),
                 QRect(4, 524, 1086, 17), QStringLiteral("Label_ne_vse_V"));
    addMemo(page, kAccelerationMemo, {}, QRect(4, 546, 1086, 124));
}

}  // namespace

void installAccelerationTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Acceleration, buildControls, recompute);
}

}  // namespace zvk
