/*
 * Builds the main window in two stages: a frame constructor sets the title, font and timer, and
 * buildControls() adds the label, groups, buttons and menu once. On the first show from code,
 * FormShow() starts a 2.5 s timer and runs the splash modally. While the splash is up, an event
 * filter waits for its first paint and then builds any missing controls, with this window's
 * painting switched off. Each button opens its calculation window through a table row whose target
 * function builds the window only when clicked.
 */
#include "app/glavn_window.h"

#include "app/artwork.h"
#include "app/forms.h"
#include "platform/ui/calc_window.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"
#include "platform/ui/ui_service.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {

using zvk::art::ButtonPicture;

// Size of the client area below the menu bar, in pixels.
constexpr int kClientWidth = 989;
constexpr int kClientHeight = 529;
constexpr int kButtonLeft = 10;
constexpr int kPictureSize = 56;

const QString kTrolleybusCaption = QStringLiteral("Троллейбус или\rЭлектробус");

// One row per button: field is the member that receives the button, and group picks GroupBox1,
// GroupBox2 or GroupBox3. target returns the window through its WindowInstance, so the window is
// built only at click time. selectsStartTab is true for four of the checking buttons.
struct ButtonLayout {
    QToolButton* TForm_Glavn::*field;
    const char* name;
    int group;  // 1, 2: checking and design groups; 3: suspension group
    QRect geometry;
    const char* caption;  // empty: set at first show
    ButtonPicture picture;
    QColor captionColour;
    QWidget* (*target)();
    bool selectsStartTab;
};

// Rows with an empty caption get their text in FormShow().
const ButtonLayout kButtons[] = {
    {&TForm_Glavn::SpeedButton1, "SpeedButton1", 1, {kButtonLeft, 26, 223, 74}, "",
     ButtonPicture::AutomaticTransmission, {}, []() -> QWidget* { return Form_Bus_GMP; }, true},
    {&TForm_Glavn::SpeedButton2, "SpeedButton2", 1, {kButtonLeft, 106, 224, 74}, "Автобус с МКПП",
     ButtonPicture::ManualGearbox, {}, []() -> QWidget* { return Form_Bus_MEH; }, true},
    {&TForm_Glavn::SpeedButton4, "SpeedButton4", 1, {kButtonLeft, 187, 223, 74}, "",
     ButtonPicture::AutomaticTransmissionTruck, {}, []() -> QWidget* { return Form_Truck_GMP; }, true},
    {&TForm_Glavn::SpeedButton5, "SpeedButton5", 1, {kButtonLeft, 267, 223, 74}, "Грузовик с МКПП",
     ButtonPicture::ManualGearboxTruck, {}, []() -> QWidget* { return Form_Truck_MEH; }, true},
    {&TForm_Glavn::SpeedButton3, "SpeedButton3", 1, {kButtonLeft, 347, 223, 74}, "", ButtonPicture::TractionMotor,
     Qt::blue, []() -> QWidget* { return Form_Troll; }, false},
    {&TForm_Glavn::SpeedButton6, "SpeedButton6", 2, {kButtonLeft, 27, 245, 72}, "Автобус с ГМП",
     ButtonPicture::AutomaticTransmission, {}, []() -> QWidget* { return Form_BUS_GMP_proekt; }, false},
    {&TForm_Glavn::SpeedButton7, "SpeedButton7", 2, {kButtonLeft, 106, 246, 74}, "Автобус с КПП",
     ButtonPicture::ManualGearbox, {}, []() -> QWidget* { return Form_BUS_meh_proekt; }, false},
    {&TForm_Glavn::SpeedButton8, "SpeedButton8", 2, {kButtonLeft, 347, 245, 74}, "", ButtonPicture::TractionMotor,
     QColor(0, 128, 0), []() -> QWidget* { return Form_Trolley_proekt; }, false},
    {&TForm_Glavn::SpeedButton_Hkvoren, "SpeedButton_Hkvoren", 3, {kButtonLeft, 26, 440, 74},
     "Шкворневого устройства управляющего моста", ButtonPicture::SteeringKnuckle, {},
     []() -> QWidget* { return Form_Hkvoren; }, false},
    {&TForm_Glavn::SpeedButton9, "SpeedButton9", 3, {kButtonLeft, 106, 440, 95}, "Расчёт балки оси",
     ButtonPicture::AxleBeam, {}, []() -> QWidget* { return Form_Balka_Osi; }, false},
    {&TForm_Glavn::SpeedButton10, "SpeedButton10", 3, {kButtonLeft, 208, 440, 95}, "Расчёт картера моста",
     ButtonPicture::AxleHousing, {}, []() -> QWidget* { return Form_karter_most; }, false},
};

