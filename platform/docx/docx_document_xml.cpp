// word/document.xml written from the document in one pass: paragraphs, runs and pictures, and
// tables fitted to their columns and kept together across pages; then the whole .docx file,
// the document with the package's other parts.
#include "platform/docx/docx_parts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace zvk {

using detail::contentTypes;
using detail::documentRels;
using detail::fail;
using detail::kA4LongTwips;
using detail::kA4ShortTwips;
using detail::kFirstPictureRel;
using detail::mediaName;
using detail::packageRels;
using detail::rId;
using detail::styles;
using detail::ZipBuilder;

namespace {

constexpr double kEmuPerPoint = 12700.0;

const QString kNsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kNsR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kNsWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kNsA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kNsPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

int twips(double points) { return int(std::lround(points * 20.0)); }

// Cell margins: Word's default, and the narrow one a table takes when a text does not fit.
constexpr int kDefaultCellMarginTwips = 108;
constexpr int kNarrowCellMarginTwips = 30;
constexpr double kSmallestTableFont = 5;
// The smallest type a table is printed in while widening its columns can still help.
constexpr double kSmallestReadableTableFont = 8;
// A table of up to this many data rows is never split across pages.
constexpr int kWholeTableRows = 12;

// A header line cut where it may wrap: after a space or "_", before "(". A number has none of
// these inside it, so it never wraps.
QStringList headerPieces(const QString& line)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar before = line[i - 1];
        if (line[i] == u'(' || before == u'_' || before == u' ') {
            pieces << line.mid(start, i - start);
            start = i;
        }
    }
    pieces << line.mid(start);
    return pieces;
}
// Room left in a cell beyond the measured text: word processors round and kern differently.
double fitSlack(double width) { return 0.5 + 0.03 * width; }

// Advances of texts in points per point of font size, measured at a large unhinted size so that
// they scale linearly. A table repeats many of its texts, and setting up the font costs more than
// measuring a number: one measure serves a whole table and remembers what it measured.
class TextWidths {
public:
    TextWidths(const QString& family, bool bold) : metrics_(referenceFont(family, bold)) {}

    double perPoint(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        const auto found = known_.constFind(text);
        if (found != known_.constEnd())
            return *found;
        const double width = metrics_.horizontalAdvance(text) / kReferencePixels;
        known_.insert(text, width);
        return width;
    }

private:
    static constexpr int kReferencePixels = 1000;
    static QFont referenceFont(const QString& family, bool bold)
    {
        QFont font(family);
        font.setPixelSize(kReferencePixels);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return font;
    }

    QFontMetricsF metrics_;
    QHash<QString, double> known_;
};

QString num(long long value) { return QString::number(value); }

}  // namespace

// XML written as QXmlStreamWriter writes it, byte for byte, for the calls the document part makes,
// at a fraction of its cost: a report's tables are thousands of cells of a dozen elements each.
// Names are written as given (prefixes included); texts and attribute values are escaped.
class Markup {
public:
    explicit Markup(QByteArray* out) : out_(*out) {}

    void writeStartDocument() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"; }
    void writeStartElement(const QString& name)
    {
        closeTag();
        out_ += '<';
        append(name, Escape::None);
        open_.push_back(name);
        tag_ = Tag::Start;
    }
    void writeEmptyElement(const QString& name)
    {
        closeTag();
        out_ += '<';
        append(name, Escape::None);
        tag_ = Tag::Empty;
    }
    void writeAttribute(const QString& name, const QString& value)
    {
        out_ += ' ';
        append(name, Escape::None);
        out_ += "=\"";
        append(value, Escape::Attribute);
        out_ += '"';
    }
    void writeNamespace(const QString& uri, const QString& prefix)
    {
        writeAttribute(QStringLiteral("xmlns:") + prefix, uri);
    }
    void writeCharacters(const QString& text)
    {
        closeTag();
        append(text, Escape::Text);
    }
    void writeEndElement()
    {
        if (open_.empty())
            return;
        if (tag_ == Tag::Start) {  // nothing inside: an empty element
            out_ += "/>";
            tag_ = Tag::None;
        } else {
            closeTag();
            out_ += "</";
            append(open_.back(), Escape::None);
            out_ += '>';
        }
        open_.pop_back();
    }
    // A whole element written before (by a Markup of its own), as it was written.
    void writeElement(const QByteArray& element)
    {
        closeTag();
        out_ += element;
    }
    void writeEndDocument()
    {
        while (!open_.empty())
            writeEndElement();
        out_ += '\n';
    }

private:
    enum class Tag { None, Start, Empty };
    enum class Escape { None, Text, Attribute };

