/*
 * Tests of the application shell's window lifecycle: which windows exist, in what order, with
 * which parent, and when each is built. Windows are reached through global handles such as
 * Form_Glavn and Form_Troll, whose .created() result is compared with zvk::allWindows(), the
 * registry listing windows in the order they were built. Start-up is checked step by step. The
 * splash must paint before the main window's controls exist, and the main window's Timer1 closes
 * it. The button captions that are left empty at construction must be filled only after that.
 * Other tests cover menu images taken from the main window's ImageList1, the start folder captured
 * at creation, and Qt's own dialog texts after installing translations.
 */
#include "shell_fixture.h"

#include "app/application.h"
#include "platform/ui/shell_services.h"
#include "platform/files/start_dir.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// One expected entry in the creation order: the global's object name, the class name its
// metaObject must report, and a function that returns that global's window when called.
struct Created {
    const char* name;
    const char* className;
    QWidget* (*global)();
};

// Both arguments are stringified, so WINDOW(TForm_Troll, Form_Troll) yields {"Form_Troll",
// "TForm_Troll", lambda}; the lambda reads the global on each call, not once at static
// initialisation, when no window exists yet.
#define WINDOW(cls, inst) {#inst, #cls, []() -> QWidget* { return inst; }}
// Entry i is compared with the i-th window of zvk::allWindows(), so this table must follow
// creation order exactly; the main window comes first, being the one window with no parent.
const Created kCreationOrder[] = {
    WINDOW(TForm_Glavn, Form_Glavn),
    WINDOW(TForm_Zastavka, Form_Zastavka),
    WINDOW(TForm_Bus_GMP, Form_Bus_GMP),
    WINDOW(TForm_versii, Form_versii),
    WINDOW(TForm_ob_prilojenii, Form_ob_prilojenii),
    WINDOW(TForm_Bus_MEH, Form_Bus_MEH),
    WINDOW(TForm_Troll, Form_Troll),
    WINDOW(TForm_Truck_MEH, Form_Truck_MEH),
    WINDOW(TForm_BUS_GMP_proekt, Form_BUS_GMP_proekt),
    WINDOW(TForm_BUS_meh_proekt, Form_BUS_meh_proekt),
    WINDOW(TForm_Trolley_proekt, Form_Trolley_proekt),
    WINDOW(TForm_Hkvoren, Form_Hkvoren),
    WINDOW(TForm_Balka_Osi, Form_Balka_Osi),
    WINDOW(TForm_karter_most, Form_karter_most),
    WINDOW(TForm_Truck_GMP, Form_Truck_GMP),
};
#undef WINDOW

// Reads a main-window tool button's text by object name; the findChild result is used directly, so
// the named button must already exist.
QString captionOf(const char* button) { return Form_Glavn->findChild<QToolButton*>(button)->text(); }

}  // namespace

