/*
 * Reads a .docx back without the writer's code. unzip loads every archive entry into a Package
 * keyed by name, packageProblems checks that package's structure, and parse turns
 * word/document.xml into Blocks of paragraphs and tables. The read helpers share one
 * QXmlStreamReader. Each is called on a start element, consumes its children up to that element's
 * end and skips the ones it does not know, so the caller resumes after the element.
 */
#include "support/docx_reader.h"

#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

namespace docxtest {

namespace {

// Elements and attributes are matched by these namespace URIs, not by prefix, so any prefix the
// writer chooses reads the same.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString wAttr(const QXmlStreamReader& x, const char* name)
{
    return x.attributes().value(kW, QString::fromLatin1(name)).toString();
}

// A bare toggle such as <w:b/> has no w:val and counts as on; only "0", "false" and "off" turn it
// off.
bool onOff(const QXmlStreamReader& x)
{
    const QString v = wAttr(x, "val");
    return v.isEmpty() || (v != "0" && v != "false" && v != "off");
}

// Maps each Relationship's Id to its Target; a repeated Id keeps the last Target. On an XML error
// the map holds what came before the error, and error, when given, gets the reader's message.
QMap<QString, QString> readRelationships(const QByteArray& xml, QString* error)
{
    QMap<QString, QString> out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship")
            out.insert(x.attributes().value("Id").toString(), x.attributes().value("Target").toString());
    }
    if (x.hasError() && error)
        *error = x.errorString();
    return out;
}

// Reads the run properties into r, or the paragraph mark's into the paragraph.
void readRunProps(QXmlStreamReader& x, QString& font, double& size, bool* bold, bool* underline)
{
    // Null bold and underline pointers, as passed for the paragraph mark, leave those properties
    // unread. w:sz is in half-points, so val 24 gives 12 points. w:u counts as underline unless
    // its val is "none" or absent.
    while (x.readNextStartElement()) {
        const auto n = x.name();
        if (n == u"rFonts")
            font = wAttr(x, "ascii");
        else if (n == u"sz")
            size = wAttr(x, "val").toDouble() / 2;
        else if (n == u"b" && bold)
            *bold = onOff(x);
        else if (n == u"u" && underline)
            *underline = wAttr(x, "val") != "none" && !wAttr(x, "val").isEmpty();
        // Every property is read from its start tag, so each is skipped to its end tag, leaving
        // the reader on the next sibling.
        x.skipCurrentElement();
    }
}

// A drawing nests its size, id and picture reference at different depths, so every descendant is
// walked. Depth counts from 1 for w:drawing itself, and the walk ends once that element's end tag
// is consumed. isPicture is set even when no blip is found.
void readDrawing(QXmlStreamReader& x, Run& run)
{
    run.isPicture = true;
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (x.namespaceUri() == kWp && x.name() == u"extent") {
                run.cx = x.attributes().value("cx").toLongLong();
                run.cy = x.attributes().value("cy").toLongLong();
            } else if (x.namespaceUri() == kWp && x.name() == u"docPr") {
                run.docPrId = x.attributes().value("id").toInt();
            } else if (x.namespaceUri() == kA && x.name() == u"blip") {
                run.embed = x.attributes().value(kR, "embed").toString();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
}

// Text pieces join in document order; a w:tab element adds '\t', while a tab inside w:t becomes a
// space. Breaks are only counted, not placed: a run of "a", w:br, "b" gives text "ab" and
// lineBreaks 1.
Run readRun(QXmlStreamReader& x)
{
    Run run;
    while (x.readNextStartElement()) {
        const auto n = x.name();
        if (n == u"rPr")
            readRunProps(x, run.font, run.size, &run.bold, &run.underline);
        else if (n == u"t")
            run.text += x.readElementText().replace(u'\t', u' ');  // Word shows a bare tab as a blank
        else if (n == u"tab") {
            run.text += u'\t';
            x.skipCurrentElement();
        } else if (n == u"br") {
            ++run.lineBreaks;
            x.skipCurrentElement();
        } else if (n == u"drawing")
            readDrawing(x, run);
        else
            x.skipCurrentElement();
    }
    return run;
}

// Only direct w:r children give runs; any other child, with whatever runs it holds, is skipped.
// The mark's own run properties fill markFont and markSize.
Paragraph readParagraph(QXmlStreamReader& x)
{
    Paragraph p;
    while (x.readNextStartElement()) {
        if (x.name() == u"pPr") {
            while (x.readNextStartElement()) {
                if (x.name() == u"jc") {
                    p.alignment = wAttr(x, "val");
                    x.skipCurrentElement();
                } else if (x.name() == u"keepNext") {
                    p.keepNext = onOff(x);
                    x.skipCurrentElement();
                } else if (x.name() == u"keepLines") {
                    p.keepLines = onOff(x);
                    x.skipCurrentElement();
                } else if (x.name() == u"rPr") {
                    readRunProps(x, p.markFont, p.markSize, nullptr, nullptr);
                } else {
                    x.skipCurrentElement();
                }
            }
        } else if (x.name() == u"r") {
            p.runs.append(readRun(x));
        } else {
            x.skipCurrentElement();
        }
    }
    return p;
}

// Reads the table properties, the column grid and the rows. Each w:tr adds one entry to rows,
// rowCantSplit and rowHeader together, so index i of the three lists is the same row.
Table readTable(QXmlStreamReader& x)
{
    Table t;
    while (x.readNextStartElement()) {
        const auto n = x.name();
        if (n == u"tblPr") {
            while (x.readNextStartElement()) {
                if (x.name() == u"tblBorders") {
                    while (x.readNextStartElement()) {
                        // Keyed by the edge element's local name, such as top or insideH, with its
                        // w:val.
                        t.borders.insert(x.name().toString(), wAttr(x, "val"));
                        x.skipCurrentElement();
                    }
                } else if (x.name() == u"tblLayout") {
                    t.layout = wAttr(x, "type");
                    x.skipCurrentElement();
                } else if (x.name() == u"tblCellMar") {
                    while (x.readNextStartElement()) {
                        // Both left/right and start/end names fill the same margins; whichever
                        // comes last wins.
                        if (x.name() == u"left" || x.name() == u"start")
                            t.marginLeft = wAttr(x, "w").toInt();
                        else if (x.name() == u"right" || x.name() == u"end")
                            t.marginRight = wAttr(x, "w").toInt();
                        x.skipCurrentElement();
                    }
                } else {
                    x.skipCurrentElement();
                }
            }
        } else if (n == u"tblGrid") {
            while (x.readNextStartElement()) {
                t.grid.append(wAttr(x, "w").toInt());
                x.skipCurrentElement();
            }
        } else if (n == u"tr") {
            QList<Cell> row;
            bool cantSplit = false;
            bool header = false;
            while (x.readNextStartElement()) {
                if (x.name() == u"trPr") {
                    while (x.readNextStartElement()) {
                        if (x.name() == u"cantSplit")
                            cantSplit = onOff(x);
                        else if (x.name() == u"tblHeader")
                            header = onOff(x);
                        x.skipCurrentElement();
                    }
                    // The loop over trPr's children has consumed its end tag, so the next child of
                    // the row is read rather than taking trPr as a cell.
                    continue;
                }
                if (x.name() != u"tc") {
                    x.skipCurrentElement();
                    continue;
                }
                Cell cell;
                while (x.readNextStartElement()) {
                    if (x.name() == u"tcPr") {
                        while (x.readNextStartElement()) {
                            if (x.name() == u"tcW")
                                cell.width = wAttr(x, "w").toInt();
                            x.skipCurrentElement();
                        }
                    } else if (x.name() == u"p") {
                        // Only paragraphs are read from a cell; a table nested in it is skipped.
                        cell.paragraphs.append(readParagraph(x));
                    } else {
                        x.skipCurrentElement();
                    }
                }
                row.append(cell);
            }
            t.rows.append(row);
            t.rowCantSplit.append(cantSplit);
            t.rowHeader.append(header);
        } else {
            x.skipCurrentElement();
        }
    }
    return t;
}

}  // namespace

// Each run's breaks come as LFs before its text: runs "Name" and (1 break, "Date") give
// "Name\nDate".
QString Paragraph::text() const
{
    QString s;
    for (const Run& r : runs)
        s += QString(r.lineBreaks, u'\n') + r.text;
    return s;
}

// The same runs give "NameDate".
QString Paragraph::unwrappedText() const
{
    QString s;
    for (const Run& r : runs)
        s += r.text;
    return s;
}

int Paragraph::pictureCount() const
{
    int n = 0;
    for (const Run& r : runs)
        n += r.isPicture;
    return n;
}

QString Cell::text() const
{
    QStringList lines;
    for (const Paragraph& p : paragraphs)
        lines.append(p.unwrappedText());
    // A cell without paragraphs gives an empty string.
    return lines.join(u'\n');
}

QList<QStringList> Table::cellTexts() const
{
    QList<QStringList> out;
    for (const QList<Cell>& row : rows) {
        QStringList texts;
        for (const Cell& cell : row)
            texts.append(cell.text());
        out.append(texts);
    }
    return out;
}

QList<Paragraph> Document::paragraphs() const
{
    QList<Paragraph> out;
    for (const Block& b : blocks)
        if (!b.isTable)
            out.append(b.paragraph);
    return out;
}

QList<Table> Document::tables() const
{
    QList<Table> out;
    for (const Block& b : blocks)
        if (b.isTable)
            out.append(b.table);
    return out;
}

QStringList Document::paragraphTexts() const
{
    QStringList out;
    for (const Paragraph& p : paragraphs())
        out.append(p.text());
    return out;
}

int Document::pictureCount() const
{
    int n = 0;
    for (const Paragraph& p : paragraphs())
        n += p.pictureCount();
    return n;
}

// The buffer source reads bytes in place without taking ownership, so bytes must outlive the
// archive, which is closed before returning. ZIP_CHECKCONS has libzip check the archive's
// consistency on open, so a damaged archive fails here with libzip's message.
Package unzip(const QByteArray& bytes)
{
    Package pkg;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!za) {
        pkg.error = QString::fromUtf8(zip_error_strerror(&error));
        if (src)
            zip_source_free(src);
        zip_error_fini(&error);
        return pkg;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        Part part;
        // An entry kept with the store method, that is, uncompressed.
        part.stored = st.comp_method == ZIP_CM_STORE;
        part.data.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        // A failed or short read records the entry's name but still stores the part; only the last
        // such failure stays in error.
        if (!f || zip_fread(f, part.data.data(), st.size) != zip_int64_t(st.size))
            pkg.error = QStringLiteral("cannot read ") + QString::fromUtf8(st.name);
        if (f)
            zip_fclose(f);
        const QString name = QString::fromUtf8(st.name);
        pkg.names.append(name);
        pkg.parts.insert(name, part);
    }
    zip_close(za);
    zip_error_fini(&error);
    return pkg;
}

