#include "app/application.h"

#include "app/forms.h"
#include "app/menu_bar_style.h"
#include "platform/files/database_file.h"
#include "platform/files/ending_signal.h"
#include "platform/ui/program_application.h"
#include "platform/ui/ui_service.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <climits>

#include <unistd.h>

namespace zvk {

void setUpApplication()
{
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QApplication::setStyle(new MenuBarIconStyle());
    // Only closing the main window ends the program; closing the others merely hides them.
    QApplication::setQuitOnLastWindowClosed(false);
    installQtTranslations();
}

void installQtTranslations()
{
    // Qt's own dialogs and buttons speak the language of the rest of the program.
    static QTranslator* installed = nullptr;
    if (installed)
        return;
    auto* qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(installed = qtTexts);
    else
        delete qtTexts;
}

bool startFolderUsable()
{
    QByteArray folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), size_t(folder.size())))
        return true;
    const int error = errno;
    QString reason;
    if (error == ENOENT)
        reason = QStringLiteral("папки, из которой её запустили, больше нет (её удалили или переименовали)");
    else if (error == EACCES)
        reason = QStringLiteral("к папке, из которой её запустили, нет доступа");
    else
        reason = QStringLiteral("папка, из которой её запустили, недоступна (%1)").arg(systemErrorText(error));
    ShowErrorBox(QStringLiteral("Программа не может начать работу: %1. Все её файлы лежат в папке запуска. "
                                "Запустите программу из папки, где лежит её папка Data.")
                     .arg(reason));
    return false;
}

int runApplication(int& argc, char** argv)
{
    ProgramApplication app(argc, argv);
    setUpApplication();
    // A logout or a request to end waits for the save under way, then closes the database.
    watchEndingSignals();
    // Nothing is created anywhere but below the start folder: without one the program ends here.
    if (!startFolderUsable())
        return 1;
    // The main window's frame only: its first showing paints the splash, behind which its
    // controls are built; every other window is built when it is first opened.
    Form_Glavn.frame()->show();
    const int code = QApplication::exec();
    destroyAllWindows();
    return code;
}

}  // namespace zvk
