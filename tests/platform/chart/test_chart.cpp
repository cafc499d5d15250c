// Charts as the calculation tabs and the reports use them: series bound to result tables that
// follow wipes and posted rows, series and bars filled by code, marks, auto-ranged axes and the
// picture of a chart that was never on screen.
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/chart/chart.h"
#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"
#include "support/chart_check.h"
#include "support/child_process.h"
#include "support/test_database.h"

#include <QTextStream>

using namespace zvk;

namespace {

// Counts pixels whose red, green and blue channels each lie within tolerance of c, scanning the
// whole image. With the default 40, (220, 30, 30) counts as near pure red.
int pixelsNear(const QImage& image, QColor c, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
                std::abs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// Returns the X of each point in the series' own order, which is sorted for line series.
QList<double> xs(const ChartSeries* s)
{
    QList<double> out;
    for (const QPointF& p : s->points())
        out << p.x();
    return out;
}

// Binds a line series to a dataset over Tab_Temp_F_ot_V1, with V as X and F as Y. Each test then
// changes the table only through the dataset and checks what the series shows.
class BoundSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops before opening a connection when the test database could not be made.
        ASSERT_TRUE(db.isValid());
        connection.open(QStringLiteral("chart-window"), db.databasePath());
        force.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        force.Open();
        chart.resize(500, 350);
        line = chart.addLineSeries(QStringLiteral("LineSeries_F_ot_V_1"));
        line->setDataSource(&force, QStringLiteral("V"), QStringLiteral("F"));
    }
    // Some tests switch the default locale to Russian, and this keeps it from leaking into later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::C)); }

    void post(const QVariant& v, const QVariant& f)
    {
        // Insert, then setField, then Post adds one row. The bound series sees it once it is
        // posted.
        force.Insert();
        force.setField(QStringLiteral("V"), v);
        force.setField(QStringLiteral("F"), f);
        force.Post();
    }
    // Row by row, as the windows wipe a result table.
    void wipe()
    {
        // The count is read once because each Delete lowers it. Deleting the first record n times
        // empties the table whatever the order.
        const int n = force.RecordCount();
        for (int i = 0; i < n; ++i) {
            force.First();
            force.Delete();
        }
    }

    test::TestDatabase db;
    DbConnection connection;
    // Declared after connection, so it is built after the connection and destroyed before it.
    DataSet force{QStringLiteral("Query_Temp_F_ot_V1"), &connection};
    Chart chart;
    ChartSeries* line = nullptr;
};

TEST_F(BoundSeriesTest, FollowsPostedRowsAndWipesOrderedByX)
{
    EXPECT_EQ(line->Count(), 0);
    post(30.0, 5.0);
    post(10.0, 9.0);
    post(20.0, 7.0);
    // Equal X keep their posting order, so {10, 9} stays before {10, 8}.
    post(10.0, 8.0);  // equal X keep the order of their rows
    EXPECT_EQ(line->points(), (QList<QPointF>{{10, 9}, {10, 8}, {20, 7}, {30, 5}}));

    wipe();
    EXPECT_EQ(line->Count(), 0);
    post(15.0, 6.0);
    EXPECT_EQ(line->points(), (QList<QPointF>{{15, 6}}));

    // A recomputation clears the series, then its rows come back as they are posted.
    line->Clear();
    EXPECT_EQ(line->Count(), 0);
    post(25.0, 4.0);
    EXPECT_EQ(line->points(), (QList<QPointF>{{15, 6}, {25, 4}}));
}

TEST_F(BoundSeriesTest, RedrawsOnReopenAndLeavesOutEmptyValues)
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    // Under the Russian locale the string "12,5" is read as 12.5.
    post(QStringLiteral("12,5"), 3.0);  // a speed written through the picture "0.0"
    // A null F gives no point at all, rather than a point at 0.
    post(40.0, QVariant());             // no force: no point
    post(5.0, 1.0);
    EXPECT_EQ(line->points(), (QList<QPointF>{{5, 1}, {12.5, 3}}));

    force.Close();
    // The filter V > 10 leaves only the 12.5 row when the dataset is reopened.
    force.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1 WHERE V > :v"));
    force.bindValue(QStringLiteral(":v"), 10.0);
    force.Open();
    EXPECT_EQ(line->points(), (QList<QPointF>{{12.5, 3}}));
    force.Close();
    // Closing the dataset empties the bound series.
    EXPECT_EQ(line->Count(), 0);
}

TEST_F(BoundSeriesTest, DrawingDoesNotMoveTheCurrentRecord)
{
    for (int i = 1; i <= 5; ++i)
        post(i * 10.0, 100.0 - i);
    // Record 2 holds the second posted row, whose V is 20. The checks below show that drawing
    // leaves the cursor there.
    force.setRecNo(2);
    const QImage image = chart.toImage();
    EXPECT_EQ(line->Count(), 5);
    EXPECT_EQ(force.RecNo(), 2);
    EXPECT_DOUBLE_EQ(force.asFloat(QStringLiteral("V")), 20.0);
    EXPECT_FALSE(image.isNull());
}