// Checks in stages: an archive error is reported alone, and missing required parts end the check,
// since the later stages read those parts.
QStringList packageProblems(const Package& pkg)
{
    QStringList problems;
    if (!pkg.error.isEmpty())
        return {pkg.error};
    for (const char* required : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/_rels/document.xml.rels", "word/styles.xml"})
        if (!pkg.parts.contains(QString::fromLatin1(required)))
            problems << QStringLiteral("missing part ") + QString::fromLatin1(required);
    if (!problems.isEmpty())
        return problems;

    for (auto it = pkg.parts.begin(); it != pkg.parts.end(); ++it) {
        // Only .xml and .rels parts are parsed for well-formedness; media and other parts are left
        // unread.
        if (!it.key().endsWith(".xml") && !it.key().endsWith(".rels"))
            continue;
        QXmlStreamReader x(it.value().data);
        while (!x.atEnd())
            x.readNext();
        if (x.hasError())
            problems << it.key() + QStringLiteral(": ") + x.errorString();
    }

    // Every part needs a content type, by extension or by name.
    QSet<QString> defaults;
    QMap<QString, QString> overrides;
    QXmlStreamReader ct(pkg.parts.value("[Content_Types].xml").data);
    while (!ct.atEnd()) {
        if (ct.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (ct.name() == u"Default")
            defaults.insert(ct.attributes().value("Extension").toString().toLower());
        else if (ct.name() == u"Override")
            overrides.insert(ct.attributes().value("PartName").toString(),
                             ct.attributes().value("ContentType").toString());
    }
    for (const QString& name : pkg.names) {
        if (name == "[Content_Types].xml")
            continue;
        // Each entry needs an Override for "/" plus its name, or a Default for its extension
        // compared in lower case: word/media/image1.png passes with Default Extension="png". A
        // name without a dot uses the whole name as its extension.
        const QString ext = name.section(u'.', -1).toLower();
        if (!overrides.contains(u'/' + name) && !defaults.contains(ext))
            problems << QStringLiteral("no content type for ") + name;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!pkg.parts.contains(it.key().mid(1)))
            problems << QStringLiteral("content type for a missing part ") + it.key();
    // Accepts any content type ending in document.main+xml; a missing override gives an empty
    // string and fails.
    if (!overrides.value("/word/document.xml").endsWith("document.main+xml"))
        problems << QStringLiteral("word/document.xml is not declared as the main document");

    // Relationships resolve, and their ids are unique.
    auto checkRels = [&](const QString& relsName, const QString& base) {
        QString error;
        QXmlStreamReader x(pkg.parts.value(relsName).data);
        // Ids need to be unique only within one relationships part, so the set starts empty for
        // each.
        QSet<QString> ids;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"Relationship")
                continue;
            const QString id = x.attributes().value("Id").toString();
            if (ids.contains(id))
                problems << relsName + QStringLiteral(": duplicate id ") + id;
            ids.insert(id);
            // External targets are not parts of the package, so only internal ones are resolved:
            // in the document's relationships, "media/image1.png" must exist as
            // "word/media/image1.png".
            if (x.attributes().value("TargetMode") == u"External")
                continue;
            const QString target = base + x.attributes().value("Target").toString();
            if (!pkg.parts.contains(target))
                problems << relsName + QStringLiteral(": target missing ") + target;
        }
    };
    checkRels("_rels/.rels", QString());
    checkRels("word/_rels/document.xml.rels", "word/");
    return problems;
}

