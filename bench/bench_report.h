#pragma once
// The report benchmarks: a connected window with its choices made and every tab shown once, then
// its report written and saved again and again.
#include "bench_support.h"
#include "platform/chart/chart.h"
#include "platform/fields/numeric_edit.h"

#include <QFileInfo>
#include <QImage>
#include <QToolButton>

#include <zip.h>

#include <utility>
#include <vector>

namespace zvk::bench {

// The pictures of a saved .docx in the order the document holds them.
inline QList<QImage> reportPictures(const QString& path)
{
    QList<QImage> pictures;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return pictures;
    for (int i = 1;; ++i) {
        const QByteArray name = "word/media/image" + QByteArray::number(i) + ".png";
        zip_stat_t stat;
        zip_file_t* file = zip_stat(archive, name.constData(), 0, &stat) == 0 ? zip_fopen(archive, name.constData(), 0)
                                                                            : nullptr;
        if (!file)
            break;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        pictures << QImage::fromData(bytes, "PNG");
    }
    zip_close(archive);
    return pictures;
}

// The window's charts whose drawings the saved report holds, one entry per picture (a chart in the
// report twice is rendered twice), found by comparing the pictures with the charts' drawings.
inline QList<Chart*> chartsInReport(QWidget* window, const QString& docx)
{
    QList<std::pair<Chart*, QImage>> drawings;
    for (Chart* chart : window->findChildren<Chart*>())
        drawings.append({chart, chart->toImage()});
    QList<Chart*> charts;
    for (const QImage& picture : reportPictures(docx))
        for (const auto& [chart, drawing] : drawings)
            if (drawing.size() == picture.size() && drawing.convertToFormat(picture.format()) == picture) {
                charts << chart;
                break;
            }
    return charts;
}

// A report from the click to the saved file against the rendering of its charts alone on one
// thread, the two alternately in every iteration; the iteration's time is the report's. Goal:
// the report takes at most 1.5x its charts' rendering.
inline void reportAgainstItsCharts(benchmark::State& state, const char* what, QWidget* window, const QString& target,
                                   const std::function<void()>& writeReport)
{
    writeReport();
    const QList<Chart*> charts = chartsInReport(window, target);
    const int pictures = int(reportPictures(target).size());
    if (charts.isEmpty()) {
        state.SkipWithError("the report holds no chart");
        return;
    }
    const auto renderCharts = [&] {
        for (Chart* chart : charts)
            benchmark::DoNotOptimize(chart->toImage());
    };
    std::vector<double> reportMs, chartsMs, ratios;
    bool chartsFirst = false;
    for (auto _ : state) {
        Timing report, rendering;
        if (chartsFirst)
            rendering = timed(renderCharts);
        report = timed(writeReport);
        if (!chartsFirst)
            rendering = timed(renderCharts);
        chartsFirst = !chartsFirst;
        reportMs.push_back(report.wallMs);
        chartsMs.push_back(rendering.wallMs);
        ratios.push_back(report.wallMs / rendering.wallMs);
        state.SetIterationTime(report.wallMs / 1000);
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
    state.counters["charts_ms"] = median(chartsMs);
    state.counters["ratio_to_charts"] = median(ratios);
    std::printf("%s: report %.0f ms from the click to the saved file, its %d charts (of %d pictures) rendered alone "
                "%.0f ms: ratio %.2fx (goal 1.5x)\n",
                what, median(reportMs), int(charts.size()), pictures, median(chartsMs),
                median(ratios));
}

using Choices = std::vector<std::pair<QString, QString>>;

template <class Window>
void benchmarkReport(benchmark::State& state, const char* what, const Choices& choices)
{
    ConnectedWindow<Window> w;
    if (!w.ok) {
        state.SkipWithError("the starter database could not be prepared");
        return;
    }
    for (const auto& [list, item] : choices)
        w.choose(list, item);
    w.window->template findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_nasos"))->setValue(9);
    w.window->template findChild<TspSkinNumericEdit*>(QStringLiteral("spSkinNumericEdit_otbor_compressor"))->setValue(12);
    for (int page = 0; page < w.window->Zakladki()->count(); ++page)
        w.window->Zakladki()->setCurrentIndex(page);
    QCoreApplication::processEvents();
    w.ui->clear();
    const QString target = w.dir.filePath(QStringLiteral("report.docx"));
    auto* button = w.window->template findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"));
    reportAgainstItsCharts(state, what, w.window.get(), target, [&] {
        w.ui->saveAnswers << target;
        button->click();
    });
    if (!w.ui->shown.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
}

}  // namespace zvk::bench