    void closeTag()
    {
        if (tag_ == Tag::Start)
            out_ += '>';
        else if (tag_ == Tag::Empty)
            out_ += "/>";
        tag_ = Tag::None;
    }

    // UTF-8, with the markup characters (and in attribute values the white space) as references.
    // Written through a pointer into room made for the longest outcome: appending byte by byte
    // costs more than the rest of the document.
    void append(const QString& text, Escape escape)
    {
        const QChar* s = text.constData();
        const qsizetype n = text.size();
        const qsizetype start = out_.size();
        out_.resize(start + 6 * n);  // "&quot;" is the longest for one character
        char* p = out_.data() + start;
        const auto put = [&p](const char* reference) {
            while (*reference)
                *p++ = *reference++;
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = s[i].unicode();
            if (u < 0x80) {
                if (escape != Escape::None) {
                    switch (u) {
                    case u'<': put("&lt;"); continue;
                    case u'>': put("&gt;"); continue;
                    case u'&': put("&amp;"); continue;
                    case u'"': put("&quot;"); continue;
                    default: break;
                    }
                    if (escape == Escape::Attribute) {
                        if (u == u'\n') { put("&#10;"); continue; }
                        if (u == u'\r') { put("&#13;"); continue; }
                        if (u == u'\t') { put("&#9;"); continue; }
                    }
                }
                *p++ = char(u);
            } else if (u < 0x800) {
                *p++ = char(0xC0 | (u >> 6));
                *p++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
                const char32_t c = QChar::surrogateToUcs4(u, s[++i].unicode());
                *p++ = char(0xF0 | (c >> 18));
                *p++ = char(0x80 | ((c >> 12) & 0x3F));
                *p++ = char(0x80 | ((c >> 6) & 0x3F));
                *p++ = char(0x80 | (c & 0x3F));
            } else {
                *p++ = char(0xE0 | (u >> 12));
                *p++ = char(0x80 | ((u >> 6) & 0x3F));
                *p++ = char(0x80 | (u & 0x3F));
            }
        }
        out_.truncate(p - out_.constData());
    }

    QByteArray& out_;
    std::vector<QString> open_;
    Tag tag_ = Tag::None;
};

// Writes word/document.xml in one pass over the blocks.
class DocxDocument::Writer {
public:
    Writer(const DocxDocument& doc, QByteArray* out) : doc_(doc), x_(out)
    {
        for (const Font& f : doc.fonts_)
            fonts_.push_back(fontText(f.name, f.size, f.bold, f.underline));
    }

    void write()
    {
        x_.writeStartDocument();
        x_.writeStartElement(QStringLiteral("w:document"));
        x_.writeNamespace(kNsW, QStringLiteral("w"));
        x_.writeNamespace(kNsR, QStringLiteral("r"));
        x_.writeNamespace(kNsWp, QStringLiteral("wp"));
        x_.writeNamespace(kNsA, QStringLiteral("a"));
        x_.writeNamespace(kNsPic, QStringLiteral("pic"));
        x_.writeStartElement(QStringLiteral("w:body"));
        const std::vector<Block>& blocks = doc_.blocks_;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            if (b.table >= 0) {
                writeTable(*doc_.tables_[size_t(b.table)]);
            } else {
                const Paragraph& p = b.paragraph;
                writeParagraph(p.alignment, fonts_[size_t(p.markFont < 0 ? doc_.font_ : p.markFont)],
                               keepsWithNext(i), p.runs.data(), p.runs.data() + p.runs.size());
            }
        }
        writeSection();
        x_.writeEndElement();
        x_.writeEndElement();
        x_.writeEndDocument();
    }