Document parse(const Package& pkg)
{
    Document doc;
    // Relationships are read first; an error in them is kept only if document.xml then reads
    // without error.
    doc.relTargets = readRelationships(pkg.parts.value("word/_rels/document.xml.rels").data, &doc.error);
    QXmlStreamReader x(pkg.parts.value("word/document.xml").data);
    // Without a w:document root in the w namespace, the document holds only the relationships and
    // this error.
    if (!x.readNextStartElement() || x.name() != u"document" || x.namespaceUri() != kW) {
        doc.error = QStringLiteral("no w:document root");
        return doc;
    }
    while (x.readNextStartElement()) {
        if (x.name() != u"body") {
            x.skipCurrentElement();
            continue;
        }
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == u"p") {
                Block b;
                b.paragraph = readParagraph(x);
                doc.blocks.append(b);
            } else if (n == u"tbl") {
                Block b;
                b.isTable = true;
                b.table = readTable(x);
                doc.blocks.append(b);
            } else if (n == u"sectPr") {
                while (x.readNextStartElement()) {
                    if (x.name() == u"pgSz") {
                        doc.pageWidth = wAttr(x, "w").toInt();
                        doc.pageHeight = wAttr(x, "h").toInt();
                        doc.orientation = wAttr(x, "orient");
                    } else if (x.name() == u"pgMar") {
                        doc.top = wAttr(x, "top").toInt();
                        doc.bottom = wAttr(x, "bottom").toInt();
                        doc.left = wAttr(x, "left").toInt();
                        doc.right = wAttr(x, "right").toInt();
                    }
                    // pgSz and pgMar are read from their start tags, so every child is skipped to
                    // its end.
                    x.skipCurrentElement();
                }
            } else {
                x.skipCurrentElement();
            }
        }
    }
    // A reader error ends the loops early; the blocks read before it stay in the document.
    if (x.hasError())
        doc.error = x.errorString();
    return doc;
}

}  // namespace docxtest
