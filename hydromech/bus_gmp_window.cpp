#include "hydromech/bus_gmp_window.h"

TForm_Bus_GMP::TForm_Bus_GMP(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Bus_GMP"));
}
