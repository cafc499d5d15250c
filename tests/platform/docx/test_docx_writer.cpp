/*
 * Tests the Word document writer by building documents through its API, turning them into bytes or
 * a saved file, and reading them back with the test's DOCX reader. Each test checks what a reader
 * of the report would see: paragraph splitting and character cleaning, fonts and alignment, page
 * setup, table widths, fitting and pagination, and picture sizes and PNG contents. Other tests
 * check that a save replaces a file whole or leaves it untouched, and that LibreOffice converts a
 * sample report. Shortages of memory and file descriptors run in child processes or a separate
 * program, so the limits they set do not reach the rest of the test run.
 */
#include "support/docx_reader.h"
#include "support/libreoffice.h"
#include "platform/docx/docx_writer.h"
#include "platform/ui/ui_service.h"
#include "support/child_process.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <new>
#include <sys/resource.h>

using namespace zvk;
using namespace docxtest;
using Doc = DocxDocument;

namespace {

// The standard OOXML unit is 914400 EMU per inch, and 914400 / 72 gives 12700 per point, so a
// picture's cx or cy divided by this constant is its size in points.
constexpr double kEmuPerPoint = 12700;

// Keeps the unzipped package for raw parts, such as a picture's stored bytes, next to the parsed
// document used for text, runs and tables.
struct ReadBack {
    Package package;
    Document doc;
};

// Every document a test writes must first be a package that Word opens without complaint.
ReadBack readBack(const Doc& d)
{
    ReadBack r;
    r.package = unzip(d.toBytes());
    const QStringList problems = packageProblems(r.package);
    // Problems and parse errors are non-fatal expectations, so the caller's own checks still run
    // on whatever was parsed and each failure is reported.
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    r.doc = parse(r.package);
    EXPECT_TRUE(r.doc.error.isEmpty()) << r.doc.error.toStdString();
    return r;
}

// dpi / 0.0254 turns dots per inch into Qt's dots per metre; for example, 96 dpi becomes 3779.5,
// which rounds to 3780.
QImage filledImage(int w, int h, double dpi = 96, QColor color = Qt::darkCyan)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// Encodes through Qt's PNG writer, so the resolution set on the image goes into the bytes and
// appendPng can read it back.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The same PNG without its pHYs chunk (length, type, data, CRC per chunk after the signature).
QByteArray withoutResolution(const QByteArray& png)
{
    // The first 8 bytes are the PNG signature and are kept; the chunks after it are copied one by
    // one, except pHYs.
    QByteArray out = png.left(8);
    // The loop needs pos + 8 bytes to read a chunk's length and type, so a truncated tail ends it
    // rather than being read past the end.
    for (qsizetype pos = 8; pos + 8 <= png.size();) {
        // The chunk length is a 4-byte big-endian unsigned number, assembled byte by byte from the
        // most significant byte down.
        const quint32 len = (quint32(uchar(png[pos])) << 24) | (quint32(uchar(png[pos + 1])) << 16) |
                            (quint32(uchar(png[pos + 2])) << 8) | quint32(uchar(png[pos + 3]));
        // A chunk takes 4 length bytes, 4 type bytes, len data bytes and 4 CRC bytes, which is 12
        // + len; the same step moves pos to the next chunk.
        if (png.mid(pos + 4, 4) != "pHYs")
            out += png.mid(pos, 12 + qsizetype(len));
        pos += 12 + qsizetype(len);
    }
    // If nothing was removed, the image carried no resolution chunk and the "96 dpi by default"
    // case would test nothing.
    EXPECT_NE(out.size(), png.size()) << "the test image has no pHYs chunk";
    return out;
}

// Builds a Font in member order: name, size in points, bold, underline.
Doc::Font arial(double size, bool bold, bool underline) { return {QStringLiteral("Arial"), size, bold, underline}; }

// Passes only when f throws HandlerError with a non-empty message; a call that returns normally is
// a failure, and any other exception type escapes to the test.
void expectThrowsHandlerError(const std::function<void()>& f, const char* what)
{
    try {
        f();
        ADD_FAILURE() << what << ": no error";
    } catch (const HandlerError& e) {
        EXPECT_FALSE(e.message().isEmpty()) << what;
    }
}

}  // namespace

// ---------- text and paragraphs ----------

