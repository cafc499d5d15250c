#include "manual_gearbox/truck_meh_window.h"

TForm_Truck_MEH::TForm_Truck_MEH(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Truck_MEH"));
}
