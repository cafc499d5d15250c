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

QByteArray convertToPdf(const QString& document, QString* error)
{
    // One conversion at a time on the machine: two starting together under a full test run each
    // take minutes instead of seconds.
    QLockFile lock(QDir::temp().filePath(QStringLiteral("zvk-soffice.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(240000)) {
        *error = QStringLiteral("another conversion did not finish");
        return {};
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
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        *error = QStringLiteral("soffice did not finish");
        return {};
    }
    QFile pdf(folder + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".pdf"));
    if (!pdf.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no PDF: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return pdf.readAll();
}

int pdfImageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Subtype/Image") + pdf.count("/Subtype /Image"));
}

}  // namespace zvk::test
