#include "suspension/karter_most_window.h"

TForm_karter_most::TForm_karter_most(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_karter_most"));
}
