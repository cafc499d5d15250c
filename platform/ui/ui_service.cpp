#include "platform/ui/ui_service.h"

#include "platform/ui/memory_reserve.h"
#include "platform/ui/shell_services.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSpacerItem>
#include <QSplitter>
#include <QTreeView>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <new>

namespace zvk {

namespace {

// Qt reports success as soon as the desktop's opener started, even when that opener then finds no
// program for the file; so the desktop's own list of default programs is asked first. A desktop
// without that tool leaves the answer to the opener.
bool desktopHasProgramFor(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

// The window that asks: the active one, else the one holding the focus.
QWidget* askingWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
}

// A message box takes its final size only as it shows (a long text widens it then): it is centred
// over its window at that moment, whatever the length of its text.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text, const QWidget* over)
        : QMessageBox(icon, title, text, QMessageBox::Ok), over_(over)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        placeDialogOver(this, over_.data());
    }

private:
    QPointer<const QWidget> over_;
};

// A file's type and icon from its name alone. Qt's own provider asks the MIME database, which
// reads the first bytes of a file whose name says nothing, such as a database's -wal and -shm:
// opening and closing those would drop the locks this program's connections hold on them.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(Folder);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        return themed.isNull() ? icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);  // folders, drives and the like: never opened
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
};

QString applicationTitle()
{
    return QApplication::applicationDisplayName().isEmpty() ? QApplication::applicationName()
                                                            : QApplication::applicationDisplayName();
}

class QtUiService : public UiService {
public:
    void message(MessageKind kind, const QString& text) override
    {
        const std::unique_ptr<QMessageBox> box = makeMessageBox(kind, text);
        box->exec();
    }

protected:
    QString askSaveFileName(const FileDialogRequest& r) override
    {
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(r, true);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().constFirst();
    }

    QString askOpenFileName(const FileDialogRequest& r) override
    {
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(r, false);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().constFirst();
    }

public:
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
    static QtUiService service;
    return service;
}

UiService* current = nullptr;

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const QString& text, const QWidget* over)
{
    if (!over)
        over = askingWindow();
    auto box = std::make_unique<CentredMessageBox>(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                                                   applicationTitle(), displayText(text), over);
    // The window manager sets the title in its own, often bold, font beside its buttons: the box
    // keeps room for all of it, so a short text does not cut the title.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) * 6 / 5 + 120;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    box->adjustSize();
    placeDialogOver(box.get(), over);
    return box;
}

FileDialogRequest inExistingFolder(FileDialogRequest request)
{
    if (request.directory.isEmpty() || QFileInfo(request.directory).isDir())
        return request;
    QString folder = QDir::cleanPath(QDir(request.directory).absolutePath());
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    request.directory = folder;
    return request;
}

std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& r, bool save, QWidget* asking)
{
    if (!asking)
        asking = askingWindow();
    // Qt's own dialog, so that its place and its columns are this program's to set.
    auto dialog = std::make_unique<QFileDialog>(asking, r.title, r.directory, r.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    static NameOnlyIconProvider icons;
    dialog->setIconProvider(&icons);
    dialog->setViewMode(QFileDialog::Detail);
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(r.defaultSuffix);
        dialog->selectFile(r.proposedName);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    placeDialogOver(dialog.get(), asking);
    return dialog;
}

void placeDialogOver(QWidget* dialog, const QWidget* window)
{
    // Wide enough for every column of the detail view with its whole title, the names wider.
    if (auto* view = dialog->findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        int columns = 0;
        // The dates as the view writes them, the longest of a year.
        const QFontMetrics fm(view->font());
        const QDateTime longest(QDate(2026, 9, 28), QTime(23, 59, 59));
        const int date = std::max({fm.horizontalAdvance(QLocale::system().toString(longest, QLocale::ShortFormat)),
                                   fm.horizontalAdvance(QLocale().toString(longest, QLocale::ShortFormat)),
                                   fm.horizontalAdvance(QStringLiteral("28 Sep 2026 23:59:59"))});
        for (int i = 1; i < header->count(); ++i) {
            const int content = i == header->count() - 1 ? date + 24 : static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(i);
            header->resizeSection(i, std::max({header->sectionSize(i), header->sectionSizeHint(i) + 16, content}));
            columns += header->sectionSize(i);
        }
        header->resizeSection(0, std::max(header->sectionSize(0), 320));
        // The places beside the view keep their names whole.
        if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter")))
            splitter->setSizes({170, columns + 340});
        dialog->resize(std::max(dialog->sizeHint().width(), columns + 320 + 220), std::max(dialog->sizeHint().height(), 480));
    }
    const QRect area = window ? availableArea(window) : QGuiApplication::primaryScreen()->availableGeometry();
    dialog->resize(dialog->size().boundedTo(area.size() - QSize(16, 48)));
    // The dialog's frame is not known before it shows: its client area is centred, which keeps
    // the frame's centre within a title bar's height of the window's centre.
    const QPoint centre = window ? outerFrame(window).center() : area.center();
    QRect placed(QPoint(0, 0), dialog->size());
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top() + 32, std::max(area.top() + 32, area.bottom() + 1 - placed.height())));
    dialog->move(placed.topLeft());
}

UiService& ui() { return current ? *current : defaultService(); }

void setUiService(UiService* service) { current = service; }

QString displayText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {

int heldBy = 0;
int quietBy = 0;
QList<std::pair<MessageKind, QString>> heldMessages;
quint64 messageCount = 0;
std::pair<MessageKind, QString> lastMessage;

void showOrHold(MessageKind kind, const QString& text)
{
    if (quietBy > 0)
        return;
    ++messageCount;
    lastMessage = {kind, text};
    if (heldBy > 0)
        heldMessages.append({kind, text});
    else
        ui().message(kind, text);
}

}  // namespace

void ShowMessage(const QString& text) { showOrHold(MessageKind::Information, text); }

void ShowErrorBox(const QString& text) { showOrHold(MessageKind::Error, text); }

quint64 shownMessageCount() { return messageCount; }

std::pair<MessageKind, QString> lastShownMessage() { return lastMessage; }

void holdMessages() { ++heldBy; }

QuietMessages::QuietMessages() { ++quietBy; }

QuietMessages::~QuietMessages() { --quietBy; }

void releaseMessages()
{
    if (heldBy == 0 || --heldBy > 0)
        return;
    // A box shown here may run a handler that holds and releases again: take each one out first.
    while (heldBy == 0 && !heldMessages.isEmpty()) {
        const auto [kind, text] = heldMessages.takeFirst();
        ui().message(kind, text);
    }
}

void RejectInput(const QString& text)
{
    ShowMessage(text);
    throw InputRejected();
}


bool isOutOfMemory(const std::exception& error) { return dynamic_cast<const std::bad_alloc*>(&error) != nullptr; }

QString errorText(const std::exception& error)
{
    return isOutOfMemory(error) ? kOutOfMemoryStepText : QString::fromUtf8(error.what());
}

bool runHandler(const std::function<void()>& handler)
{
    try {
        requireMemoryForStep();
        handler();
        return true;
    } catch (const InputRejected&) {
        return false;
    } catch (const std::exception& e) {
        ShowErrorBox(errorText(e));
        return false;
    }
}

QString RecordingUiService::askSaveFileName(const FileDialogRequest& request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString RecordingUiService::askOpenFileName(const FileDialogRequest& request)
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
