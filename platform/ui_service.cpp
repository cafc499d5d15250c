/*
 * A replaceable service sits behind every box, file dialog, clipboard read and document opening.
 * The default Qt service is built on its first use; a service set with setUiService takes its
 * place until nullptr is set again. ShowMessage, ShowErrorBox and RejectInput all reach the user
 * through whichever service is in force. runHandler wraps one event handler so that an input
 * rejection ends it quietly and any other std::exception ends it with an error box.
 * RecordingUiService answers file dialogs from queues and records each request.
 */
#include "platform/ui_service.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace zvk {

namespace {

// Qt reports success as soon as the desktop's opener started, even when that opener then finds no
// program for the file; so the desktop's own list of default programs is asked first. A desktop
// without that tool leaves the answer to the opener.
bool desktopHasProgramFor(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // On a Unix desktop other than macOS, the xdg-mime tool is asked for the default program of
    // the file's MIME type.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(path).name()});
    // A tool that is missing, hangs past five seconds, crashes or exits non-zero is killed and
    // answers true, so QDesktopServices decides instead.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // Output that is empty after trimming means no program is registered for the type.
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

class QtUiService : public UiService {
public:
    void message(MessageKind kind, const QString& text) override
    {
        // The title is the application's display name, or its plain name when no display name is
        // set. The text has its CRs turned into LFs first.
        QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        QApplication::applicationDisplayName().isEmpty()
                            ? QApplication::applicationName()
                            : QApplication::applicationDisplayName(),
                        displayText(text), QMessageBox::Ok);
        box.adjustSize();
        // The box is sized before it is moved so that its final rectangle is known. It is centred
        // on the primary screen's whole geometry; without a screen, Qt chooses the place.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            box.move(screen->geometry().center() - box.rect().center());
        box.exec();
    }

    QString saveFileName(const FileDialogRequest& r) override
    {
        // The active window, which may be null, becomes the parent.
        QFileDialog dialog(QApplication::activeWindow(), r.title, r.directory, r.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(r.defaultSuffix);
        dialog.selectFile(r.proposedName);
        // A cancelled dialog, or one with no file selected, returns an empty string, which callers
        // read as a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString openFileName(const FileDialogRequest& r) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.directory, r.filter);
    }

    QString clipboardText(bool selection) override
    {
        return QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    }

    bool openDocument(const QString& path) override
    {
        return desktopHasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

QtUiService& defaultService()
{
    // This is a function-local static, so it is built on the first call to ui() that finds no
    // other service set.
    static QtUiService service;
    return service;
}

UiService* current = nullptr;

}  // namespace

// While no service is set, the default Qt service answers.
UiService& ui() { return current ? *current : defaultService(); }

void setUiService(UiService* service) { current = service; }

QString displayText(const QString& text)
{
    QString out = text;
    // CRLF pairs are replaced before lone CRs; in the other order, "a\r\nb" would become "a\n\nb".
    // For example, "a\r\nb\rc" gives "a\nb\nc".
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void ShowMessage(const QString& text) { ui().message(MessageKind::Information, text); }

void ShowErrorBox(const QString& text) { ui().message(MessageKind::Error, text); }

void RejectInput(const QString& text)
{
    ShowMessage(text);
    // The message is shown first; runHandler then catches this exception without showing a second
    // box.
    throw InputRejected();
}


bool runHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const InputRejected&) {
        return false;
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

QString RecordingUiService::saveFileName(const FileDialogRequest& request)
{
    saveRequests.append(request);
    // Each request is recorded even when no answer is queued; an empty queue answers with an empty
    // string, which callers take as a cancel.
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString RecordingUiService::openFileName(const FileDialogRequest& request)
{
    openRequests.append(request);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QStringList RecordingUiService::texts() const
{
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

}  // namespace zvk
