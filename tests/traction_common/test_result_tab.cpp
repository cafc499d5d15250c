// The recomputation every result tab runs when shown, through the calls the tabs make: wipe,
// clear, checks, rows in compute order, one batch in which the rows before an error stay and a row
// begun is cancelled.
#include "checking_window_fixture.h"
#include "formulas/checked_math.h"
#include "platform/chart/chart.h"
#include "traction_common/control_names.h"
#include "traction_common/result_controls.h"
#include "traction_common/result_family.h"
#include "traction_common/result_tab.h"

#include <gtest/gtest.h>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kForce = QStringLiteral("Query_Temp_F_ot_V1");
const QString kForce2 = QStringLiteral("Query_Temp_F_ot_V2");
const ResultSeries kForceSeries{ResultFamily::TractionForce, kForce, QStringLiteral("DBChart_test"),
                                QStringLiteral("Series_bound")};
const ResultSeries kForce2Series{ResultFamily::TractionForce, kForce2, QStringLiteral("DBChart_test"),
                                 QStringLiteral("Series_filled")};

// A connected window with a chart of one bound and one code-filled series on a result page.
class ResultTabWindow : public ConnectedWindow {
public:
    ResultTabWindow() : ConnectedWindow(CheckingKind::BusMeh)
    {
        chart = new Chart(window->page(CheckingPage::Traction));
        chart->setObjectName(QStringLiteral("DBChart_test"));
        bound = chart->addLineSeries(QStringLiteral("Series_bound"));
        bound->setDataSource(&query(kForce), QStringLiteral("V"), QStringLiteral("F"));
        filled = chart->addLineSeries(QStringLiteral("Series_filled"));
    }

    // One showing of a tab that writes two tables: rows of speeds, then a code-filled point.
    // failAt: the row of the first series at which its computation faulted, after that row.
    bool show(int failAt = -1, bool reject = false)
    {
        return runHandler([&] {
            ResultTabRecompute run(*window, dataSetsOf({kForceSeries, kForce2Series}),
                                   linesOf({kForceSeries, kForce2Series}));
            if (reject)
                RejectInput(QStringLiteral("Не выбрано."));
            const SeriesPoints all{{30.0, 100.0}, {10.0, 200.0}, {20.0, 300.0}};  // compute order, not speed order
            SeriesEnd end;
            SeriesPoints rows = all;
            if (failAt >= 0) {
                rows.resize(std::size_t(failAt) + 1);
                end.failure = std::make_exception_ptr(ArithmeticError(kDivisionByZero));
            }
            postSeriesRows(run, kForceSeries, rows);
            raiseFailure(end);
            postSeriesRows(run, kForce2Series, SeriesPoints{{5.0, 7.0}});
            filled->AddXY(1, 2);
            run.commit();
        });
    }

    std::vector<double> storedSpeeds(const QString& table) const
    {
        std::vector<double> out;
        for (const QVariantList& row : readStored(db.databasePath(), QStringLiteral("SELECT V FROM %1 ORDER BY rowid").arg(table)))
            out.push_back(row.value(0).toDouble());
        return out;
    }

    Chart* chart;
    ChartSeries* bound;
    ChartSeries* filled;
};

TEST(ResultTabRecompute, EachShowingRebuildsTheRowsInComputeOrder)
{
    ResultTabWindow w;
    storeElsewhere(w.db.databasePath(), QStringLiteral("INSERT INTO Tab_Temp_F_ot_V1 (V, F) VALUES (99, 1)"));
    w.query(kForce).Refresh();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(w.show());
        EXPECT_EQ(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V1")), (std::vector<double>{30, 10, 20}));
        EXPECT_EQ(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V2")), std::vector<double>{5});
        EXPECT_EQ(w.bound->Count(), 3);
        EXPECT_EQ(w.filled->Count(), 1);
    }
}

TEST(ResultTabRecompute, ARejectedCheckLeavesTablesWipedAndSeriesCleared)
{
    ResultTabWindow w;
    ASSERT_TRUE(w.show());
    EXPECT_FALSE(w.show(-1, true));
    EXPECT_EQ(w.ui->lastText(), "Не выбрано.");
    EXPECT_TRUE(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V1")).empty());
    EXPECT_TRUE(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V2")).empty());
    EXPECT_EQ(w.bound->Count(), 0);
    EXPECT_EQ(w.filled->Count(), 0);
}

TEST(ResultTabRecompute, AnErrorKeepsTheRowsPostedBeforeItAndCancelsTheRowBegun)
{
    ResultTabWindow w;
    DataSet& force = w.query(kForce);
    EXPECT_FALSE(w.show(2));
    EXPECT_EQ(w.ui->lastText(), kDivisionByZero);
    EXPECT_EQ(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V1")), (std::vector<double>{30, 10, 20}))
        << "the row of the failing point was posted before the fault";
    EXPECT_TRUE(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V2")).empty()) << "later series stay empty";

    // A value the result table cannot take (a grade in a force table) ends the handler with the
    // row begun cancelled.
    EXPECT_FALSE(runHandler([&] {
        ResultTabRecompute run(*w.window, {kForce}, {});
        postSeriesRows(run, {ResultFamily::Grade, kForce, QString(), QString()}, SeriesPoints{{1.0, 2.0}});
    }));
    EXPECT_EQ(force.state(), DataSet::State::Browse);
    EXPECT_EQ(force.RecordCount(), 0);
    EXPECT_TRUE(w.storedSpeeds(QStringLiteral("Tab_Temp_F_ot_V1")).empty());
}

// The critical speed: the first row the showing wrote with the largest D, 0 when it wrote none,
// whatever rows another window or copy of the program has in the same table.
TEST(ResultControls, CriticalSpeedIsTheFirstOwnRowWithTheLargestFactor)
{
    ResultTabWindow w;
    DataSet& factor = w.query(QStringLiteral("Query_Temp_D_ot_V1"));
    DbConnection other;
    other.open(QStringLiteral("other-window"), w.db.databasePath());
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;  // V, D in stored order
        double expected;
    } cases[] = {
        {"empty", {}, 0.0},
        {"one row", {{12.5, 0.2}}, 12.5},
        {"ties go to the first stored", {{30, 0.25}, {10, 0.31}, {20, 0.31}, {40, 0.1}}, 10.0},
        {"written again", {{-8.6, 0.4}, {23.7, 0.3}}, -8.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runHandler([&] {
            const ResultSeries series{ResultFamily::DynamicFactor, factor.objectName(), QString(), QString()};
            ResultTabRecompute run(*w.window, dataSetsOf({series}), {});
            SeriesPoints rows;
            for (const auto& [v, d] : c.rows)
                rows.push_back({v, d});
            postSeriesRows(run, series, rows);
        }));
        // Another window's rows, before and after this showing's, with a larger D.
        other.exec(QStringLiteral("INSERT INTO Tab_Temp_D_ot_V1 (V, D) VALUES (99, 0.9)"));
        EXPECT_EQ(criticalSpeed(factor), c.expected);
    }
}

}  // namespace
