#pragma once
// Converting a saved document to PDF with LibreOffice, where it is installed, to see that a user's
// word processor opens it. LibreOffice exits normally on a file it cannot load and drops a picture
// it cannot read without a word, so the checks look at the PDF it produced.
#include <QByteArray>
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

}  // namespace zvk::test