// Every caption goes through zvk::displayText, both the captions from the table and those set at
// first show.
void setCaption(QToolButton* button, const QString& caption) { button->setText(zvk::displayText(caption)); }

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

}  // namespace

// Delegates to the frame constructor, then completes the window at once.
TForm_Glavn::TForm_Glavn(QWidget* parent) : TForm_Glavn(Controls::Later, parent) { buildControls(); }

TForm_Glavn::TForm_Glavn(Controls, QWidget* parent) : QMainWindow(parent, zvk::kSystemMenuOnlyFlags)
{
    setObjectName(QStringLiteral("Form_Glavn"));
    setWindowTitle(QStringLiteral("Окно главное выбора расчёта(選擇計算的主窗口)"));
    zvk::installButtonKeys();  // its openers too, before any calculation window is built
    setFont(zvk::uiFont(11));
    zvk::fillBackground(this, Qt::white);
    // Registered at once, so that the splash it shows is kept on the screen like any window.
    zvk::registerMainWindow(this, {});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The splash stays up for 2.5 s unless the user closes it sooner.
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, [this] { zvk::runHandler([this] { Timer1Timer(); }); });

    // Runs from the constructor; at start-up that follows runApplication's folder check, so the
    // current path names an existing folder.
    FormCreate();
}

void TForm_Glavn::buildControls()
{
    if (m_controlsBuilt)
        return;
    // Set before anything is built, so a second call made during the build also returns at once.
    m_controlsBuilt = true;
    ImageList1 = zvk::art::imageList1();
    zvk::registerMainWindow(this, ImageList1);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    Label1 = new QLabel(QStringLiteral("Выберите расчёт:(選擇計算：)"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, kClientWidth, 23);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(zvk::uiFont(19, true));

    // The band below the 23-pixel title label is 529 − 23 = 506 high. The inner groups are 506 −
    // 24 = 482 high, and GroupBox2 starts at x = 521 − 2 − 264 = 255, keeping the same 2-pixel
    // margin on the right as GroupBox1 keeps on the left.
    const int bandTop = 23, bandHeight = kClientHeight - bandTop;
    const QFont groupFont = zvk::uiFont(16, true);
    GroupBox_ZVK = makeGroup(client, "GroupBox_ZVK", QStringLiteral("Тяговые расчёты (牽引力計算):"),
                             QRect(0, bandTop, 521, bandHeight));
    GroupBox_ZVK->setFont(groupFont);
    GroupBox1 = makeGroup(GroupBox_ZVK, "GroupBox1", QStringLiteral("Проверочный:(檢查：)"),
                          QRect(2, 22, 248, bandHeight - 24));
    GroupBox2 = makeGroup(GroupBox_ZVK, "GroupBox2", QStringLiteral("Проектный:(設計：)"),
                          QRect(521 - 2 - 264, 22, 264, bandHeight - 24));
    // GroupBox3 starts at x = 989 − 462 = 527, leaving 6 pixels after the traction group.
    GroupBox3 = makeGroup(client, "GroupBox3", QStringLiteral("Расчёты подвески:(暫停計算)"),
                          QRect(kClientWidth - 462, bandTop, 462, bandHeight));
    GroupBox3->setFont(groupFont);

    buildButtons();
    buildMenu();

    // The menu bar lies outside the client area.
    setFixedSize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    zvk::centreOnScreen(this);
}

void TForm_Glavn::buildButtons()
{
    // Cache indexed by ButtonPicture (eight values). Three pictures serve two buttons each, and
    // each is rendered only once.
    QPixmap pictures[8];
    for (const ButtonLayout& item : kButtons) {
        // Any group value other than 1 or 2 goes to GroupBox3.
        QGroupBox* group = item.group == 1 ? GroupBox1 : item.group == 2 ? GroupBox2 : GroupBox3;
        auto* button = new QToolButton(group);
        this->*item.field = button;
        button->setObjectName(QString::fromLatin1(item.name));
        button->setGeometry(item.geometry);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QPixmap& picture = pictures[int(item.picture)];
        if (picture.isNull())
            picture = zvk::art::buttonPicture(item.picture, kPictureSize);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(kPictureSize, kPictureSize));
        setCaption(button, QString::fromUtf8(item.caption));
        // A default-constructed QColor is invalid, so only rows that give a colour (SpeedButton3
        // and SpeedButton8) change the palette.
        if (item.captionColour.isValid()) {
            QPalette pal = button->palette();
            pal.setColor(QPalette::ButtonText, item.captionColour);
            button->setPalette(pal);
        }
        // Copied out of the row, so the click lambda captures plain values.
        const auto target = item.target;
        const bool selectsStartTab = item.selectsStartTab;
        connect(button, &QToolButton::clicked, this, [this, target, selectsStartTab] {
            zvk::runHandler([&] { openCalcWindow(target(), selectsStartTab); });
        });
    }
}