private:
    struct FontText {
        QString name;
        QString halfPoints;
        bool bold;
        bool underline;
        QByteArray runProps;  // its w:rPr element, written once: a long table repeats it in every cell
    };

    static FontText fontText(const QString& name, double size, bool bold, bool underline)
    {
        FontText f{name, QString::number(std::clamp(std::lround(size * 2), 2L, 3276L)), bold, underline, {}};
        Markup x(&f.runProps);
        x.writeStartElement(QStringLiteral("w:rPr"));
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        x.writeAttribute(QStringLiteral("w:ascii"), f.name);
        x.writeAttribute(QStringLiteral("w:hAnsi"), f.name);
        x.writeAttribute(QStringLiteral("w:eastAsia"), f.name);
        x.writeAttribute(QStringLiteral("w:cs"), f.name);
        if (f.bold) {
            x.writeEmptyElement(QStringLiteral("w:b"));
            x.writeEmptyElement(QStringLiteral("w:bCs"));
        }
        for (const QString& element : {QStringLiteral("w:sz"), QStringLiteral("w:szCs")}) {
            x.writeEmptyElement(element);
            x.writeAttribute(QStringLiteral("w:val"), f.halfPoints);
        }
        if (f.underline) {
            x.writeEmptyElement(QStringLiteral("w:u"));
            x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        }
        x.writeEndElement();
        return f;
    }

    // The pagination rules that the header states at keepWithCurrent.
    bool keepsWithNext(size_t block) const
    {
        const std::vector<Block>& blocks = doc_.blocks_;
        const Paragraph& p = blocks[block].paragraph;
        if (p.keepNext)
            return true;
        if (hasPicture(p))
            return false;
        QString text;
        for (const Run& r : p.runs)
            text += r.text;
        text = text.trimmed();
        if (text.isEmpty())
            return false;
        if (text.endsWith(u':'))
            return true;
        if (block + 1 >= blocks.size())
            return false;
        const Block& next = blocks[block + 1];
        return next.table >= 0 || hasPicture(next.paragraph);
    }

    void val(const QString& element, const QString& value)
    {
        x_.writeEmptyElement(element);
        x_.writeAttribute(QStringLiteral("w:val"), value);
    }

    void writeRunProps(const FontText& f) { x_.writeElement(f.runProps); }

    void writeText(const QString& text)
    {
        // A tab must be an element of its own; Word shows a tab inside w:t as a blank.
        qsizetype start = 0;
        while (start <= text.size()) {
            qsizetype end = text.indexOf(u'\t', start);
            if (end < 0)
                end = text.size();
            if (end > start) {
                const QString piece = text.mid(start, end - start);
                x_.writeStartElement(QStringLiteral("w:t"));
                if (piece.front().isSpace() || piece.back().isSpace())
                    x_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                x_.writeCharacters(piece);
                x_.writeEndElement();
            }
            if (end < text.size())
                x_.writeEmptyElement(QStringLiteral("w:tab"));
            start = end + 1;
        }
    }

    // runFont: the font of every run, in place of each run's own (a table's fitted font).
    void writeParagraph(Alignment alignment, const FontText& markFont, bool keepNext, const Run* begin,
                        const Run* end, const FontText* runFont = nullptr)
    {
        x_.writeStartElement(QStringLiteral("w:p"));
        x_.writeStartElement(QStringLiteral("w:pPr"));
        if (keepNext)
            x_.writeEmptyElement(QStringLiteral("w:keepNext"));
        // A heading and the picture it introduces, in one paragraph, stay on one page.
        if (std::any_of(begin, end, [](const Run& r) { return r.picture == kTextRun && !r.text.trimmed().isEmpty(); }) &&
            std::any_of(begin, end, [](const Run& r) { return r.picture >= 0; }))
            x_.writeEmptyElement(QStringLiteral("w:keepLines"));
        if (alignment == Alignment::Centre)
            val(QStringLiteral("w:jc"), QStringLiteral("center"));
        // The mark's font sets the height of an empty line.
        writeRunProps(markFont);
        x_.writeEndElement();
        for (const Run* r = begin; r != end; ++r) {
            x_.writeStartElement(QStringLiteral("w:r"));
            writeRunProps(runFont ? *runFont : fonts_[size_t(r->font)]);
            if (r->picture >= 0)
                writePicture(r->picture);
            else if (r->picture == kLineBreak)
                x_.writeEmptyElement(QStringLiteral("w:br"));
            else
                writeText(r->text);
            x_.writeEndElement();
        }
        x_.writeEndElement();
    }

    void writePicture(int index)
    {
        const Picture& p = doc_.pictures_[size_t(index)];
        double limit = doc_.textWidth();
        if (p.maxWidth)
            limit = std::min(limit, *p.maxWidth);
        double scale = 1;
        if (p.width > limit)
            scale = limit / p.width;
        if (p.height * scale > doc_.textHeight())
            scale = doc_.textHeight() / p.height;
        const QString cx = num(std::max(1LL, std::llround(p.width * scale * kEmuPerPoint)));
        const QString cy = num(std::max(1LL, std::llround(p.height * scale * kEmuPerPoint)));
        const QString id = num(index + 1);  // unique among the document's drawings
        const QString name = QStringLiteral("Picture ") + id;

        x_.writeStartElement(QStringLiteral("w:drawing"));
        x_.writeStartElement(QStringLiteral("wp:inline"));
        for (const char* side : {"distT", "distB", "distL", "distR"})
            x_.writeAttribute(QString::fromLatin1(side), QStringLiteral("0"));
        x_.writeEmptyElement(QStringLiteral("wp:extent"));
        x_.writeAttribute(QStringLiteral("cx"), cx);
        x_.writeAttribute(QStringLiteral("cy"), cy);
        x_.writeEmptyElement(QStringLiteral("wp:effectExtent"));
        for (const char* side : {"l", "t", "r", "b"})
            x_.writeAttribute(QString::fromLatin1(side), QStringLiteral("0"));
        x_.writeEmptyElement(QStringLiteral("wp:docPr"));
        x_.writeAttribute(QStringLiteral("id"), id);
        x_.writeAttribute(QStringLiteral("name"), name);
        x_.writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
        x_.writeEmptyElement(QStringLiteral("a:graphicFrameLocks"));
        x_.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
        x_.writeEndElement();
        x_.writeStartElement(QStringLiteral("a:graphic"));
        x_.writeStartElement(QStringLiteral("a:graphicData"));
        x_.writeAttribute(QStringLiteral("uri"), kNsPic);
        x_.writeStartElement(QStringLiteral("pic:pic"));
        x_.writeStartElement(QStringLiteral("pic:nvPicPr"));
        x_.writeEmptyElement(QStringLiteral("pic:cNvPr"));
        x_.writeAttribute(QStringLiteral("id"), id);
        x_.writeAttribute(QStringLiteral("name"), name);
        x_.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
        x_.writeEndElement();
        x_.writeStartElement(QStringLiteral("pic:blipFill"));
        x_.writeEmptyElement(QStringLiteral("a:blip"));
        x_.writeAttribute(QStringLiteral("r:embed"), rId(kFirstPictureRel + index));
        x_.writeStartElement(QStringLiteral("a:stretch"));
        x_.writeEmptyElement(QStringLiteral("a:fillRect"));
        x_.writeEndElement();
        x_.writeEndElement();
        x_.writeStartElement(QStringLiteral("pic:spPr"));
        x_.writeStartElement(QStringLiteral("a:xfrm"));
        x_.writeEmptyElement(QStringLiteral("a:off"));
        x_.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x_.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        x_.writeEmptyElement(QStringLiteral("a:ext"));
        x_.writeAttribute(QStringLiteral("cx"), cx);
        x_.writeAttribute(QStringLiteral("cy"), cy);
        x_.writeEndElement();
        x_.writeStartElement(QStringLiteral("a:prstGeom"));
        x_.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x_.writeEmptyElement(QStringLiteral("a:avLst"));
        x_.writeEndElement();
        x_.writeEndElement();  // spPr
        x_.writeEndElement();  // pic
        x_.writeEndElement();  // graphicData
        x_.writeEndElement();  // graphic
        x_.writeEndElement();  // inline
        x_.writeEndElement();  // drawing
    }

    void dxa(const QString& element, int width)
    {
        x_.writeEmptyElement(element);
        x_.writeAttribute(QStringLiteral("w:w"), num(width));
        x_.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    }

    struct TableFit {
        int marginTwips;
        double size;
        FontText font;
        std::vector<int> widths;              // twips, as set or widened
        std::vector<std::vector<QStringList>> headerLines;  // per column, per paragraph: its lines
    };

    // The widest margin, then the largest font size (in half points), with which every line of
    // every cell fits its column, a header wrapped at its natural breaks where one line is too
    // wide. Below 8 pt the columns first widen to the text width.
    TableFit fitTable(const Table& t, const std::vector<int>& setWidths) const
    {
        const Font& font = doc_.fonts_[size_t(t.font_)];
        const size_t columns = size_t(t.columns_);
        TextWidths measure(font.name, font.bold);
        // Per point of font size: the widest data line, the widest header line, the widest piece
        // of a header that cannot wrap.
        std::vector<double> data(columns, 0.0), header(columns, 0.0), piece(columns, 0.0);
        for (int r = 0; r < t.rows_; ++r)
            for (size_t c = 0; c < columns; ++c)
                for (const QString& line : t.cells_[size_t(r) * columns + c].split(u'\n')) {
                    if (r > 0) {
                        data[c] = std::max(data[c], measure.perPoint(line));
                        continue;
                    }
                    header[c] = std::max(header[c], measure.perPoint(line));
                    for (const QString& p : headerPieces(line))
                        piece[c] = std::max(piece[c], measure.perPoint(p.trimmed()));
                }
        auto room = [](int width, int margin) {
            const double r = (width - 2 * margin) / 20.0;
            return r - fitSlack(r);
        };
        auto fits = [&](const std::vector<int>& widths, int margin, double size, bool wrap) {
            for (size_t c = 0; c < columns; ++c)
                if (std::max(data[c], wrap ? piece[c] : header[c]) * size > room(widths[c], margin))
                    return false;
            return true;
        };

        std::vector<int> widened = setWidths;
        const int total = std::accumulate(setWidths.begin(), setWidths.end(), 0);
        const int full = twips(doc_.textWidth());
        if (total < full)
            for (int& w : widened)
                w = int(std::floor(double(w) * full / total));

        int margin = kNarrowCellMarginTwips;
        double size = std::round(font.size * 2) / 2;
        const std::vector<int>* widths = &setWidths;
        if (fits(setWidths, kDefaultCellMarginTwips, font.size, true)) {
            margin = kDefaultCellMarginTwips;
            size = font.size;
        } else {
            auto shrink = [&](const std::vector<int>& w, double smallest) {
                while (size > smallest && !fits(w, margin, size, true))
                    size -= 0.5;
                return fits(w, margin, size, true);
            };
            if (!shrink(setWidths, kSmallestReadableTableFont)) {
                size = std::round(font.size * 2) / 2;
                widths = &widened;
                shrink(widened, kSmallestTableFont);
            }
            size = std::min(size, font.size);
        }

        TableFit fit{margin, size, fontText(font.name, size, font.bold, font.underline), *widths, {}};
        for (size_t c = 0; c < columns; ++c) {
            std::vector<QStringList> paragraphs;
            const double limit = room(fit.widths[c], margin);
            for (const QString& line : t.cells_[c].split(u'\n')) {
                if (measure.perPoint(line) * size <= limit) {
                    paragraphs.push_back({line});
                    continue;
                }
                QStringList lines;
                for (const QString& p : headerPieces(line)) {
                    if (!lines.isEmpty() && measure.perPoint((lines.back() + p).trimmed()) * size <= limit)
                        lines.back() += p;
                    else
                        lines << p;
                }
                for (QString& l : lines)
                    l = l.trimmed();
                paragraphs.push_back(lines);
            }
            fit.headerLines.push_back(std::move(paragraphs));
        }
        return fit;
    }

    // Whether a row keeps with the row below it (or the last row with the paragraph after the
    // table), so that the table breaks across pages only where a reader can follow it.
    static std::vector<bool> rowKeeps(const Table& t)
    {
        const size_t columns = size_t(t.columns_);
        int lastFilled = 0;
        for (int r = 0; r < t.rows_; ++r)
            for (size_t c = 0; c < columns; ++c)
                if (!t.cells_[size_t(r) * columns + c].isEmpty())
                    lastFilled = r;
        std::vector<bool> keeps(size_t(t.rows_), false);
        for (int r = 0; r < t.rows_; ++r) {
            if (r >= t.rows_ - t.keptRows_)
                keeps[size_t(r)] = true;
            else if (r == t.rows_ - 1)
                keeps[size_t(r)] = false;
            else if (t.rows_ - 1 <= kWholeTableRows)
                keeps[size_t(r)] = true;  // a short table stays whole
            else  // the header with two rows, two rows at the end, no page of empty rows only
                keeps[size_t(r)] = r <= 1 || r >= t.rows_ - 2 || r >= lastFilled - 1;
        }
        return keeps;
    }

    void writeTable(const Table& t)
    {
        std::vector<int> setWidths;
        const double share = doc_.textWidth() / t.columns_;
        for (double w : t.widths_)
            setWidths.push_back(twips(w > 0 ? w : share));
        const TableFit fit = fitTable(t, setWidths);
        std::vector<QString> widthText;
        for (int w : fit.widths)
            widthText.push_back(num(w));
        const int total = std::accumulate(fit.widths.begin(), fit.widths.end(), 0);
        const std::vector<bool> keeps = rowKeeps(t);

        x_.writeStartElement(QStringLiteral("w:tbl"));
        x_.writeStartElement(QStringLiteral("w:tblPr"));
        dxa(QStringLiteral("w:tblW"), total);
        x_.writeStartElement(QStringLiteral("w:tblBorders"));
        for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            x_.writeEmptyElement(QString::fromLatin1(edge));
            x_.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
            x_.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            x_.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
            x_.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        }
        x_.writeEndElement();
        // The widths are kept; the fit above makes every text fit inside them.
        x_.writeEmptyElement(QStringLiteral("w:tblLayout"));
        x_.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
        x_.writeStartElement(QStringLiteral("w:tblCellMar"));
        dxa(QStringLiteral("w:left"), fit.marginTwips);
        dxa(QStringLiteral("w:right"), fit.marginTwips);
        x_.writeEndElement();
        x_.writeEndElement();

        x_.writeStartElement(QStringLiteral("w:tblGrid"));
        for (const QString& w : widthText) {
            x_.writeEmptyElement(QStringLiteral("w:gridCol"));
            x_.writeAttribute(QStringLiteral("w:w"), w);
        }
        x_.writeEndElement();

        const QString* cell = t.cells_.data();
        for (int r = 0; r < t.rows_; ++r) {
            x_.writeStartElement(QStringLiteral("w:tr"));
            x_.writeStartElement(QStringLiteral("w:trPr"));
            x_.writeEmptyElement(QStringLiteral("w:cantSplit"));
            if (r == 0)
                x_.writeEmptyElement(QStringLiteral("w:tblHeader"));
            x_.writeEndElement();
            const bool keepNext = keeps[size_t(r)];
            for (int c = 0; c < t.columns_; ++c, ++cell) {
                x_.writeStartElement(QStringLiteral("w:tc"));
                x_.writeStartElement(QStringLiteral("w:tcPr"));
                x_.writeEmptyElement(QStringLiteral("w:tcW"));
                x_.writeAttribute(QStringLiteral("w:w"), widthText[size_t(c)]);
                x_.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                x_.writeEndElement();
                if (r == 0)
                    writeHeaderCell(t, fit.font, keepNext, fit.headerLines[size_t(c)]);
                else
                    writeCellText(t, fit.font, keepNext, *cell);
                x_.writeEndElement();
            }
            x_.writeEndElement();
        }
        x_.writeEndElement();
    }

    // A header cell: a paragraph per line of its text, each wrapped into its lines.
    void writeHeaderCell(const Table& t, const FontText& font, bool keepNext, const std::vector<QStringList>& paragraphs)
    {
        for (const QStringList& lines : paragraphs) {
            std::vector<Run> runs;
            for (const QString& line : lines) {
                if (!runs.empty())
                    runs.push_back(Run{t.font_, kLineBreak, {}});
                if (!line.isEmpty())
                    runs.push_back(Run{t.font_, kTextRun, line});
            }
            writeParagraph(t.alignment_, font, keepNext, runs.data(), runs.data() + runs.size(), &font);
        }
    }

    void writeCellText(const Table& t, const FontText& font, bool keepNext, const QString& text)
    {
        // A cell holds at least one paragraph, one per line of its text.
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = text.indexOf(u'\n', start);
            const QString line = text.mid(start, (end < 0 ? text.size() : end) - start);
            Run run{t.font_, kTextRun, line};
            writeParagraph(t.alignment_, font, keepNext, &run, line.isEmpty() ? &run : &run + 1, &font);
            if (end < 0)
                return;
            start = end + 1;
        }
    }

    void writeSection()
    {
        const bool landscape = doc_.page_.orientation == Orientation::Landscape;
        x_.writeStartElement(QStringLiteral("w:sectPr"));
        x_.writeEmptyElement(QStringLiteral("w:pgSz"));
        x_.writeAttribute(QStringLiteral("w:w"), num(landscape ? kA4LongTwips : kA4ShortTwips));
        x_.writeAttribute(QStringLiteral("w:h"), num(landscape ? kA4ShortTwips : kA4LongTwips));
        if (landscape)
            x_.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
        x_.writeEmptyElement(QStringLiteral("w:pgMar"));
        x_.writeAttribute(QStringLiteral("w:top"), num(twips(doc_.page_.topMargin)));
        x_.writeAttribute(QStringLiteral("w:right"), num(twips(doc_.page_.rightMargin)));
        x_.writeAttribute(QStringLiteral("w:bottom"), num(twips(doc_.page_.bottomMargin)));
        x_.writeAttribute(QStringLiteral("w:left"), num(twips(doc_.page_.leftMargin)));
        x_.writeAttribute(QStringLiteral("w:header"), QStringLiteral("708"));
        x_.writeAttribute(QStringLiteral("w:footer"), QStringLiteral("708"));
        x_.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
        x_.writeEmptyElement(QStringLiteral("w:cols"));
        x_.writeAttribute(QStringLiteral("w:space"), QStringLiteral("708"));
        x_.writeEndElement();
    }

    const DocxDocument& doc_;
    Markup x_;
    std::vector<FontText> fonts_;
};

QByteArray DocxDocument::toBytes() const
{
    QByteArray document;
    document.reserve(1 << 20);
    Writer(*this, &document).write();
    const QByteArray types = contentTypes(!pictures_.empty());
    const QByteArray rels = packageRels();
    const QByteArray docRels = documentRels(int(pictures_.size()));
    const QByteArray styleBytes = styles();

    ZipBuilder zip;
    zip.add("[Content_Types].xml", types, false);
    zip.add("_rels/.rels", rels, false);
    zip.add("word/document.xml", document, false);
    zip.add("word/styles.xml", styleBytes, false);
    zip.add("word/_rels/document.xml.rels", docRels, false);
    std::vector<QByteArray> names;
    names.reserve(pictures_.size());
    for (size_t i = 0; i < pictures_.size(); ++i) {
        names.push_back((QStringLiteral("word/") + mediaName(int(i))).toLatin1());
        zip.add(names.back().constData(), pictures_[i].png->bytes(), true);
    }
    return zip.finish();
}

}  // namespace zvk
