#include "hydromech/bus_gmp_window.h"

TForm_Bus_GMP::TForm_Bus_GMP(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::BusGmp), parent)
{
}