// Each window must match its global, object name and class name. It must be a hidden top-level
// window, and every one but the first must be parented to the main window; a second
// createAllWindows call must add nothing.
TEST_F(ShellTest, CreatesEveryWindowOnceInOrderHiddenAndOwnedByTheMainWindow)
{
    const QList<QWidget*> created = zvk::allWindows();
    // Checked first so that indexing kCreationOrder by i inside the loop stays in range.
    ASSERT_EQ(created.size(), int(std::size(kCreationOrder)));
    for (int i = 0; i < created.size(); ++i) {
        const Created& want = kCreationOrder[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(created[i], want.global());
        EXPECT_EQ(created[i]->objectName(), want.name);
        EXPECT_STREQ(created[i]->metaObject()->className(), want.className);
        // A window with a parent widget still counts as top-level here, so each one is a separate
        // window owned by the main window, not a child control.
        EXPECT_TRUE(created[i]->isWindow());
        EXPECT_FALSE(created[i]->isVisible());
        EXPECT_EQ(created[i]->parentWidget(), i == 0 ? nullptr : Form_Glavn.created());
    }
    // A second start-up request creates nothing new.
    zvk::createAllWindows();
    EXPECT_EQ(zvk::allWindows(), created);
}

TEST_F(ShellTest, WindowsAreBuiltWhenFirstNeededOnceAndKeepTheirStateBetweenShowings)
{
    // Empties the registry so the test sees exactly what each step builds.
    zvk::destroyAllWindows();
    ASSERT_TRUE(zvk::allWindows().isEmpty());

    // Start-up builds the main window and, with its first showing, the splash; nothing else.
    showMainWindow();
    // Only these two windows may exist after the first showing, in this order: main window, then
    // splash.
    QList<QWidget*> built{Form_Glavn.created(), Form_Zastavka.created()};
    EXPECT_EQ(zvk::allWindows(), built);

    // Each opening button must build exactly one window, appended to the registry, visible and
    // parented to the main window.
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.button);
        auto* button = Form_Glavn->findChild<QToolButton*>(o.button);
        button->click();
        ASSERT_EQ(zvk::allWindows().size(), built.size() + 1);
        QWidget* window = zvk::allWindows().last();
        built << window;
        EXPECT_EQ(window, o.window());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->parentWidget(), Form_Glavn.created());
        // Its menu takes the main window's image for "База данных".
        const auto* database = window->findChild<QMenu*>(QStringLiteral("N1"));
        ASSERT_TRUE(database);
        // Equal cache keys mean the menu's icon shares the image list's icon data, not just a
        // similar picture.
        EXPECT_EQ(database->menuAction()->icon().cacheKey(), Form_Glavn->ImageList1[2].cacheKey());

        // Closed and opened again: the same window, as the user left it.
        auto* edit = window->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        // The typed text marks the window's state; finding it again after close and reopen proves
        // the same object was reshown and not rebuilt.
        edit->setText(QStringLiteral("12,5"));
        window->close();
        button->click();
        // Reopening must not add a registry entry.
        EXPECT_EQ(zvk::allWindows(), built);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
        window->close();
    }
    // These main-window actions build the two remaining windows; mid() keeps only what was built
    // after the openings, so the order ob_prilojenii then versii is checked alone.
    Form_Glavn->N2->trigger();
    Form_Glavn->N4->trigger();
    EXPECT_EQ(zvk::allWindows().mid(built.size()),
              (QList<QWidget*>{Form_ob_prilojenii.created(), Form_versii.created()}));
    ui->clear();  // closing handlers may speak; not what this test looks at
}

TEST_F(ShellTest, StartUpPaintsTheSplashBeforeTheMainWindowsControlsAndBuildsThemBehindIt)
{
    zvk::destroyAllWindows();
    // frame() yields the main window without its controls: controlsBuilt() is false and
    // SpeedButton1 is still null.
    TForm_Glavn* main = Form_Glavn.frame();
    EXPECT_FALSE(main->controlsBuilt());
    EXPECT_EQ(main->SpeedButton1, nullptr);
    // The splash needs only the frame.
    EXPECT_EQ(Form_Zastavka->parentWidget(), main);
    EXPECT_FALSE(main->controlsBuilt());

    // An application-wide filter records three facts. On the splash's first paint, whether the
    // controls already exist; it then starts Timer1 at 50 ms. When the splash hides, whether they
    // exist by then. And whether the main window painted while the splash was still visible.
    struct Watch : QObject {
        TForm_Glavn* main = nullptr;
        int splashPaints = 0;
        bool builtAtSplashPaint = true;
        bool builtWhenSplashHid = false;
        bool mainPaintedUnderSplash = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The post-increment makes this branch run for the first paint only; later paints are
            // just counted.
            if (o == Form_Zastavka.created() && e->type() == QEvent::Paint && splashPaints++ == 0) {
                builtAtSplashPaint = main->controlsBuilt();
                main->Timer1->start(50);  // time enough for the controls, whatever the machine
            } else if (o == Form_Zastavka.created() && e->type() == QEvent::Hide) {
                builtWhenSplashHid = main->controlsBuilt();
            } else if (o == main && e->type() == QEvent::Paint && Form_Zastavka.created()->isVisible()) {
                mainPaintedUnderSplash = true;
            }
            // Returning false lets every event reach its widget unchanged; the filter only
            // observes.
            return false;
        }
    } watch;
    watch.main = main;
    qApp->installEventFilter(&watch);
    // A one-minute interval keeps Timer1 from closing the splash before the first-paint branch
    // restarts it at 50 ms.
    main->Timer1->setInterval(60000);
    // A single-shot fallback that closes the splash after five seconds, so show() cannot hang if
    // Timer1 never fires. It is still active afterwards only if Timer1 closed the splash first.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { Form_Zastavka->close(); });
    guard.start(5000);
    // Returns only once the splash is gone, so every recorded fact is final when checked below.
    main->show();
    // Removed right away, so the filter does not outlive this test's stack frame.
    qApp->removeEventFilter(&watch);

    EXPECT_TRUE(guard.isActive()) << "the timer did not close the splash";
    EXPECT_GT(watch.splashPaints, 0);
    EXPECT_FALSE(watch.builtAtSplashPaint);
    EXPECT_TRUE(watch.builtWhenSplashHid);
    EXPECT_FALSE(watch.mainPaintedUnderSplash);
    // Then the same window as one built at once.
    EXPECT_TRUE(main->controlsBuilt());
    // The frame grown into the full window is the same object later handed out by get(), not a
    // replacement.
    EXPECT_EQ(Form_Glavn.get(), main);
    // After the deferred build the window matches one built in one go: ten images, fixed width 989
    // (minimum equals maximum), updates enabled again and SpeedButton1 captioned.
    EXPECT_EQ(main->ImageList1.size(), 10);
    EXPECT_EQ(main->width(), 989);
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_EQ(captionOf("SpeedButton1"), "Автобус с АКПП\nоднопоточной");
    EXPECT_EQ(zvk::allWindows(), (QList<QWidget*>{main, Form_Zastavka.created()}));
}

