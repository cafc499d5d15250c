#include "design/trolley_proekt_window.h"

TForm_Trolley_proekt::TForm_Trolley_proekt(QWidget* parent)
    : zvk::DesignWindow(QStringLiteral("Form_Trolley_proekt"), QStringLiteral("Окно проектного расчёта Троллейбуса или Электробуса"), parent)
{
}
