/*
 * Creates the window as a SuspensionWindow driven by kingpinAssemblyDescription().
 */
#include "suspension/hkvoren_window.h"

TForm_Hkvoren::TForm_Hkvoren(QWidget* parent) : zvk::SuspensionWindow(zvk::kingpinAssemblyDescription(), parent) {}
