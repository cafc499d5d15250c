#include "shell_fixture.h"

#include "support/test_database.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

void click(const char* button) { Form_Glavn->findChild<QToolButton*>(button)->click(); }

}  // namespace

class ParkingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        showMainWindow();
        // Start from the restored place so that every opening is seen to move the main window.
        zvk::MainWindowParkingUp();
    }
};

TEST_F(ParkingTest, EveryButtonShowsItsWindowAndParksTheMainWindow)
{
    const int left = Form_Glavn->frameGeometry().left();
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.button);
        zvk::MainWindowParkingUp();
        ASSERT_NE(mainTop(), parkedTop());
        click(o.button);
        EXPECT_TRUE(o.window()->isVisible());
        EXPECT_EQ(mainTop(), parkedTop());
        EXPECT_EQ(Form_Glavn->frameGeometry().left(), left);
    }
}

TEST_F(ParkingTest, ClosingACalculationWindowRestoresTheMainWindowEvenWithOthersOpen)
{
    const int expected = restoredTop();
    for (const Opening& o : kOpenings) {
        if (o.checkingWindow)
            continue;  // their closing is part of their own frame
        SCOPED_TRACE(o.button);
        click("SpeedButton9");  // another window stays open throughout
        click(o.button);
        ASSERT_EQ(mainTop(), parkedTop());
        o.window()->close();
        EXPECT_FALSE(o.window()->isVisible());
        EXPECT_EQ(mainTop(), expected);
    }
    EXPECT_TRUE(zvk::availableArea(Form_Glavn).contains(Form_Glavn->frameGeometry()));
}

TEST_F(ParkingTest, SecondClickBringsTheWindowBackParksAgainAndReselectsTheStartTab)
{
    for (const Opening& o : kOpenings) {
        if (!o.checkingWindow)
            continue;
        SCOPED_TRACE(o.button);
        auto* tabs = o.window()->findChild<QTabWidget*>("Zakladki");
        ASSERT_TRUE(tabs);
        QWidget* start = tabs->findChild<QWidget*>("Nachalo");
        ASSERT_TRUE(start);
        tabs->setCurrentIndex(tabs->count() - 1);

        click(o.button);
        EXPECT_EQ(tabs->currentWidget(), start);
        EXPECT_FALSE(tabs->isVisible());  // the tabs appear only on connecting

        tabs->setCurrentIndex(tabs->count() - 1);
        zvk::MainWindowParkingUp();
        click(o.button);
        EXPECT_TRUE(o.window()->isVisible());
        EXPECT_EQ(mainTop(), parkedTop());
        EXPECT_EQ(tabs->currentWidget(), start);
    }
}

TEST_F(ParkingTest, TrolleybusWindowShowsAtOuterHeight460AndClearsItsConnectFlag)
{
    click("SpeedButton3");
    EXPECT_EQ(Form_Troll->frameGeometry().height(), 460);
    EXPECT_EQ(Form_Troll->width(), 1102);
    EXPECT_EQ(Form_Troll->DbSessionOpened, 0);

    Form_Troll->DbSessionOpened = 1;
    Form_Troll->setFixedHeight(700);
    click("SpeedButton3");  // already open: comes to the front, nothing else
    EXPECT_EQ(Form_Troll->DbSessionOpened, 1);

    Form_Troll->close();
    EXPECT_EQ(mainTop(), restoredTop());
    click("SpeedButton3");
    EXPECT_EQ(Form_Troll->frameGeometry().height(), 460);
    EXPECT_EQ(Form_Troll->DbSessionOpened, 0);
}

TEST_F(ParkingTest, AboutAndVersionsOpenTogetherWithoutMovingTheMainWindow)
{
    const int top = mainTop();
    Form_Glavn->N3->trigger();  // the divider does nothing
    EXPECT_FALSE(Form_ob_prilojenii->isVisible());
    EXPECT_FALSE(Form_versii->isVisible());

    Form_Glavn->N2->trigger();
    Form_Glavn->N4->trigger();
    EXPECT_TRUE(Form_ob_prilojenii->isVisible());
    EXPECT_TRUE(Form_versii->isVisible());
    EXPECT_EQ(mainTop(), top);

    click("SpeedButton9");
    Form_Glavn->N2->trigger();  // already open: stays open beside the calculation window
    EXPECT_TRUE(Form_ob_prilojenii->isVisible());
    EXPECT_TRUE(Form_Balka_Osi->isVisible());
    EXPECT_EQ(mainTop(), parkedTop());

    // Closing only hides: shown again, the same text at the same place.
    Form_versii->show();
    QScrollBar* bar = Form_versii->Memo1->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int position = bar->value();
    ASSERT_GT(position, 0);
    Form_versii->close();
    EXPECT_FALSE(Form_versii->isVisible());
    Form_Glavn->N4->trigger();
    EXPECT_EQ(Form_versii->Memo1->verticalScrollBar()->value(), position);
    EXPECT_EQ(mainTop(), parkedTop());
}

TEST_F(ParkingTest, ClosingTheMainWindowRunsNoClosingHandlerOfTheOthers)
{
    click("SpeedButton_Hkvoren");
    click("SpeedButton3");
    Form_Troll->DbSessionOpened = 1;
    Form_Glavn->close();
    // A closing handler of a calculation window would have moved the main window back up.
    EXPECT_EQ(mainTop(), parkedTop());
    EXPECT_TRUE(Form_Hkvoren->isVisible());
    EXPECT_TRUE(Form_Troll->isVisible());
}

// The trolleybus window, whose pages scroll at its 460 px, keeps one width on every page: a page
// that needs no scroll bar, or a narrower one, does not take the window's width with it.
TEST_F(ParkingTest, TrolleybusWindowKeepsItsWidthOnEveryPage)
{
    zvk::test::TestDatabase db;
    ASSERT_TRUE(db.isValid());
    click("SpeedButton3");
    Form_Troll->findChild<QAction*>(QStringLiteral("N2"))->trigger();  // "Соединить"
    auto* tabs = Form_Troll->findChild<QTabWidget*>(QStringLiteral("Zakladki"));
    ASSERT_TRUE(tabs);
    QCoreApplication::processEvents();
    const int width = Form_Troll->width();
    QStringList widths;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        widths << QStringLiteral("%1: %2").arg(tabs->tabText(tabs->currentIndex())).arg(Form_Troll->width());
        EXPECT_EQ(Form_Troll->width(), width) << widths.join('\n').toStdString();
    }
    ui->clear();  // guards and connect messages are not what this test looks at
}
