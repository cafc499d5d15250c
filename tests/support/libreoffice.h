#pragma once
// Converting a saved document to PDF with LibreOffice, where it is installed, to see that a user's
// word processor opens it. LibreOffice exits normally on a file it cannot load and drops a picture
// it cannot read without a word, so the checks look at the PDF it produced.
#include <QByteArray>
#include <QString>

namespace zvk::test {

// The path of soffice; empty when LibreOffice is not installed.
QString sofficePath();

// The PDF that LibreOffice makes of the document (with a profile of its own, in the document's
// folder); empty, with the reason in *error, when it makes none.
QByteArray convertToPdf(const QString& document, QString* error);

// How many pictures the PDF holds.
int pdfImageCount(const QByteArray& pdf);

}  // namespace zvk::test