void TForm_Glavn::buildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    N1 = MainMenu1->addMenu(QStringLiteral("Приложение(應用)"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = N1->addAction(QStringLiteral("О приложении(關於申請)"));
    N2->setObjectName(QStringLiteral("N2"));
    // A divider that can be chosen and does nothing.
    N3 = N1->addAction(QString(17, QLatin1Char('_')));
    N3->setObjectName(QStringLiteral("N3"));
    N4 = N1->addAction(QStringLiteral("Версии приложения(應用版本)"));
    N4->setObjectName(QStringLiteral("N4"));
    // N4 runs N3Click(), which opens the versions window; N3 has no handler.
    connect(N2, &QAction::triggered, this, [this] { zvk::runHandler([this] { N2Click(); }); });
    connect(N4, &QAction::triggered, this, [this] { zvk::runHandler([this] { N3Click(); }); });
}

void TForm_Glavn::FormCreate() { zvk::StartDir = QDir::currentPath(); }

void TForm_Glavn::FormShow()
{
    // Built before the timer starts, so that its time is spent on the screen.
    TForm_Zastavka* splash = Form_Zastavka;
    Timer1->start();
    QCoreApplication::processEvents();
    // On a slow machine the timer can fire while pending events are processed, before the splash
    // opens; a splash opened after that would never be closed, so it is skipped.
    if (Timer1->isActive()) {
        // Controls not built yet come once the splash has been painted, while it is on the screen;
        // this window, not on the screen before the splash closes, is not painted for them.
        if (!m_controlsBuilt) {
            splash->installEventFilter(this);
            setUpdatesEnabled(false);
        }
        splash->exec();  // returns when the timer (or the user) closes the splash
        // Also removes the filter when the splash closed before its first paint.
        splash->removeEventFilter(this);
    }
    // Builds the controls when the splash was skipped or closed before the zero timer ran;
    // otherwise does nothing.
    buildControls();
    // Undoes the setUpdatesEnabled(false) made before the splash.
    setUpdatesEnabled(true);
    // These captions are set only once, since FormShow() runs only on the first show.
    setCaption(SpeedButton1, QStringLiteral("Автобус с АКПП\rоднопоточной"));
    setCaption(SpeedButton3, kTrolleybusCaption);
    setCaption(SpeedButton4, QStringLiteral("Грузовик с АКПП\rоднопоточной"));
    setCaption(SpeedButton8, kTrolleybusCaption);
    setCaption(SpeedButton_Hkvoren, QStringLiteral("  Шкворневого устройства\rуправляющего моста"));
}

void TForm_Glavn::Timer1Timer()
{
    // Stopped on its first timeout, so the timer closes the splash exactly once.
    Timer1->stop();
    // created() rather than get(): the timer must not build a splash that was never opened.
    if (TForm_Zastavka* splash = Form_Zastavka.created())
        splash->close();
}

void TForm_Glavn::N2Click() { openInfoWindow(Form_ob_prilojenii); }

void TForm_Glavn::N3Click() { openInfoWindow(Form_versii); }

void TForm_Glavn::openInfoWindow(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm_Glavn::openCalcWindow(QWidget* window, bool selectStartTab)
{
    if (!window)
        return;
    openInfoWindow(window);
    zvk::MainWindowParkingDown();
    if (!selectStartTab)
        return;
    // findChild searches every descendant, so the indexOf check makes sure "Nachalo" is a page of
    // "Zakladki" itself. If either widget is missing, the current tab stays as it is.
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("Zakladki"));
    QWidget* start = tabs ? tabs->findChild<QWidget*>(QStringLiteral("Nachalo")) : nullptr;
    if (start && tabs->indexOf(start) >= 0)
        tabs->setCurrentWidget(start);
}

bool TForm_Glavn::eventFilter(QObject* watched, QEvent* event)
{
    // The filter removes itself on the first paint, so this schedules buildControls() only once.
    if (event->type() == QEvent::Paint && watched == Form_Zastavka.created()) {
        watched->removeEventFilter(this);
        // A zero timer fires once the whole splash, its children included, is on the screen.
        QTimer::singleShot(0, this, [this] { buildControls(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm_Glavn::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events coming from the system, and every show after the first, skip FormShow().
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    zvk::runHandler([this] { FormShow(); });
}

void TForm_Glavn::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Leave the message loop without closing the other windows: their closing handlers must not run.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
