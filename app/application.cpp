#include "app/application.h"

#include <QApplication>

namespace zvk {

int runApplication(int& argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Расчёты тяговой динамики"));
    return 0;
}

}  // namespace zvk