TEST_F(BoundSeriesTest, SeveralSeriesOnOneDataSet)
{
    // The traction-force tables feed two charts.
    Chart balance;
    // This second series, on another chart, reads the same dataset as line.
    ChartSeries* again = balance.addLineSeries();
    again->setDataSource(&force, QStringLiteral("V"), QStringLiteral("F"));
    post(1.0, 2.0);
    EXPECT_EQ(line->points(), again->points());
    // A null dataset with empty field names unbinds the series.
    again->setDataSource(nullptr, QString(), QString());
    post(3.0, 4.0);
    EXPECT_EQ(line->Count(), 2);
    // The unbound series keeps its one point, while the still-bound series gains the new row.
    EXPECT_EQ(again->Count(), 1);  // unbound: keeps what it had
}

// Their speed is measured by bench_result_rows.
TEST_F(BoundSeriesTest, ThousandsOfPostedRowsAreAllDrawn)
{
    {
        // The batch covers the inserts and ends at the closing brace, before the picture is drawn.
        WriteBatch batch(connection);
        for (int i = 0; i < 3000; ++i)
            post(3000 - i, i * 0.5);
    }
    const QImage image = chart.toImage();
    EXPECT_EQ(line->Count(), 3000);
    // After sorting by X the first point is V 1, from i = 2999, with F 2999·0.5 = 1499.5.
    EXPECT_EQ(line->point(0), QPointF(1, 1499.5));
    EXPECT_FALSE(image.isNull());
}

TEST(CodeFilledSeries, LinesOrderByXBarsKeepTheirOrder)
{
    Chart chart;
    ChartSeries* turbine = chart.addLineSeries(QStringLiteral("LineSeries_M_converter_turbina"));
    ChartSeries* bars = chart.addBarSeries(QStringLiteral("LineSeries_uklon_1"));
    for (double x : {1500.0, 900.0, 1200.0, 900.0})
        turbine->AddXY(x, x / 10);
    // A line series sorts by X and keeps both 900 points.
    EXPECT_EQ(xs(turbine), (QList<double>{900, 900, 1200, 1500}));
    bars->AddXY(0, 21.4);
    bars->AddXY(21.4, 21.4);
    // A bar series keeps its points in the order they were added.
    EXPECT_EQ(bars->points(), (QList<QPointF>{{0, 21.4}, {21.4, 21.4}}));
    EXPECT_EQ(bars->kind(), ChartSeries::Kind::HorizontalBar);

    // setPoints replaces the points and sorts them too.
    turbine->setPoints({{3, 1}, {1, 2}, {2, 3}});
    EXPECT_EQ(xs(turbine), (QList<double>{1, 2, 3}));
    turbine->Clear();
    bars->Clear();
    EXPECT_EQ(turbine->Count(), 0);
    EXPECT_EQ(bars->Count(), 0);
    // A series can be found again by the name it was added with, even after Clear.
    EXPECT_EQ(chart.series(QStringLiteral("LineSeries_uklon_1")), bars);
}

TEST(CodeFilledSeries, MarkTexts)
{
    struct Case {
        const char* name;
        QLocale locale;
        ChartSeries::Kind kind;
        QPointF point;
        QString ownText;
        QString expected;
    };
    // The rules are the locale's decimal sign, at most three decimals, no trailing zeros or group
    // separator, and no minus sign when a value rounds to zero. A text passed with the point is
    // shown instead of the number.
    const Case cases[] = {
        {"value with a comma", QLocale(QLocale::Russian), ChartSeries::Kind::Line, {10, 17.79}, {}, "17,79"},
        {"at most three decimals", QLocale(QLocale::C), ChartSeries::Kind::Line, {10, 0.123456}, {}, "0.123"},
        {"whole value without decimals", QLocale(QLocale::C), ChartSeries::Kind::Line, {10, 2.0}, {}, "2"},
        {"no thousands separator", QLocale(QLocale::Russian), ChartSeries::Kind::Line, {10, 12345.5}, {}, "12345,5"},
        {"negative", QLocale(QLocale::C), ChartSeries::Kind::Line, {10, -0.0004}, {}, "0"},
        {"own text", QLocale(QLocale::C), ChartSeries::Kind::Line, {30, 80}, "Окружная сила по сцеплению",
         "Окружная сила по сцеплению"},
        {"bar shows its length", QLocale(QLocale::C), ChartSeries::Kind::HorizontalBar, {-15.5, -15.5}, {}, "-15.5"},
    };
    for (const Case& c : cases) {
        // The default locale is set before the chart is built, so markText formats with it.
        QLocale::setDefault(c.locale);
        Chart chart;
        ChartSeries* s = c.kind == ChartSeries::Kind::Line ? chart.addLineSeries() : chart.addBarSeries();
        s->AddXY(c.point.x(), c.point.y(), c.ownText);
        EXPECT_EQ(s->markText(0), c.expected) << c.name;
    }
    // Returns to the C locale so that the other tests format as they expect.
    QLocale::setDefault(QLocale(QLocale::C));
}

