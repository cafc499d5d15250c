// Tab 10: the dynamic factor of every series point, the factor that adhesion allows and the
// critical speed of each series.
#include "formulas/number_format.h"
#include "formulas/result_walks.h"
#include "formulas/traction.h"
#include "hydromech/joint_operation_tab.h"
#include "hydromech/result_tab.h"
#include "hydromech/result_tabs.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

const QString kFamily = QStringLiteral("D_ot_V");
const QString kMemo = QStringLiteral("Memo_D_Vkrit");
const QString kDashes = QString(48, QLatin1Char('-'));

// Series of the chart in the order they draw Query_Temp_D_ot_V1_100_R, _1_100, 1 … 6.
QStringList seriesNames(const AutomaticResultTabsVariant& v)
{
    QStringList out{QStringLiteral("LineSeries_D_ot_V_1_100_R"), QStringLiteral("LineSeries_D_ot_V_1"), v.dynamicGearOneSeries};
    for (int g = 2; g <= kAutomaticGearCount; ++g)
        out << QStringLiteral("LineSeries_D_ot_V_%1").arg(g);
    return out;
}

struct CriticalLine {
    QString label;
    QString table;
    QString ratio;  // the line is left out for an absent series
};

QString tableOf(const QString& series) { return QStringLiteral("Tab_Temp_D_ot_V") + series; }

double dynamicFactor(const ResultInputs& in, double M, double i_k, double V, double g)
{
    return DynamicFactor(M, i_k, in.axleRatio(), in.radius(), in.airCoefficient(), in.frontalArea(), V, in.grossMass(), g);
}

void writeConverterSeries(CheckingWindow& w, const ResultInputs& in, bool reverse, double g)
{
    const QString ratio = reverse ? kReverseRatio : gearRatioColumn(1);
    if (!in.present(ratio))
        return;
    DataSet& table = w.query(resultDataSet(kFamily, reverse ? kReverseSeries : kForwardSeries));
    for (const ConverterPoint& p : ConverterSeries(in.turbinePoints())) {
        ResultRow row(table, w.kind(), p.place);
        row.set(QStringLiteral("V"), ConverterSpeed(p.n_t, in.radius(), in.ratio(ratio), in.axleRatio(), reverse));
        row.set(QStringLiteral("D"), dynamicFactor(in, p.M_t, in.ratio(ratio), row.read(QStringLiteral("V")), g));
        row.post();
    }
}

void writeGearSeries(CheckingWindow& w, const ResultInputs& in, int gear, double g)
{
    if (!in.present(gearRatioColumn(gear)))
        return;
    DataSet& net = w.query(kNetTorqueQuery);
    DataSet& table = w.query(resultDataSet(kFamily, gearRatioColumn(gear)));
    const WalkExtent walk = FullGearWalk(net.RecordCount());
    for (int p = 1; p <= walk.visited; ++p) {
        net.setRecNo(p);
        const double i_k = in.ratio(gearRatioColumn(gear));
        ResultRow row(table, w.kind());
        row.set(QStringLiteral("V"), VehicleSpeed(net.asFloat(QStringLiteral("n_otbor")), in.radius(), i_k, in.axleRatio()));
        row.set(QStringLiteral("D"), dynamicFactor(in, net.asFloat(QStringLiteral("M_otbor")), i_k, row.read(QStringLiteral("V")), g));
        row.post();
    }
}

