#pragma once
// Converting a saved document to PDF with LibreOffice, where it is installed, to see that a user's
// word processor opens it. LibreOffice exits normally on a file it cannot load and drops a picture
// it cannot read without a word, so the checks look at the PDF it produced.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>

namespace zvk::test {

// The path of soffice; empty when LibreOffice is not installed.
QString sofficePath();

struct PdfConversion {
    QByteArray pdf;   // empty when LibreOffice made none
    QString error;    // why not
    bool timedOut = false;  // it did not finish in time (a busy machine), which says nothing of the file
};

// The PDF that LibreOffice makes of the document, with a profile of its own, in the document's
// folder. One conversion runs at a time.
PdfConversion convertToPdf(const QString& document);

// How many pictures the PDF holds.
int pdfImageCount(const QByteArray& pdf);

// Several documents of one folder converted together: `processes` LibreOffice processes at once,
// each with a profile of its own and its share of the documents. The PDFs stand beside the
// documents; the error says what went wrong, empty when every PDF was made.
struct BatchConversion {
    QString error;
    bool timedOut = false;
};
BatchConversion convertAllToPdf(const QStringList& documents, int processes = 2);

// A PDF as poppler's tools read it: the words of each page in the order they were written (for a
// document from LibreOffice, the document's order), and the page of each picture in order.
struct PdfPages {
    QList<QStringList> words;  // per page
    QList<int> picturePages;   // 1-based
    QString error;             // poppler-utils missing or a tool failed
};
PdfPages readPdfPages(const QString& pdfPath);

// A page rendered in grey at the resolution; a null image when it could not be.
QImage renderPdfPage(const QString& pdfPath, int page, int dpi);

}  // namespace zvk::test
