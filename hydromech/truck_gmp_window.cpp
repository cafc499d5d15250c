#include "hydromech/truck_gmp_window.h"

TForm_Truck_GMP::TForm_Truck_GMP(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Truck_GMP"));
}
