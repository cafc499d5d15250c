/*
 * Runs LibreOffice headless to convert documents to PDF, and the poppler command-line tools to
 * read the results. convertAllToPdf serialises conversions through a lock file in the temp folder.
 * It starts up to `processes` soffice processes, each with its own profile and a round-robin share
 * of the documents, then checks that each PDF exists. convertToPdf wraps it for one document and
 * reads the PDF back. readPdfPages and renderPdfPage go through runTool, which reports a missing
 * tool or a failed run in an error string.
 */
#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <vector>

namespace zvk::test {

QString sofficePath() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

namespace {

QString profileUrl(const QString& folder)
{
    // A random UUID gives each process a profile folder that no other process uses; the folder is
    // left beside the documents.
    return QUrl::fromLocalFile(folder + QStringLiteral("/lo-profile-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
        .toString();
}

// A poppler tool's standard output; empty with the reason in error when it failed.
QByteArray runTool(const QString& tool, const QStringList& arguments, QString& error)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        error = tool + QStringLiteral(" (poppler-utils) is not installed");
        return {};
    }
    QProcess p;
    p.start(path, arguments);
    // Waits at most two minutes; a timeout or a nonzero exit is reported together with the tool's
    // standard error.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}

}  // namespace

BatchConversion convertAllToPdf(const QStringList& documents, int processes)
{
    BatchConversion result;
    if (documents.isEmpty())
        return result;
    // One conversion at a time on the machine: two starting together under a full test run each
    // take minutes instead of seconds.
    QLockFile lock(QDir::temp().filePath(QStringLiteral("zvk-soffice.lock")));
    // With a stale time of 0 a lock is not judged stale by its age, so a slow conversion elsewhere
    // keeps it.
    lock.setStaleLockTime(0);
    // Waits up to 50 s, and a failure counts as a timeout, not as a fault of the document.
    if (!lock.tryLock(50000)) {
        result.error = QStringLiteral("another conversion did not finish");
        result.timedOut = true;
        return result;
    }
    // Every PDF goes to the first document's folder, which is also where the profiles go.
    const QString folder = QFileInfo(documents.first()).absolutePath();
    // Clamped to between 1 and the document count: 2 processes with 1 document gives 1, and 0
    // gives 1.
    processes = std::max(1, std::min(processes, int(documents.size())));
    std::vector<std::unique_ptr<QProcess>> running;
    for (int k = 0; k < processes; ++k) {
        QStringList arguments = {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profileUrl(folder),
                                 QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), folder};
        // Round robin: with 5 documents and 2 processes, process 0 gets documents 0, 2, 4 and
        // process 1 gets 1, 3.
        for (int i = k; i < documents.size(); i += processes)
            arguments << documents[i];
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(sofficePath(), arguments);
    }
    for (auto& p : running)
        if (!p->waitForFinished(240000)) {
            p->kill();
            p->waitForFinished();
            result.error = QStringLiteral("soffice did not finish");
            result.timedOut = true;
        }
    // After a timeout the PDFs are not checked, since a missing one would say nothing of its
    // document.
    if (result.timedOut)
        return result;
    for (const QString& document : documents) {
        const QFileInfo info(document);
        // The PDF is named by the complete base name: "a.b.docx" gives "a.b.pdf".
        if (!QFileInfo::exists(folder + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".pdf")))
            result.error += QStringLiteral("no PDF of %1\n").arg(info.fileName());
    }
    return result;
}

PdfConversion convertToPdf(const QString& document)
{
    PdfConversion result;
    const BatchConversion batch = convertAllToPdf({document}, 1);
    result.error = batch.error;
    result.timedOut = batch.timedOut;
    // On an error the PDF is left empty.
    if (!batch.error.isEmpty())
        return result;
    const QFileInfo info(document);
    QFile pdf(info.absolutePath() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".pdf"));
    if (!pdf.open(QIODevice::ReadOnly))
        result.error = QStringLiteral("no PDF of ") + info.fileName();
    else
        result.pdf = pdf.readAll();
    return result;
}

PdfPages readPdfPages(const QString& pdfPath)
{
    PdfPages pages;
    const QByteArray text = runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                     QStringLiteral("-")},
                                    pages.error);
    if (!pages.error.isEmpty())
        return pages;
    // pdftotext ends each page with a form feed, so splitting on it yields one text per page.
    QStringList texts = QString::fromUtf8(text).split(u'\f');
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();  // the form feed after the last page
    for (const QString& page : texts)
        pages.words << page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // "page num type ..." under a heading and a rule, one line per picture.
    const QByteArray list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}, pages.error);
    if (!pages.error.isEmpty())
        return pages;
    const QStringList lines = QString::fromUtf8(list).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines of pdfimages -list are the heading and the rule; the first column is the
    // page and the third the type, and only "image" rows are counted.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (fields.size() > 2 && fields[2] == QStringLiteral("image"))
            pages.picturePages << fields[0].toInt();
    }
    return pages;
}

QImage renderPdfPage(const QString& pdfPath, int page, int dpi)
{
    QString error;
    const QByteArray png = runTool(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                    pdfPath},
                                   error);
    // The error is dropped: on failure the output is empty and fromData returns a null image.
    return QImage::fromData(png);
}

int pdfImageCount(const QByteArray& pdf)
{
    // Counts the image subtype key in the raw bytes, written both with and without a space.
    return int(pdf.count("/Subtype/Image") + pdf.count("/Subtype /Image"));
}

}  // namespace zvk::test
