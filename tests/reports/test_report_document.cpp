// Every report kind read as a finished document, after a whole calculation: no text breaks inside
// its table cell, no row splits across pages and the header row repeats, headings and captions
// keep with what follows them and the last lines with the signature, an absent gear has no lines,
// and the converter picture shows its curves after the user went back to tab 1.
// ZVK_REPORTS=DIR saves every report written here, for a person to read.
#include "design/design_window_fixture.h"
#include "hydromech/converter_tab.h"
#include "hydromech/hydromech_report_fixture.h"
#include "manual_gearbox/manual_report_fixture.h"
#include "suspension/suspension_fixture.h"
#include "support/libreoffice.h"
#include "trolleybus/troll_fixture.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace zvk;
using namespace zvk::test;

namespace {

const QString kBusGmp6 = QStringLiteral("ГМП-6 (автомат., 6 ступ.)");

struct Written {
    docxtest::Package package;
    docxtest::Document doc;
};

Written readBack(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Written w;
    w.package = docxtest::unzip(file.readAll());
    w.doc = readReport(path);
    return w;
}

// Presses the report button of any window and waits for no message.
template <class Window>
void pressReport(Window& w, const ReportSession& session)
{
    w.ui->clear();
    w.ui->saveAnswers << session.target();
    findControl<QAbstractButton>(w.window.get(), QStringLiteral("SpeedButton_Word"))->click();
    EXPECT_TRUE(w.ui->shown.isEmpty()) << w.ui->lastText().toStdString();
}

struct ReportCase {
    const char* name;
    std::function<void(const ReportSession&)> write;
    QList<int> gears;  // the gears with grade lines; empty for a report without them
    bool converterPicture = false;
};

void automatic(const ReportSession& session, CheckingKind kind, const QString& gearbox, bool backToTab1)
{
    HydroReportWindow w(kind);
    w.chooseInputs();
    w.choose(QStringLiteral("ComboBox_name_transmiss"), gearbox);
    w.chooseConverter(kConverter);
    w.showEveryPage();
    if (backToTab1) {
        w.showPage(CheckingPage::Gearbox);
        w.showPage(CheckingPage::Report);
    }
    w.writeReport(session);
}

void manual(const ReportSession& session, CheckingKind kind, const QString& gearbox)
{
    ManualReportWindow w(kind);
    w.chooseInputs(gearbox);
    w.showEveryPage();
    w.writeReport(session);
}

void trolleybus(const ReportSession& session)
{
    TrollWindow w(QLocale(QLocale::Russian, QLocale::Russia));
    w.connectAndChooseStarterVehicle();
    QTabWidget* pages = w.window->Zakladki();
    for (int page = 0; page < pages->count(); ++page)
        pages->setCurrentIndex(page);
    pressReport(w, session);
}

void design(const ReportSession& session, DesignKind kind)
{
    DesignTestWindow w(kind);
    w.computeMassesAndForces();
    pressReport(w, session);
}

template <class Window>
void suspension(const ReportSession& session, const QString& compute)
{
    SuspensionTestWindow<Window> t;
    t.set({{"G_1", 10000}, {"h_g", 1}, {"Koleya", 2}, {"Rk", 0.5}});
    t.click(compute);
    pressReport(t, session);
}

const ReportCase kReports[] = {
    {"BusAutomaticAfterAReturnToTab1",
     [](const ReportSession& s) { automatic(s, CheckingKind::BusGmp, kBusGmp6, true); }, {1, 2, 3, 4, 5, 6}, true},
    {"TruckAutomaticGmp4", [](const ReportSession& s) { automatic(s, CheckingKind::TruckGmp, kGearbox, false); },
     {1, 2, 3, 4}},
    {"BusManualMkp5", [](const ReportSession& s) { manual(s, CheckingKind::BusMeh, "МКП-5 (механ., 5 ступ.)"); },
     {1, 2, 3, 4, 5}},
    {"TruckManualMkp4", [](const ReportSession& s) { manual(s, CheckingKind::TruckMeh, "МКП-4 (механ., 4 ступ.)"); },
     {1, 2, 3, 4}},
    {"TruckManualMkp10",
     [](const ReportSession& s) { manual(s, CheckingKind::TruckMeh, "МКП-10 (механ., 10 ступ.)"); },
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"Trolleybus", trolleybus, {}},
    {"DesignHydromechanical", [](const ReportSession& s) { design(s, DesignKind::Hydromechanical); }, {}},
    {"DesignGearbox", [](const ReportSession& s) { design(s, DesignKind::Gearbox); }, {}},
    {"DesignTrolleybus", [](const ReportSession& s) { design(s, DesignKind::Trolleybus); }, {}},
    {"KingpinAssembly", [](const ReportSession& s) { suspension<TForm_Hkvoren>(s, "SpeedButton8"); }, {}},
    {"AxleBeam", [](const ReportSession& s) { suspension<TForm_Balka_Osi>(s, "SpeedButton8"); }, {}},
    {"AxleHousing", [](const ReportSession& s) { suspension<TForm_karter_most>(s, "SpeedButton8"); }, {}},
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// The advance of a run's text in points, from the metrics of the run's own font.
double runWidth(const docxtest::Run& run)
{
    QFont font(run.font);
    font.setPixelSize(1000);
    font.setBold(run.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(run.text) / 1000 * run.size;
}

// Cells whose text is wider than the cell less its margins, each named with its table and place.
QStringList cellsTooNarrow(const docxtest::Table& t, int table)
{
    // Word's default cell margin, which the writer's style part sets too.
    const double left = (t.marginLeft < 0 ? 108 : t.marginLeft) / 20.0;
    const double right = (t.marginRight < 0 ? 108 : t.marginRight) / 20.0;
    QStringList faults;
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < t.rows[r].size(); ++c) {
            const docxtest::Cell& cell = t.rows[r][c];
            const double room = cell.width / 20.0 - left - right;
            for (const docxtest::Paragraph& p : cell.paragraphs)
                for (const docxtest::Run& run : p.runs)
                    if (runWidth(run) > room)
                        faults << QStringLiteral("table %1 row %2 column %3: \"%4\" is %5 pt in %6 pt")
                                      .arg(table).arg(r + 1).arg(c + 1).arg(run.text)
                                      .arg(runWidth(run), 0, 'f', 1).arg(room, 0, 'f', 1);
        }
    return faults;
}

bool hasText(const docxtest::Paragraph& p) { return !p.text().trimmed().isEmpty(); }

// Paragraphs of text directly before a table or a picture that may stay behind at a page's foot.
QStringList captionsLeftAlone(const docxtest::Document& doc)
{
    QStringList faults;
    for (int i = 0; i + 1 < doc.blocks.size(); ++i) {
        const docxtest::Block& b = doc.blocks[i];
        const docxtest::Block& next = doc.blocks[i + 1];
        if (b.isTable || !hasText(b.paragraph) || b.paragraph.pictureCount() > 0)
            continue;
        const bool before = next.isTable || next.paragraph.pictureCount() > 0;
        if (before && !b.paragraph.keepNext)
            faults << QStringLiteral("\"%1\" does not keep with the %2 below it")
                          .arg(b.paragraph.text(), next.isTable ? QStringLiteral("table") : QStringLiteral("picture"));
    }
    return faults;
}

// The grade lines' gear numbers, in order.
QList<int> gradeLineGears(const docxtest::Document& doc)
{
    static const QRegularExpression gradeLine(QStringLiteral("^На (\\d+) передач[еи] (без гидротрансформатора )?преодолеваемый уклон"));
    QList<int> gears;
    for (const QString& text : doc.paragraphTexts())
        if (const QRegularExpressionMatch m = gradeLine.match(text); m.hasMatch())
            gears << m.captured(1).toInt();
    return gears;
}

// How many pixels of an image are within a tolerance of a colour.
int pixelsNear(const QImage& image, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) <= 40 && std::abs(p.green() - c.green()) <= 40 &&
                 std::abs(p.blue() - c.blue()) <= 40;
        }
    return n;
}

