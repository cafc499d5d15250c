/*
 * Builds the trolleybus window's result pages and then registers their calculations. chartViews
 * lists every chart as data, and buildChart turns each entry into a chart with its lines on its
 * page. resultField lays out a limit field between its captions, and installResultTabs adds the
 * balance captions, memo and no-acceleration labels. trolleySeries resolves the series every chart
 * binds once and keeps them, and tabSeries picks the ones each tab writes. installResultTabs
 * creates every control before it calls defineResultTabs.
 */
#include "formulas/number_format.h"
#include "platform/chart/chart.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_scheme.h"
#include "trolleybus/troll_catalogue.h"
#include "trolleybus/troll_result_tabs.h"

#include <QLabel>

#include <optional>

namespace zvk::trolley {

namespace {

using P = CheckingPage;

const QColor kYellow(224, 192, 0);  // pure yellow vanishes on the white plot
const QColor kBurgundy(128, 0, 32);
const QColor kResistanceGreen = colorFromBgrNumber(0x408000);

// A line of a chart: a result series bound through its family's columns, the chosen motor's torque
// curve, or a line the tab's code fills.
struct LineView {
    QString name;
    // When set, buildChart binds the line through bindSeriesLines; when empty, it adds a bare line
    // series under name.
    std::optional<ResultSeries> rows;
    QColor colour;  // invalid: the chart's palette
    bool smooth = false;
    // Makes buildChart read the line from the engine torque query's rpm and curve torque columns.
    bool motorCurve = false;
};

// The line takes the series' own line name.
LineView rowsOf(const ResultSeries& series, QColor colour = {}, bool smooth = false)
{
    return {series.line, series, colour, smooth};
}
// With no rows, buildChart adds an empty series, which addLimitLine in the tab code fills with its
// two points.
LineView filledByCode(const ChartSeriesName& line, QColor colour) { return {line.series, std::nullopt, colour}; }

struct ChartView {
    CheckingPage page;
    QString name;
    QString title;
    QString bottomAxis;
    QString leftAxis;
    QRect geometry;
    std::vector<LineView> lines;
    // Passed unchanged to setAxisLabelDecimals for the left axis; the time and distance charts
    // pass -1.
    int leftDecimals = 0;
    bool speedAxisAtPoints = true;  // the bottom axis labels the points' own speeds
    bool marked = true;             // point markers and value marks
};

// Rebuilt on each call, and charts are built in list order. The net torque chart is the only one
// that turns off point speeds and markers.
std::vector<ChartView> chartViews()
{
    const TrolleySeries& s = trolleySeries();
    const QString speed = QStringLiteral("V, (км/ч)");
    const QString force = QStringLiteral("F, (kN);");
    // Smooth and marked as the motor curve, so it reads the engine query rather than a result
    // series.
    const LineView motorCurve{kMotorTorqueCurveSeries.series, std::nullopt, {}, true, true};
    return {
        {P::Traction, kForceChart, QStringLiteral("Тяговая характеристика."), speed, force, QRect(4, 4, 540, 560),
         {rowsOf(s.force), filledByCode(kForceLimitSeries, kYellow)}},
        {P::Traction, kTrolleyGradeChart, QStringLiteral("График зависимости уклона от скорости."), speed,
         QStringLiteral("Уклон, (%);"), QRect(548, 4, 540, 560), {rowsOf(s.grade)}},
        {P::TractionByTorque, kTrolleyNetTorqueChart,
         QStringLiteral("График момента двигателя от частоты его вращения (исходная кривая и кривая после отбора "
                        "мощности)\n                    (жёлтая после отбора)"),
         QStringLiteral("n, (min-1)"), QStringLiteral("M, (N*m);"), QRect(4, 4, 1084, 600),
         {motorCurve, rowsOf(s.netTorque, kYellow, true)}, 0, false, false},
        {P::Dynamic, kDynamicChart, QStringLiteral("Динамическая характеристика."), speed, QStringLiteral("D;"),
         QRect(4, 4, 1084, 560), {rowsOf(s.dynamic), filledByCode(kDynamicLimitSeries, kBurgundy)}, 2},
        {P::Balance, kBalanceChart, QStringLiteral("Тяговый баланс"), speed, force, QRect(4, 4, 1084, 520),
         {rowsOf(s.balanceForce), rowsOf(s.resistance, kResistanceGreen)}},
        {P::Acceleration, kAccelerationChart, QStringLiteral("Ускорение"), QStringLiteral("V (km/h)"),
         QStringLiteral("а (m/c2);"), QRect(4, 4, 1084, 480), {rowsOf(s.acceleration)}, 2, false},
        {P::Time, kTimeChart, QStringLiteral("График времени разгона."), QStringLiteral("t (c)"),
         QStringLiteral("V (km/h);"), QRect(4, 4, 1084, 600), {rowsOf(s.time)}, -1, false},
        {P::Distance, kDistanceChart, QStringLiteral("График пути разгона."), QStringLiteral("s (m);"),
         QStringLiteral("V (km/h);"), QRect(4, 4, 1084, 600), {rowsOf(s.distance)}, -1, false},
    };
}

// Throws logic_error naming the role's number when the window has no page for it, which stops
// installation.
QWidget* pageOf(CheckingWindow& window, CheckingPage role)
{
    QWidget* page = window.page(role);
    if (!page)
        throw std::logic_error("missing page " + std::to_string(int(role)));
    return page;
}

void buildChart(CheckingWindow& window, const ChartView& view)
{
    Chart* chart = addChart(pageOf(window, view.page), view.name, view.title, view.bottomAxis,
                            view.leftAxis, view.geometry);
    chart->setAxisLabelDecimals(Chart::Axis::Left, view.leftDecimals);
    if (view.speedAxisAtPoints) {
        chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
        chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    }
    for (const LineView& l : view.lines) {
        // One series is bound, so front() is its line.
        ChartSeries* line = l.rows ? bindSeriesLines(window, chart, {*l.rows}).front() : chart->addLineSeries(l.name);
        // An invalid colour leaves the chart's palette colour in place.
        if (l.colour.isValid())
            line->setColor(l.colour);
        line->setSmooth(l.smooth);
        line->setPointerVisible(view.marked);
        line->setMarksVisible(view.marked);
        if (l.motorCurve)
            line->setDataSource(&window.query(kEngineTorqueQuery), kRpmColumn, kCurveTorqueColumn);
    }
}

// A result field between its captions: the lead (and the plane) labels, the edit, the trailing label.
// `names`: the labels' names, the lead's, the tail's and the plane's.
template <class Result>
void resultField(QWidget* page, const LimitCaptions& captions, const ResultField<Result>& field, const QStringList& names,
                 int y)
{
    // Each lead label is sized to its text, and the next control starts 6 px after it. For
    // example, a 150 px lead puts the edit at x = 164 and the trailing label at 260.
    QStringList leads{captions.lead};
    // The plane caption becomes a second lead only if it is non-empty. names.value(2) yields an
    // empty name when only two names are given, as for the dynamic field.
    if (!captions.plane.isEmpty())
        leads << captions.plane;
    const QStringList leadNames{names[0], names.value(2)};
    int x = 8;
    for (int i = 0; i < leads.size(); ++i) {
        QLabel* label = addLabel(page, leads[i], QRect(x, y + 2, 10, 17), leadNames[i]);
        label->adjustSize();
        x += label->width() + 6;
    }
    // The edit takes its decimals from the field's format, and the lead texts joined by a space
    // are passed as its last argument.
    addNumericEdit(page, field.field, TspSkinNumericEdit::ValueType::Float, field.format.decimals, QRect(x, y, 90, 21),
                   leads.join(QLatin1Char(' ')));
    addLabel(page, captions.tail, QRect(x + 96, y + 2, 10, 17), names[1])->adjustSize();
}

}  // namespace

const TrolleySeries& trolleySeries()
{
    using F = ResultFamily;
    // at(0) throws if the scheme gives no series for the family and chart. Only the first series
    // is kept.
    auto one = [](F family, const QString& chart) { return schemeSeries(CheckingKind::Troll, family, chart).at(0); };
    // Built on the first call only. TractionForce appears twice because the balance chart shows
    // the force rows again.
    static const TrolleySeries series{
        one(F::NetTorque, kTrolleyNetTorqueChart), one(F::TractionForce, kForceChart),
        one(F::Grade, kTrolleyGradeChart),         one(F::DynamicFactor, kDynamicChart),
        one(F::TractionForce, kBalanceChart),      one(F::Resistance, kBalanceChart),
        one(F::Acceleration, kAccelerationChart),  one(F::AccelerationTime, kTimeChart),
        one(F::AccelerationDistance, kDistanceChart),
    };
    return series;
}

// Balance returns only resistance, because balanceForce is not written there. Pages not listed,
// such as TractionByTorque, return an empty list.
ResultSeriesList tabSeries(CheckingPage tab)
{
    const TrolleySeries& s = trolleySeries();
    switch (tab) {
    case P::Traction:
        return {s.force, s.netTorque, s.grade};
    case P::Dynamic:
        return {s.dynamic};
    case P::Balance:
        return {s.resistance};
    case P::Acceleration:
        return {s.acceleration};
    case P::Time:
        return {s.time};
    case P::Distance:
        return {s.distance};
    default:
        return {};
    }
}

void installResultTabs(CheckingWindow& window)
{
    for (const ChartView& view : chartViews())
        buildChart(window, view);

    // y = 574 sits just below the 560-high charts that start at y = 4.
    resultField(pageOf(window, P::Traction), adhesionForceCaptions(), tractionFields().front(),
                {kForceLimitLead, kForceLimitTail, kForceLimitPlane}, 574);
    resultField(pageOf(window, P::Dynamic), adhesionFactorCaptions(), dynamicFields().front(),
                {kDynamicLimitLead, kDynamicLimitTail}, 574);

    QWidget* balance = pageOf(window, P::Balance);
    const BalanceCaptions& balanceTexts = balanceCaptions();
    // Three captions placed 22 px apart, at y = 532, 554 and 576, below the balance chart, which
    // ends at 524.
    const std::pair<QString, QString> captions[] = {
        {kBalanceCaption1, balanceTexts.resistance},
        {kBalanceCaption2, balanceTexts.crossing},
        {kBalanceCaption3, balanceTexts.gear},
    };
    int y = 532;
    for (const auto& [name, caption] : captions) {
        addLabel(balance, caption, QRect(8, y, 1080, 17), name);
        y += 22;
    }
    addMemo(pageOf(window, P::Acceleration), kAccelerationMemo, {}, QRect(4, 490, 1084, 110));
    addNoAccelerationLabel(pageOf(window, P::Time), kTimeNoAccelerationLabel, QRect(4, 610, 1084, 40));
    addNoAccelerationLabel(pageOf(window, P::Distance), kDistanceNoAccelerationLabel, QRect(4, 610, 1084, 40));

    // Last, because the tabs' calculations look up the charts, fields and labels built above.
    defineResultTabs(window);
}

}  // namespace zvk::trolley
