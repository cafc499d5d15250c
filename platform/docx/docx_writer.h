#pragma once
// Report documents in Word's own format (.docx), written without Word.
//
// Reports only ever append at the end of the document, as through Word's whole-document range, so
// the model is Word's: a document that always ends with one open paragraph (the final paragraph
// mark), and a current font and paragraph alignment that whatever is appended next takes. Nothing is written to disk until save(), which replaces the
// target in one step.
//
// Lengths are in points (1/72 inch). Table rows and columns are numbered from 1, as in Word.
// Every failure throws zvk::HandlerError with a message for the error box.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zvk {

class DocxDocument {
public:
    enum class Orientation { Portrait, Landscape };
    enum class Alignment { Left, Centre };
    // FromHere: text appended from now on. WholeDocument: also every text, empty line and table
    // written so far, like setting Word's Range.Font on the whole-document range.
    enum class FontScope { FromHere, WholeDocument };

    // The paper is always A4.
    struct PageSetup {
        Orientation orientation = Orientation::Portrait;
        double topMargin = 72;
        double bottomMargin = 72;
        double leftMargin = 90;
        double rightMargin = 90;
    };

    struct Font {
        QString name = QStringLiteral("Times New Roman");
        double size = 12;  // points, rounded to half points
        bool bold = false;
        bool underline = false;  // single
        bool operator==(const Font&) const = default;
    };

    // A grid with a single border on every edge of every cell. Cells start empty; column widths
    // start as equal shares of the text width.
    //
    // A table reads as one piece of a document: no row splits across pages and the first row is a
    // header that repeats on every page. A table of up to 12 data rows stays on one page; a longer
    // one keeps its header with two rows at least, leaves at least two rows for its last page, and
    // keeps trailing empty rows with the filled rows above them. No text breaks inside its cell,
    // except that a header wraps where it reads naturally (at a space, before "(", after "_") when
    // it does not fit on one line. Where a text is still wider than its cell, the table's cell
    // margins narrow, then its font shrinks down to 8 pt; where 8 pt is not enough, the columns
    // widen in proportion to fill the text width before the font shrinks further.
    class Table {
    public:
        int rowCount() const { return rows_; }
        int columnCount() const { return columns_; }
        // A text with paragraph breaks makes several paragraphs in the cell. Throws for a cell
        // outside the table.
        void setCell(int row, int column, const QString& text);
        QString cell(int row, int column) const;  // as stored: breaks as LF, dropped characters gone
        void setColumnWidth(int column, double points);  // 1 to 1584 pt

    private:
        friend class DocxDocument;
        Table(int rows, int columns, int font, Alignment alignment);
        int index(int row, int column) const;

        int rows_;
        int columns_;
        int font_;
        Alignment alignment_;
        std::vector<QString> cells_;  // row by row, already cleaned for XML
        std::vector<double> widths_;  // 0: an equal share of the text width
        int keptRows_ = 0;            // the last rows that keep with the paragraph below
    };

    DocxDocument();
    ~DocxDocument();
    DocxDocument(const DocxDocument&) = delete;
    DocxDocument& operator=(const DocxDocument&) = delete;

    // Throws for margins that leave no room for text.
    void setPageSetup(const PageSetup& setup);
    const PageSetup& pageSetup() const { return page_; }
    double textWidth() const;
    double textHeight() const;

    void setFont(const Font& font, FontScope scope = FontScope::FromHere);
    const Font& font() const;

    // The alignment of the current (last) paragraph and of those that follow it.
    void setAlignment(Alignment alignment);
    Alignment alignment() const { return alignment_; }

    // Pagination. A paragraph of text keeps with what follows it (it never stands alone at the foot
    // of a page) when it ends with a colon, as headings and captions here do, or when a table or a
    // picture follows it directly. keepWithCurrent(n) also keeps the last n paragraphs before the
    // current one with it, a table counting as its rows: the closing lines keep with a signature.
    // A paragraph that holds both text and a picture keeps its lines on one page.
    void keepWithCurrent(int paragraphs);

    // A line break inside the current paragraph: what follows starts a new line of the same
    // paragraph, so it stays on the page with what stands before it (a heading over its picture).
    void appendLineBreak();

    // Appends at the end of the current paragraph. CR, CR LF and LF each end the paragraph and
    // start the next with the same alignment; a tab stays a tab. Characters that an XML file cannot
    // hold (other control characters, lone surrogates, U+FFFE, U+FFFF) are dropped.
    void appendText(const QString& text);

    // An inline picture at the end of the current paragraph: several pictures, or text and
    // pictures, share a paragraph until a paragraph break. Its size comes from the image's
    // resolution (96 dpi when it has none) and is scaled down, keeping the proportions, to fit the
    // text area and maxWidth. Throws for an empty image or bytes that are not a PNG image.
    // An image is encoded as PNG in the background; PNG bytes are stored as they are.
    void appendPicture(const QImage& image, std::optional<double> maxWidth = {});
    void appendPng(const QByteArray& png, std::optional<double> maxWidth = {});

    // A table of rows x columns (1 to 63 columns, Word's limit) at the end of the document, in the
    // current font and alignment. It takes the place of the current paragraph when that is empty
    // (a paragraph that holds something stays above the table), and a new empty paragraph follows
    // it, so text appended next stands directly below the table. The reference stays valid for the
    // life of the document.
    Table& appendTable(int rows, int columns);
    int tableCount() const { return int(tables_.size()); }

    // The whole .docx file.
    QByteArray toBytes() const;
    // Writes toBytes() to a temporary file beside path and renames it over path only when all of
    // it was written: on any failure the earlier file, if any, is left as it was.
    void save(const QString& path) const;

private:
    static constexpr int kTextRun = -1;
    static constexpr int kLineBreak = -2;
    struct Run {
        int font = 0;
        int picture = kTextRun;  // index into pictures_, or kTextRun / kLineBreak
        QString text;
    };
    struct Paragraph {
        Alignment alignment = Alignment::Left;
        bool keepNext = false;  // besides what the pagination rules give
        int markFont = -1;  // font of the paragraph mark; -1: the current font (last paragraph)
        std::vector<Run> runs;
    };
    struct Block {
        int table = -1;  // index into tables_, or -1 for a paragraph
        Paragraph paragraph;
    };
    struct PngData;  // encoded on a worker thread while the report goes on
    struct Picture {
        std::shared_ptr<PngData> png;
        double width;  // natural size, points
        double height;
        std::optional<double> maxWidth;
    };

    Paragraph& current() { return blocks_.back().paragraph; }
    static bool hasPicture(const Paragraph& p);
    void breakParagraph();
    void appendCleanText(const QString& clean);
    void addPicture(std::shared_ptr<PngData> png, int widthPx, int heightPx, double dpiX, double dpiY,
                    std::optional<double> maxWidth);
    class Writer;

    PageSetup page_;
    std::vector<Font> fonts_;  // runs refer to these by index
    int font_ = 0;
    Alignment alignment_ = Alignment::Left;
    std::vector<Block> blocks_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<Picture> pictures_;
};

}  // namespace zvk