class FinishedReport : public ::testing::TestWithParam<ReportCase> {};

}  // namespace

TEST_P(FinishedReport, ReadsAsADocument)
{
    ReportSession session;
    GetParam().write(session);
    // ZVK_REPORTS=DIR keeps each report there, for a person to read page by page.
    if (const QString keep = qEnvironmentVariable("ZVK_REPORTS"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        const QString copy = QStringLiteral("%1/%2.docx").arg(keep, QString::fromLatin1(GetParam().name));
        QFile::remove(copy);
        QFile::copy(session.target(), copy);
    }
    const Written written = readBack(session.target());
    const docxtest::Document& doc = written.doc;

    const QList<docxtest::Table> tables = doc.tables();
    for (int k = 0; k < tables.size(); ++k) {
        const docxtest::Table& t = tables[k];
        SCOPED_TRACE(QStringLiteral("table %1").arg(k + 1).toStdString());
        const QStringList narrow = cellsTooNarrow(t, k + 1);
        EXPECT_TRUE(narrow.isEmpty()) << narrow.size() << " cells:\n" << narrow.mid(0, 10).join('\n').toStdString();
        ASSERT_FALSE(t.rows.isEmpty());
        EXPECT_FALSE(t.rowCantSplit.contains(false)) << "a row may split across pages";
        EXPECT_TRUE(t.rowHeader.value(0)) << "the header row does not repeat";
        // The header keeps with the first row below it.
        for (const docxtest::Cell& cell : t.rows.size() > 1 ? t.rows[0] : QList<docxtest::Cell>{})
            for (const docxtest::Paragraph& p : cell.paragraphs)
                EXPECT_TRUE(p.keepNext) << "header \"" << p.text().toStdString() << "\"";
    }

    const QStringList alone = captionsLeftAlone(doc);
    EXPECT_TRUE(alone.isEmpty()) << alone.join('\n').toStdString();

    // The signature keeps the line above it: the last paragraph of text, or a table's last row.
    ASSERT_GE(doc.blocks.size(), 2);
    int last = int(doc.blocks.size()) - 2;
    while (last > 0 && !doc.blocks[last].isTable && !hasText(doc.blocks[last].paragraph)) {
        EXPECT_TRUE(doc.blocks[last].paragraph.keepNext) << "an empty line between the results and the signature";
        --last;
    }
    const docxtest::Block& above = doc.blocks[last];
    if (above.isTable) {
        EXPECT_TRUE(above.table.rows.last().first().paragraphs.first().keepNext) << "the last row";
    } else {
        EXPECT_TRUE(above.paragraph.keepNext) << above.paragraph.text().toStdString();
    }

    EXPECT_EQ(gradeLineGears(doc), GetParam().gears);

    if (GetParam().converterPicture) {
        // The gearbox line's picture: the converter's five curves, each in its colour.
        const qsizetype at = doc.paragraphTexts().indexOf(QRegularExpression(QStringLiteral("^Автоматическая коробка передач.*")));
        ASSERT_GE(at, 0);
        const docxtest::Paragraph p = doc.paragraphs()[at];
        ASSERT_EQ(p.pictureCount(), 1);
        QString embed;
        for (const docxtest::Run& r : p.runs)
            if (r.isPicture)
                embed = r.embed;
        const QImage picture = QImage::fromData(written.package.parts.value(QStringLiteral("word/") + doc.relTargets.value(embed)).data);
        ASSERT_FALSE(picture.isNull());
        for (int c = 0; c < kConverterCurveCount; ++c)
            EXPECT_GT(pixelsNear(picture, converterCurveColour(c)), 100) << "curve " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, FinishedReport, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The truck report of ten gears as a reader's word processor lays it out: no page begins with a
// piece of a number cut from its row or its cell.
TEST(FinishedReportLibreOffice, NoPageOfTheTruckReportBeginsWithAStrayNumber)
{
    if (sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check does not run";
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        if (qEnvironmentVariableIsSet("ZVK_REQUIRE_LIBREOFFICE"))
            FAIL() << "pdftotext (poppler-utils) is not installed";
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ReportSession session;
    manual(session, CheckingKind::TruckMeh, QStringLiteral("МКП-10 (механ., 10 ступ.)"));
    const PdfConversion conversion = convertToPdf(session.target());
    if (conversion.timedOut)
        GTEST_SKIP() << conversion.error.toStdString();
    ASSERT_FALSE(conversion.pdf.isEmpty()) << conversion.error.toStdString();

    QProcess text;
    text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-"), QStringLiteral("-")});
    text.write(conversion.pdf);
    text.closeWriteChannel();
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    ASSERT_GT(pages.size(), 5);
    static const QRegularExpression number(QStringLiteral("^[-\\d,./\\s]+$"));
    for (int k = 1; k < pages.size(); ++k) {
        const QStringList lines = pages[k].split(u'\n', Qt::SkipEmptyParts);
        if (lines.isEmpty())
            continue;
        EXPECT_FALSE(number.match(lines.first().trimmed()).hasMatch())
            << "page " << k + 1 << " begins with \"" << lines.first().toStdString() << "\"";
    }
}

// --- every report kind as LibreOffice prints it ---------------------------------------------

namespace {

struct PrintedCase {
    QString name;
    std::function<void(const ReportSession&)> write;
    bool strength = false;  // a strength report: the results end it, with the signature
};

QList<PrintedCase> printedCases()
{
    QList<PrintedCase> cases;
    for (const ReportCase& c : kReports) {
        const QString name = QString::fromLatin1(c.name);
        cases << PrintedCase{name, c.write, name == "KingpinAssembly" || name == "AxleBeam" || name == "AxleHousing"};
    }
    // The gearbox variants the starter cases above do not write.
    cases << PrintedCase{"BusAutomaticGmp4", [](const ReportSession& s) { automatic(s, CheckingKind::BusGmp, kGearbox, false); }}
          << PrintedCase{"TruckAutomaticGmp6", [](const ReportSession& s) { automatic(s, CheckingKind::TruckGmp, kBusGmp6, false); }};
    const struct {
        const char* name;
        CheckingKind kind;
        const char* gearbox;
    } manuals[] = {{"BusManualMkp4", CheckingKind::BusMeh, "МКП-4 (механ., 4 ступ.)"},
                   {"BusManualMkp10", CheckingKind::BusMeh, "МКП-10 (механ., 10 ступ.)"},
                   {"TruckManualMkp5", CheckingKind::TruckMeh, "МКП-5 (механ., 5 ступ.)"}};
    for (const auto& m : manuals)
        cases << PrintedCase{QString::fromLatin1(m.name), [m](const ReportSession& s) { manual(s, m.kind, QString::fromUtf8(m.gearbox)); }};
    return cases;
}

// A paragraph's words as they print: a line break parts words too.
QStringList paragraphWords(const docxtest::Paragraph& p)
{
    QString text;
    for (const docxtest::Run& r : p.runs)
        text += (r.lineBreaks > 0 ? QStringLiteral(" ") : QString()) + r.text;
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QStringList rowWords(const QList<docxtest::Cell>& row)
{
    QStringList words;
    for (const docxtest::Cell& cell : row)
        for (const docxtest::Paragraph& p : cell.paragraphs)
            words << paragraphWords(p);
    return words;
}

// The printed document's words in one stream, each with its page, and a cursor that finds the
// document's paragraphs and rows in order.
class PrintedWords {
public:
    explicit PrintedWords(const PdfPages& pdf)
    {
        for (int page = 0; page < pdf.words.size(); ++page)
            for (const QString& w : pdf.words[page]) {
                words_ << w;
                pages_ << page + 1;
            }
    }

    // The page of the next place from the cursor where the words stand in a row; 0 when they
    // stand nowhere near.
    int find(const QStringList& words)
    {
        if (words.isEmpty())
            return 0;
        const qsizetype end = std::min(words_.size(), cursor_ + 6000);
        for (qsizetype at = cursor_; at + words.size() <= end; ++at) {
            qsizetype k = 0;
            while (k < words.size() && words_[at + k] == words[k])
                ++k;
            if (k == words.size()) {
                cursor_ = at + k;
                return pages_[at];
            }
        }
        return 0;
    }

    // The first n words of a page.
    QStringList pageStart(int page, qsizetype n) const
    {
        const qsizetype at = pages_.indexOf(page);
        return at < 0 ? QStringList{} : words_.mid(at, n);
    }

private:
    QStringList words_;
    QList<int> pages_;
    qsizetype cursor_ = 0;
};

// Where each block printed: a paragraph's first words and its pictures, a table's rows.
struct PrintedBlock {
    int page = 0;             // first words of a paragraph; 0 when it has none
    QList<int> picturePages;  // a paragraph's pictures
    QList<int> rowPages;      // a table's rows (0 for the header and for an empty row)
};

// Faults of pagination a reader meets in the printed report.
QStringList printingFaults(const docxtest::Document& doc, const PdfPages& pdf, bool strength)
{
    QStringList faults;
    PrintedWords printed(pdf);
    QList<PrintedBlock> blocks;
    int picture = 0;
    for (const docxtest::Block& b : doc.blocks) {
        PrintedBlock where;
        if (b.isTable) {
            for (int r = 0; r < b.table.rows.size(); ++r) {
                const QStringList words = rowWords(b.table.rows[r]);
                const int page = r == 0 || words.isEmpty() ? 0 : printed.find(words);
                if (r > 0 && !words.isEmpty() && page == 0)
                    faults << QStringLiteral("row \"%1\" not found in the PDF").arg(words.join(' '));
                where.rowPages << page;
            }
        } else {
            const QStringList words = paragraphWords(b.paragraph).mid(0, 6);
            where.page = printed.find(words);
            if (!words.isEmpty() && where.page == 0)
                faults << QStringLiteral("\"%1\" not found in the PDF").arg(words.join(' '));
            for (int k = 0; k < b.paragraph.pictureCount(); ++k)
                where.picturePages << pdf.picturePages.value(picture++);
        }
        blocks << where;
    }
    if (picture != pdf.picturePages.size())
        faults << QStringLiteral("%1 pictures in the document, %2 in the PDF").arg(picture).arg(pdf.picturePages.size());

    for (int i = 0; i < doc.blocks.size(); ++i) {
        const docxtest::Block& b = doc.blocks[i];
        if (!b.isTable) {
            const QString text = b.paragraph.text().trimmed();
            // A heading over its picture in the same paragraph.
            if (blocks[i].page && !blocks[i].picturePages.isEmpty() && blocks[i].page != blocks[i].picturePages.first())
                faults << QStringLiteral("\"%1\" on page %2, its picture on page %3")
                              .arg(text).arg(blocks[i].page).arg(blocks[i].picturePages.first());
            // A heading or caption over a picture or table below it.
            if (blocks[i].page && blocks[i].picturePages.isEmpty() && text.endsWith(u':') && i + 1 < doc.blocks.size()) {
                const PrintedBlock& next = blocks[i + 1];
                int first = next.picturePages.value(0);
                for (int p : next.rowPages)
                    if (!first && p)
                        first = p;
                if (first && first != blocks[i].page)
                    faults << QStringLiteral("\"%1\" on page %2, what it introduces on page %3").arg(text).arg(blocks[i].page).arg(first);
            }
            continue;
        }
        const docxtest::Table& t = b.table;
        const QString caption = QStringLiteral("\"%1\"").arg(i > 0 && !doc.blocks[i - 1].isTable ? doc.blocks[i - 1].paragraph.text() : QString());
        for (const QList<docxtest::Cell>& row : t.rows)
            for (const docxtest::Cell& cell : row)
                for (const docxtest::Paragraph& p : cell.paragraphs)
                    for (const docxtest::Run& r : p.runs)
                        if (!r.text.isEmpty() && r.size < 8)
                            faults << QStringLiteral("%1: \"%2\" in %3 pt").arg(caption, r.text).arg(r.size);
        QMap<int, int> rowsOnPage;
        int lastFilled = 0;
        for (int r = 1; r < t.rows.size(); ++r)
            if (const int page = blocks[i].rowPages[r]) {
                ++rowsOnPage[page];
                lastFilled = r;
            }
        if (rowsOnPage.isEmpty())
            continue;
        const int firstPage = rowsOnPage.firstKey(), lastPage = rowsOnPage.lastKey();
        if (t.rows.size() - 1 <= 12 && firstPage != lastPage)
            faults << QStringLiteral("%1: %2 rows on pages %3 to %4").arg(caption).arg(t.rows.size() - 1).arg(firstPage).arg(lastPage);
        if (firstPage != lastPage) {
            if (rowsOnPage.first() < 2)
                faults << QStringLiteral("%1: %2 row(s) under the header at the foot of page %3").arg(caption).arg(rowsOnPage.first()).arg(firstPage);
            if (rowsOnPage.last() < 2 && lastFilled == t.rows.size() - 1)
                faults << QStringLiteral("%1: %2 row(s) alone at the top of page %3").arg(caption).arg(rowsOnPage.last()).arg(lastPage);
        }
        // Empty rows after the last filled one continue on the next page under a repeated header.
        if (lastFilled < t.rows.size() - 1) {
            const QStringList header = rowWords(t.rows[0]);
            if (!header.isEmpty() && printed.pageStart(lastPage + 1, header.size()) == header)
                faults << QStringLiteral("%1: page %2 holds only its header and empty rows").arg(caption).arg(lastPage + 1);
        }
        if (i > 0 && blocks[i - 1].page && blocks[i - 1].page != firstPage)
            faults << QStringLiteral("%1 on page %2, its first row on page %3").arg(caption).arg(blocks[i - 1].page).arg(firstPage);
    }

    if (strength) {
        // From the last heading to the signature.
        int from = int(doc.blocks.size()) - 1;
        while (from > 0 && !(!doc.blocks[from].isTable && doc.blocks[from].paragraph.text().trimmed().endsWith(u':')))
            --from;
        const int signature = blocks.last().page;
        for (int i = from; i < doc.blocks.size(); ++i)
            if (blocks[i].page && blocks[i].page != signature)
                faults << QStringLiteral("result \"%1\" on page %2, the signature on page %3")
                              .arg(doc.blocks[i].paragraph.text()).arg(blocks[i].page).arg(signature);
    }
    return faults;
}

// How far down its text area page 1 is inked, as a share of the text area's height.
double firstPageInkedShare(const QString& pdfPath, const docxtest::Document& doc)
{
    constexpr int kDpi = 50;
    const QImage page = renderPdfPage(pdfPath, 1, kDpi).convertToFormat(QImage::Format_Grayscale8);
    if (page.isNull())
        return -1;
    const double perTwip = kDpi / 1440.0;
    const int top = int(doc.top * perTwip), bottom = page.height() - int(doc.bottom * perTwip);
    int lowest = top;
    for (int y = top; y < bottom; ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 160) {
                lowest = y;
                break;
            }
    }
    return double(lowest - top) / std::max(1, bottom - top);
}

}  // namespace

// Every report kind on the starter database and the gearbox variants, printed through LibreOffice
// and read back from the PDF: type a reader can read, tables whole or broken where a reader can
// follow them, headings on the page of what they introduce, a first page that is not left empty,
// the results of a strength report on the page of the signature.
TEST(FinishedReportLibreOffice, EveryReportKindPrintsAsAReaderReadsIt)
{
    if (sofficePath().isEmpty()) {
        if (qEnvironmentVariableIsSet("ZVK_REQUIRE_LIBREOFFICE"))
            FAIL() << "LibreOffice (soffice) is not installed";
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check does not run";
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        if (qEnvironmentVariableIsSet("ZVK_REQUIRE_LIBREOFFICE"))
            FAIL() << "pdftotext (poppler-utils) is not installed";
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ReportSession session;
    const QList<PrintedCase> cases = printedCases();
    QStringList documents;
    for (const PrintedCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.write(session);
        const QString path = session.target(c.name + QStringLiteral(".docx"));
        ASSERT_TRUE(QFile::rename(session.target(), path));
        documents << path;
    }
    const BatchConversion conversion = convertAllToPdf(documents, 3);
    if (conversion.timedOut)
        GTEST_SKIP() << conversion.error.toStdString();
    ASSERT_TRUE(conversion.error.isEmpty()) << conversion.error.toStdString();
    const QString keep = qEnvironmentVariable("ZVK_REPORTS");
    for (int k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name.toStdString());
        const QString pdfPath = session.target(cases[k].name + QStringLiteral(".pdf"));
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const QString& file : {documents[k], pdfPath}) {
                const QString copy = keep + QStringLiteral("/") + QFileInfo(file).fileName();
                QFile::remove(copy);
                QFile::copy(file, copy);
            }
        }
        const docxtest::Document doc = readReport(documents[k]);
        const PdfPages pdf = readPdfPages(pdfPath);
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        const QStringList faults = printingFaults(doc, pdf, cases[k].strength);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        if (pdf.words.size() > 1) {
            EXPECT_GE(firstPageInkedShare(pdfPath, doc), 0.4) << "page 1 is mostly empty";
        }
    }
}