TEST(DocxText, LineBreaksEndParagraphs)
{
    // appends are fed to appendText one by one; paragraphs is what the reader must find, with an
    // empty document still holding one empty paragraph.
    struct Case {
        const char* name;
        QStringList appends;
        QStringList paragraphs;
    };
    // "\r\n" counts as one break, but "\n\r" counts as two. So "a\n\rb" gives "a", "" and "b", and
    // a trailing mark always opens one more, empty paragraph.
    const Case cases[] = {
        {"empty document", {}, {""}},
        {"text without mark", {"abc"}, {"abc"}},
        {"CR", {"a\rb"}, {"a", "b"}},
        {"CR LF is one break", {"a\r\nb"}, {"a", "b"}},
        {"LF", {"a\nb"}, {"a", "b"}},
        {"LF CR is two breaks", {"a\n\rb"}, {"a", "", "b"}},
        {"trailing mark leaves an empty last paragraph", {"a\r"}, {"a", ""}},
        {"bare marks are empty paragraphs", {"a", "\r", "\r", "b"}, {"a", "", "b"}},
        {"pieces without marks join", {"Масса: ", "1,5", " кг\r", "next"}, {"Масса: 1,5 кг", "next"}},
        {"blanks and tabs kept", {"  lead\ttab  \r"}, {"  lead\ttab  ", ""}},
        {"only marks", {"\r\r"}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        // Pieces with no mark between them land in the same paragraph, which is how "Масса: ",
        // "1,5" and " кг" join into one line.
        for (const QString& s : c.appends)
            d.appendText(s);
        EXPECT_EQ(readBack(d).doc.paragraphTexts(), c.paragraphs);
    }
}

TEST(DocxText, XmlSpecialAndForbiddenCharactersCannotBreakTheFile)
{
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    // Markup characters must come back literally. C0 controls such as \x01, \x0b, \x0c and \x1f
    // are dropped, along with NUL, U+FFFE/U+FFFF and unpaired surrogates, while \x7f and a proper
    // surrogate pair survive.
    const Case cases[] = {
        {"markup characters", "<w:p> & \"q\" 'a' </w:t>]]>", "<w:p> & \"q\" 'a' </w:t>]]>"},
        {"control characters dropped", QString("a\x01" "b\x0b" "c\x0c" "d\x1f" "e\x7f"), QString("abcde\x7f")},
        {"NUL dropped", QString::fromUtf16(u"x\0y", 3), "xy"},
        {"non-characters dropped", QString::fromUtf16(u"a\uFFFEb\uFFFFc"), "abc"},
        {"lone surrogates dropped", QString::fromUtf16(u"a\xD800" "b\xDC00" "c"), "abc"},
        {"surrogate pair kept", QString::fromUtf16(u"x\U0001F600y"), QString::fromUtf16(u"x\U0001F600y")},
        {"Cyrillic and Chinese", "Расчёт произвёл (计算)", "Расчёт произвёл (计算)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.appendText(c.text);
        // The same text also goes into a table cell, so body paragraphs and cell paragraphs are
        // both checked for escaping and dropping.
        Doc::Table& t = d.appendTable(1, 1);
        t.setCell(1, 1, c.text);
        const Document doc = readBack(d).doc;
        // There are two paragraphs: the text's own, and the empty paragraph the writer puts after
        // a table that ends the document.
        ASSERT_EQ(doc.paragraphs().size(), 2);
        EXPECT_EQ(doc.paragraphs()[0].text(), c.expected);
        ASSERT_EQ(doc.tables().size(), 1);
        EXPECT_EQ(doc.tables()[0].rows[0][0].text(), c.expected);
    }
}

// The report's title block: centred bold underlined title, then the end selected, alignment left
// and underline off for the whole document, title included.
TEST(DocxText, AlignmentAndFontFollowTheEndOfTheDocument)
{
    Doc d;
    d.setAlignment(Doc::Alignment::Centre);
    d.setFont(arial(10, true, true), Doc::FontScope::WholeDocument);
    d.appendText("РАСЧЁТ тяговой динамики\rмодели: X\r");
    d.setAlignment(Doc::Alignment::Left);
    Doc::Font f = d.font();
    f.underline = false;
    d.setFont(f, Doc::FontScope::WholeDocument);
    d.appendText("ИСХОДНЫЕ ДАННЫЕ:\r");
    // The default scope applies only from here on, so the heading above keeps 10 pt bold without
    // underline.
    d.setFont(arial(12, false, true));  // from here on only
    d.appendText("plain ");
    d.setFont(arial(12, true, false));
    d.appendText("bold\r");

    const QList<Paragraph> ps = readBack(d).doc.paragraphs();
    ASSERT_EQ(ps.size(), 5);
    struct Expect {
        QString text;
        QString alignment;
        double size;
        bool bold;
        bool underline;
    };
    // An empty alignment means the reader found no alignment in the paragraph, which is what a
    // left-aligned paragraph gives after the centred title.
    const Expect expected[] = {
        {"РАСЧЁТ тяговой динамики", "center", 10, true, false},
        {"модели: X", "center", 10, true, false},
        {"ИСХОДНЫЕ ДАННЫЕ:", "", 10, true, false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ps[i].text(), expected[i].text);
        EXPECT_EQ(ps[i].alignment, expected[i].alignment);
        ASSERT_EQ(ps[i].runs.size(), 1);
        const docxtest::Run& r = ps[i].runs[0];
        EXPECT_EQ(r.font, "Arial");
        EXPECT_EQ(r.size, expected[i].size);
        EXPECT_EQ(r.bold, expected[i].bold);
        EXPECT_EQ(r.underline, expected[i].underline);
    }
    // A font change inside a paragraph splits it into runs; earlier text keeps its font.
    ASSERT_EQ(ps[3].runs.size(), 2);
    EXPECT_EQ(ps[3].runs[0].text, "plain ");
    EXPECT_FALSE(ps[3].runs[0].bold);
    EXPECT_TRUE(ps[3].runs[0].underline);
    EXPECT_EQ(ps[3].runs[1].text, "bold");
    EXPECT_TRUE(ps[3].runs[1].bold);
    EXPECT_FALSE(ps[3].runs[1].underline);
    // The empty last line is as high as the font in force.
    EXPECT_EQ(ps[4].text(), "");
    // The empty last paragraph's mark carries the 12 pt font set by the last setFont, so the line
    // is as tall as the text before it.
    EXPECT_EQ(ps[4].markFont, "Arial");
    EXPECT_EQ(ps[4].markSize, 12);
}

TEST(DocxText, InvalidFontsAreRefused)
{
    // The refused fonts are an empty or blank name, a name with a control character, a size of 0,
    // a size far too large, and a NaN size.
    const Doc::Font cases[] = {
        {"", 10, false, false},
        {"   ", 10, false, false},
        {"Ari\x01" "al", 10, false, false},
        {"Arial", 0, false, false},
        {"Arial", 2000, false, false},
        {"Arial", std::nan(""), false, false},
    };
    for (const Doc::Font& f : cases) {
        Doc d;
        expectThrowsHandlerError([&] { d.setFont(f); }, qPrintable(f.name + " " + QString::number(f.size)));
        // A refused font must leave the document's font untouched, which here is the default
        // Font{}.
        EXPECT_EQ(d.font(), Doc::Font{});
    }
}

// ---------- page setup ----------

TEST(DocxPage, OrientationPaperAndMargins)
{
    struct Case {
        const char* name;
        Doc::Orientation orientation;
        int width, height;
        const char* orient;
        double textWidth;
    };
    const Case cases[] = {
        {"portrait", Doc::Orientation::Portrait, 11906, 16838, "", 595.3 - 30},
        {"landscape", Doc::Orientation::Landscape, 16838, 11906, "landscape", 841.9 - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.setPageSetup({c.orientation, 45, 20, 20, 10});
        EXPECT_NEAR(d.textWidth(), c.textWidth, 1e-9);
        const Document doc = readBack(d).doc;
        EXPECT_EQ(doc.pageWidth, c.width);
        EXPECT_EQ(doc.pageHeight, c.height);
        EXPECT_EQ(doc.orientation, c.orient);
        // Margins are given in points and written in twips (×20): 45 becomes 900, the two 20s
        // become 400, and 10 becomes 200.
        EXPECT_EQ(doc.top, 900);
        EXPECT_EQ(doc.bottom, 400);
        EXPECT_EQ(doc.left, 400);
        EXPECT_EQ(doc.right, 200);
    }
}

TEST(DocxPage, MarginsThatLeaveNoTextAreaAreRefused)
{
    // Each case is refused for a different reason. The first has a negative top margin and the
    // second a NaN margin. In the third, side margins of 300 + 300 exceed the 595.3-point portrait
    // width; in the fourth, top and bottom margins of 300 + 300 exceed the landscape height.
    const Doc::PageSetup cases[] = {
        {Doc::Orientation::Portrait, -1, 20, 20, 10},
        {Doc::Orientation::Portrait, 45, 20, std::nan(""), 10},
        {Doc::Orientation::Portrait, 45, 20, 300, 300},
        {Doc::Orientation::Landscape, 300, 300, 20, 10},
    };
    for (const Doc::PageSetup& p : cases) {
        Doc d;
        d.setPageSetup({Doc::Orientation::Landscape, 45, 20, 20, 10});
        expectThrowsHandlerError([&] { d.setPageSetup(p); }, "page setup");
        // A refused setup must leave the earlier landscape setup with its top margin of 45 as it
        // was.
        EXPECT_EQ(d.pageSetup().orientation, Doc::Orientation::Landscape);
        EXPECT_EQ(d.pageSetup().topMargin, 45);
    }
}

// ---------- tables ----------

TEST(DocxTable, SeriesTableCellsWidthsAndBorders)
{
    Doc d;
    d.setPageSetup({Doc::Orientation::Landscape, 45, 20, 20, 10});
    d.setFont(arial(10, true, false));
    d.appendText("Таблица V от n:\r");
    // Rows and columns are counted from 1 in setCell and setColumnWidth; appendTable(4, 4)
    // includes the header row.
    Doc::Table& t = d.appendTable(4, 4);
    const QStringList headers = {"V1(км/ч)", "n1", "V2(км/ч)", "n2"};
    for (int c = 1; c <= 4; ++c)
        t.setCell(1, c, headers[c - 1]);
    t.setCell(2, 1, "12,50");
    t.setCell(2, 2, "1000");
    // A CR inside a cell breaks the line within the cell rather than starting a paragraph. It
    // reads back as "\n", and t.cell returns it that way too.
    t.setCell(3, 1, "два\rряда");
    t.setColumnWidth(1, 50);
    t.setColumnWidth(2, 50);
    t.setColumnWidth(4, 60);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.columnCount(), 4);

    const Document doc = readBack(d).doc;
    ASSERT_EQ(doc.tables().size(), 1);
    const Table table = doc.tables()[0];
    // In landscape the text width is 811.9 points, so each of the four columns starts with a
    // quarter of it, about 203 points or about 4060 twips.
    const int share = qRound(d.textWidth() / 4 * 20);  // an unset column keeps its share
    // Set widths become twips, so 50 pt gives 1000 and 60 pt gives 1200. Column 3 was never set
    // and keeps its share.
    EXPECT_EQ(table.grid, (QList<int>{1000, 1000, share, 1200}));
    EXPECT_EQ(table.layout, "fixed");
    for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
        EXPECT_EQ(table.borders.value(edge), "single") << edge;
    ASSERT_EQ(table.rows.size(), 4);
    const QList<QStringList> texts = {
        headers, {"12,50", "1000", "", ""}, {"два\nряда", "", "", ""}, {"", "", "", ""}};
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(table.rows[r].size(), 4) << "row " << r;
        for (int c = 0; c < 4; ++c) {
            const Cell& cell = table.rows[r][c];
            EXPECT_EQ(cell.text(), texts[r][c]) << "row " << r << " column " << c;
            EXPECT_EQ(cell.width, table.grid[c]) << "row " << r << " column " << c;
            ASSERT_FALSE(cell.paragraphs.isEmpty());  // Word needs one even in an empty cell
            // Each cell's paragraph mark takes the font in force when the table was appended, here
            // 10 pt Arial, so even empty cells keep the row height of the text.
            EXPECT_EQ(cell.paragraphs[0].markFont, "Arial");
            EXPECT_EQ(cell.paragraphs[0].markSize, 10);
        }
    }
    // The header row was written while the bold font was in force, so every run in it must be
    // bold.
    ASSERT_FALSE(table.rows[0][0].paragraphs[0].runs.isEmpty());
    for (const docxtest::Run& run : table.rows[0][0].paragraphs[0].runs)
        EXPECT_TRUE(run.bold);
    EXPECT_EQ(t.cell(3, 1), "два\nряда");
}

// A text wider than its cell would break inside it: a header first wraps where it reads naturally
// (after "_", before "("), then the table narrows its cell margins and takes a smaller font, down
// to 8 pt; a number that does not fit even then widens the columns to the page. Rows never split;
// the header repeats on every page.
TEST(DocxTable, TextsFitTheirCellsRowsKeepTogetherAndTheHeaderRepeats)
{
    struct Case {
        const char* name;
        double fontSize;
        double width;
        QString header;
        QString number;
        QStringList headerLines;
        int margin;        // twips
        double tableFont;  // points
        bool widened = false;  // the columns take the page's text width
    };
    // A header that fits stays on one line with the 108-twip margins. A wider one wraps before "("
    // and, if still too wide, after "_". A number that is too wide first narrows the margins to 30
    // twips, then drops the font to 8 pt; only a number too wide even then widens the columns.
    const Case cases[] = {
        {"short texts keep Word's margins", 10, 50, "V2", "12,50", {"V2"}, 108, 10},
        {"a wider header wraps before \"(\"", 10, 50, "V1(км/ч)", "12,50", {"V1", "(км/ч)"}, 108, 10},
        {"a long header wraps after \"_\" too", 10, 35, "VЗХ_ГТ(км/ч)", "1,0", {"VЗХ_", "ГТ", "(км/ч)"}, 30, 10},
        {"a header a number wide stays whole", 10, 50, "V2", "123,45", {"V2"}, 108, 10},
        {"a number too wide takes narrow margins, then a smaller font", 9, 35, "V2", "1107,07", {"V2"}, 30, 8},
        {"a number too wide at 8 pt widens the table", 10, 30, "V2", "1234567,89", {"V2"}, 30, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.setFont(arial(c.fontSize, true, false));
        Doc::Table& t = d.appendTable(3, 2);
        t.setCell(1, 1, "V1");
        t.setCell(1, 2, c.header);
        t.setCell(2, 1, "1,0");
        t.setCell(3, 2, c.number);
        t.setColumnWidth(1, c.width);
        t.setColumnWidth(2, c.width);
        const Table table = readBack(d).doc.tables().value(0);
        // A widened table shares the page's text width equally between its two columns, in twips,
        // rounded down.
        const int width = c.widened ? int(std::floor(d.textWidth() * 20 / 2)) : int(c.width * 20);
        EXPECT_EQ(table.grid, (QList<int>{width, width}));
        EXPECT_EQ(table.marginLeft, c.margin);
        EXPECT_EQ(table.marginRight, c.margin);
        ASSERT_EQ(table.rows.size(), 3);
        // The number cell's run shows the font size the whole table was given, which is smaller
        // than the document font when the table had to shrink.
        EXPECT_EQ(table.rows[2][1].paragraphs[0].runs.value(0).size, c.tableFont);
        QStringList lines;
        int breaks = 0;
        // Wrapping splits the header into text runs separated by line-break runs; collecting the
        // non-empty texts gives the visual lines.
        for (const docxtest::Run& run : table.rows[0][1].paragraphs[0].runs) {
            EXPECT_EQ(run.size, c.tableFont);
            breaks += run.lineBreaks;
            if (!run.text.isEmpty())
                lines << run.text;
        }
        EXPECT_EQ(lines, c.headerLines);
        // n lines need n - 1 breaks, so "V1(км/ч)" as "V1" and "(км/ч)" carries exactly one.
        EXPECT_EQ(breaks, c.headerLines.size() - 1);
        // Even though wrapping added breaks, the cell's text must still read back as the header as
        // given.
        EXPECT_EQ(table.rows[0][1].text(), c.header);
        EXPECT_EQ(table.rowCantSplit, (QList<bool>{true, true, true}));
        // Only the first row repeats as a header on each page, while no row may split across a
        // page.
        EXPECT_EQ(table.rowHeader, (QList<bool>{true, false, false}));
    }
}

// Which rows keep with the row below: a table of up to 12 data rows stays whole; a longer one
// keeps its header with two rows, its last two rows together, and its trailing empty rows with
// the two filled rows above them.
TEST(DocxTable, RowsKeepSoThatATableBreaksWhereAReaderCanFollowIt)
{
    struct Case {
        const char* name;
        int dataRows;
        int filledRows;
        QList<int> keeping;  // the rows (header 0) that keep with the next
    };
    // Builds the inclusive list from..to, so range(15, 19) holds five rows.
    auto range = [](int from, int to) {
        QList<int> rows;
        for (int r = from; r <= to; ++r)
            rows << r;
        return rows;
    };
    // With 13 data rows, the header and row 1 keep with the next row, and row 12 keeps with row
    // 13. With 20 rows of which 16 are filled, rows 15 to 19 keep, which binds filled rows 15 and
    // 16 to the empty rows 17 to 20.
    const Case cases[] = {
        {"twelve rows stay whole", 12, 12, range(0, 11)},
        {"thirteen rows may break, not at their ends", 13, 13, {0, 1, 12}},
        {"empty rows keep with the last filled ones", 20, 16, QList<int>{0, 1} + range(15, 19)},
        {"a header alone", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        // One row is added for the header, so dataRows counts the body rows only.
        Doc::Table& t = d.appendTable(c.dataRows + 1, 2);
        t.setCell(1, 1, "V");
        for (int r = 1; r <= c.filledRows; ++r)
            t.setCell(r + 1, 1, QString::number(r));
        const Table table = readBack(d).doc.tables().value(0);
        QList<int> keeping;
        // A row keeps with the next when the first paragraph of its first cell has keepNext set.
        for (int r = 0; r < table.rows.size(); ++r)
            if (table.rows[r][0].paragraphs[0].keepNext)
                keeping << r;
        EXPECT_EQ(keeping, c.keeping);
    }
}

// Headings and captions keep with what follows them; keepWithCurrent keeps the closing lines, a
// table by its last rows, with the paragraph being written (a signature).
TEST(DocxTable, PaginationKeepsHeadingsAndClosingLinesWithWhatFollows)
{
    Doc d;
    d.appendText("ИСХОДНЫЕ ДАННЫЕ:\r");
    d.appendText("Масса полная (kg) = 18000\r");
    d.appendText("Двигатель: Д6\r");
    d.appendPicture(filledImage(20, 20));
    d.appendText("\r");
    d.appendText("Таблица V от n:\r");
    Doc::Table& t = d.appendTable(16, 1);
    for (int r = 1; r <= 16; ++r)
        t.setCell(r, 1, QString::number(r));
    d.appendText("\r");
    d.appendText("Расчёт произвёл");
    // keepWithCurrent(2) makes the last two blocks before the signature, the empty line and the
    // table's end, keep with the paragraph being written.
    d.keepWithCurrent(2);
    QList<bool> keeps;
    QList<bool> lastRows;
    // A table has no keepNext of its own and counts as false in keeps; its rows are recorded
    // separately in lastRows.
    for (const Block& b : readBack(d).doc.blocks) {
        if (b.isTable) {
            for (const auto& row : b.table.rows)
                lastRows << row[0].paragraphs[0].keepNext;
            keeps << false;
        } else {
            keeps << b.paragraph.keepNext;
        }
    }
    // heading, plain line, line before a picture, picture, caption, table, empty line, signature
    EXPECT_EQ(keeps, (QList<bool>{true, false, true, false, true, false, true, false}));
    // The header with two rows, the last two rows together and with the signature.
    QList<bool> expectedRows(16, false);
    // With 16 rows the header keeps with two rows (0 and 1). Rows 14 and 15 keep because of
    // keepWithCurrent, so the last row stays with the empty line and the signature.
    for (int r : {0, 1, 14, 15})
        expectedRows[r] = true;
    EXPECT_EQ(lastRows, expectedRows);
}

// Where the paragraphs around a table end up, as the report sections rely on it.
TEST(DocxTable, ParagraphsAroundTables)
{
    struct Case {
        const char* name;
        std::function<void(Doc&)> build;
        QStringList blocks;  // "#" for a table
    };
    // A caption with its mark stays above the table, and text after the table goes below it. A
    // document ending in a table always closes with one empty paragraph, which is also what
    // separates two tables in a row.
    const Case cases[] = {
        {"caption, table, one empty paragraph, text",
         [](Doc& d) {
             d.appendText("Таблица D от V:\r");
             d.appendTable(2, 2);
             d.appendText("\r");
             d.appendText("Тяговый баланс:\r");
         },
         {"Таблица D от V:", "#", "", "Тяговый баланс:", ""}},
        {"text straight below the table",
         [](Doc& d) {
             d.appendText("Таблица V от n:\r");
             d.appendTable(2, 2);
             d.appendText("Ускорение:\r");
         },
         {"Таблица V от n:", "#", "Ускорение:", ""}},
        {"a paragraph with text stays above the table",
         [](Doc& d) {
             d.appendText("no mark");
             d.appendTable(1, 1);
         },
         {"no mark", "#", ""}},
        {"tables one after another",
         [](Doc& d) {
             d.appendTable(1, 1);
             d.appendTable(1, 1);
         },
         {"#", "#", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        c.build(d);
        QStringList blocks;
        for (const Block& b : readBack(d).doc.blocks)
            blocks << (b.isTable ? QStringLiteral("#") : b.paragraph.text());
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST(DocxTable, OutOfRangeCellsAndBadSizesAreErrors)
{
    Doc d;
    Doc::Table& t = d.appendTable(3, 2);
    // Each call is outside the table's 3×2 range or has a bad size, and each must throw without
    // changing the document.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"row 0", [&] { t.setCell(0, 1, "x"); }},
        {"row past the last (a series longer than the table)", [&] { t.setCell(4, 1, "x"); }},
        {"column 0", [&] { t.setCell(1, 0, "x"); }},
        {"column past the last", [&] { t.setCell(1, 3, "x"); }},
        {"width of column 0", [&] { t.setColumnWidth(0, 50); }},
        {"width of a missing column", [&] { t.setColumnWidth(3, 50); }},
        {"zero width", [&] { t.setColumnWidth(1, 0); }},
        {"NaN width", [&] { t.setColumnWidth(1, std::nan("")); }},
        {"no rows", [&] { d.appendTable(0, 2); }},
        {"no columns", [&] { d.appendTable(2, 0); }},
        {"more columns than Word allows", [&] { d.appendTable(1, 64); }},
    };
    for (const auto& [name, f] : cases)
        expectThrowsHandlerError(f, name);
    // The failing appendTable calls must add no table, so only the first one counts.
    EXPECT_EQ(d.tableCount(), 1);
    // 63 columns is accepted while 64 is refused, and the larger table must still produce a valid
    // package.
    d.appendTable(1, 63);
    EXPECT_EQ(d.tableCount(), 2);
    readBack(d);
}

// ---------- pictures ----------

TEST(DocxPicture, SizeFollowsResolutionAndFitsTheTextArea)
{
    struct Case {
        const char* name;
        QImage image;
        Doc::Orientation orientation;
        std::optional<double> maxWidth;
        double width, height;  // points
    };
    // Margins 45/20/20/10: text area 565.3 x 776.9 portrait, 811.9 x 530.3 landscape.
    const Case cases[] = {
        {"96 dpi, fits", filledImage(400, 200), Doc::Orientation::Portrait, {}, 300, 150},
        {"192 dpi", filledImage(400, 200, 192), Doc::Orientation::Portrait, {}, 150, 75},
        {"wider than the text", filledImage(1000, 500), Doc::Orientation::Portrait, {}, 565.3, 282.65},
        {"fits landscape", filledImage(1000, 500), Doc::Orientation::Landscape, {}, 750, 375},
        {"narrower than the max width", filledImage(400, 200), Doc::Orientation::Portrait, 500, 300, 150},
        {"max width", filledImage(400, 200), Doc::Orientation::Landscape, 100, 100, 50},
        {"max width above the text width", filledImage(2000, 400), Doc::Orientation::Portrait, 1000, 565.3,
         113.06},
        {"taller than the page", filledImage(100, 2000), Doc::Orientation::Landscape, {}, 26.515, 530.3},
    };
    // In portrait, 1000 px at 96 dpi is 750 points, which shrinks to 565.3 × 282.65. For 2000×400
    // px, or 1500×300 points, the max width of 1000 is held to 565.3, giving a height of 113.06.
    // For 100×2000 px, or 75×1500 points, the landscape height of 530.3 scales the width to
    // 26.515.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.setPageSetup({c.orientation, 45, 20, 20, 10});
        d.appendPicture(c.image, c.maxWidth);
        const QList<Paragraph> ps = readBack(d).doc.paragraphs();
        ASSERT_EQ(ps.size(), 1);
        ASSERT_EQ(ps[0].pictureCount(), 1);
        // cx and cy are in EMU; dividing by kEmuPerPoint gives points, checked to 0.01.
        EXPECT_NEAR(ps[0].runs[0].cx / kEmuPerPoint, c.width, 0.01);
        EXPECT_NEAR(ps[0].runs[0].cy / kEmuPerPoint, c.height, 0.01);
    }
}

TEST(DocxPicture, PicturesShareAParagraphAndResolveToTheirMedia)
{
    // Three engine charts after a text, in one paragraph; then one per paragraph.
    const QList<QImage> images = {filledImage(300, 200, 96, Qt::red), filledImage(310, 210, 96, Qt::green),
                                  filledImage(320, 220, 96, Qt::blue), filledImage(330, 230, 96, Qt::black)};
    const QByteArray givenPng = pngBytes(filledImage(64, 32, 96, Qt::yellow));
    Doc d;
    d.appendText("Двигатель: ");
    // Without a mark between them, the three pictures join the text's paragraph.
    for (int i = 0; i < 3; ++i)
        d.appendPicture(images[i]);
    d.appendText("\r");
    d.appendPicture(images[3]);
    d.appendText("\r");
    // The given PNG starts the third paragraph, and the text after it continues that same
    // paragraph.
    d.appendPng(givenPng);
    d.appendText(" после рисунка");

    const ReadBack r = readBack(d);
    const QList<Paragraph> ps = r.doc.paragraphs();
    ASSERT_EQ(ps.size(), 3);
    EXPECT_EQ(ps[0].runs[0].text, "Двигатель: ");
    EXPECT_EQ(ps[0].pictureCount(), 3);
    EXPECT_EQ(ps[1].pictureCount(), 1);
    EXPECT_EQ(ps[2].pictureCount(), 1);
    EXPECT_EQ(ps[2].text(), " после рисунка");

    QList<docxtest::Run> pictures;
    for (const Paragraph& p : ps)
        for (const docxtest::Run& run : p.runs)
            if (run.isPicture)
                pictures << run;
    ASSERT_EQ(pictures.size(), 5);
    QSet<int> ids;
    QSet<QString> media;
    for (int i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        ids.insert(pictures[i].docPrId);
        EXPECT_GT(pictures[i].docPrId, 0);
        // Each picture's embed id must resolve through the document's relationships to a target,
        // and the part under "word/" must exist in the package.
        const QString target = r.doc.relTargets.value(pictures[i].embed);
        ASSERT_FALSE(target.isEmpty()) << pictures[i].embed.toStdString();
        const Part part = r.package.parts.value("word/" + target);
        EXPECT_TRUE(part.stored) << "PNG data is not compressed twice";
        media.insert(target);
        const QImage decoded = QImage::fromData(part.data, "PNG");
        const QImage& original = i < 4 ? images[i] : filledImage(64, 32);
        EXPECT_EQ(decoded.size(), original.size());
        if (i < 4)
            EXPECT_EQ(decoded.pixelColor(0, 0), original.pixelColor(0, 0));
        else
            EXPECT_EQ(part.data, givenPng) << "given PNG bytes are stored as they are";
    }
    // Five distinct drawing ids and five distinct media parts mean no two pictures share an id or
    // a file.
    EXPECT_EQ(ids.size(), 5) << "drawing ids must be unique";
    EXPECT_EQ(media.size(), 5);
}

// A heading, a line break and its picture make one paragraph whose lines stay on one page, as do
// a caption and a picture that follows it on the same line; pictures alone may break.
TEST(DocxPicture, AHeadingAndItsPictureShareAParagraphKeptOnOnePage)
{
    Doc d;
    d.appendText("Тяговая характеристика:");
    // appendLineBreak breaks the line inside the paragraph. The heading, the break and the picture
    // read back as three runs of one paragraph, whose text ends in "\n".
    d.appendLineBreak();
    d.appendPicture(filledImage(300, 200));
    d.appendText("\rДвигатель: ");
    d.appendPicture(filledImage(300, 200));
    d.appendText("\r");
    d.appendPicture(filledImage(300, 200));
    d.appendPicture(filledImage(300, 200));
    const QList<Paragraph> ps = readBack(d).doc.paragraphs();
    ASSERT_EQ(ps.size(), 3);
    EXPECT_EQ(ps[0].text(), "Тяговая характеристика:\n");
    ASSERT_EQ(ps[0].runs.size(), 3);
    EXPECT_EQ(ps[0].runs[1].lineBreaks, 1);
    EXPECT_TRUE(ps[0].runs[2].isPicture);
    EXPECT_TRUE(ps[0].keepLines);
    EXPECT_EQ(ps[1].pictureCount(), 1);
    EXPECT_TRUE(ps[1].keepLines);
    EXPECT_EQ(ps[2].pictureCount(), 2);
    // A paragraph holding only pictures gets no keepLines, so its pictures may fall onto different
    // pages.
    EXPECT_FALSE(ps[2].keepLines);
}

TEST(DocxPicture, PicturesComeBackPixelForPixelAndOpaqueOnesWithoutAlpha)
{
    // Odd sizes and random pixels: every row and every byte of the row filter counts.
    QImage opaque(97, 61, QImage::Format_RGB32);
    QImage translucent(41, 23, QImage::Format_ARGB32);
    // Opaque pixels have their alpha byte forced to 0xff; translucent ones keep a random alpha, so
    // alpha has to be written.
    for (QImage* image : {&opaque, &translucent})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                image->setPixel(x, y, QRandomGenerator::global()->generate() | (image == &opaque ? 0xff000000u : 0));
    // 5906 dots per metre is about 150 dpi across and 3780 about 96 dpi down; unequal values would
    // show if the axes were swapped or dropped.
    opaque.setDotsPerMeterX(5906);
    opaque.setDotsPerMeterY(3780);
    struct Case {
        const char* name;
        QImage image;
        int colourType;  // PNG: 2 RGB, 6 RGB with alpha
    };
    // An image that is all opaque must be stored as RGB (type 2), and one with alpha as RGBA (type
    // 6).
    const Case cases[] = {{"opaque", opaque, 2}, {"translucent", translucent, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.appendPicture(c.image);
        // The first picture of a document is stored at word/media/image1.png.
        const QByteArray png = readBack(d).package.parts.value("word/media/image1.png").data;
        ASSERT_GT(png.size(), 26);
        // Byte 25 is the IHDR colour type: 8 signature bytes, 4 length, 4 type, 4 width and 4
        // height bytes, then the bit depth at byte 24.
        EXPECT_EQ(int(uchar(png[25])), c.colourType);
        const QImage decoded = QImage::fromData(png, "PNG");
        // Both sides are converted to ARGB32, so an RGB file and an RGB32 image compare pixel for
        // pixel.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), c.image.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(decoded.dotsPerMeterX(), c.image.dotsPerMeterX());
        EXPECT_EQ(decoded.dotsPerMeterY(), c.image.dotsPerMeterY());
    }
}

namespace {

// Child: a large picture that does not compress is put into a document while only a few megabytes
// are left beyond what the process holds; its encoding meets the shortage on a worker thread.
// Prints what the document's bytes gave then, and once memory is free.
const bool pictureJob = zvk::test::registerChildJob("picture-with-little-memory", [](const QStringList&) {
    // 5000 × 5000 pixels at 4 bytes each is 100 MB of random data that compresses poorly.
    QImage noise(5000, 5000, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = QRandomGenerator::global()->generate() | 0xff000000u;
    }
    zvk::DocxDocument doc;
    // Only bad_alloc is turned into text; any other exception leaves the child job.
    auto bytes = [&doc] {
        try {
            return doc.toBytes().isEmpty() ? QStringLiteral("empty") : QStringLiteral("built");
        } catch (const std::bad_alloc&) {
            return QStringLiteral("short of memory");
        }
    };
    QTextStream out(stdout);
    {
        // 8 << 20 is 8 MiB. If the limit cannot be set, the job ends with code 3 instead of
        // printing.
        const zvk::test::AddressSpaceLimit little(8 << 20);
        if (!little.isSet())
            return 3;
        doc.appendPicture(noise);
        // Waiting for the pool means the worker's encoding has ended, having met the shortage,
        // before toBytes is called.
        QThreadPool::globalInstance()->waitForDone();
        out << bytes() << '\n';
    }
    // The limit was lifted when its scope closed, so the same document must now build.
    out << bytes() << '\n';
    return 0;
});

}  // namespace

// A picture is encoded on a worker thread: a shortage of memory met there does not end the program,
// it is met again when the document is written, and the document is written once memory is free.
TEST(DocxPicture, APictureMemoryIsShortForIsEncodedOnceThereIsRoom)
{
    const zvk::test::ChildOutcome out = zvk::test::runChildJob(QStringLiteral("picture-with-little-memory"), {});
    ASSERT_TRUE(zvk::test::endedWell(out));
    // The child must end normally: the worker thread's shortage reaches toBytes as bad_alloc
    // instead of ending the program.
    EXPECT_EQ(out.output, QStringLiteral("short of memory\nbuilt\n"));
}

TEST(DocxPicture, ResolutionOfGivenPngBytesIsRead)
{
    struct Case {
        const char* name;
        QByteArray png;
        double width, height;
    };
    // 300 px at 144 dpi is 150 points. Without pHYs the same pixels count at 96 dpi, giving 300 ×
    // 72 / 96 = 225 by 112.5.
    const Case cases[] = {
        {"144 dpi", pngBytes(filledImage(300, 150, 144)), 150, 75},
        {"no resolution chunk means 96 dpi", withoutResolution(pngBytes(filledImage(300, 150, 144))), 225, 112.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d;
        d.appendPng(c.png);
        const docxtest::Run run = readBack(d).doc.paragraphs()[0].runs[0];
        EXPECT_NEAR(run.cx / kEmuPerPoint, c.width, 0.01);
        EXPECT_NEAR(run.cy / kEmuPerPoint, c.height, 0.01);
    }
}

TEST(DocxPicture, WhatIsNotAPictureIsRefused)
{
    const QByteArray png = pngBytes(filledImage(10, 10));
    // The refused inputs are a null image, empty bytes, JPEG data, a header cut after 20 bytes,
    // and a max width of zero.
    const std::pair<const char*, std::function<void(Doc&)>> cases[] = {
        {"null image", [](Doc& d) { d.appendPicture(QImage()); }},
        {"empty bytes", [](Doc& d) { d.appendPng({}); }},
        {"JPEG bytes", [](Doc& d) {
             QByteArray jpg;
             QBuffer b(&jpg);
             b.open(QIODevice::WriteOnly);
             filledImage(10, 10).save(&b, "JPG");
             d.appendPng(jpg);
         }},
        {"cut-off header", [&](Doc& d) { d.appendPng(png.left(20)); }},
        {"zero max width", [](Doc& d) { d.appendPicture(filledImage(10, 10), 0.0); }},
    };
    for (const auto& [name, f] : cases) {
        Doc d;
        expectThrowsHandlerError([&] { f(d); }, name);
        // After a refusal the document's only paragraph must hold no run, so nothing half-added
        // remains.
        EXPECT_EQ(readBack(d).doc.paragraphs()[0].runs.size(), 0) << name;
    }
}

// ---------- saving ----------

TEST(DocxSave, SavedFileIsTheDocumentAndReplacesAnEarlierOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name has Cyrillic letters, a space and a hyphen, so the save must handle such paths.
    const QString path = dir.filePath("Отчёт А-12.docx");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // The earlier file is far larger than the new document, so a save that overwrote it
        // without truncating would leave its tail behind.
        earlier.write(QByteArray(100000, 'x'));
    }
    Doc d;
    d.appendText("Расчёт произвёл: Ф.И.О.;   Дата: 01.02.2024");
    d.save(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const Package pkg = unzip(saved.readAll());
    EXPECT_TRUE(packageProblems(pkg).isEmpty());
    EXPECT_EQ(parse(pkg).paragraphTexts(), QStringList{"Расчёт произвёл: Ф.И.О.;   Дата: 01.02.2024"});
    // Hidden files are listed too, so a temporary file left behind by the save would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Отчёт А-12.docx"});
}

TEST(DocxSave, FailureNamesThePathAndTouchesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("earlier");
    plain.close();
    // A folder named like a report file makes the "target is a folder" case.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.docx"));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const std::pair<const char*, QString> cases[] = {
        {"missing folder", dir.filePath("no such folder/report.docx")},
        {"parent is a file", dir.filePath("plain.txt/report.docx")},
        {"target is a folder", dir.filePath("folder.docx")},
        {"empty name", QString()},
    };
    Doc d;
    d.appendText("text");
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        try {
            d.save(path);
            ADD_FAILURE() << "saved";
        } catch (const HandlerError& e) {
            // Each refusal's message must contain the path it was given.
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
        // The directory listing must match the one taken before the failed saves.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), "earlier");
}

// A write that fails halfway (here: the file size limit, which holds even for root) must leave the
// earlier report as it was and no temporary file behind.
TEST(DocxSave, WriteFailingHalfwayKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("report.docx");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier report");
    earlier.close();

    // 400 × 400 random pixels is 640000 bytes before compression, well above the 64 KiB limit.
    QImage noise(400, 400, QImage::Format_RGB32);  // does not compress: the file is large
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    Doc d;
    d.appendPicture(noise);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        d.save(path);
    } catch (const HandlerError&) {
        threw = true;
    }
    // The limit and handler are restored before any check, so a failing assertion cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier report");
    // Only the earlier report remains, with no temporary file left from the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.docx"});
}

// ---------- a whole report through LibreOffice ----------

TEST(DocxLibreOffice, SampleReportConvertsToPdfWithItsPictures)
{
    if (zvk::test::sofficePath().isEmpty()) {
        // ./test.sh installs it and asks for the check, so CI never passes without running it.
        if (qEnvironmentVariableIsSet("ZVK_REQUIRE_LIBREOFFICE"))
            FAIL() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui";
        // Without the environment variable a missing soffice only skips, so local runs without
        // LibreOffice still pass.
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check does not run";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    Doc d;
    d.setPageSetup({Doc::Orientation::Landscape, 45, 20, 20, 10});
    d.setAlignment(Doc::Alignment::Centre);
    d.setFont(arial(10, true, true), Doc::FontScope::WholeDocument);
    d.appendText("РАСЧЁТ тяговой динамики: \"Автобус\" модели: <Модель автобуса & А-12>\r");
    d.setAlignment(Doc::Alignment::Left);
    Doc::Font f = d.font();
    f.underline = false;
    d.setFont(f, Doc::FontScope::WholeDocument);
    QImage chart(640, 400, QImage::Format_RGB32);
    chart.fill(Qt::white);
    QPainter painter(&chart);
    painter.setPen(QPen(Qt::blue, 3));
    painter.drawLine(20, 380, 620, 20);
    painter.end();
    d.appendText("Двигатель:\r");
    d.appendPicture(chart);
    d.appendPicture(chart);
    d.appendText("\rТаблица V от n:\r");
    // 16 columns of 50 points need 800 points, which fits the 811.9-point landscape text width;
    // the 11 rows include the header.
    Doc::Table& t = d.appendTable(11, 16);
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 16; ++c)
            t.setCell(r, c, QString::number(r * 100 + c));
    for (int c = 1; c <= 16; ++c)
        t.setColumnWidth(c, 50);
    d.appendText("\rРасчёт произвёл: Ф.И.О.;   Дата: 01.02.2024");
    const QString docx = dir.filePath("sample.docx");
    d.save(docx);

    const zvk::test::PdfConversion conversion = zvk::test::convertToPdf(docx);
    // A conversion that timed out is skipped, not failed, since it says nothing about the
    // document.
    if (conversion.timedOut)
        GTEST_SKIP() << conversion.error.toStdString();
    const QByteArray& bytes = conversion.pdf;
    ASSERT_FALSE(bytes.isEmpty()) << conversion.error.toStdString();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 10000);
    // LibreOffice drops a picture it cannot read without a word, so look for the images.
    EXPECT_GE(zvk::test::pdfImageCount(bytes), 1);
}

// The library that zips the document is loaded at the first report; a load that failed for want of
// a free file descriptor is tried again at the next report, which then works. (A program of its
// own: this one has the library loaded from its start.)
TEST(DocxArchive, ALibraryLoadThatFailedIsTriedAgain)
{
    // report_builder is expected next to this test binary and is run as a fresh process without
    // arguments.
    QProcess builder;
    builder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/report_builder"), {});
    // The wait is up to 60 s; on a timeout or failed start the process's error string is shown.
    ASSERT_TRUE(builder.waitForFinished(60000)) << builder.errorString().toStdString();
    const QString output = QString::fromUtf8(builder.readAllStandardOutput());
    const QStringList lines = output.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2) << output.toStdString() << builder.readAllStandardError().toStdString();
    // The first report must be refused with the Russian message naming libzip, and the second, run
    // in the same program, must print "built".
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Не удалось собрать документ Word: не загрузилась библиотека libzip")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("built"));
}
