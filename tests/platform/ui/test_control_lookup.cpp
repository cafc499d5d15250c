// Controls found by name and remembered per window: whatever happens to a remembered control
// between two look-ups, the answer is the one a fresh search of the window gives.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/control_lookup.h"

using namespace zvk;

namespace {

// Each Window owns a root widget and a second, separate root that stands for another window; page,
// edit and label are Qt children of root and are deleted with it. The constructor names the edit
// and the label.
struct Window {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> elsewhere = std::make_unique<QWidget>();
    QWidget* page = new QWidget(root.get());
    QLineEdit* edit = new QLineEdit(page);
    QLabel* label = new QLabel(page);
    Window()
    {
        edit->setObjectName(QStringLiteral("Edit_V"));
        label->setObjectName(QStringLiteral("Label_V"));
    }
};

// Each case looks up "Edit_V" once so that the window remembers the edit, then changes the window.
// The second look-up must equal a plain findChild on the root, whether the edit was deleted,
// renamed, replaced by a new control with the same name, moved under the other root, or created
// after a miss.
TEST(ControlLookup, RememberedControlIsCheckedAgainstTheWindowAtEveryUse)
{
    const struct {
        const char* name;
        std::function<void(Window&)> change;
    } cases[] = {
        {"nothing changes", [](Window&) {}},
        {"control deleted", [](Window& w) { delete w.edit; }},
        {"control renamed", [](Window& w) { w.edit->setObjectName(QStringLiteral("Edit_W")); }},
        {"another control takes the name",
         [](Window& w) {
             w.edit->setObjectName(QStringLiteral("Edit_W"));
             (new QLineEdit(w.page))->setObjectName(QStringLiteral("Edit_V"));
         }},
        {"control moved to another window", [](Window& w) { w.edit->setParent(w.elsewhere.get()); }},
        {"control created after a miss",
         [](Window& w) {
             delete w.edit;
             // This miss comes before the new control exists; a later look-up must still find the
             // control created after it.
             ASSERT_EQ(findNamedChild<QLineEdit>(w.root.get(), QStringLiteral("Edit_V")), nullptr);
             (new QLineEdit(w.page))->setObjectName(QStringLiteral("Edit_V"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        ASSERT_EQ(findNamedChild<QLineEdit>(w.root.get(), QStringLiteral("Edit_V")), w.edit);
        c.change(w);
        EXPECT_EQ(findNamedChild<QLineEdit>(w.root.get(), QStringLiteral("Edit_V")),
                  w.root->findChild<QLineEdit*>(QStringLiteral("Edit_V")));
    }
}

// The result depends on both the requested type and the root: each window gets its own edit, and
// "Label_V" asked for as a QLineEdit gives null although a QLabel has that name.
TEST(ControlLookup, TypeAndWindowArePartOfTheName)
{
    Window first;
    Window second;
    EXPECT_EQ(findNamedChild<QLineEdit>(first.root.get(), QStringLiteral("Edit_V")), first.edit);
    EXPECT_EQ(findNamedChild<QLineEdit>(second.root.get(), QStringLiteral("Edit_V")), second.edit);
    EXPECT_EQ(findNamedChild<QWidget>(first.root.get(), QStringLiteral("Label_V")), first.label);
    EXPECT_EQ(findNamedChild<QLineEdit>(first.root.get(), QStringLiteral("Label_V")), nullptr) << "a label is no edit";
    EXPECT_EQ(findNamedChild<QLabel>(first.root.get(), QStringLiteral("Label_V")), first.label);
}

// A window that goes and another made at the same place in memory share nothing.
TEST(ControlLookup, NewWindowDoesNotSeeTheControlsOfAGoneOne)
{
    // Twenty windows are created and destroyed in turn and may reuse the same addresses; each must
    // still get its own edit, never a control remembered from a window that is gone.
    for (int i = 0; i < 20; ++i) {
        Window w;
        ASSERT_EQ(findNamedChild<QLineEdit>(w.root.get(), QStringLiteral("Edit_V")), w.edit);
    }
}

}  // namespace
