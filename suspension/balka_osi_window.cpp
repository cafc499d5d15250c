/*
 * Creates the window as a SuspensionWindow driven by axleBeamDescription().
 */
#include "suspension/balka_osi_window.h"

TForm_Balka_Osi::TForm_Balka_Osi(QWidget* parent) : zvk::SuspensionWindow(zvk::axleBeamDescription(), parent) {}