TEST_F(ShellTest, AWindowAskedForBeforeTheMainWindowBuildsTheMainWindowFirst)
{
    // Starts from an empty registry, so the only windows afterwards are those the first Form_Troll
    // access built.
    zvk::destroyAllWindows();
    TForm_Troll* troll = Form_Troll;
    // The main window is built before the requested window, so the new window can take it as its
    // parent.
    EXPECT_EQ(zvk::allWindows(), (QList<QWidget*>{Form_Glavn.created(), troll}));
    EXPECT_EQ(troll->parentWidget(), Form_Glavn.created());
    EXPECT_EQ(Form_Troll.get(), troll);
}

TEST_F(ShellTest, CalculationMenusTakeTheirImagesFromTheMainWindow)
{
    // One expectation: a window's object name, the menu or action name in it, and the ImageList1
    // index whose icon it must carry.
    struct Item {
        const char* window;
        const char* item;
        int image;
    };
    const Item items[] = {
        {"Form_Troll", "N1", 2},          {"Form_Troll", "N2", 3},          {"Form_Troll", "C1", 8},
        {"Form_Troll", "N4", 7},          {"Form_BUS_GMP_proekt", "N1", 2}, {"Form_BUS_GMP_proekt", "N2", 3},
        {"Form_BUS_GMP_proekt", "C1", 8}, {"Form_BUS_GMP_proekt", "N4", 7}, {"Form_BUS_meh_proekt", "N4", 7},
        {"Form_Trolley_proekt", "C1", 8}, {"Form_Hkvoren", "N1", 2},        {"Form_Hkvoren", "N2", 3},
        {"Form_Hkvoren", "C1", 8},        {"Form_Hkvoren", "N4", 7},        {"Form_Hkvoren", "N6", 9},
        {"Form_Balka_Osi", "N4", 7},      {"Form_Balka_Osi", "N6", 9},      {"Form_karter_most", "C1", 8},
        {"Form_karter_most", "N6", 9},
    };
    // All ten images must offer a 16×16 size, the size the menus show.
    ASSERT_EQ(Form_Glavn->ImageList1.size(), 10);
    for (const QIcon& icon : Form_Glavn->ImageList1)
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    for (const Item& it : items) {
        SCOPED_TRACE(std::string(it.window) + "." + it.item);
        QWidget* window = nullptr;
        // Finds the window by object name among the built ones; if names repeated, the last match
        // would win.
        for (QWidget* w : zvk::allWindows())
            if (w->objectName() == it.window)
                window = w;
        ASSERT_TRUE(window);
        const QAction* action = nullptr;
        // A name may belong to a submenu, whose icon sits on its menuAction(), or to a plain
        // QAction; the menu lookup comes first.
        if (const auto* menu = window->findChild<QMenu*>(it.item))
            action = menu->menuAction();
        else
            action = window->findChild<QAction*>(it.item);
        ASSERT_TRUE(action);
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->icon().cacheKey(), Form_Glavn->ImageList1[it.image].cacheKey());
    }
}

