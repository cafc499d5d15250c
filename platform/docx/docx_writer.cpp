#include "platform/docx/docx_writer.h"

#include "platform/files/file_save.h"
#include "platform/ui/ui_service.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageWriter>
#include <QLibrary>
#include <QThreadPool>
#include <QXmlStreamWriter>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <mutex>
#include <vector>

namespace zvk {

namespace {

// A4 in twentieths of a point, as Word stores it.
constexpr int kA4ShortTwips = 11906;
constexpr int kA4LongTwips = 16838;
constexpr double kEmuPerPoint = 12700.0;
constexpr int kMaxColumns = 63;  // Word cannot open a table with more

const QString kNsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kNsR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kNsWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kNsA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kNsPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kNsPkgRels = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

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

[[noreturn]] void fail(const QString& message) { throw HandlerError(message); }

// Breaks become '\n'; what XML 1.0 cannot carry is dropped, so no text can spoil the file.
QString cleanText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u == u'\r') {
            out += QChar(u'\n');
            if (i + 1 < n && s[i + 1].unicode() == u'\n')
                ++i;
        } else if (u == u'\n' || u == u'\t' || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE)) {
            out += s[i];
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            out += s[i];
            out += s[++i];
        }
    }
    return out;
}

bool validLength(double v, double max) { return std::isfinite(v) && v >= 0 && v <= max; }

quint32 bigEndian32(const char* p)
{
    return (quint32(uchar(p[0])) << 24) | (quint32(uchar(p[1])) << 16) | (quint32(uchar(p[2])) << 8) |
           quint32(uchar(p[3]));
}

struct PngHeader {
    int width = 0;
    int height = 0;
    double dpiX = 0;  // 0: not stated
    double dpiY = 0;
};

// Reads only the size and the resolution: the bytes go into the file as they are.
std::optional<PngHeader> readPngHeader(const QByteArray& png)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    const char* d = png.constData();
    const qsizetype n = png.size();
    if (n < 33 || memcmp(d, signature, 8) != 0 || memcmp(d + 12, "IHDR", 4) != 0)
        return std::nullopt;
    PngHeader h;
    const quint32 w = bigEndian32(d + 16), ht = bigEndian32(d + 20);
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff)
        return std::nullopt;
    h.width = int(w);
    h.height = int(ht);
    // Chunks up to the image data: length, type, data, CRC.
    for (qsizetype pos = 8; pos + 8 <= n;) {
        const quint32 len = bigEndian32(d + pos);
        const char* type = d + pos + 4;
        if (memcmp(type, "IDAT", 4) == 0 || qsizetype(len) > n - pos - 12)
            break;
        if (memcmp(type, "pHYs", 4) == 0 && len == 9 && d[pos + 16] == 1) {
            h.dpiX = bigEndian32(d + pos + 8) * 0.0254;
            h.dpiY = bigEndian32(d + pos + 12) * 0.0254;
        }
        pos += 12 + qsizetype(len);
    }
    return h;
}

double dpiOr96(double dpi)
{
    // PNG keeps dots per metre, so 96 dpi comes back as 96.012: whole dpi is what was meant.
    const long rounded = std::lround(dpi);
    return rounded > 0 ? double(rounded) : 96.0;
}

QString rId(int n) { return QStringLiteral("rId") + QString::number(n); }
QString mediaName(int picture) { return QStringLiteral("media/image%1.png").arg(picture + 1); }

// Relationship 1 is the styles part; pictures follow in order.
constexpr int kFirstPictureRel = 2;

QByteArray contentTypes(bool hasPictures)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Types"));
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    auto def = [&](const char* ext, const char* type) {
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
        x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    };
    auto over = [&](const char* part, const char* type) {
        x.writeEmptyElement(QStringLiteral("Override"));
        x.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(part));
        x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    if (hasPictures)
        def("png", "image/png");
    over("/word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    over("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
    x.writeEndDocument();
    return out;
}

QByteArray packageRels()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Relationships"));
    x.writeDefaultNamespace(kNsPkgRels);
    x.writeEmptyElement(QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), rId(1));
    x.writeAttribute(QStringLiteral("Type"),
                     QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"));
    x.writeAttribute(QStringLiteral("Target"), QStringLiteral("word/document.xml"));
    x.writeEndDocument();
    return out;
}