// The axes follow the points, so a smooth curve that swung beyond them would be cut off at the
// plot's edge (a flat torque top, a fuel minimum).
TEST(SmoothCurve, PassesThroughThePointsAndStaysBetweenNeighbours)
{
    struct Case {
        const char* name;
        QList<QPointF> points;
    };
    const Case cases[] = {
        {"flat top of a torque curve",
         {{1000, 900}, {1200, 1050}, {1400, 1100}, {1600, 1100}, {1800, 1080}, {2600, 780}}},
        {"fuel minimum", {{1000, 225}, {1400, 204}, {1800, 198}, {2200, 207}, {2600, 228}}},
        {"uneven spacing and a sharp turn", {{0, 0}, {1, 10}, {10, 11}, {11, 0}, {30, -5}}},
    };
    for (const Case& c : cases) {
        // The test requires more points than given, every given point among them, and no point
        // between two neighbours outside their Y range.
        const QList<QPointF> curve = smoothCurvePoints(c.points);
        ASSERT_GT(curve.size(), c.points.size()) << c.name;
        for (const QPointF& p : c.points)
            EXPECT_TRUE(curve.contains(p)) << c.name << " misses " << p.x();
        for (int i = 0; i + 1 < c.points.size(); ++i) {
            const QPointF a = c.points[i], b = c.points[i + 1];
            for (const QPointF& p : curve)
                if (p.x() >= a.x() && p.x() <= b.x()) {
                    // The 1e-9 allows rounding, so a curve point equal to a neighbour's Y still
                    // passes.
                    EXPECT_GE(p.y(), std::min(a.y(), b.y()) - 1e-9) << c.name << " at " << p.x();
                    EXPECT_LE(p.y(), std::max(a.y(), b.y()) + 1e-9) << c.name << " at " << p.x();
                }
        }
    }
    // Nothing to smooth: returned as given.
    const QList<QPointF> two{{0, 1}, {1, 2}};
    EXPECT_EQ(smoothCurvePoints(two), two);
    const QList<QPointF> repeated{{0, 1}, {1, 2}, {1, 3}, {2, 0}};
    EXPECT_EQ(smoothCurvePoints(repeated), repeated);
}

TEST(ChartAxes, FollowTheDataWithAMarginOnEachSide)
{
    using Range = QPair<double, double>;
    struct Case {
        const char* name;
        std::function<void(Chart&)> fill;
        Range bottom;  // of the data
        Range left;    // {0, 0}: not checked
        bool margin;   // else the range exactly
    };
    const Case cases[] = {
        {"line: from lowest to highest value",
         [](Chart& c) {
             auto* s = c.addLineSeries();
             for (int n = 1000; n <= 2400; n += 200)
                 s->AddXY(n, 800 + (n - 1000) * 0.3);
         },
         {1000, 2400}, {800, 1220}, true},
        {"several series together",
         [](Chart& c) {
             c.addLineSeries()->setPoints({{-12, 3}, {-2, 1}});
             c.addLineSeries()->setPoints({{0, 9}, {40, 2}});
         },
         {-12, 40}, {1, 9}, true},
        {"bars start at zero", [](Chart& c) { c.addBarSeries()->AddXY(21.4, 21.4); }, {0, 21.4}, {0, 0}, true},
        {"reverse bar to the left of zero",
         [](Chart& c) {
             c.addBarSeries()->AddXY(-15, -15);
             c.addBarSeries()->AddXY(30, 30);
         },
         {-15, 30}, {0, 0}, true},
        {"one point: a range around it", [](Chart& c) { c.addLineSeries()->AddXY(50, 0.3); }, {45, 55}, {-0.7, 1.3}, false},
        {"no points", [](Chart& c) { c.addLineSeries(); }, {0, 1}, {0, 1}, false},
    };
    // The margin: beyond the data by 2 to 10 % of its span.
    auto expectAround = [](Range got, Range data, bool margin, const char* name) {
        const double span = data.second - data.first;
        if (!margin) {
            EXPECT_NEAR(got.first, data.first, 1e-9) << name;
            EXPECT_NEAR(got.second, data.second, 1e-9) << name;
            return;
        }
        EXPECT_LT(got.first, data.first - 0.02 * span) << name;
        EXPECT_GT(got.first, data.first - 0.1 * span) << name;
        EXPECT_GT(got.second, data.second + 0.02 * span) << name;
        EXPECT_LT(got.second, data.second + 0.1 * span) << name;
    };
    for (const Case& c : cases) {
        Chart chart;
        c.fill(chart);
        expectAround(chart.axisRange(Chart::Axis::Bottom), c.bottom, c.margin, c.name);
        // A left range of {0, 0} skips the left-axis check.
        if (c.left != Range{0, 0})
            expectAround(chart.axisRange(Chart::Axis::Left), c.left, c.margin, c.name);
    }

    // Bars have room above and below their positions.
    Chart grades;
    grades.addBarSeries()->AddXY(10, 10);
    grades.addBarSeries()->AddXY(20, 20);
    const Range left = grades.axisRange(Chart::Axis::Left);
    EXPECT_LT(left.first, 10);
    EXPECT_GT(left.second, 20);

    // Clearing shrinks the range back to what is left.
    Chart shrinking;
    ChartSeries* a = shrinking.addLineSeries();
    ChartSeries* b = shrinking.addLineSeries();
    a->setPoints({{0, 0}, {10, 1}});
    b->setPoints({{0, 0}, {100, 5}});
    EXPECT_GT(shrinking.axisRange(Chart::Axis::Bottom).second, 100);
    b->Clear();
    // After b is cleared only a's X span, 0 to 10, remains. The top lands between 10.2 and 11 and
    // is no longer above 100.
    EXPECT_GT(shrinking.axisRange(Chart::Axis::Bottom).second, 10);
    EXPECT_LT(shrinking.axisRange(Chart::Axis::Bottom).second, 11);
}