TEST_F(ShellTest, StartDirIsTheCurrentFolderWhenTheMainWindowIsCreated)
{
    zvk::destroyAllWindows();
    const QString saved = QDir::currentPath();
    // Two folders: the current folder at creation, and another to move to afterwards.
    QTemporaryDir start, elsewhere;
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    zvk::createAllWindows();
    // Compared with the canonical path, with links resolved, so the stored value must be canonical
    // too.
    EXPECT_EQ(zvk::StartDir, QDir(start.path()).canonicalPath());
    // A later change of the current folder (a file dialog may make one) leaves it alone.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(zvk::StartDir, QDir(start.path()).canonicalPath());
    // Restored before the temporary folders are removed at scope end, so the process is not left
    // in a deleted folder.
    QDir::setCurrent(saved);
}

// Every file the program keeps lies below the folder it starts in: where that folder has gone, it
// says so and does not start, instead of taking the file system's root in its place.
TEST(StartFolder, AStartFolderRemovedBeforeTheStartIsRefused)
{
    zvk::ScopedRecordingUi ui;
    const QString saved = QDir::currentPath();
    // With the usual current folder, the check passes and shows nothing.
    EXPECT_TRUE(zvk::startFolderUsable());
    EXPECT_TRUE(ui->shown.isEmpty());
    {
        QTemporaryDir start;
        ASSERT_TRUE(QDir::setCurrent(start.path()));
    }  // removed while it is the current folder
    EXPECT_FALSE(zvk::startFolderUsable());
    // Restored before the message check, so a failing expectation still leaves a valid current
    // folder.
    QDir::setCurrent(saved);
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral(
                               "Программа не может начать работу: папки, из которой её запустили, больше нет (её удалили "
                               "или переименовали). Все её файлы лежат в папке запуска. Запустите программу из папки, где "
                               "лежит её папка Data.")});
}

TEST_F(ShellTest, SplashClosesByTheTimerAndOnlyThenTheCaptionsAppear)
{
    // The four buttons that start with an empty caption; they must stay empty while the splash is
    // up.
    const char* const lateButtons[] = {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton8"};
    struct Moment {
        bool splashVisible = false;
        bool splashModal = false;
        bool timerActive = false;
        bool mainVisible = false;
        QStringList captions;
    };
    // Captures splash visibility and modality, Timer1's state, main-window visibility and the four
    // captions at one moment.
    auto snapshot = [&] {
        Moment m{Form_Zastavka->isVisible(), Form_Zastavka->isModal(), Form_Glavn->Timer1->isActive(),
                 Form_Glavn->isVisible(), {}};
        for (const char* b : lateButtons)
            m.captions << captionOf(b);
        return m;
    };
    QList<Moment> seen;
    struct ShowProbe : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                onShow();
            return false;
        }
    } probe;
    // Runs on each Show of the splash: records the first moment, then restarts Timer1 at 10 ms to
    // fire inside the splash's modal loop.
    probe.onShow = [&] {
        seen << snapshot();
        // Let the timer fire soon inside the splash's modal loop, however long start-up took.
        Form_Glavn->Timer1->start(10);
    };
    Form_Zastavka->installEventFilter(&probe);
    // Qt calls slots in connection order, so this snapshot runs after any timeout handler the
    // window connected earlier; seen[1] relies on that to see the timer stopped and the splash
    // hidden.
    QObject::connect(Form_Glavn->Timer1, &QTimer::timeout, [&] { seen << snapshot(); });

    // Before the first showing the timer has its 2.5 s interval and has not been started.
    EXPECT_EQ(Form_Glavn->Timer1->interval(), 2500);
    EXPECT_FALSE(Form_Glavn->Timer1->isActive());
    showMainWindow(60000);

    ASSERT_EQ(seen.size(), 2);  // the splash showing, then the timer firing inside its modal loop
    EXPECT_TRUE(seen[0].splashModal);
    EXPECT_TRUE(seen[0].timerActive);
    EXPECT_FALSE(seen[1].timerActive);   // the timer disables itself first
    EXPECT_FALSE(seen[1].splashVisible);  // and closes the splash
    // Captions are still empty even after the timer handler ran, so they are filled only once that
    // handler has returned.
    for (const Moment& m : seen)
        EXPECT_EQ(m.captions, QStringList({"", "", "", ""}));

    EXPECT_FALSE(Form_Zastavka->isVisible());
    EXPECT_FALSE(Form_Glavn->Timer1->isActive());
    EXPECT_TRUE(Form_Glavn->isVisible());
    EXPECT_EQ(captionOf("SpeedButton1"), "Автобус с АКПП\nоднопоточной");
    EXPECT_EQ(captionOf("SpeedButton3"), "Троллейбус или\nЭлектробус");
    EXPECT_EQ(captionOf("SpeedButton4"), "Грузовик с АКПП\nоднопоточной");
    EXPECT_EQ(captionOf("SpeedButton8"), "Троллейбус или\nЭлектробус");
    EXPECT_EQ(captionOf("SpeedButton_Hkvoren"), "  Шкворневого устройства\nуправляющего моста");

    // The splash belongs to the first showing only.
    Form_Glavn->hide();
    Form_Glavn->show();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_FALSE(Form_Zastavka->isVisible());
}