QByteArray documentRels(int pictures)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Relationships"));
    x.writeDefaultNamespace(kNsPkgRels);
    auto rel = [&](int id, const QString& type, const QString& target) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), rId(id));
        x.writeAttribute(QStringLiteral("Type"), type);
        x.writeAttribute(QStringLiteral("Target"), target);
    };
    rel(1, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
        QStringLiteral("styles.xml"));
    for (int i = 0; i < pictures; ++i)
        rel(kFirstPictureRel + i, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"),
            mediaName(i));
    x.writeEndDocument();
    return out;
}

// Word 2000's plain defaults: no spacing between paragraphs, single lines; Russian proofing.
QByteArray styles()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:docDefaults><w:rPrDefault><w:rPr>"
        "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"Times New Roman\" "
        "w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>"
        "<w:lang w:val=\"ru-RU\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/>"
        "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
        "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
        "</w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
        "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
        "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/><w:unhideWhenUsed/></w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
        "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/>"
        "<w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
        "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
        "<w:style w:type=\"numbering\" w:default=\"1\" w:styleId=\"NoList\"><w:name w:val=\"No List\"/>"
        "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:unhideWhenUsed/></w:style>"
        "</w:styles>");
}

[[noreturn]] void failToBuild(const QString& reason)
{
    fail(QStringLiteral("Не удалось собрать документ Word: %1").arg(reason));
}

// libzip, loaded when the first document is saved: it brings a cryptography library with it, and
// the program should not wait for their loading before its first window shows.
struct ZipFunctions {
#define ZVK_ZIP_FUNCTION(name) decltype(&::name) name = nullptr;
    ZVK_ZIP_FUNCTION(zip_error_init)
    ZVK_ZIP_FUNCTION(zip_error_fini)
    ZVK_ZIP_FUNCTION(zip_error_strerror)
    ZVK_ZIP_FUNCTION(zip_strerror)
    ZVK_ZIP_FUNCTION(zip_source_buffer_create)
    ZVK_ZIP_FUNCTION(zip_source_buffer)
    ZVK_ZIP_FUNCTION(zip_source_keep)
    ZVK_ZIP_FUNCTION(zip_source_free)
    ZVK_ZIP_FUNCTION(zip_source_open)
    ZVK_ZIP_FUNCTION(zip_source_seek)
    ZVK_ZIP_FUNCTION(zip_source_tell)
    ZVK_ZIP_FUNCTION(zip_source_read)
    ZVK_ZIP_FUNCTION(zip_source_close)
    ZVK_ZIP_FUNCTION(zip_source_error)
    ZVK_ZIP_FUNCTION(zip_open_from_source)
    ZVK_ZIP_FUNCTION(zip_discard)
    ZVK_ZIP_FUNCTION(zip_file_add)
    ZVK_ZIP_FUNCTION(zip_set_file_compression)
    ZVK_ZIP_FUNCTION(zip_close)
#undef ZVK_ZIP_FUNCTION
    QString missing;  // why loading failed; empty when every function was found
};

