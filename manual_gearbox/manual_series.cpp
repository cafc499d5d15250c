#include "manual_gearbox/manual_series.h"

#include "formulas/checked_math.h"
#include "formulas/handler_error.h"
#include "formulas/manual_traction.h"
#include "formulas/result_walks.h"
#include "formulas/number_format.h"
#include "platform/chart.h"
#include "platform/control_lookup.h"
#include "platform/dataset.h"
#include "platform/db_connection.h"
#include "platform/numeric_edit.h"
#include "platform/ui_service.h"
#include "traction_common/checking_window.h"
#include "traction_common/component_tab.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace zvk {

namespace {

bool blankHolds(Blank blank, const GearboxRatios& gearbox, bool computed)
{
    switch (blank) {
    case Blank::Never:
        return false;
    case Blank::Always:
        return true;
    case Blank::WhenComputed:
        return computed;
    case Blank::WhenColumn7NonZero:
        return gearbox.ratio[7] != 0.0;
    }
    return false;
}

}  // namespace

GearboxRatios readGearbox(const CheckingWindow& window, int lastGear)
{
    const DataSet& row = window.query(kGearboxQuery);
    GearboxRatios g;
    g.ratio[0] = row.asFloat(kReverseRatio);
    g.text[0] = row.asString(kReverseRatio);
    for (int k = 1; k <= lastGear; ++k) {
        const QString column = QString::number(k);
        g.ratio[std::size_t(k)] = row.asFloat(column);
        g.text[std::size_t(k)] = row.asString(column);
    }
    g.count = row.asInteger(kGearCountColumn);
    return g;
}

bool gearPresent(const GearboxRatios& gearbox, int gear)
{
    const std::size_t k = std::size_t(gear);
    return GearRatioPresent(gearbox.text[k], gearbox.ratio[k]);
}

bool gearComputed(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear)
{
    return gearPresent(gearbox, gear) && gearInRule(rule, gearbox, gear);
}

PerGear<bool> computedGears(const TabSeriesRule& rule, const GearboxRatios& gearbox, int lastGear)
{
    PerGear<bool> computed{};
    for (int g = kReverse; g <= lastGear; ++g)
        computed[std::size_t(g)] = gearComputed(rule, gearbox, g);
    return computed;
}

bool gearInRule(const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear)
{
    if (gear <= 0 || gear >= int(rule.gears.size()))
        return gear <= 0;
    const GearCondition& c = rule.gears[std::size_t(gear)];
    const std::size_t k = std::size_t(gear);
    return gearbox.count >= c.minCount && (!c.needsText || !gearbox.text[k].isEmpty())
           && (!c.needsNonZero || gearbox.ratio[k] != 0.0) && (!c.needsColumn7NonZero || gearbox.ratio[7] != 0.0);
}

void memoBlankBefore(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                     bool computed)
{
    const MemoLayout layout = gear < int(rule.memo.size()) ? rule.memo[std::size_t(gear)] : MemoLayout{};
    if (blankHolds(layout.before, gearbox, computed))
        memo.add(QString());
}

void memoBlankAfter(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                    bool computed)
{
    const MemoLayout layout = gear < int(rule.memo.size()) ? rule.memo[std::size_t(gear)] : MemoLayout{};
    if (blankHolds(layout.after, gearbox, computed))
        memo.add(QString());
}

double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear)
{
    const int index = std::min(std::max(gear, 1), int(variant.gearLimitEdits.size())) - 1;
    return editValue(window, variant.gearLimitEdits[index]);
}

