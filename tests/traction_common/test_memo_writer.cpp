// A result memo as its writer leaves it: the new lines, the caret at the start with nothing
// selected, the view at the top, and the same picture as the memo given the text outright,
// whatever a user did to the memo before.
#include "traction_common/page_controls.h"
#include "traction_common/result_controls.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zvk;

namespace {

QStringList numbered(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1 %2: %3").arg(prefix).arg(i).arg(QString(i % 7 * 9, QLatin1Char('x')));
    return out;
}

// A page with a memo built as the windows build theirs; small, so that long text scrolls.
struct MemoPage {
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    QPlainTextEdit* memo = addMemo(page.get(), QStringLiteral("Memo_test"), {}, QRect(4, 4, 240, 90));

    MemoPage() { page->resize(260, 110); }

    void write(const QStringList& lines, bool clear = true)
    {
        MemoWriter writer(memo);
        if (clear)
            writer.clear();
        for (const QString& line : lines)
            writer.add(line);
    }

    void expectShowsFirstLines(const QStringList& lines) const
    {
        EXPECT_EQ(memoLines(memo), lines);
        const QTextCursor caret = memo->textCursor();
        EXPECT_EQ(caret.position(), 0);
        EXPECT_FALSE(caret.hasSelection());
        EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
        EXPECT_FALSE(memo->document()->isUndoAvailable());
    }
};

// What a user can do to a memo between two showings.
struct UserAction {
    const char* name;
    std::function<void(QPlainTextEdit*)> act;
};

TEST(MemoWriter, ReplacedLinesShowFromTheStartWhateverTheUserDid)
{
    const std::vector<UserAction> actions{
        {"nothing", [](QPlainTextEdit*) {}},
        {"scrolled down and right",
         [](QPlainTextEdit* m) {
             m->verticalScrollBar()->setValue(m->verticalScrollBar()->maximum());
             m->horizontalScrollBar()->setValue(m->horizontalScrollBar()->maximum());
         }},
        {"put the caret in the middle",
         [](QPlainTextEdit* m) {
             QTextCursor c = m->textCursor();
             c.setPosition(40);
             m->setTextCursor(c);
         }},
        {"put the caret at the very end", [](QPlainTextEdit* m) { m->moveCursor(QTextCursor::End); }},
        {"selected everything", [](QPlainTextEdit* m) { m->selectAll(); }},
    };
    for (const UserAction& action : actions) {
        SCOPED_TRACE(action.name);
        MemoPage p;
        p.page->show();
        p.write(numbered(QStringLiteral("old"), 20));
        action.act(p.memo);
        const QStringList lines = numbered(QStringLiteral("new"), 14);
        p.write(lines);
        p.expectShowsFirstLines(lines);
    }
}

TEST(MemoWriter, EmptyingAndAppending)
{
    MemoPage p;
    // First lines into an empty memo, then more added by a writer that does not clear.
    p.write({QStringLiteral("a"), QStringLiteral("b")});
    p.expectShowsFirstLines({QStringLiteral("a"), QStringLiteral("b")});
    p.write({QStringLiteral("c")}, false);
    p.expectShowsFirstLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    // Cleared with no lines after: the memo is empty once the writer is done.
    p.write({});
    EXPECT_TRUE(p.memo->document()->isEmpty());
    p.expectShowsFirstLines({});

    // A memo of one empty line takes a line after it.
    p.write({QString()});
    p.write({QStringLiteral("z")}, false);
    p.expectShowsFirstLines({QString(), QStringLiteral("z")});

    // A fault ends the showing: the lines written before it stay.
    try {
        MemoWriter writer(p.memo);
        writer.clear();
        writer.add(QStringLiteral("до ошибки"));
        throw 1;
    } catch (int) {
    }
    p.expectShowsFirstLines({QStringLiteral("до ошибки")});
}

TEST(MemoWriter, LooksAsTheMemoGivenItsTextOutright)
{
    MemoPage written;
    MemoPage given;
    const QStringList lines = numbered(QStringLiteral("строка"), 12);
    written.write(numbered(QStringLiteral("прежняя"), 30));
    written.memo->verticalScrollBar()->setValue(5);
    written.write(lines);
    given.memo->setPlainText(lines.join(QLatin1Char('\n')));
    written.page->show();
    given.page->show();
    EXPECT_EQ(written.memo->grab().toImage(), given.memo->grab().toImage());
}

}  // namespace
