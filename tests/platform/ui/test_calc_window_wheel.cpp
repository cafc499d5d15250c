// The mouse wheel over a list or an edit of a calculation window's page.
#include "platform/ui/calc_window.h"
#include "platform/fields/numeric_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// A window whose page is far taller than the screen, a list and an edit at its top.
class TallPageWindow : public zvk::CalcWindow {
public:
    TallPageWindow()
    {
        QWidget* page = addClientArea(400, 5000);
        list = new QComboBox(page);
        list->addItems({QStringLiteral("Д6-240"), QStringLiteral("Д6-190"), QStringLiteral("Д6-150")});
        list->setGeometry(8, 300, 200, 21);
        edit = new TspSkinNumericEdit(TspSkinNumericEdit::ValueType::Float, 2, page);
        edit->setGeometry(8, 340, 100, 21);
        edit->setValue(2600);
        other = new QComboBox(page);
        other->setGeometry(8, 380, 200, 21);
    }
    int scrolled() const { return findChild<QScrollArea*>()->verticalScrollBar()->value(); }

    QComboBox* list;
    TspSkinNumericEdit* edit;
    QComboBox* other;  // takes the focus away from the list
};

// One notch down over the middle of the widget, as the window system delivers it.
void wheelDown(QWidget* widget, bool spontaneous = true)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    if (!spontaneous) {
        QApplication::sendEvent(widget, &wheel);
        return;
    }
    // sendEvent would mark it as sent by code; the application's notify keeps it as it is.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
}

}  // namespace

TEST(CalcWindowWheel, TheWheelOverAListWithoutTheFocusScrollsThePageInstead)
{
    TallPageWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.other->setFocus();
    ASSERT_LT(window.height(), 5000) << "the page must scroll for this test";
    window.list->setCurrentIndex(0);

    wheelDown(window.list);
    EXPECT_EQ(window.list->currentIndex(), 0);
    EXPECT_FALSE(window.list->hasFocus()) << "the wheel gave the list the focus";
    const int scrolled = window.scrolled();
    EXPECT_GT(scrolled, 0) << "the page under the list did not scroll";
    wheelDown(window.list, false);  // sent by code
    EXPECT_EQ(window.list->currentIndex(), 0);

    // An edit neither changes nor stops the page from scrolling.
    wheelDown(window.edit);
    EXPECT_EQ(window.edit->Value(), 2600.0);
    EXPECT_GT(window.scrolled(), scrolled);

    // The list the user has clicked into takes the wheel, and the page stays.
    window.list->setFocus();
    ASSERT_TRUE(window.list->hasFocus());
    const int before = window.scrolled();
    wheelDown(window.list);
    EXPECT_EQ(window.list->currentIndex(), 1);
    EXPECT_EQ(window.scrolled(), before);
}