namespace {

// Data set and chart line names of a family: gear k appends k to the prefix ("%1" stands for k
// where the name repeats it); the reverse has names of its own.
struct SeriesNames {
    ResultFamily family;
    const char* dataSet;
    const char* reverseDataSet;
    const char* line;
    const char* reverseLine;
};

constexpr SeriesNames kSeriesNames[] = {
    {ResultFamily::TractionForce, "Query_Temp_F_ot_V%1", "Query_Temp_F_ot_V_R", "LineSeries_F_ot_V_%1", "LineSeries_F_ot_V_R"},
    {ResultFamily::SpeedVsEngineSpeed, "Query_Temp_V%1_ot_nt%1", "Query_Temp_V_ot_nt_R", "LineSeries_V%1_ot_nt_%1",
     "LineSeries_V_ot_nt_R"},
    {ResultFamily::Grade, "Query_Temp_Uk_ot_V%1", nullptr, "LineSeries_Uk_ot_V_%1", nullptr},
    {ResultFamily::DynamicFactor, "Query_Temp_D_ot_V%1", "Query_Temp_D_ot_V_R", "LineSeries_D_ot_V_%1", "LineSeries_D_ot_V_R"},
    {ResultFamily::Resistance, "Query_Temp_F_soprotiv_%1", "Query_Temp_F_soprotiv_R", "LineSeries_F_soprotiv_%1",
     "LineSeries_F_soprotiv_R"},
    {ResultFamily::Acceleration, "Query_Temp_a_ot_V%1", "Query_Temp_a_ot_V_R", "LineSeries_a_ot_V_%1", "LineSeries_a_ot_V_R"},
    {ResultFamily::AccelerationTime, "Query_Temp_t_ot_V%1", "Query_Temp_t_ot_V_R", "LineSeries_t_ot_V_%1",
     "LineSeries_t_ot_V_R"},
    {ResultFamily::AccelerationDistance, "Query_Temp_s_ot_V%1", "Query_Temp_s_ot_V_R", "LineSeries_s_ot_V_%1",
     "LineSeries_s_ot_V_R"},
    {ResultFamily::Fuel, "Query_Temp_G_ot_V%1", "Query_Temp_G_ot_V_R", "LineSeries_G_ot_V%1", "LineSeries_G_ot_V_R"},
};

QString seriesName(ResultFamily family, int gear, bool line)
{
    for (const SeriesNames& names : kSeriesNames) {
        if (names.family != family)
            continue;
        const char* name = gear == kReverse ? (line ? names.reverseLine : names.reverseDataSet)
                                            : (line ? names.line : names.dataSet);
        if (name)
            return gear == kReverse ? QString::fromLatin1(name) : QString::fromLatin1(name).arg(gear);
    }
    throw HandlerError(QStringLiteral("no series %1 of this family").arg(gear));
}

}  // namespace

QString seriesDataSet(ResultFamily family, int gear)
{
    return seriesName(family, gear, false);
}

QString seriesLine(ResultFamily family, int gear)
{
    // The truck's grade lines of gears 7 to 10 kept the chart's own names.
    if (family == ResultFamily::Grade && gear >= 7)
        return QStringLiteral("Series%1").arg(gear - 4);
    return seriesName(family, gear, true);
}

QStringList familyDataSets(ResultFamily family, int firstGear, int lastGear)
{
    QStringList names;
    for (int g = firstGear; g <= lastGear; ++g)
        names << seriesDataSet(family, g);
    return names;
}

std::vector<ChartSeriesName> familyLines(const QString& chart, ResultFamily family, int firstGear, int lastGear)
{
    std::vector<ChartSeriesName> names;
    for (int g = firstGear; g <= lastGear; ++g)
        names.push_back({chart, seriesLine(family, g)});
    return names;
}

void bindFamilyLines(CheckingWindow& window, Chart* chart, ResultFamily family, int firstGear, int lastGear,
                     const QString& linePrefix)
{
    const ResultFamilyColumns& columns = resultFamilyColumns(family);
    for (int g = firstGear; g <= lastGear; ++g) {
        ChartSeries* s = chart->addLineSeries(linePrefix + seriesLine(family, g));
        s->setDataSource(&window.query(seriesDataSet(family, g)), columns.chartX, columns.chartY);
    }
}

Chart* addFamilyChart(CheckingWindow& window, QWidget* parent, const QString& name, const QString& title,
                      const QString& bottomAxis, const QString& leftAxis, const QRect& geometry,
                      ResultFamily family, int lastGear)
{
    Chart* chart = addChart(parent, name, title, bottomAxis, leftAxis, geometry);
    bindFamilyLines(window, chart, family, kReverse, lastGear);
    return chart;
}

