#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace zvk::test {

QString sofficePath() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

PdfConversion convertToPdf(const QString& document)
{
    PdfConversion result;
    // One conversion at a time on the machine: two starting together under a full test run each
    // take minutes instead of seconds.
    QLockFile lock(QDir::temp().filePath(QStringLiteral("zvk-soffice.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(50000)) {
        result.error = QStringLiteral("another conversion did not finish");
        result.timedOut = true;
        return result;
    }
    const QFileInfo info(document);
    const QString folder = info.absolutePath();
    const QString profile =
        QUrl::fromLocalFile(folder + QStringLiteral("/lo-profile-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
            .toString();
    QProcess p;
    p.start(sofficePath(), {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + profile,
                            QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), folder,
                            document});
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        result.error = QStringLiteral("soffice did not finish");
        result.timedOut = true;
        return result;
    }
    QFile pdf(folder + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".pdf"));
    if (!pdf.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("no PDF: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return result;
    }
    result.pdf = pdf.readAll();
    return result;
}

int pdfImageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Subtype/Image") + pdf.count("/Subtype /Image"));
}

}  // namespace zvk::test
