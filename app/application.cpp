#include "app/application.h"

#include "app/forms.h"
#include "app/menu_bar_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

int runApplication(int& argc, char** argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    // The main window's frame only: its first showing paints the splash, behind which its
    // controls are built; every other window is built when it is first opened.
    Form_Glavn.frame()->show();
    const int code = QApplication::exec();
    destroyAllWindows();
    return code;
}

}  // namespace zvk
