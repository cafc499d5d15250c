#include "suspension/balka_osi_window.h"

TForm_Balka_Osi::TForm_Balka_Osi(QWidget* parent)
    : zvk::SuspensionWindow(Kind::AxleBeam, QStringLiteral("Form_Balka_Osi"), QStringLiteral("Окно расчёта балки оси."), parent)
{
}
