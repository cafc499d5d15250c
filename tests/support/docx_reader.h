#pragma once
// Reads a .docx back for the tests: the package's parts, and the body as paragraphs, runs,
// pictures and tables. Independent of the writer's code, so that a writer fault shows.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace docxtest {

struct Part {
    QByteArray data;
    bool stored = false;  // kept uncompressed in the archive
};

struct Package {
    QStringList names;  // in archive order
    QMap<QString, Part> parts;
    QString error;      // why the archive could not be read; empty when it could
};

Package unzip(const QByteArray& bytes);

// What keeps Word or LibreOffice from opening the package cleanly: parts that are not well-formed
// XML, parts without a content type, relationships that point nowhere, missing required parts.
QStringList packageProblems(const Package& package);

struct Run {
    QString text;  // tabs as '\t'
    QString font;
    double size = 0;  // points; 0 when not given
    bool bold = false;
    bool underline = false;
    bool isPicture = false;
    int lineBreaks = 0;  // w:br in the run: what follows starts a new line of the paragraph
    QString embed;  // picture relationship id
    qint64 cx = 0;  // picture size, EMU
    qint64 cy = 0;
    int docPrId = 0;
};

struct Paragraph {
    QString alignment;  // w:jc value, empty when not given
    bool keepNext = false;
    bool keepLines = false;
    QString markFont;
    double markSize = 0;
    QList<Run> runs;
    QString text() const;           // a line break as LF
    QString unwrappedText() const;  // without line breaks: a wrapped header reads as one line
    int pictureCount() const;
};

struct Cell {
    int width = 0;  // twips (tcW)
    QList<Paragraph> paragraphs;
    QString text() const;  // paragraphs joined with '\n', their line breaks left out
};

struct Table {
    QList<int> grid;  // twips
    QMap<QString, QString> borders;  // edge -> w:val
    QString layout;
    int marginLeft = -1;  // tblCellMar, twips; -1 when not given
    int marginRight = -1;
    QList<QList<Cell>> rows;
    QList<bool> rowCantSplit;  // per row: w:cantSplit
    QList<bool> rowHeader;     // per row: w:tblHeader
    QList<QStringList> cellTexts() const;  // each row's cell texts
};

struct Block {
    bool isTable = false;
    Paragraph paragraph;
    Table table;
};

struct Document {
    QList<Block> blocks;
    int pageWidth = 0;  // twips
    int pageHeight = 0;
    QString orientation;
    int top = 0, bottom = 0, left = 0, right = 0;
    QMap<QString, QString> relTargets;  // id -> target, relative to word/
    QString error;  // XML error in document.xml
    QList<Paragraph> paragraphs() const;
    QList<Table> tables() const;
    QStringList paragraphTexts() const;
    int pictureCount() const;  // in all paragraphs outside tables
};

Document parse(const Package& package);

}  // namespace docxtest
