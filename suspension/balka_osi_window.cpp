#include "suspension/balka_osi_window.h"

TForm_Balka_Osi::TForm_Balka_Osi(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Balka_Osi"));
}
