#include "manual_gearbox/bus_meh_window.h"

TForm_Bus_MEH::TForm_Bus_MEH(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::BusMeh), parent)
{
}
