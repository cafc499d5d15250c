/*
 * A design window built entirely from the variant that gearboxBusDesign() returns.
 */
#include "design/bus_meh_proekt_window.h"

TForm_BUS_meh_proekt::TForm_BUS_meh_proekt(QWidget* parent) : zvk::DesignWindow(zvk::gearboxBusDesign(), parent) {}
