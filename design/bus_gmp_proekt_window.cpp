/*
 * A design window built entirely from the variant that hydromechanicalBusDesign() returns.
 */
#include "design/bus_gmp_proekt_window.h"

TForm_BUS_GMP_proekt::TForm_BUS_GMP_proekt(QWidget* parent) : zvk::DesignWindow(zvk::hydromechanicalBusDesign(), parent) {}
