#pragma once
// Everything that would open a modal box, a file dialog or touch the clipboard goes through
// one replaceable service, so tests answer it without a modal loop.
#include "formulas/handler_error.h"
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zvk {

enum class MessageKind { Information, Error };

struct FileDialogRequest {
    QString title;
    QString directory;
    QString proposedName;
    QString filter;
    QString defaultSuffix;
};

// Where a file dialog opens: a folder that does not exist (or is no folder) gives way to its
// nearest existing ancestor, so that no dialog takes the missing folder's name for a proposed file
// name; the name proposed stays as given (empty for the input-data dialogs).
FileDialogRequest inExistingFolder(FileDialogRequest request);

// The dialogs as the default service shows them, built but not yet shown: a file dialog centred
// over the asking window (the active window where none is given), wide enough for its columns;
// a message box at least as wide as its title, centred over the window once it shows at its final size.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request, bool save, QWidget* asking = nullptr);
std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const QString& text, const QWidget* over = nullptr);
// Sets the dialog's size and places it centred over the window, inside the window's screen.
void placeDialogOver(QWidget* dialog, const QWidget* window);

class UiService {
public:
    virtual ~UiService() = default;
    // A box centred over the asking window with one OK button and the application title.
    virtual void message(MessageKind kind, const QString& text) = 0;
    // Empty result: the user cancelled. Every file dialog is asked here, and opens in an existing
    // folder (inExistingFolder) whichever service answers it.
    QString saveFileName(const FileDialogRequest& request) { return askSaveFileName(inExistingFolder(request)); }
    QString openFileName(const FileDialogRequest& request) { return askOpenFileName(inExistingFolder(request)); }
    // The text a paste inserts: the clipboard's, or the X11 selection's for a middle click.
    virtual QString clipboardText(bool selection) = 0;
    // Opens a saved file in the desktop's default program for it. False when no program takes it;
    // nothing is shown then, the caller says where the file is.
    virtual bool openDocument(const QString& path) = 0;

protected:
    virtual QString askSaveFileName(const FileDialogRequest& request) = 0;
    virtual QString askOpenFileName(const FileDialogRequest& request) = 0;
};

// The service in force; the default one uses real Qt dialogs.
UiService& ui();
// Replaces the service (nullptr restores the default). The caller keeps ownership.
void setUiService(UiService* service);

// Texts separate lines with a lone CR; Qt wants LF.
QString displayText(const QString& text);

void ShowMessage(const QString& text);
void ShowErrorBox(const QString& text);
// How many boxes were shown (or held) so far, and the last one: what a calculation that ended
// without a result told the user.
quint64 shownMessageCount();
// While one lives, boxes are neither shown nor counted: asking again what a calculation reads, to
// tell whether its result stands, tells the user nothing.
class QuietMessages {
public:
    QuietMessages();
    ~QuietMessages();
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
};
std::pair<MessageKind, QString> lastShownMessage();

// While a write transaction is open, a box waiting for its OK would keep every other copy of the
// program from writing for as long as the user takes. Each open transaction holds the boxes back;
// they show, in order, once the last one has ended (committed or rolled back).
void holdMessages();
void releaseMessages();

// Ends an input check: shows the text, then leaves the handler silently.
class InputRejected : public std::exception {
public:
    const char* what() const noexcept override { return "input rejected"; }
};
[[noreturn]] void RejectInput(const QString& text);


// A step that memory does not suffice for: it ends there, and what was stored before stays.
inline const QString kOutOfMemoryAdviceText = QStringLiteral("Закройте другие программы или окна и повторите действие.");
inline const QString kOutOfMemoryStepText =
    QStringLiteral("Не хватает памяти: действие не выполнено, сохранённое раньше осталось без изменений. ")
    + kOutOfMemoryAdviceText;
// Whether the error is a shortage of memory (std::bad_alloc, whose own words tell the user nothing).
bool isOutOfMemory(const std::exception& error);
// The text of the error box for an error that ended a handler: its message, a shortage of memory
// in the program's words.
QString errorText(const std::exception& error);

// Runs one event handler: an input rejection ends it silently, any other error ends it and is
// shown in the error box (errorText); the program goes on either way, so one failed click loses no
// window. A handler that memory is short for does not begin (requireMemoryForStep).
// Returns true when the handler ran to its end.
bool runHandler(const std::function<void()>& handler);

// A service for tests: records what would have been shown and answers dialogs from queues.
class RecordingUiService : public UiService {
public:
    struct Shown {
        MessageKind kind;
        QString text;
    };
    QList<Shown> shown;
    QStringList saveAnswers;  // taken front first; empty queue = cancel
    QStringList openAnswers;
    QList<FileDialogRequest> saveRequests;
    QList<FileDialogRequest> openRequests;
    QString pasteText;  // what a paste of either kind inserts
    QStringList openedDocuments;
    bool documentsOpen = true;  // what openDocument answers: false, as on a desktop without a program for them

    void message(MessageKind kind, const QString& text) override { shown.append({kind, text}); }
    QString clipboardText(bool) override { return pasteText; }
    bool openDocument(const QString& path) override
    {
        openedDocuments.append(path);
        return documentsOpen;
    }

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }

protected:
    // The requests as a dialog would open them.
    QString askSaveFileName(const FileDialogRequest& request) override;
    QString askOpenFileName(const FileDialogRequest& request) override;
};

// Installs a RecordingUiService for the lifetime of the object.
class ScopedRecordingUi {
public:
    ScopedRecordingUi() { setUiService(&service); }
    ~ScopedRecordingUi() { setUiService(nullptr); }
    RecordingUiService* operator->() { return &service; }
    RecordingUiService service;
};

}  // namespace zvk
