#include "suspension/hkvoren_window.h"

TForm_Hkvoren::TForm_Hkvoren(QWidget* parent)
    : zvk::SuspensionWindow(Kind::Kingpin, QStringLiteral("Form_Hkvoren"), QStringLiteral("Расчёт шкворневого устройства управляющей оси."), parent)
{
}
