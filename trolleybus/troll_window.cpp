#include "trolleybus/troll_window.h"

#include "platform/shell_services.h"

namespace {
constexpr int kClientWidth = 1102;
constexpr int kClientHeight = 723;
// Shown at this outer height, only the upper part of every tab is in view; the entry panels
// below it come into view when the window grows.
constexpr int kShownHeight = 460;
}  // namespace

TForm_Troll::TForm_Troll(QWidget* parent) : zvk::CalcWindow(parent)
{
    setUpFrame(QStringLiteral("Form_Troll"), QStringLiteral("Окно расчёта Троллейбуса"));
    addDatabaseMenus(N1, N2, C1);
    N4 = addBackupAction(C1);
    addClientArea(kClientWidth, kClientHeight);
}

void TForm_Troll::setOuterHeight(int height)
{
    setFixedHeight(height - zvk::frameDecorationHeight(this));
}

void TForm_Troll::FormShow()
{
    setOuterHeight(kShownHeight);
    if (!m_centred) {
        zvk::centreOnScreen(this);
        m_centred = true;
    }
    DbSessionOpened = 0;
}

void TForm_Troll::FormClose()
{
    // Without an open connection there are no result rows of this window to wipe.
    zvk::MainWindowParkingUp();
}