// The speed of the first row with the greatest factor, truncated; 0 for an empty table. The table
// name comes from the constants above, never from input.
void recompute(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    const ResultInputs in(w);
    ResultTabRecompute run(w, seriesDataSets(kFamily), seriesOf(kDynamicChart, seriesNames(v) + QStringList{kAdhesionFactorLine}));

    if (in.airCoefficient() == 0)
        RejectInput(QStringLiteral("Коэф. сопротивл. воздуха не может быть =0."));
    if (in.value(kAdhesionForceEdit) == 0 && in.value(v.grade09Edit) == 0)
        RejectInput(QStringLiteral("Вы не открывали закладку №9."));
    if (in.frontalArea() == 0)
        RejectInput(QStringLiteral("Лобовая площадь не может быть =0."));

    writeConverterSeries(w, in, false, v.forwardGravity);
    writeConverterSeries(w, in, true, kGravity);
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        writeGearSeries(w, in, g, v.forwardGravity);

    numericEdit(w, kAdhesionFactorEdit)->setValue(AdhesionDynamicFactor(in.adhesion(), in.drivenAxleMass(), in.grossMass()));
    const double D = numericEdit(w, kAdhesionFactorEdit)->Value();
    ChartSeries* line = chartSeries(w, kDynamicChart, kAdhesionFactorLine);
    line->AddXY(double(RoundHalfEven(w.query(resultDataSet(kFamily, kReverseSeries)).asFloat(QStringLiteral("V")))), D);
    line->AddXY(30, D, QStringLiteral("Динамический фактор по сцеплению"));

    MemoWriter log(memo(w, kMemo));
    log.clear();
    log.add(QStringLiteral("Величина D для грузовых автомобилей и автобусов на 1 передаче должна быть в интервале 0,3...0,5."));
    log.add(QStringLiteral("Величина D для легковых автомобилей на 1 передаче должна быть в интервале 0,25...0,4."));
    log.add(QStringLiteral("Величины критической скорости на передачах:"));
    log.add(kDashes);
    std::vector<CriticalLine> lines;
    if (v.reverseCriticalSpeed)
        lines.push_back({QStringLiteral("Задний ход с ГТ: "), tableOf(kReverseSeries), kReverseRatio});
    lines.push_back({QStringLiteral("1-я ГТ: "), tableOf(kForwardSeries), gearRatioColumn(1)});
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        lines.push_back({QStringLiteral("%1-я: ").arg(g), tableOf(gearRatioColumn(g)), gearRatioColumn(g)});
    for (const CriticalLine& line : lines) {
        if (in.present(line.ratio))
            log.add(line.label + wholeText(criticalSpeed(w, kCriticalSpeedQuery, line.table)) + QStringLiteral(" км/ч."));
    }
    log.add(kDashes);
    log.add(QStringLiteral("Движение автомобиля со скоростью превышающей критеческую будет устойчивым !!!"));
    run.commit();
}

void buildControls(CheckingWindow& w)
{
    const AutomaticResultTabsVariant& v = resultTabVariant(w);
    QWidget* page = w.page(CheckingPage::Dynamic);
    Chart* chart = addChart(page, kDynamicChart, QStringLiteral("Динамическая характеристика."), QStringLiteral("V, (км/ч)"),
                            QStringLiteral("D;"), QRect(4, 4, 1086, 470));
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    const QStringList names = seriesNames(v);
    const QStringList sets = seriesDataSets(kFamily);
    for (int s = 0; s < names.size(); ++s) {
        ChartSeries* series = chart->addLineSeries(names[s]);
        series->setDataSource(&w.query(sets[s]), QStringLiteral("V"), QStringLiteral("D"));
        if (s < 2)
            series->setColor(colorFromBgrNumber(589825));
    }
    chart->addLineSeries(kAdhesionFactorLine)->setMarksVisible(true);
    addLabel(page, QStringLiteral("Динамический фактор по сцеплению="), QRect(4, 482, 220, 17), QStringLiteral("Label69"));
    addNumericEdit(page, kAdhesionFactorEdit, TspSkinNumericEdit::ValueType::Float, 3, QRect(228, 480, 80, 21));
    addLabel(page, QStringLiteral("(бордовая горизонтальная линия)"), QRect(312, 482, 220, 17), QStringLiteral("Label71"));
    addLabel(page, QStringLiteral("Отрицательные значения для заднего хода. (反向的負值。)"), QRect(560, 482, 520, 17));
    addMemo(page, kMemo, {}, QRect(4, 506, 1086, 164));
}

}  // namespace

void installDynamicTab(CheckingWindow& window)
{
    installResultTab(window, CheckingPage::Dynamic, buildControls, recompute);
}

}  // namespace zvk
