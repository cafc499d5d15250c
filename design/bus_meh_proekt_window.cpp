#include "design/bus_meh_proekt_window.h"

TForm_BUS_meh_proekt::TForm_BUS_meh_proekt(QWidget* parent)
    : zvk::DesignWindow(QStringLiteral("Form_BUS_meh_proekt"), QStringLiteral("Окно проектного расчёта Автобуса с КПП"), parent)
{
}
