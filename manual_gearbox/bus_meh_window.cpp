#include "manual_gearbox/bus_meh_window.h"

TForm_Bus_MEH::TForm_Bus_MEH(QWidget* parent) : zvk::CalcWindow(parent)
{
    setObjectName(QStringLiteral("Form_Bus_MEH"));
}