TEST_F(ShellTest, SplashClosedEarlyLetsTheCaptionsAppearAndTheTimerStillEndsItself)
{
    // Closes the splash on the event loop's next turn after it shows, well before Timer1 would, to
    // test a user closing it early.
    struct CloseOnShow : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                QTimer::singleShot(0, static_cast<QWidget*>(o), &QWidget::close);
            return false;
        }
    } closer;
    Form_Zastavka->installEventFilter(&closer);
    showMainWindow(60000);
    Form_Zastavka->removeEventFilter(&closer);

    // Captions appear even though the splash ended without the timer.
    EXPECT_EQ(captionOf("SpeedButton1"), "Автобус с АКПП\nоднопоточной");
    // The timer outlived the splash (its minute cannot pass however slow the machine is); let it
    // fire now: it must stop itself and leave the splash closed.
    ASSERT_TRUE(Form_Glavn->Timer1->isActive());
    // Setting the interval of a running QTimer restarts it, so it fires about 1 ms later.
    Form_Glavn->Timer1->setInterval(1);
    // Processes events for up to five seconds until the timer reports itself stopped.
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form_Glavn->Timer1->isActive(); }, 5000));
    EXPECT_FALSE(Form_Zastavka->isVisible());
}

TEST_F(ShellTest, TimerFiringBeforeTheSplashOpensDoesNotLeaveItOpen)
{
    // A slow start: the timer fires while pending events are processed, before the splash opens.
    bool splashShown = false;
    struct ShowSpy : QObject {
        bool* shown;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                *shown = true;
            return false;
        }
    } spy;
    spy.shown = &splashShown;
    Form_Zastavka->installEventFilter(&spy);
    showMainWindow(0);
    Form_Zastavka->removeEventFilter(&spy);

    // The splash never received a Show event: the early timer firing cancelled it instead of
    // leaving it open.
    EXPECT_FALSE(splashShown);
    EXPECT_FALSE(Form_Glavn->Timer1->isActive());
    EXPECT_EQ(captionOf("SpeedButton1"), "Автобус с АКПП\nоднопоточной");
}

TEST_F(ShellTest, CaptionsBeforeTheFirstShowing)
{
    // The four empty captions are filled only after the splash closes; the others are set at
    // construction.
    const std::pair<const char*, const char*> captions[] = {
        {"SpeedButton1", ""},
        {"SpeedButton2", "Автобус с МКПП"},
        {"SpeedButton3", ""},
        {"SpeedButton4", ""},
        {"SpeedButton5", "Грузовик с МКПП"},
        {"SpeedButton6", "Автобус с ГМП"},
        {"SpeedButton7", "Автобус с КПП"},
        {"SpeedButton8", ""},
        {"SpeedButton_Hkvoren", "Шкворневого устройства управляющего моста"},
        {"SpeedButton9", "Расчёт балки оси"},
        {"SpeedButton10", "Расчёт картера моста"},
    };
    for (const auto& [button, caption] : captions) {
        SCOPED_TRACE(button);
        const auto* b = Form_Glavn->findChild<QToolButton*>(button);
        ASSERT_TRUE(b);
        // fromUtf8 because the expected captions are UTF-8 narrow literals.
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        // Every main-window button must also use the pointing-hand cursor, show text beside an
        // icon, and carry an icon.
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_FALSE(b->icon().isNull());
    }
}

TEST(QtTexts, QtsOwnDialogsAndButtonsSpeakRussian)
{
    // Must run before the widgets below are built, since standard button and dialog texts are
    // translated at construction.
    zvk::installQtTranslations();
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    QFileDialog dialog;
    // Qt's own dialog, not the platform's, so its labels and buttons exist as child widgets that
    // findChildren can read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    // Qt's English source strings, mnemonic ampersands included; none may survive translation.
    for (const char* english : {"Look in:", "File &name:", "Save As", "&Save", "Cancel", "Files of type:"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english << " in " << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Сохранить как"))) << texts.join('|').toStdString();
}
