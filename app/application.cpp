#include "app/application.h"

#include "app/forms.h"
#include "app/menu_bar_style.h"

#include <QApplication>

namespace zvk {

void setUpApplication()
{
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QApplication::setStyle(new MenuBarIconStyle());
    // Only closing the main window ends the program; closing the others merely hides them.
    QApplication::setQuitOnLastWindowClosed(false);
}

int runApplication(int& argc, char** argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    createAllWindows();
    Form_Glavn->show();
    const int code = QApplication::exec();
    destroyAllWindows();
    return code;
}

}  // namespace zvk
