// The .docx package: its fixed parts, the zip built in memory by libzip (loaded when the first
// document is written), and the save that replaces the target only when all of it is written.
#include "platform/docx/docx_parts.h"

#include "platform/files/file_save.h"
#include "platform/ui/ui_service.h"

#include <QLibrary>
#include <QXmlStreamWriter>

namespace zvk {

using detail::fail;
using detail::ZipFunctions;

namespace {

const QString kNsPkgRels = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

}  // namespace

namespace detail {

QString rId(int n) { return QStringLiteral("rId") + QString::number(n); }
QString mediaName(int picture) { return QStringLiteral("media/image%1.png").arg(picture + 1); }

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

}  // namespace detail

namespace {

[[noreturn]] void failToBuild(const QString& reason)
{
    fail(QStringLiteral("Не удалось собрать документ Word: %1").arg(reason));
}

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

}  // namespace

namespace detail {

ZipBuilder::ZipBuilder() : zip_(zipLibrary())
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

ZipBuilder::~ZipBuilder()
{
    if (archive_)
        zip_.zip_discard(archive_);
    if (source_)
        zip_.zip_source_free(source_);
    zip_.zip_error_fini(&error_);
}

void ZipBuilder::add(const char* name, const QByteArray& data, bool store)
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

QByteArray ZipBuilder::finish()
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

void ZipBuilder::failWith(const QString& reason) { failToBuild(reason); }

}  // namespace detail

void DocxDocument::save(const QString& path) const
{
    // Everything that can fail while building happens before the target is touched.
    const FileSaveOutcome saved = saveFileAtomically(path, toBytes());
    if (!saved.saved())
        fail(QStringLiteral("Не удалось сохранить документ \"%1\": %2").arg(shownPath(path), saved.reason));
}

}  // namespace zvk