std::vector<SeriesPoint> readPairs(DataSet& dataSet, const QString& valueColumn)
{
    std::vector<SeriesPoint> rows;
    const int count = dataSet.RecordCount();
    rows.reserve(std::size_t(count));
    const int v = dataSet.fieldIndex(kSpeedColumn);
    const int value = dataSet.fieldIndex(valueColumn);
    for (int r = 0; r < count; ++r)
        rows.push_back({dataSet.value(r, v).toDouble(), dataSet.value(r, value).toDouble()});
    if (count > 0)
        dataSet.Last();
    return rows;
}

PerGear<std::vector<SeriesPoint>> readSeriesPairs(const CheckingWindow& window, ResultFamily family,
                                                  const PerGear<bool>& gears)
{
    PerGear<std::vector<SeriesPoint>> rows{};
    for (int g = kReverse; g <= kMaxGears; ++g)
        if (gears[std::size_t(g)])
            rows[std::size_t(g)] = readPairs(window.query(seriesDataSet(family, g)), resultFamilyColumns(family).value);
    return rows;
}

QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry)
{
    QPlainTextEdit* m = addMemo(parent, name, {}, geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setUndoRedoEnabled(false);
    return m;
}

ManualVehicle readVehicle(const CheckingWindow& window, const ManualResultTabsVariant& variant)
{
    ManualVehicle in;
    in.r = dynamicRadius(window);
    in.i0 = axleRatio(window);
    in.m = editValue(window, kGrossMassEdit);
    in.A = editValue(window, kFrontalAreaEdit);
    in.kw = editValue(window, kAirResistanceEdit);
    in.f = editValue(window, kRollingResistanceEdit);
    in.phi = editValue(window, kAdhesionCoefficientEdit);
    in.ma = window.query(variant.vehicleQuery).asFloat(variant.axleMassColumn);
    return in;
}

std::vector<double> readNetTorqueSpeeds(const CheckingWindow& window)
{
    std::vector<double> speeds;
    for (const SeriesPoint& row : readNetTorque(window))
        speeds.push_back(row.x);
    return speeds;
}

QString gearPrefix(int gear)
{
    return gear == kReverse ? QStringLiteral("R перед:") : QStringLiteral("%1-я перед:").arg(gear);
}

Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& chartName, const QString& title,
                   const QString& bottomAxis, ResultFamily family, int lastGear, const QString& labelName)
{
    QWidget* parent = window.page(page);
    Chart* chart = addFamilyChart(window, parent, chartName, title, bottomAxis, QStringLiteral("V, (км/ч);"),
                                  QRect(4, 30, 1084, 600), family, lastGear);
    chart->setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    chart->setAxisLabelAngle(Chart::Axis::Bottom, 90);
    chart->setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    chart->setAxisLabelDecimals(Chart::Axis::Left, 0);
    QLabel* label = addLabel(parent, QStringLiteral("До скорости...км/ч разгон за ...с."), QRect(4, 6, 800, 17), labelName);
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    label->setVisible(false);
    addReverseNote(parent, QRect(4, 640, 600, 17));
    return chart;
}

void postSeries(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, int gear,
                const std::vector<SeriesPoint>& rows, const std::function<void(const DataSet& row)>& afterRow)
{
    const ResultFamilyColumns& columns = resultFamilyColumns(family);
    DataSet& out = window.query(seriesDataSet(family, gear));
    for (int p = 0; p < int(rows.size()); ++p) {
        const SeriesPoint& row = rows[std::size_t(p)];
        run.appendRow(out, {{columns.argument, row.x}, {columns.value, row.y}}, p);
        if (afterRow)
            afterRow(out);
    }
}

void postSeriesSet(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const ManualGearSeriesSet& set)
{
    for (const ManualGearSeries& series : set.series)
        postSeries(run, window, family, series.gear, series.rows);
    rethrowFailure(set.failure);
}

void rethrowFailure(const std::exception_ptr& failure)
{
    if (failure)
        std::rethrow_exception(failure);
}

void postRun(ResultTabRecompute& run, CheckingWindow& window, ResultFamily family, const ManualRunResult& result,
             QLabel* label)
{
    for (const ManualRunSeries& series : result.series) {
        if (series.captionShown)
            label->setVisible(true);
        if (series.caption)
            label->setText(*series.caption);
        postSeries(run, window, family, series.gear, series.rows);
        EndSeriesSilently(series.failure);
        if (series.limitReached)
            return;
    }
    rethrowFailure(result.failure);
}

}  // namespace zvk
