/*
 * Builds one fixed table of result rows for each of the five checking windows and answers every
 * lookup by filtering that table. The Rows builder appends one SchemeRow per chart line and
 * derives a data set's name from its table unless a row names it. The automatic, manual and
 * trolleybus builders use it, and resultScheme keeps the five tables as function-local statics.
 * The bindings, the connect's wipe list, single data-set lookups and per-chart series lists all
 * read from resultScheme, ordering rows either by scheme order or by seriesRank.
 */
#include "traction_common/result_scheme.h"

#include "traction_common/control_names.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace zvk {

namespace {

using F = ResultFamily;

// Names that several windows' tables share.
const QString kResultQueryPrefix = QStringLiteral("Query_Temp_");
const QString kNetTorqueLine = QStringLiteral("LineSeries_M_engin_otbor");
const QString kGearGradeLinePrefix = QStringLiteral("LineSeries_Uk_ot_V_");
const QString kTopGradeQuery = QStringLiteral("Query_Temp_Uk_ot_V");
const QString kReverseTopGradeQuery = QStringLiteral("Query_Temp_Uk_ot_V_R");
const QString kGradeLine = QStringLiteral("LineSeries_Uk_ot_V");
const QString kReverseGradeLine = QStringLiteral("LineSeries_Uk_ot_V_R");
const QString kFirstDynamicLine = QStringLiteral("LineSeries_D_ot_V_1");
const QString kFirstAccelerationLine = QStringLiteral("LineSeries_a_ot_V_1");
// QString::arg replaces both %1 markers with the same value, so kSpeedRpmGearLine.arg(3) gives
// "LineSeries_V3_ot_nt_3".
const QString kSpeedRpmGearLine = QStringLiteral("LineSeries_V%1_ot_nt_%1");  // "%1" stands for the gear

QString gear(int g) { return QString::number(g); }

// Only the last character counts: "1_100_R", "0_R" and "R" are reverse; "1_100", "0", "1" and ""
// are not.
bool isReverse(const QString& series) { return series.endsWith(QLatin1Char('R')); }

// Rows as a window's table lists them. A data set is named after its table ("Query_Temp_" + the
// table's name without "Tab_Temp_") unless the row names it.
class Rows {
public:
    // A row whose data set follows its table's name.
    Rows& add(F family, const QString& series, const QString& chart, const QString& line, bool wiped)
    {
        // The data set drops the table name's first nine characters (the length of "Tab_Temp_"),
        // so a table "Tab_Temp_X" gives "Query_Temp_X". The net torque family uses kNetTorqueQuery
        // instead, whatever its table.
        const QString table = resultTableName(family, series);
        const QString dataSet = family == F::NetTorque ? kNetTorqueQuery
                                                        : kResultQueryPrefix + table.mid(int(qstrlen("Tab_Temp_")));
        return named(family, series, dataSet, chart, line, wiped);
    }
    // A row whose data set has a name of its own.
    Rows& named(F family, const QString& series, const QString& dataSet, const QString& chart, const QString& line,
                bool wiped)
    {
        // The braces fill SchemeRow in its field order: family, series, dataSet, table, chart,
        // line, wipedAtConnect. The table is derived here too, so a row with its own data set name
        // still records the table it is bound to.
        rows_.push_back({family, series, dataSet, resultTableName(family, series), chart, line, wiped});
        return *this;
    }
    // The family's rows on one chart drawn again on another, each line named after its first one.
    Rows& drawnAgain(F family, const QString& fromChart, const QString& chart, const QString& linePrefix)
    {
        // Copies are gathered apart and appended after the loop, because pushing into rows_ while
        // iterating it could reallocate and invalidate the loop. Only rows added before this call
        // are copied.
        std::vector<SchemeRow> again;
        for (const SchemeRow& row : rows_) {
            if (row.family == family && row.chart == fromChart) {
                again.push_back(row);
                again.back().chart = chart;
                // Each copy keeps its data set, table and wipe flag, so that data set then has two
                // rows. With prefix "Ballans_", a line "LineSeries_F_ot_V_2" becomes
                // "Ballans_LineSeries_F_ot_V_2".
                again.back().line = linePrefix + row.line;
            }
        }
        rows_.insert(rows_.end(), again.begin(), again.end());
        return *this;
    }
    // Moves the rows out and leaves the builder without rows, so each scheme function takes them
    // once, at its end.
    std::vector<SchemeRow> take() { return std::move(rows_); }

private:
    std::vector<SchemeRow> rows_;
};

// ---- the windows with an automatic transmission ----------------------------------------------------

// gearOneDynamicLine: the line that draws the dynamic factor of gear 1, which the two windows name
// differently.
std::vector<SchemeRow> automaticScheme(const QString& gearOneDynamicLine)
{
    Rows r;
    // The gear series gearSeries gives for 1 to 6, then the forward and reverse converter series.
    // The lambda below and the traction force loop walk this list in this order.
    const QStringList all = gearSeries(1, 6) + QStringList{QStringLiteral("1_100"), QStringLiteral("1_100_R")};
    // The connect wipes every forward series of the families it wipes.
    auto add = [&](F family, const QString& chart, const QString& linePrefix, bool wipedFamily) {
        // A reverse series is never wiped, even in a family that is.
        for (const QString& s : all)
            r.add(family, s, chart, linePrefix + s, wipedFamily && !isReverse(s));
    };
    // Net torque goes first, so it heads the bindings and the wipe list.
    r.add(F::NetTorque, {}, kTorqueChart, kNetTorqueLine, true);
    for (const QString& s : all) {
        // Each traction force series gets two rows on one data set, one per chart. The balance
        // line has no underscore before the series, e.g. "LineSeries_balance_F_ot_V1_100".
        r.add(F::TractionForce, s, kForceChart, QStringLiteral("LineSeries_F_ot_V_") + s, !isReverse(s));
        r.add(F::TractionForce, s, kBalanceChart, QStringLiteral("LineSeries_balance_F_ot_V") + s, !isReverse(s));
    }
    // The acceleration lines do not follow their tables.
    r.add(F::Acceleration, gear(1), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_6"), true)
        .add(F::Acceleration, gear(2), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_1_09"), true)
        .add(F::Acceleration, gear(3), kAccelerationChart, kFirstAccelerationLine, true)
        .add(F::Acceleration, gear(4), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_2"), true)
        .add(F::Acceleration, gear(5), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_3"), true)
        .add(F::Acceleration, gear(6), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_4"), true)
        .add(F::Acceleration, QStringLiteral("1_100"), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_5"), true)
        .add(F::Acceleration, QStringLiteral("1_100_R"), kAccelerationChart, QStringLiteral("LineSeries_a_ot_V1_100_R"), false);
    add(F::AccelerationTime, kTimeChart, QStringLiteral("LineSeries_t_ot_V_"), true);
    add(F::AccelerationDistance, kDistanceChart, QStringLiteral("LineSeries_s_ot_V_"), true);
    // The force lines against engine speed do not follow their tables: gear 1 is drawn by _6,
    // gears 2 to 6 by _1 to _5.
    for (int g = 1; g <= 6; ++g)
        r.add(F::ForceVsEngineSpeed, gear(g), kRpmForceChart, QStringLiteral("LineSeries_F_ot_nt_%1").arg(g == 1 ? 6 : g - 1), false);
    r.add(F::ForceVsEngineSpeed, QStringLiteral("1_100"), kRpmForceChart, QStringLiteral("LineSeries_F_ot_nt1_100"), false)
        .add(F::ForceVsEngineSpeed, QStringLiteral("1_100_R"), kRpmForceChart, QStringLiteral("LineSeries_F_ot_nt1_100_R"), false);
    // Tab_Temp_V<g>_ot_nt<series>: the converter series are gear 1's.
    for (int g = 1; g <= 6; ++g)
        r.add(F::SpeedVsEngineSpeed, gear(g), kSpeedRpmChart, kSpeedRpmGearLine.arg(g), false);
    r.add(F::SpeedVsEngineSpeed, QStringLiteral("1_100"), kSpeedRpmChart, QStringLiteral("LineSeries_V1_ot_nt1_100"), false)
        .add(F::SpeedVsEngineSpeed, QStringLiteral("1_100_R"), kSpeedRpmChart, QStringLiteral("LineSeries_V1_ot_nt1_100_R"), false);
    // The grade rows are never wiped by the connect, and connectWipeList does not list this family
    // at all.
    add(F::Grade, kGearGradeChart, kGearGradeLinePrefix, false);
    // The top-grade data sets have names of their own; series "" and "R" share one chart.
    r.named(F::GradePerSeries, {}, kTopGradeQuery, kTopGradeChart, kGradeLine, false)
        .named(F::GradePerSeries, QStringLiteral("R"), kReverseTopGradeQuery, kTopGradeChart, kReverseGradeLine, false);
    for (int g = 1; g <= 6; ++g)
        r.add(F::DynamicFactor, gear(g), kDynamicChart, g == 1 ? gearOneDynamicLine : QStringLiteral("LineSeries_D_ot_V_") + gear(g), true);
    // The forward converter series is drawn by the line named for gear 1.
    r.add(F::DynamicFactor, QStringLiteral("1_100"), kDynamicChart, kFirstDynamicLine, true)
        .add(F::DynamicFactor, QStringLiteral("1_100_R"), kDynamicChart, QStringLiteral("LineSeries_D_ot_V_1_100_R"), false);
    // Resistance starts at series 0. Its reverse is the named "0_R" row below, with a data set of
    // its own.
    for (const QString& s : gearSeries(0, 6))
        r.add(F::Resistance, s, kBalanceChart, QStringLiteral("LineSeries_F_soprotiv_") + s, true);
    r.named(F::Resistance, QStringLiteral("0_R"), QStringLiteral("Query_Temp_F_soprotiv_100_R"), kBalanceChart,
            QStringLiteral("LineSeries_F_soprotiv_100_R"), false);
    // The fuel lines of gears 2 to 6 do not follow their tables.
    r.add(F::Fuel, gear(0), kFuelChart, QStringLiteral("LineSeries_G_ot_V0"), true)
        .add(F::Fuel, gear(1), kFuelChart, QStringLiteral("LineSeries_G_ot_V1"), true)
        .add(F::Fuel, gear(2), kFuelChart, QStringLiteral("LineSeries_G_ot_V4"), true)
        .add(F::Fuel, gear(3), kFuelChart, QStringLiteral("LineSeries_G_ot_V5"), true)
        .add(F::Fuel, gear(4), kFuelChart, QStringLiteral("LineSeries_G_ot_V6"), true)
        .add(F::Fuel, gear(5), kFuelChart, QStringLiteral("LineSeries_G_ot_V2"), true)
        .add(F::Fuel, gear(6), kFuelChart, QStringLiteral("LineSeries_G_ot_V3"), true)
        .add(F::Fuel, QStringLiteral("0_R"), kFuelChart, QStringLiteral("LineSeries_G_ot_V0_R"), false);
    return r.take();
}

// ---- the windows with a manual gearbox --------------------------------------------------------------

// Gears 1 to lastGear, each with tables of its own, and the reverse gear written into the reverse
// tables of the converter series (a data set "…_R" of its own in each family but the grade).
std::vector<SchemeRow> manualScheme(int lastGear)
{
    Rows r;
    // gearLine: the line of gear k, "%1" standing for k.
    auto family = [&](F f, const QString& chart, const QString& gearLine, const QString& reverseSeries,
                      const QString& reverseDataSet, const QString& reverseLine, bool wiped) {
        // Gears run from 1 to lastGear, so the bus (6) and the truck (10) share this builder. The
        // reverse row after them is never wiped, whatever the family's flag.
        for (int g = 1; g <= lastGear; ++g)
            r.add(f, gear(g), chart, gearLine.arg(g), wiped);
        r.named(f, reverseSeries, reverseDataSet, chart, reverseLine, false);
    };
    r.add(F::NetTorque, {}, kTorqueChart, kNetTorqueLine, true);
    // drawnAgain below copies only the traction rows present at that point, so this family must be
    // added first. The copies include the reverse row, since it too is on the force chart.
    family(F::TractionForce, kForceChart, QStringLiteral("LineSeries_F_ot_V_%1"), QStringLiteral("1_100_R"),
           QStringLiteral("Query_Temp_F_ot_V_R"), QStringLiteral("LineSeries_F_ot_V_R"), true);
    // Tab 9 draws the traction force again under the resistance lines.
    r.drawnAgain(F::TractionForce, kForceChart, kBalanceChart, QStringLiteral("Ballans_"));
    family(F::SpeedVsEngineSpeed, kSpeedRpmChart, kSpeedRpmGearLine, QStringLiteral("1_100_R"),
           QStringLiteral("Query_Temp_V_ot_nt_R"), QStringLiteral("LineSeries_V_ot_nt_R"), false);
    // No reverse grade; the truck's grade lines of gears 7 to 10 kept the chart's own names.
    for (int g = 1; g <= lastGear; ++g)
        r.add(F::Grade, gear(g), kGearGradeChart,
              g >= 7 ? QStringLiteral("Series%1").arg(g - 4) : kGearGradeLinePrefix + gear(g), false);
    r.named(F::GradePerSeries, {}, kTopGradeQuery, kTopGradeChart, kGradeLine, false)
        .named(F::GradePerSeries, QStringLiteral("R"), kReverseTopGradeQuery, kTopGradeChart, kReverseGradeLine, false);
    // The grade chart's two converter lines, which these windows leave empty.
    r.add(F::Grade, QStringLiteral("1_100"), kGearGradeChart, kGearGradeLinePrefix + QStringLiteral("1_100"), false)
        .add(F::Grade, QStringLiteral("1_100_R"), kGearGradeChart, kGearGradeLinePrefix + QStringLiteral("1_100_R"), false);
    family(F::DynamicFactor, kDynamicChart, QStringLiteral("LineSeries_D_ot_V_%1"), QStringLiteral("R"),
           QStringLiteral("Query_Temp_D_ot_V_R"), QStringLiteral("LineSeries_D_ot_V_R"), true);
    // As in the automatic windows, the reverse resistance series is "0_R", but here its data set
    // is Query_Temp_F_soprotiv_R.
    family(F::Resistance, kBalanceChart, QStringLiteral("LineSeries_F_soprotiv_%1"), QStringLiteral("0_R"),
           QStringLiteral("Query_Temp_F_soprotiv_R"), QStringLiteral("LineSeries_F_soprotiv_R"), true);
    family(F::Acceleration, kAccelerationChart, QStringLiteral("LineSeries_a_ot_V_%1"), QStringLiteral("1_100_R"),
           QStringLiteral("Query_Temp_a_ot_V_R"), QStringLiteral("LineSeries_a_ot_V_R"), true);
    family(F::AccelerationTime, kTimeChart, QStringLiteral("LineSeries_t_ot_V_%1"), QStringLiteral("1_100_R"),
           QStringLiteral("Query_Temp_t_ot_V_R"), QStringLiteral("LineSeries_t_ot_V_R"), true);
    family(F::AccelerationDistance, kDistanceChart, QStringLiteral("LineSeries_s_ot_V_%1"), QStringLiteral("1_100_R"),
           QStringLiteral("Query_Temp_s_ot_V_R"), QStringLiteral("LineSeries_s_ot_V_R"), true);
    // Here the fuel gears follow the line template directly, e.g. gear 4 draws
    // "LineSeries_G_ot_V4".
    family(F::Fuel, kFuelChart, QStringLiteral("LineSeries_G_ot_V%1"), QStringLiteral("0_R"),
           QStringLiteral("Query_Temp_G_ot_V_R"), QStringLiteral("LineSeries_G_ot_V_R"), true);
    return r.take();
}

// ---- the trolleybus window ----------------------------------------------------------------------

// One series per family. The connect leaves the grade and distance tables to their own tabs,
// which empty them before writing.
std::vector<SchemeRow> trolleybusScheme()
{
    // Every family's single series is "1", which seriesRank puts at 2.
    const QString one = gear(1);
    Rows r;
    // Net torque goes to the trolleybus's own torque chart. The traction force again has two rows
    // on one data set, on the force and balance charts.
    r.add(F::NetTorque, {}, kTrolleyNetTorqueChart, kNetTorqueLine, true)
        .add(F::TractionForce, one, kForceChart, QStringLiteral("LineSeries_F_ot_V_1"), true)
        .add(F::TractionForce, one, kBalanceChart, QStringLiteral("LineSeries_F_V_6"), true)
        .add(F::Grade, one, kTrolleyGradeChart, QStringLiteral("LineSeries_Uk_ot_V_1"), false)
        .add(F::DynamicFactor, one, kDynamicChart, kFirstDynamicLine, true)
        .add(F::Resistance, one, kBalanceChart, QStringLiteral("LineSeries_F_soprotiv"), true)
        .add(F::Acceleration, one, kAccelerationChart, kFirstAccelerationLine, true)
        .add(F::AccelerationTime, one, kTimeChart, QStringLiteral("LineSeries_t_ot_V_1"), true)
        .add(F::AccelerationDistance, one, kDistanceChart, QStringLiteral("LineSeries_s_ot_V_1"), false);
    return r.take();
}

// Reverse, forward, then the gears in ascending order.
int seriesRank(const QString& series)
{
    // Example ranks: "R", "0_R" and "1_100_R" give 0. "1_100", "" and "0" give 1, being no number
    // or zero. "1" gives 2 and "10" gives 11. Callers sort stably, so equal ranks keep their
    // scheme order.
    if (isReverse(series))
        return 0;
    bool isGear = false;
    const int g = series.toInt(&isGear);
    return isGear && g > 0 ? 1 + g : 1;
}

}  // namespace

const std::vector<SchemeRow>& resultScheme(CheckingKind window)
{
    // All five tables are declared before the switch, so the first call builds every one,
    // whichever window asks. They then live for the rest of the program, and returned references
    // stay valid. The two automatic windows differ only in gear 1's dynamic line, the manual ones
    // only in their last gear.
    static const std::vector<SchemeRow> busAutomatic = automaticScheme(QStringLiteral("LineSeries_D_ot_V_1_100"));
    static const std::vector<SchemeRow> truckAutomatic = automaticScheme(QStringLiteral("LineSeries_D_ot_V_1_095"));
    static const std::vector<SchemeRow> busManual = manualScheme(6);
    static const std::vector<SchemeRow> truckManual = manualScheme(10);
    static const std::vector<SchemeRow> trolleybus = trolleybusScheme();
    // CheckingKind::Troll, and any value the switch does not list, reaches the trolleybus table.
    switch (window) {
    case CheckingKind::BusGmp:
        return busAutomatic;
    case CheckingKind::TruckGmp:
        return truckAutomatic;
    case CheckingKind::BusMeh:
        return busManual;
    case CheckingKind::TruckMeh:
        return truckManual;
    case CheckingKind::Troll:
        break;
    }
    return trolleybus;
}

namespace {

// Keeps the first row of each data set, in scheme order, so a data set drawn on two charts is
// bound once, to that row's table.
QVector<ResultBinding> bindingsOf(CheckingKind window)
{
    QVector<ResultBinding> out;
    QSet<QString> seen;
    for (const SchemeRow& row : resultScheme(window)) {
        if (seen.contains(row.dataSet))
            continue;
        seen.insert(row.dataSet);
        out.append({row.dataSet, row.table});
    }
    return out;
}

}  // namespace

const QVector<ResultBinding>& resultBindings(CheckingKind window)
{
    // Built once, in enum order; indexing by int(window) needs BusGmp to Troll to be the values 0
    // to 4.
    static const QVector<ResultBinding> bindings[] = {bindingsOf(CheckingKind::BusGmp), bindingsOf(CheckingKind::TruckGmp),
                                                      bindingsOf(CheckingKind::BusMeh), bindingsOf(CheckingKind::TruckMeh),
                                                      bindingsOf(CheckingKind::Troll)};
    return bindings[int(window)];
}

// A linear search that returns an empty QString when the window has no such data set.
QString boundResultTable(CheckingKind window, const QString& dataSet)
{
    for (const ResultBinding& b : resultBindings(window)) {
        if (b.dataSet == dataSet)
            return b.table;
    }
    return {};
}

QStringList connectWipeList(CheckingKind window)
{
    // Families not listed here (grade, top grade, force and speed against engine speed) never
    // enter the wipe list, whatever their rows' flags.
    const F order[] = {F::NetTorque,    F::TractionForce,    F::DynamicFactor,        F::Resistance,
                       F::Acceleration, F::AccelerationTime, F::AccelerationDistance, F::Fuel};
    QStringList out;
    for (const F family : order) {
        std::vector<const SchemeRow*> rows;
        for (const SchemeRow& row : resultScheme(window)) {
            // Skips a data set that an earlier family already added, or that this family's list
            // already holds through another chart's row. The two traction force charts therefore
            // add each data set once.
            if (row.family == family && row.wipedAtConnect && !out.contains(row.dataSet)
                && std::none_of(rows.begin(), rows.end(), [&](const SchemeRow* r) { return r->dataSet == row.dataSet; }))
                rows.push_back(&row);
        }
        // Within a family, rank-1 series such as "1_100" or "0" come before the gears, then gears
        // in ascending order. No reverse row in these schemes is flagged, so rank 0 never appears
        // here.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SchemeRow* a, const SchemeRow* b) { return seriesRank(a->series) < seriesRank(b->series); });
        for (const SchemeRow* row : rows)
            out << row->dataSet;
    }
    return out;
}

QString schemeDataSet(CheckingKind window, ResultFamily family, const QString& series)
{
    // Takes the first row with that family and series. Rows of one series on several charts share
    // the data set, so any of them gives the same name.
    const std::vector<SchemeRow>& scheme = resultScheme(window);
    const auto row = std::find_if(scheme.begin(), scheme.end(),
                                  [&](const SchemeRow& r) { return r.family == family && r.series == series; });
    if (row == scheme.end())
        throw std::logic_error("no result series " + series.toStdString());
    return row->dataSet;
}

ResultSeries netTorqueSeries(CheckingKind window)
{
    const std::vector<SchemeRow>& scheme = resultScheme(window);
    // The result is dereferenced without an end check. Each builder adds a NetTorque row first, so
    // the search stops at the scheme's first row.
    return std::find_if(scheme.begin(), scheme.end(), [](const SchemeRow& r) { return r.family == F::NetTorque; })
        ->resultSeries();
}

// Returns an empty list when the chart draws none of the family. The sort keeps scheme order among
// equal ranks.
ResultSeriesList schemeSeries(CheckingKind window, ResultFamily family, const QString& chart)
{
    std::vector<const SchemeRow*> rows;
    for (const SchemeRow& row : resultScheme(window)) {
        if (row.family == family && row.chart == chart)
            rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SchemeRow* a, const SchemeRow* b) { return seriesRank(a->series) < seriesRank(b->series); });
    ResultSeriesList out;
    for (const SchemeRow* row : rows)
        out.push_back(row->resultSeries());
    return out;
}

ResultSeriesList schemeSeries(CheckingKind window, ResultFamily family, const QString& chart, const QStringList& series)
{
    const std::vector<SchemeRow>& scheme = resultScheme(window);
    ResultSeriesList out;
    for (const QString& s : series) {
        // Order and repeats follow the given list, not the scheme; each name takes the first row
        // matching family, chart and series.
        const auto row = std::find_if(scheme.begin(), scheme.end(), [&](const SchemeRow& r) {
            return r.family == family && r.chart == chart && r.series == s;
        });
        if (row == scheme.end())
            throw std::logic_error("no result series " + s.toStdString() + " on " + chart.toStdString());
        out.push_back(row->resultSeries());
    }
    return out;
}

}  // namespace zvk
