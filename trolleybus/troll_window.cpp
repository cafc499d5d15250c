#include "trolleybus/troll_window.h"

TForm_Troll::TForm_Troll(QWidget* parent)
    : zvk::CheckingWindow(zvk::checkingWindowConfig(zvk::CheckingKind::Troll), parent)
{
}
