// The bus window with a manual gearbox when the machine runs short of memory right before a whole
// calculation or a report: each step it cannot take ends with one Russian message naming the
// shortage, what was stored stays, and the window works again once memory is free.
#include "manual_report_fixture.h"

#include "platform/chart/chart.h"
#include "support/child_process.h"
#include "support/stored_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kGearbox = QStringLiteral("МКП-6 (механ., 6 ступ.)");

// Every page in turn, each showing's queued work (the charts' redraws) delivered as the event loop
// delivers it; what the window said at each page, one line per page.
QStringList showEveryPage(ManualReportWindow& w)
{
    QStringList said;
    QTabWidget* pages = w.window->Zakladki();
    for (int page = 0; page < pages->count(); ++page) {
        w.ui->clear();
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        said << w.ui->texts().join(QLatin1Char('|'));
    }
    return said;
}

// Points of every chart of the window, as drawn.
int drawnPoints(const CheckingWindow& window)
{
    int points = 0;
    for (Chart* chart : window.findChildren<Chart*>())
        points += int(chart->drawing().points.size());
    return points;
}

// Child: the window, shown, its inputs chosen; the address space is then held to what the process
// holds plus the megabytes given (args 0), and every page is shown. Prints what each page said,
// "---", then, memory free again, what a second whole calculation said, how many points its
// charts draw, and the verdict of the catalogue's integrity check once the window is closed.
const bool calculationJob = registerChildJob("calculation-with-little-memory", [](const QStringList& args) {
    auto w = std::make_unique<ManualReportWindow>(CheckingKind::BusMeh);
    w->window->show();
    w->chooseInputs(kGearbox);
    QCoreApplication::processEvents();
    QTextStream out(stdout);
    {
        const AddressSpaceLimit little(qint64(args.at(0).toInt()) << 20);
        if (!little.isSet())
            return 3;
        for (const QString& said : showEveryPage(*w))
            out << said << '\n';
    }
    out << "---\n" << showEveryPage(*w).join(QString()) << '\n';
    out << (drawnPoints(*w->window) > 0 ? "drawn" : "nothing drawn") << '\n';
    const QString database = w->db.databasePath();
    w->window.reset();
    const auto verdict = readStored(database, QStringLiteral("PRAGMA integrity_check"));
    out << (verdict.empty() ? QString() : verdict.front().value(0).toString()) << '\n';
    return 0;
});

// Child: the window, shown, computed on every page; the address space is then held to what the
// process holds plus the megabytes given (args 0) and the report is asked for (into args 1).
// Prints what the window said and the files in the report's folder, "---", then, memory free
// again, what a second report said and whether it was written.
const bool reportJob = registerChildJob("report-with-little-memory", [](const QStringList& args) {
    ReportSession session;
    ManualReportWindow w(CheckingKind::BusMeh);
    w.window->show();
    w.chooseInputs(kGearbox);
    showEveryPage(w);
    QTextStream out(stdout);
    w.ui->clear();
    {
        const AddressSpaceLimit little(qint64(args.at(0).toInt()) << 20);
        if (!little.isSet())
            return 3;
        w.ui->saveAnswers << session.target();
        w.click(QStringLiteral("SpeedButton_Word"));
        QCoreApplication::processEvents();
    }
    out << shownMessages(w.ui.service) << session.folderEntries().join(QLatin1Char('|')) << "\n---\n";
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    w.click(QStringLiteral("SpeedButton_Word"));
    out << shownMessages(w.ui.service) << session.folderEntries().join(QLatin1Char('|')) << '\n';
    return 0;
});

}  // namespace

TEST(MemoryShortage, AWholeCalculationEndsEachShowingWithOneMessageAndTheWindowWorksAgain)
{
    for (const int megabytes : {0, 2, 8, 40}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB left");
        const ChildOutcome out = runChildJob(QStringLiteral("calculation-with-little-memory"), {QString::number(megabytes)});
        ASSERT_TRUE(endedWell(out));
        const QStringList parts = out.output.split(QStringLiteral("---\n"));
        ASSERT_EQ(parts.size(), 2) << out.output.toStdString();
        // A page that could not compute says so once, in the program's words.
        for (const QString& said : parts[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_EQ(said, kOutOfMemoryStepText);
        if (megabytes == 0) {
            EXPECT_TRUE(parts[0].contains(kOutOfMemoryStepText)) << "nothing left, and nothing said";
        }
        EXPECT_EQ(parts[1], QStringLiteral("\ndrawn\nok\n"));
    }
}

// The report and its pictures: a report that memory does not suffice for is not written, and the
// message names the shortage in Russian (never SQLite's or the library's own words); the same
// button writes it once memory is free.
TEST(MemoryShortage, AReportThatMemoryDoesNotSufficeForIsNotWrittenAndNamesTheShortage)
{
    for (const int megabytes : {0, 4, 40, 80}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB left");
        const ChildOutcome out = runChildJob(QStringLiteral("report-with-little-memory"), {QString::number(megabytes)});
        ASSERT_TRUE(endedWell(out));
        const QStringList parts = out.output.split(QStringLiteral("---\n"));
        ASSERT_EQ(parts.size(), 2) << out.output.toStdString();
        const QString written = QStringLiteral("report.docx\n");
        if (parts[0] != written) {
            EXPECT_TRUE(parts[0].startsWith(QStringLiteral("error: ")) && parts[0].endsWith(QStringLiteral("\n\n")))
                << "one message and no file: " << parts[0].toStdString();
            EXPECT_TRUE(parts[0].contains(QStringLiteral("не хватает памяти"), Qt::CaseInsensitive)) << parts[0].toStdString();
            EXPECT_FALSE(parts[0].contains(QStringLiteral("bad_alloc"))) << parts[0].toStdString();
        }
        if (megabytes == 0) {
            EXPECT_NE(parts[0], written) << "nothing left, and a report written";
        }
        EXPECT_EQ(parts[1], written);
    }
}