const ZipFunctions& zipLibrary()
{
    // A load that failed is tried again at the next document: it may have failed for a passing
    // cause, such as no free file descriptor at that moment.
    static ZipFunctions functions;
    if (functions.zip_close)
        return functions;
    functions = [] {
        ZipFunctions f;
        // Every libzip 1.x installs itself as libzip.so.4, the interface <zip.h> describes.
        QLibrary library(QStringLiteral("zip"), 4);
        if (!library.load()) {
            f.missing = QStringLiteral("не загрузилась библиотека libzip, которой программа собирает документ («%1»). "
                                       "Закройте лишние окна и программы и повторите.")
                            .arg(library.errorString());
            return f;
        }
#define ZVK_RESOLVE(name)                                                                       \
    f.name = reinterpret_cast<decltype(f.name)>(library.resolve(#name));                       \
    if (!f.name && f.missing.isEmpty())                                                         \
        f.missing = QStringLiteral("в библиотеке libzip нет функции %1").arg(QLatin1String(#name));
        ZVK_RESOLVE(zip_error_init)
        ZVK_RESOLVE(zip_error_fini)
        ZVK_RESOLVE(zip_error_strerror)
        ZVK_RESOLVE(zip_strerror)
        ZVK_RESOLVE(zip_source_buffer_create)
        ZVK_RESOLVE(zip_source_buffer)
        ZVK_RESOLVE(zip_source_keep)
        ZVK_RESOLVE(zip_source_free)
        ZVK_RESOLVE(zip_source_open)
        ZVK_RESOLVE(zip_source_seek)
        ZVK_RESOLVE(zip_source_tell)
        ZVK_RESOLVE(zip_source_read)
        ZVK_RESOLVE(zip_source_close)
        ZVK_RESOLVE(zip_source_error)
        ZVK_RESOLVE(zip_open_from_source)
        ZVK_RESOLVE(zip_discard)
        ZVK_RESOLVE(zip_file_add)
        ZVK_RESOLVE(zip_set_file_compression)
        ZVK_RESOLVE(zip_close)
#undef ZVK_RESOLVE
        if (!f.missing.isEmpty())
            f.zip_close = nullptr;  // not loaded whole: tried again next time
        return f;  // the library stays loaded: QLibrary does not unload it when it goes
    }();
    if (!functions.missing.isEmpty())
        failToBuild(functions.missing);
    return functions;
}

// Builds a ZIP archive in memory; the parts' bytes must outlive finish().
class ZipBuilder {
public:
    ZipBuilder() : zip_(zipLibrary())
    {
        zip_.zip_error_init(&error_);
        source_ = zip_.zip_source_buffer_create(nullptr, 0, 0, &error_);
        if (!source_)
            failWith(QStringLiteral("no memory for the archive"));
        zip_.zip_source_keep(source_);  // the archive's close would free it, but we read it afterwards
        archive_ = zip_.zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
        if (!archive_)
            failWith(QString::fromUtf8(zip_.zip_error_strerror(&error_)));
    }
    ~ZipBuilder()
    {
        if (archive_)
            zip_.zip_discard(archive_);
        if (source_)
            zip_.zip_source_free(source_);
        zip_.zip_error_fini(&error_);
    }
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;

    void add(const char* name, const QByteArray& data, bool store)
    {
        zip_source_t* part = zip_.zip_source_buffer(archive_, data.constData(), zip_uint64_t(data.size()), 0);
        if (!part)
            failWith(QString::fromUtf8(zip_.zip_strerror(archive_)));
        const zip_int64_t index = zip_.zip_file_add(archive_, name, part, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_.zip_source_free(part);
            failWith(QString::fromUtf8(zip_.zip_strerror(archive_)));
        }
        // Pictures are PNG, already compressed: deflating them again only costs time. The text
        // parts repeat the same markup over and over: the fastest level packs them nearly as
        // tightly as the default one in a third of the time, and the save waits for it.
        if (zip_.zip_set_file_compression(archive_, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     store ? 0 : 1) != 0)
            failWith(QString::fromUtf8(zip_.zip_strerror(archive_)));
    }

    QByteArray finish()
    {
        if (zip_.zip_close(archive_) != 0)
            failWith(QString::fromUtf8(zip_.zip_strerror(archive_)));
        archive_ = nullptr;
        QByteArray out;
        if (zip_.zip_source_open(source_) != 0 || zip_.zip_source_seek(source_, 0, SEEK_END) != 0)
            failWith(QString::fromUtf8(zip_.zip_error_strerror(zip_.zip_source_error(source_))));
        const zip_int64_t size = zip_.zip_source_tell(source_);
        if (size < 0 || zip_.zip_source_seek(source_, 0, SEEK_SET) != 0)
            failWith(QString::fromUtf8(zip_.zip_error_strerror(zip_.zip_source_error(source_))));
        out.resize(qsizetype(size));
        const zip_int64_t got = zip_.zip_source_read(source_, out.data(), zip_uint64_t(size));
        zip_.zip_source_close(source_);
        if (got != size)
            failWith(QStringLiteral("the archive could not be read back"));
        return out;
    }

private:
    [[noreturn]] static void failWith(const QString& reason) { failToBuild(reason); }

    const ZipFunctions& zip_;
    zip_error_t error_;
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
};

}  // namespace

void appendBigEndian(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const char* data, qsizetype size)
{
    appendBigEndian(out, quint32(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    appendBigEndian(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(size + 4))));
}

// An opaque image as an 8-bit RGB PNG with its resolution. Charts are large areas of one colour
// crossed by thin lines: with the "Up" filter most rows become runs of zeros, which zlib's
// run-length strategy packs well at a fraction of the time the general PNG writer takes trying
// every filter on every row. A chart's 32-bit pixels are filtered straight into RGB bytes, without
// a converted copy of the whole image.
QByteArray opaquePng(const QImage& source)
{
    const bool direct = source.format() == QImage::Format_RGB32;
    const QImage image = direct || source.format() == QImage::Format_RGB888
                             ? source
                             : source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width(), height = image.height();
    const qsizetype rowBytes = qsizetype(width) * 3;

    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        fail(QStringLiteral("Рисунок не удалось записать в формате PNG: нет памяти для сжатия."));
    QByteArray compressed(qsizetype(deflateBound(&stream, uLong(height * (rowBytes + 1)))), Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    std::vector<uchar> row(size_t(rowBytes) + 1);
    for (int y = 0; y < height; ++y) {
        const uchar* pixels = image.constScanLine(y);
        const uchar* above = y > 0 ? image.constScanLine(y - 1) : nullptr;
        row[0] = above ? 2 : 0;
        uchar* out = row.data() + 1;
        if (direct) {
            // 0xffRRGGBB words to R, G, B bytes.
            const auto* px = reinterpret_cast<const quint32*>(pixels);
            const auto* up = reinterpret_cast<const quint32*>(above);
            for (int x = 0; x < width; ++x, out += 3) {
                const quint32 p = px[x], u = up ? up[x] : 0;
                out[0] = uchar((p >> 16) - (u >> 16));
                out[1] = uchar((p >> 8) - (u >> 8));
                out[2] = uchar(p - u);
            }
        } else {
            for (qsizetype i = 0; i < rowBytes; ++i)
                out[i] = above ? uchar(pixels[i] - above[i]) : pixels[i];
        }
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    compressed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(compressed.size() + 128);
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace
    appendChunk(png, "IHDR", header.constData(), header.size());
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0) {
        QByteArray physical;
        appendBigEndian(physical, quint32(source.dotsPerMeterX()));
        appendBigEndian(physical, quint32(source.dotsPerMeterY()));
        physical.append('\x01');  // per metre
        appendChunk(png, "pHYs", physical.constData(), physical.size());
    }
    appendChunk(png, "IDAT", compressed.constData(), compressed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

// Encoding a chart takes far longer than everything else in a report, so each image is encoded
// on the thread pool as soon as it is appended; whoever needs the bytes first does the work.
struct DocxDocument::PngData {
    explicit PngData(QImage source) : image(std::move(source)) {}
    explicit PngData(QByteArray bytes) : png(std::move(bytes)) {}

    const QByteArray& bytes()
    {
        std::call_once(once_, [this] {
            if (image.isNull())
                return;
            if (!image.hasAlphaChannel()) {
                png = opaquePng(image);
                image = QImage();
                return;
            }
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            if (!writer.write(image))
                error = writer.errorString();
            image = QImage();
        });
        if (!error.isEmpty())
            fail(QStringLiteral("Рисунок не удалось записать в формате PNG: %1").arg(error));
        return png;
    }

    QImage image;
    QByteArray png;
    QString error;

private:
    std::once_flag once_;
};

// ---- Table ----

DocxDocument::Table::Table(int rows, int columns, int font, Alignment alignment)
    : rows_(rows), columns_(columns), font_(font), alignment_(alignment),
      cells_(size_t(rows) * size_t(columns)), widths_(size_t(columns), 0.0)
{
}

int DocxDocument::Table::index(int row, int column) const
{
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        fail(QStringLiteral("В таблице %1×%2 нет ячейки (строка %3, столбец %4).")
                 .arg(rows_).arg(columns_).arg(row).arg(column));
    return (row - 1) * columns_ + (column - 1);
}

void DocxDocument::Table::setCell(int row, int column, const QString& text)
{
    cells_[size_t(index(row, column))] = cleanText(text);
}

QString DocxDocument::Table::cell(int row, int column) const { return cells_[size_t(index(row, column))]; }

void DocxDocument::Table::setColumnWidth(int column, double points)
{
    if (column < 1 || column > columns_)
        fail(QStringLiteral("В таблице %1×%2 нет столбца %3.").arg(rows_).arg(columns_).arg(column));
    if (!std::isfinite(points) || points < 1 || points > 1584)
        fail(QStringLiteral("Недопустимая ширина столбца таблицы: %1 пт.").arg(points));
    widths_[size_t(column - 1)] = points;
}

// ---- Document ----

DocxDocument::DocxDocument()
{
    fonts_.push_back(Font{});
    blocks_.push_back(Block{});
}

DocxDocument::~DocxDocument() = default;

double DocxDocument::textWidth() const
{
    const int width = page_.orientation == Orientation::Landscape ? kA4LongTwips : kA4ShortTwips;
    return width / 20.0 - page_.leftMargin - page_.rightMargin;
}

double DocxDocument::textHeight() const
{
    const int height = page_.orientation == Orientation::Landscape ? kA4ShortTwips : kA4LongTwips;
    return height / 20.0 - page_.topMargin - page_.bottomMargin;
}

void DocxDocument::setPageSetup(const PageSetup& setup)
{
    const PageSetup old = page_;
    page_ = setup;
    const bool ok = validLength(setup.topMargin, 1584) && validLength(setup.bottomMargin, 1584) &&
                    validLength(setup.leftMargin, 1584) && validLength(setup.rightMargin, 1584) &&
                    textWidth() >= 36 && textHeight() >= 36;
    if (!ok) {
        page_ = old;
        fail(QStringLiteral("Поля страницы не оставляют места для текста (сверху %1, снизу %2, слева %3, "
                            "справа %4 пт).")
                 .arg(setup.topMargin).arg(setup.bottomMargin).arg(setup.leftMargin).arg(setup.rightMargin));
    }
}

const DocxDocument::Font& DocxDocument::font() const { return fonts_[size_t(font_)]; }

void DocxDocument::setFont(const Font& font, FontScope scope)
{
    if (font.name.trimmed().isEmpty() || cleanText(font.name) != font.name || font.name.contains(u'\n'))
        fail(QStringLiteral("Недопустимое имя шрифта: \"%1\".").arg(font.name));
    if (!std::isfinite(font.size) || font.size < 1 || font.size > 1638)
        fail(QStringLiteral("Недопустимый размер шрифта: %1.").arg(font.size));
    if (scope == FontScope::WholeDocument) {
        // Every run refers to one of these, so this reformats everything written so far.
        std::fill(fonts_.begin(), fonts_.end(), font);
        return;
    }
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found != fonts_.end()) {
        font_ = int(found - fonts_.begin());
    } else {
        fonts_.push_back(font);
        font_ = int(fonts_.size()) - 1;
    }
}

void DocxDocument::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    current().alignment = alignment;
}

bool DocxDocument::hasPicture(const Paragraph& p)
{
    return std::any_of(p.runs.begin(), p.runs.end(), [](const Run& r) { return r.picture >= 0; });
}

void DocxDocument::keepWithCurrent(int paragraphs)
{
    // Empty paragraphs between the lines keep too but are not counted; a picture ends the walk.
    for (auto block = blocks_.rbegin() + 1; paragraphs > 0 && block != blocks_.rend(); ++block) {
        if (block->table >= 0) {
            Table& t = *tables_[size_t(block->table)];
            t.keptRows_ = std::min(t.rows_, paragraphs);
            paragraphs -= t.keptRows_;
            continue;
        }
        Paragraph& p = block->paragraph;
        if (hasPicture(p))
            return;
        p.keepNext = true;
        if (!p.runs.empty())
            --paragraphs;
    }
}

void DocxDocument::breakParagraph()
{
    current().markFont = font_;
    Block next;
    next.paragraph.alignment = alignment_;
    blocks_.push_back(std::move(next));
}

void DocxDocument::appendCleanText(const QString& clean)
{
    if (clean.isEmpty())
        return;
    std::vector<Run>& runs = current().runs;
    if (!runs.empty() && runs.back().picture == kTextRun && runs.back().font == font_)
        runs.back().text += clean;
    else
        runs.push_back(Run{font_, kTextRun, clean});
}

void DocxDocument::appendLineBreak() { current().runs.push_back(Run{font_, kLineBreak, {}}); }

void DocxDocument::appendText(const QString& text)
{
    const QString clean = cleanText(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = clean.indexOf(u'\n', start);
        if (end < 0) {
            appendCleanText(start == 0 ? clean : clean.mid(start));
            return;
        }
        appendCleanText(clean.mid(start, end - start));
        breakParagraph();
        start = end + 1;
    }
}

void DocxDocument::addPicture(std::shared_ptr<PngData> png, int widthPx, int heightPx, double dpiX, double dpiY,
                              std::optional<double> maxWidth)
{
    if (maxWidth && !(std::isfinite(*maxWidth) && *maxWidth > 0))
        fail(QStringLiteral("Недопустимая ширина рисунка: %1 пт.").arg(*maxWidth));
    Picture p;
    p.png = std::move(png);
    p.width = widthPx * 72.0 / dpiOr96(dpiX);
    p.height = heightPx * 72.0 / dpiOr96(dpiY);
    p.maxWidth = maxWidth;
    pictures_.push_back(std::move(p));
    current().runs.push_back(Run{font_, int(pictures_.size()) - 1, {}});
}

void DocxDocument::appendPicture(const QImage& image, std::optional<double> maxWidth)
{
    if (image.isNull())
        fail(QStringLiteral("Пустой рисунок нельзя вставить в документ."));
    auto png = std::make_shared<PngData>(image);
    addPicture(png, image.width(), image.height(), image.dotsPerMeterX() * 0.0254,
               image.dotsPerMeterY() * 0.0254, maxWidth);
    QThreadPool::globalInstance()->start([png] {
        try {
            png->bytes();
        } catch (const HandlerError&) {
            // kept in png->error and raised again when the document is written
        }
    });
}

void DocxDocument::appendPng(const QByteArray& png, std::optional<double> maxWidth)
{
    const std::optional<PngHeader> h = readPngHeader(png);
    if (!h)
        fail(QStringLiteral("Данные рисунка не являются изображением PNG."));
    addPicture(std::make_shared<PngData>(png), h->width, h->height, h->dpiX, h->dpiY, maxWidth);
}

DocxDocument::Table& DocxDocument::appendTable(int rows, int columns)
{
    if (rows < 1 || columns < 1 || columns > kMaxColumns || rows > 32767)
        fail(QStringLiteral("Таблицу %1×%2 нельзя создать: нужно от 1 до 32767 строк и от 1 до %3 столбцов.")
                 .arg(rows).arg(columns).arg(kMaxColumns));
    tables_.push_back(std::unique_ptr<Table>(new Table(rows, columns, font_, alignment_)));
    Block table;
    table.table = int(tables_.size()) - 1;
    if (current().runs.empty()) {
        // The empty last paragraph becomes the table and reappears below it.
        blocks_.back() = std::move(table);
    } else {
        current().markFont = font_;
        blocks_.push_back(std::move(table));
    }
    Block after;
    after.paragraph.alignment = alignment_;
    blocks_.push_back(std::move(after));
    return *tables_.back();
}

// ---- Serialisation ----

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
    };

    static FontText fontText(const QString& name, double size, bool bold, bool underline)
    {
        return {name, QString::number(std::clamp(std::lround(size * 2), 2L, 3276L)), bold, underline};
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

    void writeRunProps(const FontText& f)
    {
        x_.writeStartElement(QStringLiteral("w:rPr"));
        x_.writeEmptyElement(QStringLiteral("w:rFonts"));
        x_.writeAttribute(QStringLiteral("w:ascii"), f.name);
        x_.writeAttribute(QStringLiteral("w:hAnsi"), f.name);
        x_.writeAttribute(QStringLiteral("w:eastAsia"), f.name);
        x_.writeAttribute(QStringLiteral("w:cs"), f.name);
        if (f.bold) {
            x_.writeEmptyElement(QStringLiteral("w:b"));
            x_.writeEmptyElement(QStringLiteral("w:bCs"));
        }
        val(QStringLiteral("w:sz"), f.halfPoints);
        val(QStringLiteral("w:szCs"), f.halfPoints);
        if (f.underline)
            val(QStringLiteral("w:u"), QStringLiteral("single"));
        x_.writeEndElement();
    }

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

void DocxDocument::save(const QString& path) const
{
    // Everything that can fail while building happens before the target is touched.
    const FileSaveOutcome saved = saveFileAtomically(path, toBytes());
    if (!saved.saved())
        fail(QStringLiteral("Не удалось сохранить документ \"%1\": %2").arg(shownPath(path), saved.reason));
}

}  // namespace zvk
