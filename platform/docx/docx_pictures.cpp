// Pictures in the document: a PNG's size and resolution read from its header, and an image
// encoded as PNG on the thread pool, with a fast path for the opaque pictures charts give.
#include "platform/docx/docx_parts.h"

#include "platform/ui/ui_service.h"

#include <QBuffer>
#include <QImageWriter>
#include <QThreadPool>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace zvk {

using detail::fail;

namespace {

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

const QByteArray& DocxDocument::PngData::bytes()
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
        } catch (const std::exception&) {
            // Met again when the document is written (a shortage of memory too, by then perhaps
            // over): nothing may leave a worker thread of Qt's, which would end the program.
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

}  // namespace zvk
