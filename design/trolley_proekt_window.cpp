/*
 * The shared design window, run with the variant trolleybusDesign() returns and nothing added.
 */
#include "design/trolley_proekt_window.h"

TForm_Trolley_proekt::TForm_Trolley_proekt(QWidget* parent) : zvk::DesignWindow(zvk::trolleybusDesign(), parent) {}
