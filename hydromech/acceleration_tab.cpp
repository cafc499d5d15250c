// Tab 12: the converter's transparency and the acceleration of every dynamic-factor row.
#include "formulas/converter_series.h"
#include "formulas/traction.h"
#include "hydromech/converter_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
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

const QString kFamily = QStringLiteral("a_ot_V");
const QString kChart = QStringLiteral("DBChart_uskorenie");
const QString kMemo = QStringLiteral("Memo_uskorenie");
const QString kTransparencyEdit = QStringLiteral("spSkinNumericEdit_prozrachnost");
const QString kVerdictLabel = QStringLiteral("Label_prozrachnost");
const QString kCorrectionEdit = QStringLiteral("spSkinNumericEdit_popravochnyi_koef_converter");

// Series of the chart in the order they draw reverse, forward, gears 1 … 6.
const QStringList kSeries{QStringLiteral("LineSeries_a_ot_V1_100_R"), QStringLiteral("LineSeries_a_ot_V_5"),
                          QStringLiteral("LineSeries_a_ot_V_6"),      QStringLiteral("LineSeries_a_ot_V_1_09"),
                          QStringLiteral("LineSeries_a_ot_V_1"),      QStringLiteral("LineSeries_a_ot_V_2"),
                          QStringLiteral("LineSeries_a_ot_V_3"),      QStringLiteral("LineSeries_a_ot_V_4")};

// Walks the rows of one dynamic-factor table into its acceleration table.
void writeSeries(CheckingWindow& w, const ResultInputs& in, const QString& series, const QString& ratio,
                 double correction, int gear)
{
    DataSet& factors = w.query(resultDataSet(QStringLiteral("D_ot_V"), series));
    DataSet& table = w.query(resultDataSet(kFamily, series));
    const int rows = factors.RecordCount();
    for (int p = 1; p <= rows; ++p) {
        factors.setRecNo(p);
        ResultRow row(table, w.kind(), p - 1);
        row.set(QStringLiteral("V"), factors.asFloat(QStringLiteral("V")));
        const double delta = EmpiricalRotatingMassFactor(in.ratio(ratio), correction);
        row.set(QStringLiteral("a"), Acceleration(factors.asFloat(QStringLiteral("D")), in.rolling(), delta));
        row.post();
        if (gear > 0 && row.read(QStringLiteral("a")) <= 0) {
            const QString line = QStringLiteral("Ускор-е на %1-й передаче при скорости ").arg(gear) +
                                 row.text(QStringLiteral("V")) + QStringLiteral(" =0.");
            memo(w, kMemo)->appendPlainText(line);
        }
    }
}

void recompute(CheckingWindow& w)
{
    const ResultInputs in(w);
    ResultTabRecompute run(w, seriesDataSets(kFamily), seriesOf(kChart, kSeries));
    memo(w, kMemo)->clear();

    const double K08 = w.query(converterCurves()[1].query).asFloat(QStringLiteral("K"));
    const double K09 = w.query(converterCurves()[0].query).asFloat(QStringLiteral("K"));
    const double T = ConverterTransparency(K08, K09);
    numericEdit(w, kTransparencyEdit)->setValue(T);
    if (const std::optional<QString> verdict = TransparencyVerdict(T))
        label(w, kVerdictLabel)->setText(*verdict);
    TspSkinNumericEdit* correction = numericEdit(w, kCorrectionEdit);
    const double c = ConverterCorrectionFactor(T, correction->Value());
    if (c != correction->Value())
        correction->setValue(c);

    if (in.value(kAdhesionFactorEdit) == 0 && in.frontalArea() == 0)
        RejectInput(QStringLiteral("Вы не открывали закладку №10."));

    writeSeries(w, in, kReverseSeries, kReverseRatio, correction->Value(), 0);
    writeSeries(w, in, kForwardSeries, gearRatioColumn(1), correction->Value(), 0);
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        writeSeries(w, in, gearRatioColumn(g), gearRatioColumn(g), 1.0, g);
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    using VT = TspSkinNumericEdit::ValueType;
    QWidget* page = w.page(CheckingPage::Acceleration);
    Chart* chart = addChart(page, kChart, QStringLiteral("Характеристика ускорения."), QStringLiteral("V (km/h)"),
                            QStringLiteral("а (m/c2);"), QRect(4, 60, 1086, 440));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const QStringList sets = seriesDataSets(kFamily);
    for (int s = 0; s < kSeries.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(kSeries[s]);
        series->setDataSource(&w.query(sets[s]), QStringLiteral("V"), QStringLiteral("a"));
        if (s < 2)
            series->setColor(colorFromBgrNumber(589825));
    }
    addLabel(page, QStringLiteral("Прозрачность ГТ="), QRect(4, 8, 110, 17), QStringLiteral("Label91"));
    addNumericEdit(page, kTransparencyEdit, VT::Float, 3, QRect(118, 6, 80, 21));
    addLabel(page, QStringLiteral("значит ГТ - "), QRect(206, 8, 220, 17), kVerdictLabel);
    addLabel(page, QStringLiteral("В этом случае поправочный коэффициент ГТ ="), QRect(4, 34, 280, 17), QStringLiteral("Label92"));
    addNumericEdit(page, kCorrectionEdit, VT::Float, 3, QRect(288, 32, 80, 21));
    QLabel* reverse = addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(4, 504, 640, 17));
    reverse->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    if (resultTabVariant(w).unreachedSpeedsNote)
        addLabel(page,
                 QStringLiteral("Если не все скорости показаны значит на следующих скоростях нет разгона. Сопротивление движению превышает."),
                 QRect(4, 524, 1086, 17), QStringLiteral("Label_ne_vse_V"));
    addMemo(page, kMemo, {}, QRect(4, 546, 1086, 124));
}

}  // namespace

void installAccelerationTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Acceleration, buildControls, recompute);
}

}  // namespace zvk
