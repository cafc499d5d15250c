#include "trolleybus/troll_window.h"

TForm_Troll::TForm_Troll(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Troll"));
}
