#include "suspension/karter_most_window.h"

TForm_karter_most::TForm_karter_most(QWidget* parent)
    : zvk::SuspensionWindow(Kind::AxleHousing, QStringLiteral("Form_karter_most"), QStringLiteral("Окно расчёта картера моста"), parent)
{
}
