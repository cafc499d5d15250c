// The largest report: 20 charts and 6 tables of 60 data rows x 16 columns, written to a .docx.
#include "platform/docx/docx_writer.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using zvk::DocxDocument;

namespace {

// Something like a rendered chart: axes, grid, labels and a few curves on white.
QImage chartImage(int seed)
{
    // Grid lines run every 60 px across and 40 px down inside the 720 x 440 plot frame at (60,
    // 20), with 13 axis labels, 0 to 120, below it.
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(220, 220, 220));
    for (int x = 60; x < 780; x += 60)
        p.drawLine(x, 20, x, 460);
    for (int y = 20; y < 460; y += 40)
        p.drawLine(60, y, 780, y);
    p.setPen(Qt::black);
    p.drawRect(60, 20, 720, 440);
    for (int i = 0; i <= 12; ++i)
        p.drawText(50 + i * 60, 480, QString::number(i * 10));
    const QColor colors[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkYellow, Qt::cyan};
    // Six damped sine curves of 91 points each (x = 0, 8, ..., 720): s slows the decay and shifts
    // the phase, and seed shifts the phase again so that the 20 charts differ.
    for (int s = 0; s < 6; ++s) {
        p.setPen(QPen(colors[s], 2));
        QPolygonF line;
        for (int x = 0; x <= 720; x += 8)
            line << QPointF(60 + x, 440 - 300 * std::exp(-x / (150.0 + 40 * s)) * std::sin((x + seed) / 90.0 + s));
        p.drawPolyline(line);
    }
    return image;
}

// Encodes an image as PNG in memory, so that BM_ReportFromPngBytes can do the encoding before its
// timed loop.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

const QList<QImage>& charts()
{
    // Painted once, on the first call, and shared by all three benchmarks, so painting never
    // enters the timing; the seeds run 0, 37, ..., 703.
    static const QList<QImage> images = [] {
        QList<QImage> list;
        for (int i = 0; i < 20; ++i)
            list << chartImage(i * 37);
        return list;
    }();
    return images;
}

// Every benchmark builds the same document; only the way a chart is added differs, through
// addPicture(doc, index) with indices 0 to 19 in order.
template <typename AddPicture>
void buildReport(DocxDocument& d, AddPicture addPicture)
{
    d.setPageSetup({DocxDocument::Orientation::Landscape, 45, 20, 20, 10});
    d.setAlignment(DocxDocument::Alignment::Centre);
    d.setFont({QStringLiteral("Arial"), 10, true, true}, DocxDocument::FontScope::WholeDocument);
    d.appendText(QStringLiteral("РАСЧЁТ тяговой динамики: \"Автобус с гидромеханической трансмиссией\" модели: Модель автобуса\r"));
    d.setAlignment(DocxDocument::Alignment::Left);
    d.setFont({QStringLiteral("Arial"), 10, true, false}, DocxDocument::FontScope::WholeDocument);
    for (int i = 0; i < 40; ++i)
        d.appendText(QStringLiteral("Коэф-т сопротивления воздуха: 0,%1\r").arg(i));
    // Six sections of three charts take pictures 0 to 17, and the loop after them adds 18 and 19.
    int picture = 0;
    for (int section = 0; section < 6; ++section) {
        d.appendText(QStringLiteral("Раздел %1:\r").arg(section + 1));
        for (int k = 0; k < 3; ++k)
            addPicture(d, picture++);
        d.appendText(QStringLiteral("\rТаблица %1:\r").arg(section + 1));
        // A header row plus 60 data rows. Cells count from 1, and the header reads V1, n1, V2, n2,
        // ..., V8, n8.
        DocxDocument::Table& t = d.appendTable(61, 16);
        for (int c = 1; c <= 16; ++c)
            t.setCell(1, c, c % 2 ? QStringLiteral("V%1").arg((c + 1) / 2) : QStringLiteral("n%1").arg(c / 2));
        // For example, pair 0 at row 2 gets V = 2.74 (2 x 1.37 + 0) and n = 680 (600 + 2 x 40).
        for (int pair = 0; pair < 8; ++pair)
            for (int r = 2; r <= 61; ++r) {
                t.setCell(r, 2 * pair + 1, QString::number(r * 1.37 + pair, 'f', 2));
                t.setCell(r, 2 * pair + 2, QString::number(600 + r * 40));
            }
        for (int c = 1; c <= 16; ++c)
            t.setColumnWidth(c, 50);
        d.appendText(QStringLiteral("\r"));
    }
    while (picture < 20)
        addPicture(d, picture++);
    d.appendText(QStringLiteral("\rРасчёт произвёл: Ф.И.О.;   Дата: 01.02.2024"));
}

// Charts arrive as rendered images: their PNG encoding is part of the cost.
void BM_ReportFromChartImages(benchmark::State& state)
{
    const QList<QImage>& images = charts();
    qint64 size = 0;
    for (auto _ : state) {
        DocxDocument d;
        buildReport(d, [&](DocxDocument& doc, int i) { doc.appendPicture(images[i]); });
        // Only the last iteration's size is kept, since every iteration builds the same content.
        size = d.toBytes().size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ReportFromChartImages)->Unit(benchmark::kMillisecond);

// The writer's own part: the charts already PNG.
void BM_ReportFromPngBytes(benchmark::State& state)
{
    QList<QByteArray> pngs;
    for (const QImage& image : charts())
        pngs << png(image);
    for (auto _ : state) {
        DocxDocument d;
        buildReport(d, [&](DocxDocument& doc, int i) { doc.appendPng(pngs[i]); });
        // Keeps the serialised bytes, which are otherwise unused, from being optimised away.
        benchmark::DoNotOptimize(d.toBytes());
    }
}
BENCHMARK(BM_ReportFromPngBytes)->Unit(benchmark::kMillisecond);

// The whole report step as the user waits for it: build, then save to disk.
void BM_ReportSaved(benchmark::State& state)
{
    const QList<QImage>& images = charts();
    QTemporaryDir dir;
    for (auto _ : state) {
        DocxDocument d;
        buildReport(d, [&](DocxDocument& doc, int i) { doc.appendPicture(images[i]); });
        // Each iteration overwrites the same file, so the directory holds one report at a time.
        d.save(dir.filePath(QStringLiteral("report.docx")));
    }
}
BENCHMARK(BM_ReportSaved)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Painting the sample charts needs fonts, hence a GUI application, offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Runs the benchmarks chosen on the command line; Initialize has already taken its own flags
    // out of argc and argv.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
