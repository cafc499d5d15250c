#include "suspension/hkvoren_window.h"

TForm_Hkvoren::TForm_Hkvoren(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Hkvoren"));
}