TEST(ChartAxes, TickLabels)
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    Chart chart;
    ChartSeries* s = chart.addLineSeries();
    s->setPoints({{3.3, 0.05}, {7.1, 0.12}, {12.4, 0.2}, {25.5, 0.27}});

    // With two decimals the left labels step by 0.05 across 0.05 to 0.27.
    chart.setAxisLabelDecimals(Chart::Axis::Left, 2);
    EXPECT_EQ(chart.axisLabels(Chart::Axis::Left),
              (QStringList{"0,05", "0,10", "0,15", "0,20", "0,25"}));
    chart.setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    EXPECT_EQ(chart.axisLabels(Chart::Axis::Bottom), (QStringList{"5", "10", "15", "20", "25"}));
    // The speed axes label the points' own values.
    chart.setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    // Labels at points round each X to the set decimals: 3.3 gives 3, 12.4 gives 12 and 25.5 gives
    // 26.
    EXPECT_EQ(chart.axisLabels(Chart::Axis::Bottom), (QStringList{"3", "7", "12", "26"}));

    // Whole-number labels on a small range do not repeat themselves.
    Chart small;
    small.addLineSeries()->setPoints({{0, 0.1}, {1, 0.4}});
    // Zero decimals over the range 0.1 to 0.4 could repeat "0". The check requires every label to
    // be different.
    small.setAxisLabelDecimals(Chart::Axis::Left, 0);
    const QStringList labels = small.axisLabels(Chart::Axis::Left);
    EXPECT_EQ(labels.size(), QSet<QString>(labels.begin(), labels.end()).size());
    QLocale::setDefault(QLocale(QLocale::C));
}

