// Tab 8: the dynamic factor of every gear, its value by adhesion, and each series' critical
// speed (where its dynamic factor is largest).
#include "manual_gearbox/manual_tabs.h"

#include "formulas/manual_traction.h"
#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/page_controls.h"

#include <QPlainTextEdit>

namespace zvk {

namespace {

const QString kMemo = QStringLiteral("Memo_D_Vkrit");
const QString kRule = QStringLiteral("------------------------------------------------");

// The speed of the row with the largest D of a table; a table without rows gives 0.
QString criticalPrefix(int gear)
{
    return gear == kReverse ? QStringLiteral("Задний ход: ") : QStringLiteral("%1-я: ").arg(gear);
}

void showDynamic(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    const int last = variant.lastGear;
    const CheckingKind rw = w.kind();
    // The adhesion line is emptied in both windows: one left from an earlier showing would stand
    // beside the new one on the chart and in the report.
    std::vector<ChartSeriesName> lines = familyLines(kDynamicChart, ResultFamily::DynamicFactor, kReverse, last);
    lines.push_back({kDynamicChart, kAdhesionFactorLine});
    ResultTabRecompute run(w, familyDataSets(ResultFamily::DynamicFactor, kReverse, last), lines);
    ChartSeries* adhesionLine = chartSeries(w, kDynamicChart, kAdhesionFactorLine);

    const VehicleInputs in = readVehicleInputs(w, variant);
    if (in.kw == 0)
        RejectInput(kZeroAirResistanceMessage);
    if (editValue(w, kAdhesionForceEdit) == 0 && editValue(w, gradeEdit(1)) == 0)
        RejectInput(kTractionNotShownMessage);
    if (in.A == 0)
        RejectInput(kZeroAreaMessage);

    const GearboxRatios gearbox = readGearbox(w, last);
    const std::vector<NetTorquePoint> rows = readNetTorque(w);
    for (int g = kReverse; g <= last; ++g) {
        if (!gearComputed(variant.dynamic, gearbox, g))
            continue;
        DataSet& out = w.query(seriesDataSet(ResultFamily::DynamicFactor, g));
        const double i = gearbox.ratio[std::size_t(g)];
        for (int p = 0; p < int(rows.size()); ++p) {
            const NetTorquePoint& row = rows[std::size_t(p)];
            const double V = g == kReverse ? ReverseVehicleSpeed(row.n, in.r, i, in.i0) : VehicleSpeed(row.n, in.r, i, in.i0);
            const double Vs = StoredThroughPicture(QStringLiteral("0.0"), V);
            const double D = DynamicFactor(row.M, i, in.i0, in.r, in.kw, in.A, Vs, in.m, kGravity);
            run.appendRow(out, {{QStringLiteral("V"), V}, {QStringLiteral("D"), D}}, p);
        }
    }

    const double Da = AdhesionDynamicFactor(in.phi, in.ma, in.m);
    requireControl<TspSkinNumericEdit>(&w, kAdhesionFactorEdit)->setValue(Da);
    const DataSet& reverse = w.query(seriesDataSet(ResultFamily::DynamicFactor, kReverse));
    adhesionLine->AddXY(double(RoundHalfEven(reverse.asFloat(QStringLiteral("V")))), Da);
    adhesionLine->AddXY(30, Da, QStringLiteral("Динамический фактор по сцеплению"));

    QPlainTextEdit* box = memo(w, kMemo);
    MemoWriter text(box);
    text.clear();
    text.add(QStringLiteral("Величина D для грузовых автомобилей и автобусов на 1 передаче должна быть в интервале 0,3...0,5."));
    text.add(QStringLiteral("Величина D для легковых автомобилей на 1 передаче должна быть в интервале 0,25...0,4."));
    text.add(QStringLiteral("Величины критической скорости на передачах:"));
    text.add(kRule);
    for (int g = kReverse; g <= last; ++g) {
        const QString table = boundResultTable(rw, seriesDataSet(ResultFamily::DynamicFactor, g));
        const double V = criticalSpeed(w, kCriticalSpeedQuery, table);
        text.add(criticalPrefix(g) + FloatToStr(double(Trunc(V))) + QStringLiteral(" км/ч."));
    }
    text.add(kRule);
    text.add(QStringLiteral("Движение автомобиля со скоростью превышающей критеческую будет устойчивым !!!"));
    text.flush();
    box->moveCursor(QTextCursor::Start);
}

void buildControls(CheckingWindow& w, const ManualResultTabsVariant& variant)
{
    QWidget* page = w.page(CheckingPage::Dynamic);
    Chart* chart = addFamilyChart(w, page, kDynamicChart, QStringLiteral("Динамическая характеристика."),
                                  QStringLiteral("V, (км/ч)"), QStringLiteral("D;"), QRect(4, 4, 1084, 440),
                                  ResultFamily::DynamicFactor, variant.lastGear);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 2);
    for (ChartSeries* s : chart->seriesList()) {
        s->setPointerVisible(true);
        s->setPenWidth(2);
    }
    ChartSeries* adhesion = chart->addLineSeries(kAdhesionFactorLine);
    adhesion->setColor(QColor(128, 0, 0));
    adhesion->setPenWidth(2);
    adhesion->setMarksVisible(true);
    adhesion->setMarkDecimals(3);  // as the adhesion factor edit below

    addLabel(page, QStringLiteral("Динамический фактор по сцеплению="), QRect(4, 452, 230, 17), QStringLiteral("Label69"));
    addNumericEdit(page, kAdhesionFactorEdit, TspSkinNumericEdit::ValueType::Float, 3, QRect(236, 450, 80, 21));
    addLabel(page, QStringLiteral("(бордовая горизонтальная линия)"), QRect(322, 452, 240, 17), QStringLiteral("Label71"));
    addResultMemo(page, kMemo, QRect(4, 478, 700, 190));
    addReverseNote(page, QRect(712, 478, 376, 17));
}

}  // namespace

void installDynamicTab(CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    installResultTab(window, CheckingPage::Dynamic, buildControls, showDynamic, variant);
}

}  // namespace zvk
