/*
 * Renders charts off screen into images and checks what was drawn by counting pixels. The first
 * test checks that a chart never shown still renders at the size it was given, with its blue
 * series visible; the second saves a bar chart and a line chart under a Russian default locale for
 * a person to look at, and asserts nothing.
 */
#include "platform/chart.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zvk;

namespace {

// Pixels that are neither white nor nearly white: something was drawn there.
int inkPixels(const QImage& image, QRect area = QRect())
{
    // The default null rect means the whole image is counted.
    if (area.isNull())
        area = image.rect();
    int n = 0;
    // QRect bottom() and right() are inclusive, hence <= rather than <.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++n;
    return n;
}

int pixelsOfColour(const QImage& image, QColor c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A pixel matches when each channel is within 29 of the colour. For example, (20, 20,
            // 240) matches Qt::blue, so antialiased edges of the line count too.
            if (std::abs(p.red() - c.red()) < 30 && std::abs(p.green() - c.green()) < 30 &&
                std::abs(p.blue() - c.blue()) < 30)
                ++n;
        }
    return n;
}

}  // namespace

TEST(Chart, RendersNeverShownChartAtItsSize)
{
    Chart chart;
    chart.resize(420, 310);
    chart.setTitle("Кривая момента двигателя");
    chart.setAxisTitle(Chart::Axis::Bottom, "n, (min-1)");
    chart.setAxisTitle(Chart::Axis::Left, "M, (N*m);");
    auto* s = chart.addLineSeries("Series_dvig_M");
    s->setColor(Qt::blue);
    s->setPenWidth(2);
    for (int n = 1000; n <= 2400; n += 200)
        s->AddXY(n, 800 + (n - 1000) * 0.3);
    // toImage renders at the size set by resize, without the widget ever being shown.
    const QImage image = chart.toImage();
    image.save("/tmp/chart_test.png");
    ASSERT_EQ(image.size(), QSize(420, 310));
    // Over 100 near-blue pixels means the 2-pixel series line was drawn, not just the legend
    // swatch.
    EXPECT_GT(pixelsOfColour(image, Qt::blue), 100);
}

TEST(ChartScratch, Look)
{
    // The default locale is set to Russian for this test only and reset to C at its end, so tests
    // that run later see the usual number formatting.
    QLocale::setDefault(QLocale(QLocale::Russian));
    Chart chart;
    chart.resize(600, 400);
    chart.setTitle("Величины возможно преодолевыемых уклонов\nна каждой передаче");
    chart.setAxisTitle(Chart::Axis::Bottom, "S, (%);");
    chart.setLegendVisible(false);
    const double grades[] = {35.2, 21.4, 13.1, 8.2, 4.5, 2.1};
    for (int k = 0; k < 6; ++k) {
        auto* b = chart.addBarSeries(QString("LineSeries_uklon_%1").arg(k + 1));
        b->AddXY(0, grades[k]);
        b->AddXY(grades[k], grades[k]);
    }
    auto* r = chart.addBarSeries("LineSeries_uklon_R");
    r->setPenStyle(Qt::DashLine);
    r->AddXY(0, -15);
    r->AddXY(-15, -15);
    chart.toImage().save("/tmp/chart_bars.png");

    Chart c2;
    c2.resize(600, 400);
    c2.setTitle("Тяговая характеристика.");
    c2.setAxisTitle(Chart::Axis::Bottom, "V, (км/ч) ;");
    c2.setAxisTitle(Chart::Axis::Left, "D;");
    c2.setAxisLabelDecimals(Chart::Axis::Left, 2);
    c2.setAxisLabelDecimals(Chart::Axis::Bottom, 0);
    c2.setAxisLabelAngle(Chart::Axis::Bottom, 90);
    c2.setAxisLabelsAtPoints(Chart::Axis::Bottom, true);
    auto* s = c2.addLineSeries("a");
    s->setSmooth(true);
    s->setPointerVisible(true);
    s->setMarksVisible(true);
    for (double v : {3.3, 7.1, 12.4, 18.0, 25.5, 31.2})
        s->AddXY(v, 0.3 - v * 0.008);
    auto* l = c2.addLineSeries("F_scepl");
    l->setMarksVisible(true);
    l->AddXY(-5, 0.25);
    l->AddXY(30, 0.25, "Окружная сила по сцеплению");
    c2.toImage().save("/tmp/chart_lines.png");
    QLocale::setDefault(QLocale(QLocale::C));
}
