#pragma once
// What the .docx writer's files share: the page's size, the package's fixed parts and the zip
// they go into, and a picture's encoded bytes. Only the files of this folder include it.
#include "platform/docx/docx_writer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <zip.h>

#include <mutex>

namespace zvk {

namespace detail {

// A4 in twentieths of a point, as Word stores it.
constexpr int kA4ShortTwips = 11906;
constexpr int kA4LongTwips = 16838;

[[noreturn]] void fail(const QString& message);

QString rId(int n);
QString mediaName(int picture);

// Relationship 1 is the styles part; pictures follow in order.
constexpr int kFirstPictureRel = 2;

// The package's parts beside the document.
QByteArray contentTypes(bool hasPictures);
QByteArray packageRels();
QByteArray documentRels(int pictures);
QByteArray styles();

struct ZipFunctions;

// Builds a ZIP archive in memory; the parts' bytes must outlive finish().
class ZipBuilder {
public:
    ZipBuilder();
    ~ZipBuilder();
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;

    void add(const char* name, const QByteArray& data, bool store);
    QByteArray finish();

private:
    [[noreturn]] static void failWith(const QString& reason);

    const ZipFunctions& zip_;
    zip_error_t error_;
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
};

}  // namespace detail

// Encoding a chart takes far longer than everything else in a report, so each image is encoded
// on the thread pool as soon as it is appended; whoever needs the bytes first does the work.
struct DocxDocument::PngData {
    explicit PngData(QImage source) : image(std::move(source)) {}
    explicit PngData(QByteArray bytes) : png(std::move(bytes)) {}

    const QByteArray& bytes();

    QImage image;
    QByteArray png;
    QString error;

private:
    std::once_flag once_;
};

}  // namespace zvk
