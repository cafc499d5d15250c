#include "manual_gearbox/manual_series.h"

#include "formulas/handler_error.h"
#include "formulas/traction.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "traction_common/checking_window.h"
#include "traction_common/gearbox_tab.h"
#include "traction_common/page_controls.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <map>
#include <utility>

namespace zvk {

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

void addLines(MemoWriter& memo, const QStringList& lines)
{
    for (const QString& line : lines)
        memo.add(line);
}

void memoBlankBefore(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                     bool computed)
{
    addLines(memo, MemoBlanksBefore(rule.memo, gear, computed, gearbox.ratio[7] != 0.0));
}

void memoBlankAfter(MemoWriter& memo, const TabSeriesRule& rule, const GearboxRatios& gearbox, int gear,
                    bool computed)
{
    addLines(memo, MemoBlanksAfter(rule.memo, gear, computed, gearbox.ratio[7] != 0.0));
}

void postSeriesWithMemo(ResultTabRecompute& run, const ResultSeriesList& series, const ManualGearSeriesSet& set,
                        const PerGear<bool>& computed, const TabSeriesRule& rule, const GearboxRatios& gearbox,
                        MemoWriter& memo, const MemoLineOf& lineOf)
{
    std::size_t next = 0;
    for (int g = kReverse; g < int(series.size()); ++g) {
        const bool gearComputed = computed[std::size_t(g)];
        memoBlankBefore(memo, rule, gearbox, g, gearComputed);
        if (gearComputed) {
            postSeriesRows(run, gearSeries(series, g), set.series[next++].rows,
                           [&](const DataSet& row) { memo.add(lineOf(g, row)); });
            if (next == set.series.size()) {
                raiseFailure(set.end);
                refuseIfRefused(set.end);
            }
        }
        memoBlankAfter(memo, rule, gearbox, g, gearComputed);
    }
}

double gearRpmLimit(const CheckingWindow& window, const ManualResultTabsVariant& variant, int gear)
{
    const int index = std::min(std::max(gear, 1), int(variant.gearLimitEdits.size())) - 1;
    return editValue(window, variant.gearLimitEdits[index]);
}

namespace {

// The names of a family's series: gear k appends k to the prefix ("%1" stands for k where the name
// repeats it); the reverse has names of its own, or no series.
struct SeriesNames {
    QString chart;
    const char* dataSet;
    const char* reverseDataSet;
    const char* line;
    const char* reverseLine;
};

SeriesNames namesOf(ResultFamily family)
{
    switch (family) {
    case ResultFamily::TractionForce:
        return {kForceChart, "Query_Temp_F_ot_V%1", "Query_Temp_F_ot_V_R", "LineSeries_F_ot_V_%1", "LineSeries_F_ot_V_R"};
    case ResultFamily::SpeedVsEngineSpeed:
        return {kSpeedRpmChart, "Query_Temp_V%1_ot_nt%1", "Query_Temp_V_ot_nt_R", "LineSeries_V%1_ot_nt_%1",
                "LineSeries_V_ot_nt_R"};
    case ResultFamily::Grade:
        return {kGearGradeChart, "Query_Temp_Uk_ot_V%1", nullptr, "LineSeries_Uk_ot_V_%1", nullptr};
    case ResultFamily::DynamicFactor:
        return {kDynamicChart, "Query_Temp_D_ot_V%1", "Query_Temp_D_ot_V_R", "LineSeries_D_ot_V_%1", "LineSeries_D_ot_V_R"};
    case ResultFamily::Resistance:
        return {kBalanceChart, "Query_Temp_F_soprotiv_%1", "Query_Temp_F_soprotiv_R", "LineSeries_F_soprotiv_%1",
                "LineSeries_F_soprotiv_R"};
    case ResultFamily::Acceleration:
        return {kAccelerationChart, "Query_Temp_a_ot_V%1", "Query_Temp_a_ot_V_R", "LineSeries_a_ot_V_%1",
                "LineSeries_a_ot_V_R"};
    case ResultFamily::AccelerationTime:
        return {kTimeChart, "Query_Temp_t_ot_V%1", "Query_Temp_t_ot_V_R", "LineSeries_t_ot_V_%1", "LineSeries_t_ot_V_R"};
    case ResultFamily::AccelerationDistance:
        return {kDistanceChart, "Query_Temp_s_ot_V%1", "Query_Temp_s_ot_V_R", "LineSeries_s_ot_V_%1",
                "LineSeries_s_ot_V_R"};
    case ResultFamily::Fuel:
        return {kFuelChart, "Query_Temp_G_ot_V%1", "Query_Temp_G_ot_V_R", "LineSeries_G_ot_V%1", "LineSeries_G_ot_V_R"};
    default:
        throw HandlerError(QStringLiteral("the manual-gearbox windows have no series of this family"));
    }
}

int firstGear(const SeriesNames& names) { return names.reverseDataSet ? kReverse : 1; }

QString gearName(const char* name, const char* reverseName, int gear)
{
    return gear == kReverse ? QString::fromLatin1(reverseName) : QString::fromLatin1(name).arg(gear);
}

ResultSeriesList seriesOf(ResultFamily family, int lastGear)
{
    const SeriesNames names = namesOf(family);
    ResultSeriesList series;
    for (int g = firstGear(names); g <= lastGear; ++g) {
        // The truck's grade lines of gears 7 to 10 kept the chart's own names.
        const QString line = family == ResultFamily::Grade && g >= 7 ? QStringLiteral("Series%1").arg(g - 4)
                                                                     : gearName(names.line, names.reverseLine, g);
        series.push_back({family, gearName(names.dataSet, names.reverseDataSet, g), names.chart, line});
    }
    return series;
}

}  // namespace

const ResultSeriesList& manualSeries(ResultFamily family, int lastGear)
{
    // Every showing asks for its lists; the names are built once.
    static std::map<std::pair<ResultFamily, int>, ResultSeriesList> built;
    const std::pair key(family, lastGear);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    return built.emplace(key, seriesOf(family, lastGear)).first->second;
}

ResultSeriesList balanceForceSeries(int lastGear)
{
    ResultSeriesList series = manualSeries(ResultFamily::TractionForce, lastGear);
    for (ResultSeries& s : series) {
        s.chart = kBalanceChart;
        s.line = QStringLiteral("Ballans_") + s.line;
    }
    return series;
}

const ResultSeries& gearSeries(const ResultSeriesList& series, int gear)
{
    const int first = series.empty() ? 0 : firstGear(namesOf(series.front().family));
    return series.at(std::size_t(gear - first));
}

PerGear<std::vector<SeriesPoint>> readGearRows(const CheckingWindow& window, const ResultSeriesList& series,
                                               const PerGear<bool>& gears)
{
    PerGear<std::vector<SeriesPoint>> rows{};
    for (int g = kReverse; g <= kMaxGears; ++g)
        if (gears[std::size_t(g)])
            rows[std::size_t(g)] = readSeriesRows(window, gearSeries(series, g), LeaveAt::last());
    return rows;
}

Chart* addSeriesChart(CheckingWindow& window, QWidget* parent, const QString& title, const QString& bottomAxis,
                      const QString& leftAxis, const QRect& geometry, const ResultSeriesList& series)
{
    Chart* chart = addChart(parent, series.front().chart, title, bottomAxis, leftAxis, geometry);
    bindSeriesLines(window, chart, series);
    return chart;
}

QPlainTextEdit* addResultMemo(QWidget* parent, const QString& name, const QRect& geometry)
{
    QPlainTextEdit* m = addMemo(parent, name, {}, geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setUndoRedoEnabled(false);
    return m;
}

Chart* addRunChart(CheckingWindow& window, CheckingPage page, const QString& title, const QString& bottomAxis,
                   const ResultSeriesList& series, const QString& labelName)
{
    QWidget* parent = window.page(page);
    Chart* chart = addSeriesChart(window, parent, title, bottomAxis, QStringLiteral("V, (км/ч);"),
                                  QRect(4, 30, 1084, 600), series);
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

void postRun(ResultTabRecompute& run, const ResultSeriesList& series, const ManualRunResult& result, QLabel* label)
{
    for (const ManualRunSeries& s : result.series) {
        if (s.captionShown)
            label->setVisible(true);
        if (s.caption)
            label->setText(*s.caption);
        postSeriesRows(run, gearSeries(series, s.gear), s.rows);
        EndSeriesSilently(s.failure);
        if (s.limitReached)
            return;
    }
    raiseFailure(result.end);
}

}  // namespace zvk
