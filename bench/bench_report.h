#pragma once
// The report benchmarks: a connected window with its choices made and every tab shown once, then
// its report written and saved again and again.
#include "bench_support.h"
#include "platform/numeric_edit.h"

#include <QFileInfo>
#include <QToolButton>

#include <utility>
#include <vector>

namespace zvk::bench {

using Choices = std::vector<std::pair<QString, QString>>;

template <class Window>
void benchmarkReport(benchmark::State& state, const Choices& choices)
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
    for (auto _ : state) {
        w.ui->saveAnswers << target;
        w.window->template findChild<QToolButton*>(QStringLiteral("SpeedButton_Word"))->click();
        if (!w.ui->shown.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected message: ") + w.ui->lastText()));
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}

}  // namespace zvk::bench
