#include "platform/file_save.h"

#include "formulas/handler_error.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zvk {

namespace {

QString reasonOf(const QFileDevice& file, const QString& fallback)
{
    const QString reason = file.errorString();
    return reason.isEmpty() || file.error() == QFileDevice::NoError ? fallback : reason;
}

}  // namespace

FileSaveOutcome saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    using Status = FileSaveOutcome::Status;
    QSaveFile file(path);
    // Unbuffered: a refused write fails at the write itself. Through Qt's buffer a small file meets
    // the full disk only in the flush inside commit(), which then still replaced the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {Status::NotCreated, reasonOf(file, QStringLiteral("the file cannot be created"))};

    // A write can stop short (the last bytes below a size limit, on a full disk) without an error;
    // the next one then reports the reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    QString reason;
    if (written != bytes.size() || !file.flush()) {
        reason = reasonOf(file, QStringLiteral("not every byte was written"));
    } else if (::fsync(file.handle()) != 0) {
        // Some file systems (network ones, delayed allocation) report a lost write only here.
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!reason.isEmpty()) {
        file.cancelWriting();  // the temporary file goes with the object; the old one is untouched
        return {Status::NotWritten, reason};
    }
    if (!file.commit())
        return {Status::NotWritten, reasonOf(file, QStringLiteral("the file cannot be replaced"))};
    return {};
}

QString shownPath(const QString& path)
{
    constexpr qsizetype kLongestName = 255;  // bytes, on every file system in use
    QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    for (QString& part : parts)
        if (part.toUtf8().size() > kLongestName)
            part = cutForMessage(part);
    return QDir::toNativeSeparators(parts.join(QLatin1Char('/')));
}

QString failedWriteText(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(shownPath(path), reason);
}

}  // namespace zvk
