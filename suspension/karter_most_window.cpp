/*
 * Creates the window as a SuspensionWindow driven by axleHousingDescription().
 */
#include "suspension/karter_most_window.h"

TForm_karter_most::TForm_karter_most(QWidget* parent) : zvk::SuspensionWindow(zvk::axleHousingDescription(), parent) {}