// The texts the chart actually draws: an axis cuts a label that does not fit short with "…".
QStringList drawnTexts(Chart& chart)
{
    // toImage lays the chart out first, so the scene's text items hold what is actually drawn.
    chart.toImage();
    QStringList texts;
    for (QGraphicsItem* item : chart.findChild<QChartView*>()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.append(text->toPlainText());
    return texts;
}

TEST(ChartAxes, SpeedLabelsAreNeverCutShortWhateverTheWidth)
{
    // Four-digit speeds on every point, as the engine charts label them.
    for (int width : {300, 400, 900}) {
        SCOPED_TRACE(width);
        Chart chart;
        chart.resize(width, 250);
        ChartSeries* s = chart.addLineSeries();
        for (int n = 1000; n <= 2600; n += 200)
            s->AddXY(n, n / 10.0);
        chart.setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
        const QStringList texts = drawnTexts(chart);
        // The last speed label, 2600, must be drawn at every width.
        EXPECT_TRUE(texts.contains("2600")) << texts.join(' ').toStdString();
        for (const QString& t : texts)
            EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
    }
}

TEST(ChartAxes, AnEmptyChartCutsNoLabelShort)
{
    // Sizes of the small engine and converter charts, before anything is chosen.
    for (const QSize size : {QSize(426, 300), QSize(300, 200), QSize(794, 300)}) {
        SCOPED_TRACE(size.width());
        Chart chart;
        chart.resize(size);
        chart.setTitle(QStringLiteral("График характеристики мощности двигателя"));
        chart.setAxisTitle(Chart::Axis::Left, QStringLiteral("P,(kWt);"));
        chart.addLineSeries()->setMarksVisible(true);
        for (const QString& t : drawnTexts(chart))
            EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
    }
}

TEST(ChartMarks, MarksTakeTheDecimalsTheyAreGiven)
{
    QLocale::setDefault(QLocale(QLocale::Russian));
    struct Case {
        int decimals;
        double value;
        QString text;
    };
    // A decimals value of −1 keeps up to three decimals without trailing zeros. A fixed count
    // pads, as in "150,0", and rounds, as in "2471,6". Values that round to zero drop their minus
    // sign.
    const Case cases[] = {
        {-1, 2471.575, "2471,575"}, {-1, 94.2, "94,2"}, {-1, 150, "150"}, {-1, -0.0001, "0"},
        {1, 2471.575, "2471,6"},    {1, 94.2, "94,2"},  {1, 150, "150,0"}, {1, -0.01, "0,0"},
        {0, 212.4, "212"},
    };
    for (const Case& c : cases) {
        Chart chart;
        ChartSeries* s = chart.addLineSeries();
        s->setMarkDecimals(c.decimals);
        s->AddXY(1, c.value);
        EXPECT_EQ(s->markText(0), c.text) << c.decimals << " " << c.value;
    }
    QLocale::setDefault(QLocale(QLocale::C));
}

TEST(ChartColours, FromStoredBgrColourNumbers)
{
    struct Case {
        quint32 number;
        QColor colour;
    };
    // Red sits in the lowest byte, so 0x0000FF becomes pure red and 0x408000 becomes (0, 0x80,
    // 0x40).
    const Case cases[] = {
        {589825, QColor(1, 0, 9)},
        {8421440, QColor(0x40, 0x80, 0x80)},
        {0x408000, QColor(0, 0x80, 0x40)},
        {0x0000FF, QColor(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorFromBgrNumber(c.number), c.colour) << c.number;
}

TEST(ChartImage, NeverShownChartIsDrawnAtItsSize)
{
    Chart chart;
    // The chart is never shown, so only resize sets the size the image must have.
    chart.resize(420, 310);
    chart.setTitle(QStringLiteral("Кривая момента двигателя"));
    chart.setAxisTitle(Chart::Axis::Bottom, QStringLiteral("n, (min-1)"));
    chart.setAxisTitle(Chart::Axis::Left, QStringLiteral("M, (N*m);"));
    ChartSeries* s = chart.addLineSeries(QStringLiteral("Series_dvig_M"));
    s->setColor(Qt::blue);
    s->setPenWidth(2);
    for (int n = 1000; n <= 2400; n += 200)
        s->AddXY(n, 800 + (n - 1000) * 0.3);

    const QImage image = chart.toImage();
    ASSERT_EQ(image.size(), QSize(420, 310));
    // The blue two-pixel line must cover more than 300 pixels.
    EXPECT_GT(pixelsNear(image, Qt::blue), 300);
    // Tolerance 100 also counts the anti-aliased dark pixels of text and axes as black.
    EXPECT_GT(pixelsNear(image, Qt::black, 100), 200);  // axes, labels and titles
    EXPECT_EQ(s->Count(), 8);
}

TEST(ChartImage, EachPictureKeepsItsPixelsWhileLaterOnesArePaintedAndAfterItsCopiesGo)
{
    // Pictures' memory is used again once a picture is let go: never while any copy lives.
    Chart chart;
    chart.resize(300, 200);
    ChartSeries* s = chart.addLineSeries();
    s->setColor(Qt::red);
    s->setPenWidth(3);
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    const QImage red = chart.toImage();
    // A deep copy taken now lets a later comparison catch any change to red's pixels.
    const QImage redCopy = red.copy();
    s->setColor(Qt::blue);
    QList<QImage> later;
    for (int i = 0; i < 10; ++i) {
        later << chart.toImage();
        // Dropping every second image frees its memory while new pictures are still being made.
        if (i % 2)
            later.removeFirst();  // let some go, so that their memory is used again
    }
    // The first picture still equals its copy and shows no blue, though later pictures were drawn
    // in blue.
    EXPECT_EQ(red, redCopy);
    EXPECT_EQ(pixelsNear(red, Qt::blue), 0);
    EXPECT_GT(pixelsNear(later.last(), Qt::blue), 100);
    EXPECT_EQ(pixelsNear(later.last(), Qt::red), 0);
    // A picture that was written on stays as written, whatever comes after.
    QImage edited = chart.toImage();
    // Filling this image must not change pictures made before or after it.
    edited.fill(Qt::green);
    later << chart.toImage() << chart.toImage();
    EXPECT_EQ(edited.pixelColor(5, 5), QColor(Qt::green));
    // Nothing changed between these pictures, so the last equals the first kept one.
    EXPECT_EQ(later.last(), later.first());
}

TEST(ChartImage, ChartOnATabThatWasNeverShown)
{
    QMainWindow window;
    window.resize(800, 600);
    auto* tabs = new QTabWidget;
    window.setCentralWidget(tabs);
    tabs->addTab(new QWidget, QStringLiteral("Начало->"));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* chart = new Chart;
    layout->addWidget(chart);
    // The chart's page is the second tab and never becomes current, and the window is never shown.
    tabs->addTab(page, QStringLiteral("9в.Тяговая характеристика по уклону"));
    ChartSeries* s = chart->addLineSeries();
    s->setColor(Qt::red);
    s->setPoints({{0, 0}, {10, 5}, {20, 3}});

    // The image follows the chart's size from the 800 × 600 window's layout, wider than 700 and
    // taller than 450, although nothing was shown.
    const QImage image = chart->toImage();
    EXPECT_GT(image.width(), 700);
    EXPECT_GT(image.height(), 450);
    EXPECT_GT(pixelsNear(image, Qt::red), 200);
    EXPECT_FALSE(window.isVisible());
}

namespace {

// Shows the chart at 400 × 300 with one line series, drawn in magenta two pixels wide, and no point.
ChartSeries* showMagentaLine(Chart& chart)
{
    chart.resize(400, 300);
    // The chart must be on screen, because the tests below read its pixels with grab.
    chart.show();
    ChartSeries* s = chart.addLineSeries();
    s->setColor(Qt::magenta);
    s->setPenWidth(2);
    // Lets the show and the first paint happen before the series gets points.
    QCoreApplication::processEvents();
    return s;
}

}  // namespace

TEST(ChartImage, ShownChartRedrawsOnTheNextTurnOfTheEventLoop)
{
    Chart chart;
    ChartSeries* s = showMagentaLine(chart);
    // Fewer than 20 magenta pixels means the line is not drawn yet.
    EXPECT_LT(pixelsNear(chart.grab().toImage(), Qt::magenta), 20);
    for (int i = 0; i < 50; ++i)
        s->AddXY(i, (i % 7) * 3.0);
    // A shown chart repaints only when events are processed, after the 50 points.
    QCoreApplication::processEvents();
    const QImage shown = chart.grab().toImage();
    EXPECT_GT(pixelsNear(shown, Qt::magenta), 300);
    // The left range covers the Y values 0 to 18 from (i % 7)·3 with room on both sides.
    EXPECT_LT(chart.axisRange(Chart::Axis::Left).first, 0);
    EXPECT_GT(chart.axisRange(Chart::Axis::Left).second, 18);
    // Clearing the series and turning the event loop removes the line from the screen.
    s->Clear();
    QCoreApplication::processEvents();
    EXPECT_LT(pixelsNear(chart.grab().toImage(), Qt::magenta), 20);
}

namespace {

// Child: a chart on the screen gets fifty points while nothing more than the process holds is left
// of memory; prints what was said, "---", then, memory free again and one more point added,
// whether the chart draws them all and what was said then.
const bool redrawJob = zvk::test::registerChildJob("chart-redraw-with-no-memory-left", [](const QStringList&) {
    // Records every message the chart shows, so they can be printed below.
    ScopedRecordingUi ui;
    Chart chart;
    ChartSeries* s = showMagentaLine(chart);
    QTextStream out(stdout);
    {
        // The limit holds only inside this block, and the points and the redraw happen under it.
        const zvk::test::AddressSpaceLimit none(0);
        // Exit code 3 tells the parent that the limit could not be set.
        if (!none.isSet())
            return 3;
        for (int i = 0; i < 50; ++i)
            s->AddXY(i, (i % 7) * 3.0);
        QCoreApplication::processEvents();
    }
    // The messages shown under the limit come first, then "---", then the rest.
    out << zvk::test::shownMessages(ui.service) << "---\n";
    // Forgets the messages printed so far, so the second part shows only later messages.
    ui->clear();
    // One more point, with memory free again, starts the next redraw.
    s->AddXY(50, 3);
    QCoreApplication::processEvents();
    // The second part prints whether the line is drawn, how many points the drawing holds, and any
    // messages.
    out << (pixelsNear(chart.grab().toImage(), Qt::magenta) > 300 ? "drawn" : "not drawn") << ' '
        << chart.drawing().points.size() << " points\n"
        << zvk::test::shownMessages(ui.service);
    return 0;
});

}  // namespace

// A redraw that memory does not suffice for says so once, in Russian, and the chart draws all its
// points at the next change once memory is free.
TEST(ChartImage, ARedrawThatMemoryIsShortForSaysSoAndTheNextOneDraws)
{
    // Runs the job in a child process, so the memory limit never touches this process.
    const zvk::test::ChildOutcome out = zvk::test::runChildJob(QStringLiteral("chart-redraw-with-no-memory-left"), {});
    ASSERT_TRUE(zvk::test::endedWell(out));
    // Under the limit exactly one error is expected. Afterwards all 51 points are drawn and no
    // message follows.
    EXPECT_EQ(out.output, QStringLiteral("error: %1\n---\ndrawn 51 points\n").arg(kOutOfMemoryStepText));
}

TEST(ChartImage, PointMarkersValueMarksAndCurvesAreSwitchable)
{
    Chart chart;
    chart.resize(400, 300);
    chart.setLegendVisible(false);
    ChartSeries* s = chart.addLineSeries();
    s->setColor(QColor(0, 160, 0));
    s->setPoints({{1000, 300}, {1400, 420}, {1800, 460}, {2200, 410}});
    // Light yellow is the background colour of value marks.
    const QColor markBackground(255, 255, 225);

    const QImage plain = chart.toImage();
    s->setPointerVisible(true);
    const QImage withPointers = chart.toImage();
    // Point markers add more than 40 pixels in the series colour.
    EXPECT_GT(pixelsNear(withPointers, s->color(), 30), pixelsNear(plain, s->color(), 30) + 40);

    // Tolerance 2 matches only the mark background, which is absent before marks are on.
    EXPECT_EQ(pixelsNear(withPointers, markBackground, 2), 0);
    s->setMarksVisible(true);
    EXPECT_GT(pixelsNear(chart.toImage(), markBackground, 2), 200);
    s->setMarksVisible(false);
    s->setPointerVisible(false);
    // With markers and marks off the picture is pixel for pixel the plain one.
    EXPECT_EQ(chart.toImage(), plain);

    // A smooth curve passes through the same points but draws other pixels; it keeps its colour.
    s->setSmooth(true);
    const QImage smooth = chart.toImage();
    EXPECT_NE(smooth, plain);
    // The smooth line must still show at least half the plain line's coloured pixels.
    EXPECT_GT(pixelsNear(smooth, s->color(), 30), pixelsNear(plain, s->color(), 30) / 2);
    // Smoothing changes only the drawing, and the series keeps its four points.
    EXPECT_EQ(s->Count(), 4);

    // A line of one point has nothing to draw: its marker shows the point, markers on or off.
    ChartSeries* single = chart.addLineSeries();
    single->setColor(QColor(200, 0, 200));
    single->AddXY(2542.22, 331.3);
    EXPECT_GT(pixelsNear(chart.toImage(), single->color(), 30), 15);
    // The drawing has one marker, for the lone point, because s's markers are off.
    EXPECT_EQ(chart.drawing().pointers.size(), 1);
    // With two points the series is a line and its marker goes.
    single->AddXY(2400, 390);  // a line again, drawn without markers
    EXPECT_TRUE(chart.drawing().pointers.isEmpty());
}

TEST(ChartImage, GradeBarsInTheirColours)
{
    Chart chart;
    chart.resize(500, 350);
    chart.setLegendVisible(false);
    chart.setTitle(QStringLiteral("Величины возможно преодолевыемых уклонов на каждой передаче"));
    chart.setAxisTitle(Chart::Axis::Bottom, QStringLiteral("S, (%);"));
    // Olive, red and blue are paired in order with the grades 35.2, 13.1 and −8.0.
    const QColor colours[] = {QColor(128, 128, 0), QColor(200, 0, 0), QColor(0, 0, 200)};
    const double grades[] = {35.2, 13.1, -8.0};
    for (int k = 0; k < 3; ++k) {
        ChartSeries* bar = chart.addBarSeries();
        bar->setColor(colours[k]);
        // Each bar is a series of two points, from 0 to its grade, at the grade's own position.
        bar->AddXY(0, grades[k]);
        bar->AddXY(grades[k], grades[k]);
    }
    const QImage image = chart.toImage();
    // The longest bar covers more of the picture than the shorter ones.
    const int olive = pixelsNear(image, colours[0], 20);
    const int red = pixelsNear(image, colours[1], 20);
    EXPECT_GT(red, 100);
    // The olive bar is about 2.7 times as long as the red one, so it must cover more than twice
    // its pixels.
    EXPECT_GT(olive, red * 2);
    // The negative bar, to the left of zero, is drawn too.
    EXPECT_GT(pixelsNear(image, colours[2], 20), 50);
}

// Long titles at the sizes of the small result charts: broken over lines or in a smaller font,
// every word drawn, nothing cut short.
TEST(ChartLayout, TitlesWrapOrShrinkButAreNeverCutShort)
{
    const QString title = QStringLiteral("Величины возможно преодолевыемых уклонов на каждой передаче");
    // A single long word cannot break between words and must shrink instead.
    const QString oneWord = QStringLiteral("Преодолевыемыхуклоновнакаждойпередаче");
    const QString xTitle = QStringLiteral("Скорость движения автобуса V, (км/ч) ; отрицательные значения для заднего хода");
    for (const QSize size : {QSize(380, 290), QSize(426, 300), QSize(794, 300)}) {
        for (const QString& t : {title, oneWord}) {
            SCOPED_TRACE(QStringLiteral("%1×%2 %3").arg(size.width()).arg(size.height()).arg(t).toStdString());
            Chart chart;
            chart.resize(size);
            chart.setTitle(t);
            chart.setAxisTitle(Chart::Axis::Bottom, xTitle);
            chart.setAxisTitle(Chart::Axis::Left, QStringLiteral("S, (%) преодолеваемого подъёма;"));
            chart.addBarSeries()->AddXY(35.2, 35.2);
            // chartFaults lists layout problems in the drawn chart, and no fault is allowed.
            EXPECT_EQ(test::chartFaults(chart), QStringList{});
            const QStringList texts = chart.drawing().texts;
            // Spaces are removed on both sides, so a title broken over several lines still
            // matches.
            const QString all = texts.join(' ').simplified().remove(' ');
            EXPECT_TRUE(all.contains(QString(t).remove(' '))) << texts.join('|').toStdString();
            EXPECT_TRUE(all.contains(QString(xTitle).remove(' '))) << texts.join('|').toStdString();
        }
    }
}

// Points of each case lie on the data's extremes, where a chart without headroom puts them on its
// frame; marks beside close points would cover one another or the points.
TEST(ChartLayout, PointsAndMarksStayInsideThePlotApart)
{
    struct Case {
        const char* name;
        QSize size;
        std::function<void(Chart&)> fill;
    };
    const Case cases[] = {
        {"engine power: three close marks near the top", {426, 300},
         [](Chart& c) {
             ChartSeries* p = c.addLineSeries();
             p->setPointerVisible(true);
             p->setMarksVisible(true);
             p->setMarkDecimals(1);
             p->setPoints({{1000, 94.2}, {1200, 131.7}, {1400, 170.3}, {1600, 201.9}, {1800, 225.8}, {1900, 226.1},
                           {2100, 212.4}});
         }},
        {"torque peak under the power marks", {426, 300},
         [](Chart& c) {
             ChartSeries* m = c.addLineSeries();
             m->setPointerVisible(true);
             m->setMarksVisible(true);
             m->setPoints({{1000, 900}, {1300, 1050}, {1500, 1080}, {1800, 1000}, {2100, 960}});
             ChartSeries* p = c.addLineSeries();
             p->setPointerVisible(true);
             p->setMarksVisible(true);
             p->setPoints({{1000, 960}, {1300, 1045}, {1500, 1075}, {1800, 1090}, {2100, 1010}});
         }},
        {"adhesion line above the curve, marks at both ends", {700, 450},
         [](Chart& c) {
             ChartSeries* d = c.addLineSeries();
             d->setPointerVisible(true);
             d->setMarksVisible(true);
             d->setPoints({{3.9, 0.133}, {7.7, 0.144}, {15.4, 0.15}, {23.1, 0.151}, {30.8, 0.111}, {61.6, 0.047}});
             ChartSeries* adhesion = c.addLineSeries(QStringLiteral("Динамический фактор по сцеплению"));
             adhesion->setMarksVisible(true);
             adhesion->setPoints({{0, 0.479}, {61.6, 0.479}});
         }},
        {"reverse curve ending at the highest force", {480, 350},
         [](Chart& c) {
             c.addLineSeries()->setPoints({{-15.2, 40}, {-8.1, 70}, {-2.9, 93.6}});
             c.addLineSeries()->setPoints({{3, 73}, {20, 32}, {140, 6}});
         }},
        {"grade bars at the top and the bottom", {330, 230},
         [](Chart& c) {
             for (double grade : {40.0, 28.4, 15.3, 8.1, 3.6, 1.8, -51.6}) {
                 ChartSeries* bar = c.addBarSeries();
                 bar->AddXY(0, grade);
                 bar->AddXY(grade, grade);
             }
         }},
        {"marks at the plot's left and right ends", {400, 300},
         [](Chart& c) {
             ChartSeries* s = c.addLineSeries();
             s->setMarksVisible(true);
             s->setPoints({{1000, 94.2}, {1600, 150}, {2600, 212.4}});
         }},
        {"a small chart", {300, 200},
         [](Chart& c) {
             ChartSeries* s = c.addLineSeries();
             s->setMarksVisible(true);
             s->setPoints({{0, 5}, {1, 9}, {2, 9.1}, {3, 2}});
         }},
        {"the highest force and the adhesion caption near the top", {700, 450},
         [](Chart& c) {
             ChartSeries* f = c.addLineSeries();
             f->setPointerVisible(true);
             f->setMarksVisible(true);
             f->setPoints({{0, 84.598}, {9.6, 84.598}, {19.3, 84.598}, {28.9, 63.1}, {38.5, 47.3}, {57.8, 31.5},
                           {77.1, 23.6}});
             ChartSeries* adhesion = c.addLineSeries();
             adhesion->setMarksVisible(true);
             adhesion->AddXY(0, 80.2);
             adhesion->AddXY(80, 80.2, QStringLiteral("Динамический фактор по сцеплению"));
         }},
        {"grade marks off the thick curve and the reverse curve", {640, 320},
         [](Chart& c) {
             ChartSeries* top = c.addLineSeries();
             top->setPenWidth(4);
             top->setPointerVisible(true);
             top->setMarksVisible(true);
             top->setMarkDecimals(1);
             top->setPoints({{5.2, 133.6}, {7.4, 92.4}, {10.4, 63.3}, {14.6, 43.5}, {20.5, 29.9}, {27.6, 21.7},
                             {36.4, 15.6}, {48.9, 11.1}, {64.8, 7.4}, {86.5, 4.2}});
             ChartSeries* reverse = c.addLineSeries();
             reverse->setPenStyle(Qt::DashLine);
             reverse->setPointerVisible(true);
             reverse->setPoints({{-5.6, 124.2}, {-8.3, 82.7}});
         }},
        {"a distance series of a single point beside a whole one", {640, 330},
         [](Chart& c) {
             c.addLineSeries()->setPoints({{0, 0}, {310.4, 12.2}, {905.7, 22.9}, {1620.1, 29.8}});
             c.addLineSeries()->setPoints({{2542.22, 31.3}});
         }},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.resize(c.size);
        c.fill(chart);
        // The case name goes with the faults, so the failing case is easy to spot.
        EXPECT_EQ(test::chartFaults(chart, c.name), QStringList{});
        // No mark covers a marked point.
        const Chart::Drawing drawn = chart.drawing();
        for (const QRectF& mark : drawn.marks)
            for (const QPointF& p : drawn.points)
                EXPECT_FALSE(mark.adjusted(-2, -2, 2, 2).contains(p))
                    << c.name << ": a mark covers the point at " << p.x() << ", " << p.y();
    }
}

}  // namespace

// Bars at close positions (the grades of the high gears) stay apart, however wide the axis.
TEST(ChartBars, BarsOfOneChartNeverOverlap)
{
    const struct {
        const char* name;
        QList<double> grades;
    } cases[] = {
        {"high gears close together", {42.0, 25.3, 16.8, 11.2, 7.9, 5.6, 4.1, 3.2, 2.6, 2.3}},
        {"evenly spread", {10, 20, 30, 40}},
        {"one bar", {21.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        // 436 pixels is the width of a small result chart.
        chart.resize(436, 300);
        for (double grade : c.grades) {
            ChartSeries* bar = chart.addBarSeries();
            bar->AddXY(0, grade);
            bar->AddXY(grade, grade);
        }
        const QList<QRectF> bars = chart.drawing().bars;
        // One drawn rectangle is expected per bar series.
        ASSERT_EQ(bars.size(), c.grades.size());
        for (int i = 0; i < bars.size(); ++i) {
            // Every bar, even the one for 2.3, must be more than half a pixel tall.
            EXPECT_GT(bars[i].height(), 0.5) << "bar " << i << " is drawn";
            for (int j = i + 1; j < bars.size(); ++j)
                EXPECT_FALSE(bars[i].intersects(bars[j])) << "bars " << i << " and " << j;
        }
    }
}
