// The mouse wheel over the lists of the traction windows, as a user scrolls a page: a list
// without the focus keeps its item, and nothing it would have chosen is loaded.
#include "hydromech/bus_gmp_window.h"
#include "hydromech/truck_gmp_window.h"
#include "manual_gearbox/bus_meh_window.h"
#include "manual_gearbox/truck_meh_window.h"
#include "platform/fields/numeric_edit.h"
#include "support/checking_test_window.h"
#include "trolleybus/troll_window.h"
#include "traction_common/checking_window_config.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using zvk::CheckingWindow;

// Test window holding a freshly built traction window, connected right away, so its lists have
// items before a test picks from them.
class TractionWindow : public zvk::test::CheckingTestWindow {
public:
    explicit TractionWindow(const std::function<CheckingWindow*()>& make)
    {
        window.reset(make());
        connectWindow();
    }
};

// What the wheel must leave: every list's item, every edit's text, every catalogue data set's
// current record.
struct Chosen {
    std::map<QString, int> items;
    std::map<QString, QString> edits;
    std::map<QString, std::pair<int, int>> records;  // record count and number

    // Takes a snapshot: each combo box's index, each numeric edit's text, and each connect data
    // set's record count and position, keyed by object or set name.
    static Chosen of(const CheckingWindow& window)
    {
        Chosen c;
        for (const QComboBox* list : window.findChildren<QComboBox*>())
            c.items[list->objectName()] = list->currentIndex();
        for (const TspSkinNumericEdit* edit : window.findChildren<TspSkinNumericEdit*>())
            c.edits[edit->objectName()] = edit->Text();
        for (const zvk::DataSetEntry& set : zvk::checkingWindowConfig(window.kind()).connectDataSets) {
            const zvk::DataSet& data = window.query(set.name);
            // An inactive set is recorded as (-1, -1) instead of being read, and opening or
            // closing it still shows as a change.
            c.records[set.name] = data.Active() ? std::pair(data.RecordCount(), data.RecNo()) : std::pair(-1, -1);
        }
        return c;
    }
    // The defaulted comparison checks all three maps member by member, so any changed item, text
    // or record fails.
    bool operator==(const Chosen&) const = default;
};

void wheel(QWidget* widget, int notch)
{
    // The centre in widget coordinates; 120 units of angle delta is one standard wheel notch, and
    // a negative notch scrolls down.
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the effect can be checked right after the call returns.
    QApplication::sendEvent(widget, &event);
}

struct Kind {
    const char* name;
    std::function<CheckingWindow*()> make;
};

const Kind kKinds[] = {
    {"bus, automatic", [] { return new TForm_Bus_GMP; }},
    {"truck, automatic", [] { return new TForm_Truck_GMP; }},
    {"bus, manual", [] { return new TForm_Bus_MEH; }},
    {"truck, manual", [] { return new TForm_Truck_MEH; }},
    {"trolleybus", [] { return new TForm_Troll; }},
};

TEST(WheelOverLists, AListWithoutTheFocusKeepsItsItemOnEveryPage)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TractionWindow w(kind.make);
        // Components chosen as a user chooses them, the second item where there is one.
        for (const zvk::ComponentList& entry : zvk::checkingWindowConfig(w.window->kind()).lists) {
            QComboBox* list = w.list(entry.combo);
            ASSERT_GT(list->count(), 0) << entry.combo.toStdString();
            const int index = list->count() > 1 ? 1 : 0;
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        QTabWidget* pages = w.window->Zakladki();
        int lists = 0;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // Taken after switching pages, so whatever the page switch itself changes is not
            // blamed on the wheel.
            const Chosen before = Chosen::of(*w.window);
            for (QComboBox* list : pages->widget(page)->findChildren<QComboBox*>()) {
                ++lists;
                for (const int notch : {-1, 1}) {
                    wheel(list, notch);
                    EXPECT_TRUE(Chosen::of(*w.window) == before)
                        << list->objectName().toStdString() << " on page " << page << ", notch " << notch;
                }
            }
        }
        // At least four lists in all, so a window whose lists sit on no page cannot pass with
        // nothing checked.
        EXPECT_GE(lists, 4) << "the component lists were not found on the pages";
    }
}

TEST(WheelOverLists, AListWithTheFocusTakesTheWheel)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TractionWindow w(kind.make);
        const zvk::ComponentList& first = zvk::checkingWindowConfig(w.window->kind()).lists.front();
        QComboBox* list = w.list(first.combo);
        ASSERT_GT(list->count(), 1);
        // Shown and active first, since a widget in an inactive window does not get the keyboard
        // focus.
        w.window->show();
        w.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
        w.window->Zakladki()->setCurrentIndex(w.window->pageIndex(first.page));
        // Starts at the first item so that one notch down must move to index 1.
        list->setCurrentIndex(0);
        emit list->activated(0);
        list->setFocus();
        ASSERT_TRUE(list->hasFocus());
        wheel(list, -1);
        EXPECT_EQ(list->currentIndex(), 1);
        // Hidden so the next kind's window starts as the only one shown.
        w.window->hide();
    }
}

}  // namespace
