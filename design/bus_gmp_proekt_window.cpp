#include "design/bus_gmp_proekt_window.h"

TForm_BUS_GMP_proekt::TForm_BUS_GMP_proekt(QWidget* parent)
    : zvk::DesignWindow(QStringLiteral("Form_BUS_GMP_proekt"), QStringLiteral("Окно проектного расчёта Автобуса с ГМП"), parent)
{
}
