#pragma once
// A whole calculation, then one input changed: the last calculation tab and the report refuse the
// results of the former input with one message and write nothing; walked again in order, the
// window gives the report and the rows that a calculation made from scratch with the new input
// gives.
#include "platform/chart/chart.h"
#include "platform/fields/numeric_edit.h"
#include "support/report_fixture.h"
#include "support/stored_data.h"
#include "traction_common/result_scheme.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// ---- what a calculation tab shows, and the walks around it ---------------------------------------

// The page's labels, memos, numeric edits and curves, in building order: what a user reads there.
template <class W>
QStringList pageDisplay(const W& w, const QString& pageName)
{
    QWidget* page = w.window->page(pageName);
    QStringList shown;
    for (const QLabel* label : page->template findChildren<QLabel*>())
        shown << QStringLiteral("label ") + label->text();
    for (const QPlainTextEdit* memo : page->template findChildren<QPlainTextEdit*>())
        shown << memo->objectName() + QLatin1Char(' ') + memo->toPlainText();
    for (const TspSkinNumericEdit* edit : page->template findChildren<TspSkinNumericEdit*>())
        shown << edit->objectName() + QLatin1Char(' ') + edit->text();
    for (const ChartSeries* series : page->template findChildren<ChartSeries*>()) {
        QStringList points;
        for (const QPointF& p : series->points())
            points << QStringLiteral("%1;%2").arg(p.x()).arg(p.y());
        shown << series->objectName() + QLatin1Char(' ') + points.join(QLatin1Char(' '));
    }
    return shown;
}

template <class W>
struct OlderResultsCase {
    std::function<std::unique_ptr<W>()> make;  // connected, the inputs chosen
    std::function<void(W&)> walk;              // every calculation tab in order
    std::function<void(W&)> change;            // one input the results depend on
};

