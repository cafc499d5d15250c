// The toolkit every result tab moves its rows with: the reader and where it leaves the cursor, the
// poster and the formats it stores each row through, and the lines bound to a family's columns.
#include "checking_window_fixture.h"
#include "platform/chart/chart.h"
#include "traction_common/result_family.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zvk;
using namespace zvk::test;

namespace {

const ResultSeries kForce{ResultFamily::TractionForce, QStringLiteral("Query_Temp_F_ot_V1"), QStringLiteral("DBChart_test"),
                          QStringLiteral("Series_F")};
// The converter series of an automatic window: its third force point is stored to tenths.
const ResultSeries kConverterForce{ResultFamily::TractionForce, QStringLiteral("Query_Temp_F_ot_V1_100"),
                                   QStringLiteral("DBChart_test"), QStringLiteral("Series_F_converter")};
const ResultSeries kGrade{ResultFamily::Grade, QStringLiteral("Query_Temp_Uk_ot_V1"), QStringLiteral("DBChart_test"),
                          QStringLiteral("Series_Uk")};
const ResultSeries kNetTorque{ResultFamily::NetTorque, QStringLiteral("ADOQuery_Temp_M_Otbor"), QStringLiteral("DBChart_test"),
                              QStringLiteral("Series_M")};
const ResultSeries kTime{ResultFamily::AccelerationTime, QStringLiteral("Query_Temp_t_ot_V1"), QStringLiteral("DBChart_test"),
                         QStringLiteral("Series_t")};
const ResultSeries kDistance{ResultFamily::AccelerationDistance, QStringLiteral("Query_Temp_s_ot_V1"),
                             QStringLiteral("DBChart_test"), QStringLiteral("Series_s")};

// An automatic window, connected, whose result tables the tests fill through the poster.
class FamilyWindow : public ConnectedWindow {
public:
    FamilyWindow() : ConnectedWindow(CheckingKind::BusGmp) {}

    // One showing that writes the rows of one series; false when it ended by an error.
    template <class Rows>
    bool post(const ResultSeries& series, const Rows& rows, const AfterRow& afterRow = {})
    {
        return runHandler([&] {
            ResultTabRecompute run(*window, {series.dataSet}, {});
            postSeriesRows(run, series, rows, afterRow);
        });
    }

