#pragma once
// A whole calculation, then one input changed: the last calculation tab and the report refuse the
// results of the former input with one message and write nothing; walked again in order, the
// window gives the report and the rows that a calculation made from scratch with the new input
// gives.
#include "platform/chart.h"
#include "support/report_fixture.h"
#include "traction_common/result_scheme.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zvk::test {

// Every result table as its data set holds it, row ids left out (a window that wrote more rows
// before has higher ones).
template <class W>
QMap<QString, QList<QStringList>> resultRows(const W& w)
{
    QMap<QString, QList<QStringList>> tables;
    for (const ResultBinding& b : resultBindings(w.window->kind())) {
        const DataSet& set = w.query(b.dataSet);
        QList<QStringList> rows;
        for (int r = 0; r < set.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < set.fieldNames().size(); ++c)
                if (set.fieldNames()[c].compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                    row << set.text(r, c);
            rows << row;
        }
        tables.insert(b.dataSet, rows);
    }
    return tables;
}

// Every chart's series as drawn, by chart and series name (the report pastes the charts).
template <class W>
QMap<QString, QList<QPointF>> chartPoints(const W& w)
{
    QMap<QString, QList<QPointF>> points;
    for (const Chart* chart : w.window->template findChildren<Chart*>())
        for (const ChartSeries* series : chart->seriesList())
            points.insert(chart->objectName() + QLatin1Char('/') + series->objectName(), series->points());
    return points;
}

// The document's paragraphs (the footer's date left out) and its tables' cells.
inline QStringList reportTexts(const docxtest::Document& document)
{
    QStringList texts;
    for (const QString& p : document.paragraphTexts())
        if (!p.contains(QStringLiteral("Дата:")))
            texts << p;
    for (const docxtest::Table& t : document.tables())
        for (const QStringList& row : t.cellTexts())
            texts << row.join(QLatin1Char('|'));
    return texts;
}

template <class W>
struct OlderResultsCase {
    std::function<std::unique_ptr<W>()> make;  // connected, the inputs chosen
    std::function<void(W&)> walk;              // every calculation tab in order
    std::function<void(W&)> change;            // one input the results depend on
};

// Both windows walk twice after the change. The automatic windows' fuel tab reads the fuel
// record of the engine where the engine's choice (its first record) or the fuel tab's previous
// showing left it, so the first walk after an engine change gives other converter rows than a walk
// after a tyre change; from the second walk on every walk gives the same rows.
template <class W>
void walkTwice(const OlderResultsCase<W>& c, W& w)
{
    c.walk(w);
    c.walk(w);
    ASSERT_EQ(w.ui->texts(), QStringList{});
}

template <class W>
void pressReportButton(W& w, const ReportSession& session)
{
    w.ui->clear();
    w.ui->saveAnswers.clear();
    w.ui->saveRequests.clear();
    w.ui->saveAnswers << session.target();
    w.template control<QToolButton>(QStringLiteral("SpeedButton_Word"))->click();
}

template <class W>
void expectOlderResultsRefused(const OlderResultsCase<W>& c)
{
    const QString older = QStringLiteral("Исходные данные изменились после расчёта закладки «");
    QStringList rewalked;
    QMap<QString, QList<QStringList>> rewalkedRows;
    QMap<QString, QList<QPointF>> rewalkedCharts;
    {
        ReportSession session;
        std::unique_ptr<W> w = c.make();
        c.walk(*w);
        ASSERT_EQ(w->ui->texts(), QStringList{});
        c.change(*w);
        const auto before = resultRows(*w);

        QTabWidget* tabs = w->window->Zakladki();
        tabs->setCurrentIndex(0);
        w->ui->clear();
        tabs->setCurrentIndex(tabs->count() - 2);  // the last calculation tab, before the report
        ASSERT_EQ(w->ui->texts().size(), 1) << w->ui->texts().join('\n').toStdString();
        EXPECT_TRUE(w->ui->texts().front().startsWith(older)) << w->ui->texts().front().toStdString();
        EXPECT_TRUE(resultRows(*w) == before) << "a refused tab leaves the tables as they were";

        pressReportButton(*w, session);
        ASSERT_EQ(w->ui->texts().size(), 1) << w->ui->texts().join('\n').toStdString();
        EXPECT_TRUE(w->ui->texts().front().startsWith(older)) << w->ui->texts().front().toStdString();
        EXPECT_TRUE(w->ui->saveRequests.isEmpty()) << "no save dialog";
        EXPECT_FALSE(QFileInfo::exists(session.target()));

        w->ui->clear();
        walkTwice(c, *w);
        pressReportButton(*w, session);
        ASSERT_EQ(w->ui->texts(), QStringList{});
        rewalked = reportTexts(readReport(session.target()));
        rewalkedRows = resultRows(*w);
        rewalkedCharts = chartPoints(*w);
    }
    ReportSession session;
    std::unique_ptr<W> fresh = c.make();
    c.change(*fresh);
    walkTwice(c, *fresh);
    pressReportButton(*fresh, session);
    ASSERT_EQ(fresh->ui->texts(), QStringList{});
    EXPECT_EQ(rewalked, reportTexts(readReport(session.target())));
    EXPECT_TRUE(rewalkedRows == resultRows(*fresh)) << "the rows of a walk from scratch";
    const QMap<QString, QList<QPointF>> freshCharts = chartPoints(*fresh);
    EXPECT_FALSE(freshCharts.isEmpty());
    for (auto it = freshCharts.begin(); it != freshCharts.end(); ++it)
        EXPECT_EQ(rewalkedCharts.value(it.key()), it.value()) << it.key().toStdString();
}

}  // namespace zvk::test
