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
    setObjectName(QStringLiteral("Form_Troll"));
    setWindowTitle(QStringLiteral("Окно расчёта Троллейбуса"));
    setWindowFlags(zvk::kSystemMenuOnlyFlags);
    setFont(zvk::uiFont(11));

    N1 = addMenu(nullptr, "N1", QStringLiteral("База данных"), 2);
    N2 = addMenuAction(N1, "N2", QStringLiteral("Соединить"), 3);
    C1 = addMenu(nullptr, "C1", QStringLiteral("Cохранения"), 8);
    N4 = addMenuAction(C1, "N4", QStringLiteral("Сохранить копию БД"), 7);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    setClientSize(kClientWidth, kClientHeight);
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