    // A column of the series' table as the file holds it, in stored order; NULL as a null QVariant.
    QVariantList stored(const ResultSeries& series, const QString& column) const
    {
        QVariantList values;
        const QString table = query(series.dataSet).baseTable();
        for (const QVariantList& row : readStored(db.databasePath(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(column, table)))
            values << row.value(0);
        return values;
    }
};

TEST(ResultFamilyReader, ReadsInStoredOrderAndLeavesTheCursorWhereItIsTold)
{
    FamilyWindow w;
    ASSERT_TRUE(w.post(kForce, SeriesPoints{{30, 3}, {10, 1}, {20, 2}, {40, 4}}));
    DataSet& force = w.query(kForce.dataSet);
    const struct {
        const char* name;
        LeaveAt leave;
        int recNo;
    } cases[] = {
        {"unmoved", LeaveAt::unmoved(), 2},
        {"last", LeaveAt::last(), 4},
        {"record", LeaveAt::record(3), 3},
        {"record before the first", LeaveAt::record(0), 2},
        {"record after the last", LeaveAt::record(5), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        force.setRecNo(2);
        const std::vector<SeriesPoint> rows = readSeriesRows(*w.window, kForce, c.leave);
        EXPECT_EQ(rows, (std::vector<SeriesPoint>{{30, 3}, {10, 1}, {20, 2}, {40, 4}}));
        EXPECT_EQ(force.RecNo(), c.recNo);
    }

    // A caller that counts before a pending row is settled reads that many rows.
    force.setRecNo(4);
    const std::vector<double> first =
        readRows<double>(force, [](const DataSet& row) { return row.asFloat(QStringLiteral("V")); }, LeaveAt::unmoved(), 2);
    EXPECT_EQ(first, (std::vector<double>{30, 10}));
    EXPECT_EQ(force.RecNo(), 4);
}

TEST(ResultFamilyReader, AnEmptySetGivesNoRowsAndStaysWhereItIs)
{
    FamilyWindow w;
    DataSet& force = w.query(kForce.dataSet);
    ASSERT_EQ(force.RecordCount(), 0);
    for (const LeaveAt& leave : {LeaveAt::unmoved(), LeaveAt::last(), LeaveAt::record(1)}) {
        EXPECT_TRUE(readSeriesRows(*w.window, kForce, leave).empty());
        EXPECT_EQ(force.RecNo(), 0);
    }
}

// A family's rows come back as it stores them: the argument as x, the value as y, whichever of the
// two its chart draws upwards.
TEST(ResultFamilyReader, GivesTheArgumentAsXAndTheValueAsY)
{
    FamilyWindow w;
    ASSERT_TRUE(w.post(kTime, SeriesPoints{{10, 3.33}, {20, 8.05}}));
    EXPECT_EQ(readSeriesRows(*w.window, kTime, LeaveAt::unmoved()), (std::vector<SeriesPoint>{{10, 3.33}, {20, 8.05}}));
}

TEST(ResultFamilyPoster, StoresEachRowThroughTheFormatOfItsPoint)
{
    FamilyWindow w;
    // Speeds to tenths; the force as it is, but at the third point of the series.
    ASSERT_TRUE(w.post(kConverterForce, SeriesPoints{{10.26, 1.2345}, {20.26, 1.2345}, {30.26, 1.2345}}));
    EXPECT_EQ(w.stored(kConverterForce, QStringLiteral("V")), (QVariantList{10.3, 20.3, 30.3}));
    EXPECT_EQ(w.stored(kConverterForce, QStringLiteral("F")), (QVariantList{1.2345, 1.2345, 1.2}));

    // A placed row takes the formats of its place, not of its index.
    ASSERT_TRUE(w.post(kConverterForce, PlacedSeries{{{10.26, 1.2345}, 2}, {{20.26, 1.2345}, 0}, {{30.26, 1.2345}, 1}}));
    EXPECT_EQ(w.stored(kConverterForce, QStringLiteral("F")), (QVariantList{1.2, 1.2345, 1.2345}));
}

TEST(ResultFamilyPoster, LeavesAMissingValueEmpty)
{
    FamilyWindow w;
    ASSERT_TRUE(w.post(kGrade, OptionalPoints{{10.04, 5.56}, {20.04, std::nullopt}}));
    EXPECT_EQ(w.stored(kGrade, QStringLiteral("V")), (QVariantList{10.0, 20.0}));
    const QVariantList grade = w.stored(kGrade, QStringLiteral("Uk"));
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(grade[0], 5.6);
    EXPECT_TRUE(grade[1].isNull());

    ASSERT_TRUE(w.post(kNetTorque, std::vector<NetTorqueRow>{{1500, 1472.5}, {500, 0.0, false}}));
    EXPECT_EQ(w.stored(kNetTorque, QStringLiteral("n_otbor")), (QVariantList{1500, 500}));
    const QVariantList torque = w.stored(kNetTorque, QStringLiteral("M_otbor"));
    ASSERT_EQ(torque.size(), 2);
    EXPECT_EQ(torque[0], 1472.5);
    EXPECT_TRUE(torque[1].isNull());
}

TEST(ResultFamilyPoster, AFaultLeavesNoHalfWrittenRow)
{
    FamilyWindow w;
    DataSet& force = w.query(kForce.dataSet);

    // afterRow sees each row as stored; a fault there keeps the rows posted before it.
    std::vector<double> seen;
    EXPECT_FALSE(w.post(kForce, SeriesPoints{{10.26, 1}, {20.26, 2}, {30.26, 3}}, [&seen](const DataSet& row) {
        seen.push_back(row.asFloat(QStringLiteral("V")));
        if (seen.size() == 2)
            throw std::runtime_error("fault after the second row");
    }));
    EXPECT_EQ(seen, (std::vector<double>{10.3, 20.3}));
    EXPECT_EQ(w.stored(kForce, QStringLiteral("F")), (QVariantList{1.0, 2.0}));
    EXPECT_EQ(force.state(), DataSet::State::Browse);

    // A value the table cannot take cancels the row begun.
    const ResultSeries wrongFamily{ResultFamily::Grade, kForce.dataSet, kForce.chart, kForce.line};
    EXPECT_FALSE(w.post(wrongFamily, SeriesPoints{{10, 1}}));
    EXPECT_EQ(force.state(), DataSet::State::Browse);
    EXPECT_EQ(force.RecordCount(), 0);
    EXPECT_TRUE(w.stored(kForce, QStringLiteral("V")).empty());
}

// Each line draws its family's chart columns: time and distance have the speed upwards.
TEST(ResultFamilyLines, BindTheChartColumnsOfTheirFamily)
{
    FamilyWindow w;
    auto* chart = new Chart(w.window->page(CheckingPage::Traction));
    chart->setObjectName(kForce.chart);
    const std::vector<ChartSeries*> lines = bindSeriesLines(*w.window, chart, {kForce, kTime, kDistance});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(chart->seriesList(), (QList<ChartSeries*>{lines[0], lines[1], lines[2]}));

    ASSERT_TRUE(w.post(kForce, SeriesPoints{{10, 1.5}}));
    ASSERT_TRUE(w.post(kTime, SeriesPoints{{10, 3.33}}));
    ASSERT_TRUE(w.post(kDistance, SeriesPoints{{10, 4.5}}));
    const struct {
        const ResultSeries& series;
        QPointF point;
    } cases[] = {{kForce, {10, 1.5}}, {kTime, {3.33, 10}}, {kDistance, {4.5, 10}}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].series.line.toStdString());
        EXPECT_EQ(chart->series(cases[k].series.line), lines[k]);
        EXPECT_EQ(lines[k]->dataSource(), &w.query(cases[k].series.dataSet));
        ASSERT_EQ(lines[k]->Count(), 1);
        EXPECT_EQ(lines[k]->point(0), cases[k].point);
    }
}

}  // namespace
