// Results that know the inputs they were computed from: which widget changed, and which results
// that makes older.
#include "platform/computed_results.h"
#include "platform/numeric_edit.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zvk;

namespace {

// Three numeric edits a, b, c on one page, watched, with results over them.
struct Page {
    Page()
    {
        for (TspSkinNumericEdit** e : {&a, &b, &c})
            *e = new TspSkinNumericEdit(&root);
        revision.watch(&root);
    }
    QWidget root;
    TspSkinNumericEdit* a = nullptr;
    TspSkinNumericEdit* b = nullptr;
    TspSkinNumericEdit* c = nullptr;
    InputRevision revision;
    ComputedResults results{revision};

    // A computation reading `inputs` and writing `output` with `value`, result `key`.
    void compute(const QString& key, std::initializer_list<const QWidget*> inputs, TspSkinNumericEdit* output, double value)
    {
        results.begin();
        for (const QWidget* input : inputs)
            results.noteRead(input);
        output->setValue(value);
        results.computed(key, output);
    }
};

}  // namespace

TEST(InputRevisionChanges, NameTheWidgetOnlyForACountedChange)
{
    QWidget root;
    auto* edit = new TspSkinNumericEdit(&root);
    auto* list = new QComboBox(&root);
    list->addItems({"x", "y"});
    auto* skipped = new QWidget(&root);
    auto* ignoredEdit = new TspSkinNumericEdit(skipped);
    InputRevision revision;
    revision.ignore(skipped);
    revision.watch(&root);
    QSignalSpy named(&revision, &InputRevision::inputChanged);

    edit->setValue(2);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.takeFirst().at(0).value<QWidget*>(), edit);
    edit->setValue(2);  // the same value again
    list->setCurrentIndex(1);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.takeFirst().at(0).value<QWidget*>(), list);
    ignoredEdit->setValue(5);
    {
        const InputRevision::Quiet quiet(revision);
        edit->setValue(3);
    }
    EXPECT_TRUE(named.isEmpty());
    EXPECT_EQ(revision.current(), 2u);
}

TEST(ComputedResults, OlderOnceAnInputItReadChanged)
{
    const struct {
        const char* change;
        std::function<void(Page&)> act;
        bool sumOlder;
        bool productOlder;
    } cases[] = {
        {"nothing", [](Page&) {}, false, false},
        // The product read the sum as it stands; it follows once the sum is computed again.
        {"an input of the sum", [](Page& p) { p.a->setValue(10); }, true, false},
        // The product reads the sum: the sum computed again to another value makes it older.
        {"sum computed again to another value",
         [](Page& p) {
             p.a->setValue(10);
             p.compute("sum", {p.a}, p.b, 10);
         },
         false, true},
        {"sum computed again to the same value", [](Page& p) { p.compute("sum", {p.a}, p.b, 1); }, false, false},
        {"the same value set again", [](Page& p) { p.a->setValue(1); }, false, false},
        {"product forgotten, then its input changed",
         [](Page& p) {
             p.results.forget("product");
             p.b->setValue(7);
         },
         false, false},
    };
    for (const auto& c : cases) {
        Page p;
        p.a->setValue(1);
        p.compute("sum", {p.a}, p.b, 1);
        // Reads what it writes, too: a result is not among its own inputs.
        p.compute("product", {p.b, p.c}, p.c, 2);
        c.act(p);
        EXPECT_EQ(p.results.olderThanInputs("sum"), c.sumOlder) << c.change;
        EXPECT_EQ(p.results.olderThanInputs("product"), c.productOlder) << c.change;
    }
}

TEST(ComputedResults, NeverComputedIsNotOlderAndEachChangeIsAnnounced)
{
    Page p;
    p.a->setValue(4);
    EXPECT_FALSE(p.results.isComputed("sum"));
    EXPECT_FALSE(p.results.olderThanInputs("sum"));

    p.compute("sum", {p.a}, p.b, 4);
    p.results.begin();  // the next computation reads afresh
    p.results.computed("constant", p.c);
    QSignalSpy older(&p.results, &ComputedResults::becameOlder);
    p.a->setValue(5);
    p.a->setValue(6);
    EXPECT_EQ(older.size(), 2);
    EXPECT_EQ(older.at(0).at(0).toString(), QStringLiteral("sum"));
    EXPECT_FALSE(p.results.olderThanInputs("constant"));
}
