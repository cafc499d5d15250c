#include "hydromech/automatic_series.h"

#include "hydromech/automatic_names.h"
#include "platform/dataset.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/tab_variants.h"

#include <QStringList>

namespace zvk {

namespace {

const QString kTractionFamily = QStringLiteral("F_ot_V");

// The series by their table suffix, in series order.
QStringList suffixes()
{
    QStringList out{QStringLiteral("1_100_R"), QStringLiteral("1_100")};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        out << QString::number(g);
    return out;
}

// One series per suffix: data set and line named from it.
template <class DataSetOf, class LineOf>
ResultSeriesList seriesOfSuffixes(ResultFamily family, const QString& chart, DataSetOf dataSetOf, LineOf lineOf)
{
    ResultSeriesList out;
    const QStringList all = suffixes();
    for (int s = 0; s < all.size(); ++s)
        out.push_back({family, dataSetOf(all[s]), chart, lineOf(s, all[s])});
    return out;
}

// "Query_Temp_" + the table family + suffix, drawn by prefix + suffix.
ResultSeriesList prefixedSeries(ResultFamily family, const QString& tableFamily, const QString& chart,
                                const QString& linePrefix)
{
    return seriesOfSuffixes(
        family, chart, [&](const QString& suffix) { return kResultQueryPrefix + tableFamily + suffix; },
        [&](int, const QString& suffix) { return linePrefix + suffix; });
}

// Data sets as listed, each drawn by the line of the same place.
ResultSeriesList listedSeries(ResultFamily family, const QString& chart, const QStringList& dataSets,
                              const QStringList& lines)
{
    ResultSeriesList out;
    for (int s = 0; s < dataSets.size(); ++s)
        out.push_back({family, dataSets[s], chart, lines[s]});
    return out;
}

bool isGear(int series) { return series >= gearSeriesIndex(1); }
int gearOf(int series) { return series - gearSeriesIndex(1) + 1; }

}  // namespace

ResultSeriesList tractionForceSeries()
{
    return prefixedSeries(ResultFamily::TractionForce, kTractionFamily, kForceChart, QStringLiteral("LineSeries_F_ot_V_"));
}

ResultSeriesList turbineForceSeries()
{
    // The force lines do not follow their tables: gear 1 is drawn by _6, gears 2 to 6 by _1 to _5.
    return seriesOfSuffixes(
        ResultFamily::ForceVsEngineSpeed, kRpmForceChart,
        [](const QString& suffix) { return kResultQueryPrefix + kTurbineForceFamily + suffix; },
        [](int s, const QString& suffix) {
            if (!isGear(s))
                return QStringLiteral("LineSeries_F_ot_nt") + suffix;
            const int gear = gearOf(s);
            return QStringLiteral("LineSeries_F_ot_nt_%1").arg(gear == 1 ? 6 : gear - 1);
        });
}

ResultSeriesList turbineSpeedSeries()
{
    // Tab_Temp_V<g>_ot_nt<series>: the converter series are gear 1's.
    return seriesOfSuffixes(
        ResultFamily::SpeedVsEngineSpeed, kSpeedRpmChart,
        [](const QString& suffix) {
            return QStringLiteral("Query_Temp_V%1_ot_nt%2").arg(suffix.section(QLatin1Char('_'), 0, 0), suffix);
        },
        [](int s, const QString& suffix) {
            return isGear(s) ? QStringLiteral("LineSeries_V%1_ot_nt_%1").arg(suffix) : QStringLiteral("LineSeries_V1_ot_nt") + suffix;
        });
}

ResultSeriesList gradeSeries()
{
    ResultSeriesList out = prefixedSeries(ResultFamily::Grade, kGradeFamily, kGearGradeChart, kGearGradeLinePrefix);
    out.push_back({ResultFamily::GradePerSeries, kTopGradeQuery, kTopGradeChart, kGradeLine});
    out.push_back({ResultFamily::GradePerSeries, kReverseTopGradeQuery, kTopGradeChart, kReverseGradeLine});
    return out;
}

ResultSeriesList dynamicFactorSeries(const AutomaticResultTabsVariant& v)
{
    return seriesOfSuffixes(
        ResultFamily::DynamicFactor, kDynamicChart,
        [](const QString& suffix) { return kResultQueryPrefix + kDynamicFactorFamily + suffix; },
        [&v](int s, const QString& suffix) {
            if (s == kReverseSeriesIndex)
                return QStringLiteral("LineSeries_D_ot_V_") + suffix;
            if (s == kForwardSeriesIndex)
                return kFirstDynamicLine;
            return gearOf(s) == 1 ? v.dynamicGearOneSeries : QStringLiteral("LineSeries_D_ot_V_") + suffix;
        });
}

ResultSeriesList balanceTractionSeries()
{
    return prefixedSeries(ResultFamily::TractionForce, kTractionFamily, kBalanceChart,
                          QStringLiteral("LineSeries_balance_") + kTractionFamily);
}

ResultSeriesList resistanceSeries()
{
    // The reverse table is Tab_Temp_F_soprotiv_0_R.
    QStringList dataSets{QStringLiteral("Query_Temp_F_soprotiv_100_R"), QStringLiteral("Query_Temp_F_soprotiv_0")};
    QStringList lines{QStringLiteral("LineSeries_F_soprotiv_100_R"), QStringLiteral("LineSeries_F_soprotiv_0")};
    for (int g = 1; g <= kAutomaticGearCount; ++g) {
        dataSets << QStringLiteral("Query_Temp_F_soprotiv_%1").arg(g);
        lines << QStringLiteral("LineSeries_F_soprotiv_%1").arg(g);
    }
    return listedSeries(ResultFamily::Resistance, kBalanceChart, dataSets, lines);
}

ResultSeriesList accelerationSeries()
{
    // The lines do not follow their tables: the forward series is drawn by _5, gears 1 to 6 by _6,
    // _1_09, _1 and _2 to _4.
    const QStringList lines{QStringLiteral("LineSeries_a_ot_V1_100_R"), QStringLiteral("LineSeries_a_ot_V_5"),
                            QStringLiteral("LineSeries_a_ot_V_6"),      QStringLiteral("LineSeries_a_ot_V_1_09"),
                            kFirstAccelerationLine,                     QStringLiteral("LineSeries_a_ot_V_2"),
                            QStringLiteral("LineSeries_a_ot_V_3"),      QStringLiteral("LineSeries_a_ot_V_4")};
    return seriesOfSuffixes(
        ResultFamily::Acceleration, kAccelerationChart,
        [](const QString& suffix) { return kResultQueryPrefix + kAccelerationFamily + suffix; },
        [&lines](int s, const QString&) { return lines[s]; });
}

ResultSeriesList timeSeries()
{
    return prefixedSeries(ResultFamily::AccelerationTime, kTimeFamily, kTimeChart, QStringLiteral("LineSeries_t_ot_V_"));
}

ResultSeriesList distanceSeries()
{
    return prefixedSeries(ResultFamily::AccelerationDistance, kDistanceFamily, kDistanceChart,
                          QStringLiteral("LineSeries_s_ot_V_"));
}

ResultSeriesList fuelSeries()
{
    QStringList dataSets{QStringLiteral("Query_Temp_G_ot_V0_R"), QStringLiteral("Query_Temp_G_ot_V0")};
    for (int g = 1; g <= kAutomaticGearCount; ++g)
        dataSets << QStringLiteral("Query_Temp_G_ot_V%1").arg(g);
    return listedSeries(ResultFamily::Fuel, kFuelChart, dataSets,
                        {QStringLiteral("LineSeries_G_ot_V0_R"), QStringLiteral("LineSeries_G_ot_V0"),
                         QStringLiteral("LineSeries_G_ot_V1"), QStringLiteral("LineSeries_G_ot_V4"),
                         QStringLiteral("LineSeries_G_ot_V5"), QStringLiteral("LineSeries_G_ot_V6"),
                         QStringLiteral("LineSeries_G_ot_V2"), QStringLiteral("LineSeries_G_ot_V3")});
}

void addMemoLines(MemoWriter& memo, const std::vector<MemoLine>& lines, const QString& first, const QString& second,
                  const std::function<const DataSet&(const MemoLine&)>& rowOf)
{
    for (const MemoLine& line : lines) {
        if (!line.quotesRow()) {
            memo.add(line.prefix);
            continue;
        }
        const DataSet& row = rowOf(line);
        memo.add(MemoLineText(line, row.asString(first), row.asString(second)));
    }
}

}  // namespace zvk
