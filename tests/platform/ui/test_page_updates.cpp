#include "platform/ui/page_updates.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text a label had when it was painted.
class PaintLog : public QObject {
public:
    QStringList painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

// A window with three pages, each holding a label; the last label comes after the pages are
// covered, as a tab's contents do.
struct PagedWindow {
    QWidget window;
    QTabWidget* tabs = new QTabWidget(&window);
    QList<QLabel*> labels;
    PaintLog log;

    PagedWindow()
    {
        QLocale::setDefault(QLocale(QLocale::C));
        window.resize(400, 300);
        (new QVBoxLayout(&window))->addWidget(tabs);
        for (int i = 0; i < 3; ++i)
            tabs->addTab(new QWidget, QStringLiteral("Page %1").arg(i));
        labels << new QLabel(QStringLiteral("zero"), tabs->widget(0)) << new QLabel(QStringLiteral("one"), tabs->widget(1));
        zvk::keepHiddenPagesQuiet(tabs);
        labels << new QLabel(QStringLiteral("two"), tabs->widget(2));
        for (QLabel* label : labels)
            label->installEventFilter(&log);
    }

    // Whether updates are on for each page's label, which is where a page left disabled shows.
    QList<bool> labelsUpdating() const
    {
        QList<bool> out;
        for (QLabel* label : labels)
            out << label->updatesEnabled();
        return out;
    }
};

QList<bool> onlyCurrent(int current)
{
    QList<bool> out{false, false, false};
    out[current] = true;
    return out;
}

}  // namespace

// Off screen as when a calculation runs in a window not yet shown, and on screen.
class PageUpdates : public ::testing::TestWithParam<bool> {};

TEST_P(PageUpdates, OnlyTheCurrentPageUpdatesThroughAnyRunOfChanges)
{
    const bool onScreen = GetParam();
    PagedWindow w;
    if (onScreen) {
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    }
    EXPECT_EQ(w.labelsUpdating(), onlyCurrent(0));
    for (int page : {2, 1, 0, 2, 0}) {
        w.tabs->setCurrentIndex(page);
        EXPECT_EQ(w.labelsUpdating(), onlyCurrent(page)) << "after a change to page " << page;
    }
    // A window hidden and shown again keeps its current page updating.
    w.window.hide();
    w.tabs->setCurrentIndex(1);
    w.window.show();
    EXPECT_EQ(w.labelsUpdating(), onlyCurrent(1));
}

INSTANTIATE_TEST_SUITE_P(Window, PageUpdates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shown" : "NeverShown"; });

TEST(PageUpdatesPainting, ALabelChangedWhileItsPageWasHiddenIsPaintedWithItsNewText)
{
    PagedWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    w.tabs->setCurrentIndex(2);
    QApplication::processEvents();
    w.tabs->setCurrentIndex(0);
    QApplication::processEvents();

    w.labels[2]->setText(QStringLiteral("two, changed"));
    w.log.painted.clear();
    w.tabs->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_FALSE(w.log.painted.isEmpty());
    EXPECT_EQ(w.log.painted.last(), QStringLiteral("two, changed"));
}