// One walk after the change gives the rows a walk from scratch gives: no tab reads a cursor an
// earlier showing left.
template <class W>
void walkOnce(const OlderResultsCase<W>& c, W& w)
{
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

// What a tab's stop names first, where to walk again from: the first line of each message (the
// lines below it name the other results the tab reads that do not stand).
inline QStringList firstNamed(const QStringList& texts)
{
    QStringList first;
    for (const QString& text : texts)
        first << text.section(QLatin1Char('\r'), 0, 0);
    return first;
}

template <class W>
void expectOlderResultsRefused(const OlderResultsCase<W>& c)
{
    const QString older = QStringLiteral("Исходные данные изменились после расчёта закладки «");
    QStringList rewalked;
    QMap<QString, QList<QStringList>> rewalkedRows;
    QMap<QString, QList<QPointF>> rewalkedCharts;
    QString lastTab;
    QStringList refusedDisplay;
    {
        ReportSession session;
        std::unique_ptr<W> w = c.make();
        c.walk(*w);
        ASSERT_EQ(w->ui->texts(), QStringList{});
        c.change(*w);

        QTabWidget* tabs = w->window->Zakladki();
        tabs->setCurrentIndex(0);
        w->ui->clear();
        tabs->setCurrentIndex(tabs->count() - 2);  // the last calculation tab, before the report
        ASSERT_EQ(w->ui->texts().size(), 1) << w->ui->texts().join('\n').toStdString();
        EXPECT_TRUE(w->ui->texts().front().startsWith(older)) << w->ui->texts().front().toStdString();
        lastTab = tabs->currentWidget()->objectName();
        refusedDisplay = pageDisplay(*w, lastTab);

        pressReportButton(*w, session);
        ASSERT_EQ(w->ui->texts().size(), 1) << w->ui->texts().join('\n').toStdString();
        EXPECT_TRUE(w->ui->texts().front().startsWith(older)) << w->ui->texts().front().toStdString();
        EXPECT_TRUE(w->ui->saveRequests.isEmpty()) << "no save dialog";
        EXPECT_FALSE(QFileInfo::exists(session.target()));

        w->ui->clear();
        walkOnce(c, *w);
        pressReportButton(*w, session);
        ASSERT_EQ(w->ui->texts(), QStringList{});
        rewalked = reportTexts(readReport(session.target()));
        rewalkedRows = resultRows(*w);
        rewalkedCharts = chartPoints(*w);
    }
    ReportSession session;
    std::unique_ptr<W> fresh = c.make();
    c.change(*fresh);
    EXPECT_EQ(refusedDisplay, pageDisplay(*fresh, lastTab)) << "a refused tab shows nothing older";
    walkOnce(c, *fresh);
    pressReportButton(*fresh, session);
    ASSERT_EQ(fresh->ui->texts(), QStringList{});
    EXPECT_EQ(rewalked, reportTexts(readReport(session.target())));
    EXPECT_TRUE(rewalkedRows == resultRows(*fresh)) << "the rows of a walk from scratch";
    const QMap<QString, QList<QPointF>> freshCharts = chartPoints(*fresh);
    EXPECT_FALSE(freshCharts.isEmpty());
    for (auto it = freshCharts.begin(); it != freshCharts.end(); ++it)
        EXPECT_EQ(rewalkedCharts.value(it.key()), it.value()) << it.key().toStdString();
}

// The calculation tabs, those between the input tabs and the report, by object name.
template <class W>
QStringList calculationPages(const W& w)
{
    QStringList pages;
    for (const PageEntry& entry : w.window->config().pages)
        if (entry.calculates)
            pages << entry.objectName;
    return pages;
}

// The caption of a tab as a message names it, on one line.
template <class W>
QString tabCaption(const W& w, const QString& pageName)
{
    QTabWidget* tabs = w.window->Zakladki();
    QString caption = tabs->tabText(tabs->indexOf(w.window->page(pageName)));
    caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption;
}

// Every calculation tab's display, by page.
template <class W>
QMap<QString, QStringList> calculationDisplays(const W& w)
{
    QMap<QString, QStringList> pages;
    for (const QString& key : calculationPages(w))
        pages.insert(key, pageDisplay(w, key));
    return pages;
}

// Every tab but the calculation tabs and the report, in order: the inputs as a walk leaves them.
template <class W>
void showInputPages(W& w)
{
    QTabWidget* tabs = w.window->Zakladki();
    const QStringList calculations = calculationPages(w);
    for (int i = 0; i < tabs->count(); ++i)
        if (!calculations.contains(tabs->widget(i)->objectName()) && tabs->widget(i) != w.window->page(CheckingPage::Report))
            tabs->setCurrentIndex(i);
}

template <class W>
void showPageNamed(W& w, const QString& pageName)
{
    QTabWidget* tabs = w.window->Zakladki();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(tabs->indexOf(w.window->page(pageName)));
}

inline QString olderTabText(const QString& caption)
{
    return QStringLiteral("Исходные данные изменились после расчёта закладки «%1». Пройдите закладки заново, начиная с неё.")
        .arg(caption);
}

// A tab that holds no result because its last calculation failed or was cleared, and why.
inline QString failedTabText(const QString& caption, const QString& why)
{
    return QStringLiteral("Закладка «%1» не рассчитана: %2. Пройдите закладки заново, начиная с неё.").arg(caption, why);
}
// The whys: a refusal's or guard's message, an error box, an earlier result that was not current.
inline QString stoppedBy(QString message)
{
    return QStringLiteral("расчёт остановлен сообщением «%1»").arg(message.replace(QLatin1Char('\r'), QLatin1Char(' ')));
}
inline QString brokenBy(const QString& error) { return QStringLiteral("расчёт прерван ошибкой «%1»").arg(error); }
inline QString clearedFor(const QString& earlierCaption)
{
    return QStringLiteral("результаты стёрты, так как результаты «%1» не соответствовали исходным данным").arg(earlierCaption);
}

// A window walked in order without a message, then `c.change` made; its messages cleared.
template <class W>
std::unique_ptr<W> walkedThenChanged(const OlderResultsCase<W>& c)
{
    std::unique_ptr<W> w = c.make();
    c.walk(*w);
    EXPECT_EQ(w->ui->texts(), QStringList{});
    c.change(*w);
    w->ui->clear();
    return w;
}

// After a whole calculation, `change` makes the calculation of `failing` end in a fault or a
// refusal (`why`): that tab shows what a new window shows, and `later` and the report name it as
// not computed.
template <class W>
void expectFailedTabStopsTheWalk(const OlderResultsCase<W>& c, const QString& failing, const QString& later,
                                 const QString& why)
{
    std::unique_ptr<W> fresh = c.make();
    ReportSession session;
    std::unique_ptr<W> w = walkedThenChanged(c);
    showPageNamed(*w, failing);
    EXPECT_FALSE(w->ui->texts().isEmpty()) << "the fault or refusal is shown";
    EXPECT_EQ(pageDisplay(*w, failing), pageDisplay(*fresh, failing)) << "no earlier result stays on the tab";

    const QStringList named{failedTabText(tabCaption(*w, failing), why)};
    w->ui->clear();
    showPageNamed(*w, later);
    EXPECT_EQ(firstNamed(w->ui->texts()), named);
    EXPECT_EQ(pageDisplay(*w, later), pageDisplay(*fresh, later)) << "a refused tab shows nothing older";
    pressReportButton(*w, session);
    EXPECT_EQ(w->ui->texts(), named);
    EXPECT_FALSE(QFileInfo::exists(session.target()));
}

// A refusal or a fault on a first walk, the tabs before it computed well: what makes it
// (`cause`), the tab and its message, the why the later tabs name (a refusal's when empty), and
// what the report says instead where its own check of that input comes first.
template <class W>
struct FailureAlone {
    const char* name;
    CheckingKind kind;
    std::function<void(W&)> cause;
    CheckingPage failing;
    QString message;
    QString why = {};
    QString reportSays = {};
    // Later tabs that read nothing of the failing one: they compute without a message.
    std::vector<CheckingPage> unaffected = {};
};

template <class W>
void PrintTo(const FailureAlone<W>& c, std::ostream* os)
{
    *os << c.name;
}

// A failure that no change of inputs followed: the calculation tabs before `f.failing` walked in
// order, `f.cause` sets what makes that tab refuse or fault (none of the tabs before reads it).
// Walked in order from that tab on, twice, the tab says its message each time; every later
// calculation tab that reads it and the report name it as not computed, with its why (the others
// compute without a message); no message says that the inputs changed.
template <class W>
void expectFailureAloneNamed(const OlderResultsCase<W>& c, const FailureAlone<W>& f)
{
    ReportSession session;
    std::unique_ptr<W> w = c.make();
    const QString failingPage = w->window->page(f.failing)->objectName();
    const QStringList pages = calculationPages(*w);
    QStringList unaffected;
    for (CheckingPage role : f.unaffected)
        unaffected << w->window->page(role)->objectName();
    for (qsizetype i = 0; i < pages.indexOf(failingPage); ++i)
        showPageNamed(*w, pages[i]);
    ASSERT_EQ(w->ui->texts(), QStringList{}) << "the tabs before compute well";
    f.cause(*w);
    const QString named = failedTabText(tabCaption(*w, failingPage), f.why.isEmpty() ? stoppedBy(f.message) : f.why);
    QStringList expected;
    QStringList said;
    auto note = [&](const QString& where, const QString& expectedText, bool stop = false) {
        expected << where + QStringLiteral(": ") + expectedText;
        said << where + QStringLiteral(": ") + (stop ? firstNamed(w->ui->texts()) : w->ui->texts()).join(QStringLiteral(" / "));
    };
    for (int walk = 1; walk <= 2; ++walk) {
        for (qsizetype i = pages.indexOf(failingPage); i < pages.size(); ++i) {
            w->ui->clear();
            showPageNamed(*w, pages[i]);
            if (unaffected.contains(pages[i]))
                note(pages[i], {});
            else
                note(pages[i], pages[i] == failingPage ? f.message : named, pages[i] != failingPage);
        }
        pressReportButton(*w, session);
        note(QStringLiteral("report"), f.reportSays.isEmpty() ? named : f.reportSays);
        EXPECT_FALSE(QFileInfo::exists(session.target()));
    }
    EXPECT_EQ(said.filter(QStringLiteral("изменились")), QStringList{}) << "no input changed";
    ASSERT_EQ(said.size(), expected.size());
    for (qsizetype i = 0; i < said.size(); ++i)
        EXPECT_EQ(said[i], expected[i]);
}

// One row in every result table of the window, as another run of the program may leave them: the
// statements that store them, for a database the window has not connected to yet.
inline std::vector<std::pair<QString, QVariantList>> rowsLeftByAnotherRun(CheckingKind kind)
{
    std::vector<std::pair<QString, QVariantList>> statements;
    for (const ResultBinding& b : resultBindings(kind)) {
        const ResultFamilyColumns& columns = resultFamilyColumns(findResultTable(b.table)->family);
        statements.push_back({QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(b.table, columns.argument, columns.value),
                              {5, 10}});
    }
    return statements;
}

// A window over a database with rows left by another run (some of them in tables the connect
// keeps): after `cause` makes the first calculation tab refuse, a walk over every calculation tab
// leaves every result table empty, whether or not this window's calculations wrote it.
template <class W>
void expectNoRowsLeftAfterARefusal(W& w, const std::function<void(W&)>& cause)
{
    int left = 0;
    for (const ResultBinding& b : resultBindings(w.window->kind()))
        left += w.query(b.dataSet).rowCount();
    ASSERT_GT(left, 0) << "the connect keeps some rows";
    cause(w);
    for (const QString& page : calculationPages(w))
        showPageNamed(w, page);
    QStringList notEmpty;
    for (const ResultBinding& b : resultBindings(w.window->kind()))
        if (w.query(b.dataSet).rowCount() != 0 ||
            readStored(w.db.databasePath(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(b.table)).at(0).at(0).toInt() != 0)
            notEmpty << b.table;
    EXPECT_EQ(notEmpty, QStringList{});
}

// After a whole calculation, `change` leaves every value the results were computed from as it
// was (the same value again, a change and back): the report is written.
template <class W>
void expectNoAlarm(const OlderResultsCase<W>& c)
{
    ReportSession session;
    std::unique_ptr<W> w = c.make();
    c.walk(*w);
    c.change(*w);
    pressReportButton(*w, session);
    EXPECT_EQ(w->ui->texts(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(session.target()));
}

// After a whole calculation, `change` changes an input: the report names `page`, the first tab
// that reads it.
template <class W>
void expectFirstReaderNamed(const OlderResultsCase<W>& c, const QString& page)
{
    ReportSession session;
    std::unique_ptr<W> w = c.make();
    c.walk(*w);
    c.change(*w);
    pressReportButton(*w, session);
    EXPECT_EQ(w->ui->texts(), QStringList{olderTabText(tabCaption(*w, page))});
}

// After a whole calculation, a change that changes no value (firstReader null) or one that does,
// whose first reader the report names.
template <class W>
void expectChangeJudged(const OlderResultsCase<W>& c, const char* firstReader)
{
    if (firstReader)
        expectFirstReaderNamed(c, QString::fromLatin1(firstReader));
    else
        expectNoAlarm(c);
}

// Why a tab holds no result once the window that computed it was closed.
inline const QString kClosedWhy = QStringLiteral("результаты стёрты при закрытии окна");

// A window walked (after `c.change`, when given), closed and shown again (`again` makes the choices
// a showing clears): the last calculation tab and the report name `first` with `why` and show what a
// new window shows; walked again in order, it reports what a new window walked with the same inputs
// reports (`rewalk` false: `first` refuses again, nothing more to compare).
template <class W>
void expectReopenedRefused(const OlderResultsCase<W>& c, const std::function<void(W&)>& again, CheckingPage first,
                           const QString& why, bool rewalk = true)
{
    QStringList freshDisplay;
    {
        std::unique_ptr<W> fresh = c.make();
        if (c.change)
            c.change(*fresh);
        freshDisplay = pageDisplay(*fresh, calculationPages(*fresh).back());
    }
    QStringList rewalked;
    {
        ReportSession session;
        std::unique_ptr<W> w = c.make();
        if (c.change)
            c.change(*w);
        c.walk(*w);
        w->window->close();
        w->window->show();
        again(*w);
        const QStringList named{failedTabText(tabCaption(*w, w->window->page(first)->objectName()), why)};
        const QString last = calculationPages(*w).back();
        w->ui->clear();
        showPageNamed(*w, last);
        EXPECT_EQ(firstNamed(w->ui->texts()), named) << "the last calculation tab";
        EXPECT_EQ(pageDisplay(*w, last), freshDisplay) << "nothing of the walk before the close";
        pressReportButton(*w, session);
        EXPECT_EQ(w->ui->texts(), named) << "the report";
        EXPECT_FALSE(QFile::remove(session.target())) << "no report saved";
        if (!rewalk)
            return;
        w->ui->clear();
        walkOnce(c, *w);
        pressReportButton(*w, session);
        ASSERT_EQ(w->ui->texts(), QStringList{});
        rewalked = reportTexts(readReport(session.target()));
        w->window->close();
    }
    ReportSession session;
    std::unique_ptr<W> fresh = c.make();
    walkOnce(c, *fresh);
    pressReportButton(*fresh, session);
    ASSERT_EQ(fresh->ui->texts(), QStringList{});
    EXPECT_EQ(rewalked, reportTexts(readReport(session.target())));
}

// After a whole calculation, `change` makes `older` older than the inputs: `page`, which computes
// nothing itself or draws what `older` wrote, names it and shows what a new window with the changed
// input shows.
template <class W>
void expectTabRefusedForAnOlderOne(const OlderResultsCase<W>& c, const QString& page, const QString& older)
{
    std::unique_ptr<W> fresh = c.make();
    c.change(*fresh);
    std::unique_ptr<W> w = walkedThenChanged(c);
    showPageNamed(*w, page);
    EXPECT_EQ(firstNamed(w->ui->texts()), QStringList{olderTabText(tabCaption(*w, older))});
    EXPECT_EQ(pageDisplay(*w, page), pageDisplay(*fresh, page)) << "nothing computed from the former input";
}

}  // namespace zvk::test
