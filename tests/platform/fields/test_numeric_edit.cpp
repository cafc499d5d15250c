#include "formulas/number_format.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"

#include <QApplication>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

// Failing rows show the text, not the bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using ValueType = TspSkinNumericEdit::ValueType;

namespace {

// The user's locale for these tests: a decimal comma.
class NumericEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

    // What the user does: type into the field, then leave it.
    static void type(TspSkinNumericEdit& edit, const QString& text)
    {
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(&edit, text);
    }
    static void leave(TspSkinNumericEdit& edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
    }

private:
    QLocale saved_;
};

}  // namespace

TEST_F(NumericEditTest, FreshEditShowsTheFormTextZero)
{
    TspSkinNumericEdit edit;
    EXPECT_STREQ(edit.metaObject()->className(), "TspSkinNumericEdit");
    EXPECT_EQ(edit.Text(), "0");
    EXPECT_EQ(edit.Value(), 0.0);
    EXPECT_EQ(edit.Decimals(), 2);
    EXPECT_EQ(edit.valueType(), ValueType::Float);
}

TEST_F(NumericEditTest, SetValueKeepsTheFullDoubleAndShowsItRounded)
{
    struct Case {
        ValueType type;
        int decimals;
        double set;
        double value;  // what Value() gives afterwards
        const char* text;
    };
    const Case cases[] = {
        {ValueType::Float, 1, 12.345, 12.345, "12,3"},
        {ValueType::Float, 3, 0.75, 0.75, "0,750"},
        {ValueType::Float, 2, 62.0, 62.0, "62,00"},
        {ValueType::Float, 1, 0.0, 0.0, "0,0"},  // passes a text check against "0"
        {ValueType::Float, 2, 0.125, 0.125, "0,13"},
        {ValueType::Float, 1, -3.96, -3.96, "-4,0"},
        {ValueType::Float, 2, 1234567.891, 1234567.891, "1234567,89"},
        {ValueType::Float, 0, 2.5, 2.5, "3"},
        {ValueType::Integer, 0, 2300.0, 2300.0, "2300"},
        {ValueType::Integer, 2, 1890.6, 1891.0, "1891"},  // decimals do not apply
        {ValueType::Integer, 0, 2.5, 2.0, "2"},           // halves to even
        {ValueType::Integer, 0, -0.4, 0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << " into decimals " << c.decimals);
        TspSkinNumericEdit edit(c.type, c.decimals);
        edit.setValue(c.set);
        EXPECT_EQ(edit.Value(), c.value);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
    }
}

TEST_F(NumericEditTest, ValuesPassOnUnroundedEvenAfterTheUserVisitsTheField)
{
    TspSkinNumericEdit edit(ValueType::Float, 1);
    edit.setValue(1234.56789);
    leave(edit);  // focus passed through without typing
    EXPECT_EQ(edit.Value(), 1234.56789);
    EXPECT_EQ(edit.Text(), "1234,6");
}

TEST_F(NumericEditTest, TypedTextCountsAtOnceAndIsRewrittenOnLeaving)
{
    struct Case {
        ValueType type;
        int decimals;
        const char* typed;
        const char* shown;  // what the edit took of the keystrokes
        double whileTyping;
        const char* textAfterLeaving;
        double valueAfterLeaving;
    };
    const Case cases[] = {
        {ValueType::Float, 1, "2,75", "2,75", 2.75, "2,8", 2.8},
        {ValueType::Float, 1, "2.75", "2.75", 2.75, "2,8", 2.8},  // either separator
        {ValueType::Float, 3, "0", "0", 0.0, "0,000", 0.0},
        {ValueType::Float, 2, "-1,5", "-1,5", -1.5, "-1,50", -1.5},
        {ValueType::Float, 2, ",5", ",5", 0.5, "0,50", 0.5},
        // An exponent counts once typed; keystrokes that cannot be part of a number are dropped.
        {ValueType::Float, 2, "1e3", "1e3", 1000.0, "1000,00", 1000.0},
        {ValueType::Float, 2, " 7,5 ", "7,5", 7.5, "7,50", 7.5},
        {ValueType::Float, 2, "1.2.3", "1.23", 1.23, "1,23", 1.23},
        {ValueType::Float, 2, "1,2.3", "1,23", 1.23, "1,23", 1.23},
        {ValueType::Float, 2, "5-3", "53", 53.0, "53,00", 53.0},
        {ValueType::Float, 2, "--1", "-1", -1.0, "-1,00", -1.0},
        {ValueType::Integer, 0, "1500", "1500", 1500.0, "1500", 1500.0},
        // The separator is refused aloud (AWholeNumberEditRefusesAFractionAloud).
        {ValueType::Integer, 0, "1000,", "1000", 1000.0, "1000", 1000.0},
        // Text the edit cannot read stays as typed; the value is 0 meanwhile.
        {ValueType::Float, 2, "", "", 0.0, "", 0.0},
        {ValueType::Float, 2, "abc", "", 0.0, "", 0.0},
        {ValueType::Float, 2, "-", "-", 0.0, "-", 0.0},
        {ValueType::Float, 2, "-.", "-.", 0.0, "-.", 0.0},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << '"');
        TspSkinNumericEdit edit(c.type, c.decimals);
        edit.setValue(42.0);
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit.Value(), c.whileTyping);
        leave(edit);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.textAfterLeaving));
        EXPECT_EQ(edit.Value(), c.valueAfterLeaving);
    }
}

TEST_F(NumericEditTest, KeystrokesCountTheTextAroundTheCaret)
{
    struct Case {
        const char* start;  // set by code
        int caret;          // -1: the whole text selected
        const char* typed;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"-12", 0, "5,-", "-12", -12.0},         // nothing in front of the minus
        {"-12", 1, "-5", "-512", -512.0},
        {"12", 0, "-", "-12", -12.0},
        {"12", 1, "-", "12", 12.0},
        {"1,5", 3, ".25", "1,525", 1.525},      // one separator in the whole text
        {"1,5", -1, "2.5", "2.5", 2.5},         // the selection's separator goes with it
        {"1,5E+20", 0, "x,-", "-1,5E+20", -1.5e20},  // a text set by code stays as it is
        {"1,5E+20", 7, "0", "1,5E+200", 1.5e200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.typed);
        TspSkinNumericEdit edit(ValueType::Float, 2);
        edit.setText(QString::fromUtf8(c.start));
        if (c.caret < 0)
            edit.selectAll();
        else
            edit.setCursorPosition(c.caret);
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit.Value(), c.value);
    }
}

namespace {

// The ways a text arrives at once.
enum class Arrival { Paste, Drop, InputMethod };

const char* arrivalName(Arrival a)
{
    switch (a) {
    case Arrival::Paste: return "pasted";
    case Arrival::Drop: return "dropped";
    case Arrival::InputMethod: return "committed by an input method";
    }
    return "";
}

// Sends `text` into the edit where its caret or selection stands (a drop: at its first character).
void arrive(TspSkinNumericEdit& edit, Arrival how, const QString& text, zvk::RecordingUiService& ui)
{
    switch (how) {
    case Arrival::Paste:
        ui.pasteText = text;
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Arrival::Drop: {
        QMimeData dragged;
        dragged.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    case Arrival::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit, &commit);
        break;
    }
    }
}

}  // namespace

// A text that arrives at once inserts what it is only when the text it makes is one number;
// otherwise nothing of it is kept, whatever could have been typed of it.
TEST_F(NumericEditTest, TextArrivingAtOnceMustMakeOneNumberWhereItLands)
{
    struct Case {
        ValueType type;
        const char* start;
        int caret;  // -1: the whole text selected
        const char* pasted;
        const char* text;  // nullptr: refused, the edit as it was
    };
    const Case cases[] = {
        {ValueType::Float, "", 0, " -1 234,5 кН", nullptr},
        {ValueType::Float, "12", 2, "-3.5.6", nullptr},
        {ValueType::Float, "-12", 3, "abc", nullptr},
        {ValueType::Float, "12", 2, "5", "125"},
        {ValueType::Float, "12", 1, " 5 ", "152"},
        {ValueType::Float, "1,", 2, "5", "1,5"},
        {ValueType::Float, "12", 2, ",5", "12,5"},
        {ValueType::Float, "12", 0, "−", "-12"},
        {ValueType::Float, "1,5", 3, ",5", nullptr},  // a second separator
        {ValueType::Float, "-12", 0, "3", nullptr},   // digits in front of the minus
        {ValueType::Float, "1,5", 3, "e3", nullptr},  // an exponent only as the whole text
        {ValueType::Float, "1,5", 3, "2e3", nullptr},
        {ValueType::Float, "1,5", -1, "2e3", "2e3"},
        {ValueType::Integer, "", 0, "1 500", nullptr},
        {ValueType::Integer, "12", 2, ",5", nullptr},
        {ValueType::Integer, "12", 2, "5", "125"},
        {ValueType::Integer, "12", 2, "1e3", nullptr},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        for (const Arrival how : {Arrival::Paste, Arrival::InputMethod}) {
            if (how == Arrival::InputMethod && QString::fromUtf8(c.pasted).size() == 1)
                continue;  // one character from an input method is a keystroke
            SCOPED_TRACE(testing::Message() << c.start << " + " << c.pasted << " " << arrivalName(how));
            TspSkinNumericEdit edit(c.type, 2);
            edit.setText(QString::fromUtf8(c.start));
            if (c.caret < 0)
                edit.selectAll();
            else
                edit.setCursorPosition(c.caret);
            const double before = edit.Value();
            arrive(edit, how, QString::fromUtf8(c.pasted), rec.service);
            EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text ? c.text : c.start));
            if (!c.text) {
                EXPECT_EQ(edit.Value(), before);
            }
        }
    }

    // The context menu's paste judges alike.
    TspSkinNumericEdit edit(ValueType::Float, 2);
    auto menuPaste = [&edit] {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
            return a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
        });
        ASSERT_NE(paste, actions.end());
        (*paste)->trigger();
        menu->close();
    };
    edit.setText(QString());
    rec->pasteText = QStringLiteral("2.5x");
    menuPaste();
    EXPECT_EQ(edit.Text(), "");
    rec->pasteText = QStringLiteral("2.5");
    menuPaste();
    EXPECT_EQ(edit.Text(), "2.5");
    EXPECT_EQ(edit.Value(), 2.5);

    // An input method's commit that replaces text around the caret is judged on what it leaves,
    // and one refused replaces nothing.
    const struct {
        const char* committed;
        const char* text;
    } replacements[] = {{"25", "1,25"}, {"2x", "1,5"}, {"x", "1,5"}};
    for (const auto& r : replacements) {
        SCOPED_TRACE(r.committed);
        edit.setText(QStringLiteral("1,5"));
        edit.end(false);
        QInputMethodEvent replace;
        replace.setCommitString(QString::fromUtf8(r.committed), -1, 1);
        QApplication::sendEvent(&edit, &replace);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(r.text));
    }
}

// A text that arrives at once is one number: blanks around it dropped, "." or "," as the
// separator, an optional exponent, a minus as spreadsheets and word processors copy it; any
// other text, a fraction in a whole-number edit or a number beyond the edit's bounds is refused
// whole and the edit keeps its text and value.
TEST_F(NumericEditTest, TextArrivingAtOnceIsOneNumberOrRefusedWhole)
{
    enum class Edit { Float, Integer, Motors, Fraction };  // motors: whole, 1 to 2; fraction: 0.001 to 1
    struct Case {
        Edit edit;
        const char* pasted;
        const char* text;  // after the paste; nullptr: refused, the edit as it was
        double value;
    };
    const Case cases[] = {
        {Edit::Float, "1e3", "1e3", 1000.0},
        {Edit::Float, "1,5E+03", "1,5E+03", 1500.0},
        {Edit::Float, " 2.5e-2 ", "2.5e-2", 0.025},
        {Edit::Float, "-4E2", "-4E2", -400.0},
        {Edit::Float, "12,5", "12,5", 12.5},
        {Edit::Float, "18000.0", "18000.0", 18000.0},
        {Edit::Float, "−5", "-5", -5.0},  // U+2212
        {Edit::Float, "–5", "-5", -5.0},  // U+2013
        {Edit::Float, "−1,5e3", "-1,5e3", -1500.0},
        {Edit::Float, "\u00a012,5\u202f", "12,5", 12.5},
        {Edit::Float, "12,5\r\n", "12,5", 12.5},
        {Edit::Float, "12,5\t", "12,5", 12.5},
        {Edit::Float, "1e309", nullptr, 0},
        {Edit::Float, "1e-400", nullptr, 0},
        {Edit::Float, "1e3 кг", nullptr, 0},
        {Edit::Float, "1e3e4", nullptr, 0},
        {Edit::Float, "1,500.5", nullptr, 0},
        {Edit::Float, "1.500,5", nullptr, 0},
        {Edit::Float, "1,5е3", nullptr, 0},  // a Cyrillic е
        {Edit::Float, "1,5Е+03", nullptr, 0},
        {Edit::Float, "0x10", nullptr, 0},
        {Edit::Float, "1,5 E3", nullptr, 0},
        {Edit::Float, "1 500", nullptr, 0},
        {Edit::Float, "1e+", nullptr, 0},
        {Edit::Float, "e5", nullptr, 0},
        {Edit::Float, "+5", nullptr, 0},
        {Edit::Float, "--5", nullptr, 0},
        {Edit::Float, "5-", nullptr, 0},
        {Edit::Float, "-", nullptr, 0},
        {Edit::Float, ",", nullptr, 0},
        {Edit::Float, " ", nullptr, 0},
        {Edit::Integer, "1e3", "1000", 1000.0},
        {Edit::Integer, "1,5E+03", "1500", 1500.0},
        {Edit::Integer, "18000", "18000", 18000.0},
        {Edit::Integer, "-250", "-250", -250.0},
        {Edit::Integer, "−250", "-250", -250.0},
        {Edit::Integer, "18000\r\n", "18000", 18000.0},
        {Edit::Integer, "1e309", nullptr, 0},
        {Edit::Integer, "1e308", nullptr, 0},
        {Edit::Integer, "1,25e1", nullptr, 0},
        {Edit::Integer, "1e10", nullptr, 0},
        {Edit::Integer, "12,5", nullptr, 0},
        {Edit::Integer, "18000,0", nullptr, 0},
        {Edit::Integer, "1.5", nullptr, 0},
        {Edit::Integer, "2147483648", nullptr, 0},
        {Edit::Motors, "2", "2", 2.0},
        {Edit::Motors, "2e0", "2", 2.0},
        {Edit::Motors, "1,5e3", nullptr, 0},
        {Edit::Motors, "5", nullptr, 0},
        {Edit::Motors, "0", nullptr, 0},
        {Edit::Fraction, "0,5", "0,5", 0.5},
        {Edit::Fraction, "1", "1", 1.0},
        {Edit::Fraction, "1,5", nullptr, 0},
        {Edit::Fraction, "0", nullptr, 0},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        for (const Arrival how : {Arrival::Paste, Arrival::Drop, Arrival::InputMethod}) {
            if (how == Arrival::InputMethod && QString::fromUtf8(c.pasted).size() == 1)
                continue;  // one character from an input method is a keystroke
            SCOPED_TRACE(testing::Message() << arrivalName(how) << " " << c.pasted << " into edit " << int(c.edit));
            const bool whole = c.edit == Edit::Integer || c.edit == Edit::Motors;
            TspSkinNumericEdit edit(whole ? ValueType::Integer : ValueType::Float, 2);
            if (c.edit == Edit::Motors) {
                edit.setMinValue(1);
                edit.setMaxValue(2);
            } else if (c.edit == Edit::Fraction) {
                edit.setMinValue(0.001);
                edit.setMaxValue(1);
            }
            // Over the whole text of an edit that shows 1; dropped on an empty edit.
            const QString start = how == Arrival::Drop ? QString() : QStringLiteral("1");
            edit.setText(start);
            edit.selectAll();
            const double before = edit.Value();
            arrive(edit, how, QString::fromUtf8(c.pasted), rec.service);
            const QString text = c.text ? QString::fromUtf8(c.text) : start;
            const double value = c.text ? c.value : before;
            EXPECT_EQ(edit.Text(), text);
            EXPECT_EQ(edit.Value(), value);
            if (!text.isEmpty()) {
                EXPECT_EQ(edit.checkedValue(), value);
            }
        }
    }
}

// Typed key by key, an exponent stands as typed in a float edit and counts once it is whole; a
// whole-number edit drops the letter as any other key that is no digit.
TEST_F(NumericEditTest, TypedExponentsCountAsTheNumberTheyMean)
{
    struct Case {
        ValueType type;
        const char* keys;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {ValueType::Float, "1e3", "1e3", 1000.0},
        {ValueType::Float, "1,5E+03", "1,5E+03", 1500.0},
        {ValueType::Float, "2e-1", "2e-1", 0.2},
        {ValueType::Float, "1e", "1e", 0.0},
        {ValueType::Float, "1e309", "1e30", 1e30},
        {ValueType::Float, "e5", "5", 5.0},
        {ValueType::Float, "1e3,5", "1e35", 1e35},
        {ValueType::Float, "1e3e4", "1e34", 1e34},
        // The letter is refused aloud (AWholeNumberEditRefusesAFractionAloud).
        {ValueType::Integer, "1e", "1", 1.0},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        // From the keyboard, and from an input method committing one character at a time.
        for (const bool inputMethod : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.keys << (inputMethod ? " by an input method" : ""));
            TspSkinNumericEdit edit(c.type, 2);
            if (inputMethod) {
                edit.selectAll();
                for (const QChar key : QString::fromUtf8(c.keys)) {
                    QInputMethodEvent commit;
                    commit.setCommitString(key);
                    QApplication::sendEvent(&edit, &commit);
                }
            } else {
                type(edit, QString::fromUtf8(c.keys));
            }
            EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
            EXPECT_EQ(edit.Value(), c.value);
        }
    }
}

// A whole-number edit cannot take a separator or an exponent letter; dropped in silence, the key
// would let the digits typed after it make another number ("477,5" would stand as 4775), so the
// edit says so, naming its field. A float edit takes them without a word.
TEST_F(NumericEditTest, AWholeNumberEditRefusesAFractionAloud)
{
    const QString refusal = QStringLiteral("Поле «Полная масса (кг)» принимает только целые числа: знак «%1» не принят.");
    struct Case {
        const char* name;
        ValueType type;
        const char* keys;
        const char* text;
        const char* refused;  // the key named in the message; nullptr: no message
    };
    const Case cases[] = {
        {"comma", ValueType::Integer, "18000,", "18000", ","},
        {"point", ValueType::Integer, "18000.", "18000", "."},
        {"separator over the whole text", ValueType::Integer, ",", "0", ","},
        {"exponent letter", ValueType::Integer, "1E", "1", "E"},
        {"whole number", ValueType::Integer, "-18000", "-18000", nullptr},
        {"letters other than an exponent", ValueType::Integer, "12x", "12", nullptr},
        {"float edit", ValueType::Float, "477,5", "477,5", nullptr},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        // From the keyboard, and from an input method committing one character at a time.
        for (const bool inputMethod : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (inputMethod ? " by an input method" : ""));
            TspSkinNumericEdit edit(c.type, 2);
            zvk::setFieldCaption(&edit, QStringLiteral("Полная масса (кг):"));
            edit.selectAll();
            rec->clear();
            for (const QChar key : QString::fromUtf8(c.keys)) {
                if (inputMethod) {
                    QInputMethodEvent commit;
                    commit.setCommitString(key);
                    QApplication::sendEvent(&edit, &commit);
                } else {
                    QTest::keyClicks(&edit, QString(key));
                }
            }
            EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
            EXPECT_EQ(rec->texts(), c.refused ? QStringList{refusal.arg(QString::fromUtf8(c.refused))} : QStringList{});
        }
    }
}

// Digits beyond the range of the edit's number would read as 0 while they show: typing, pasting
// or dropping them is refused whole, and the edit keeps its text and value.
TEST_F(NumericEditTest, TextBeyondTheRangeOfANumberIsRefused)
{
    const QString nines(10000, QLatin1Char('9'));
    const QString e308 = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    struct Case {
        const char* name;
        ValueType type;
        QString start;
        QString typed;  // a keystroke when one character, a paste otherwise
        double value;
    };
    const Case cases[] = {
        {"10,000 nines pasted into an empty edit", ValueType::Float, QString(), nines, 0.0},
        {"10,000 nines pasted after a number", ValueType::Float, QStringLiteral("12"), nines, 12.0},
        {"one more digit than a double holds", ValueType::Float, e308, QStringLiteral("0"), 1e308},
        {"a set text in exponent form made too large", ValueType::Float, QStringLiteral("1,5E+308"), QStringLiteral("0"), 1.5e308},
        {"an integer beyond its range", ValueType::Integer, QStringLiteral("2147483647"), QStringLiteral("0"), 2147483647.0},
    };
    zvk::ScopedRecordingUi rec;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TspSkinNumericEdit edit(c.type, 2);
        edit.setText(c.start);
        edit.end(false);
        if (c.typed.size() == 1) {
            QTest::keyClicks(&edit, c.typed);
        } else {
            rec->pasteText = c.typed;
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(edit.Text(), c.start);
        EXPECT_EQ(edit.Value(), c.value);
        if (!c.start.isEmpty()) {
            EXPECT_EQ(edit.checkedValue(), c.value);
        }
    }

    // A drop alike.
    TspSkinNumericEdit edit(ValueType::Float, 2);
    edit.setText(QStringLiteral("7"));
    QMimeData dragged;
    dragged.setText(nines);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
    EXPECT_EQ(edit.Text(), "7");
    EXPECT_EQ(edit.Value(), 7.0);
}

TEST_F(NumericEditTest, ZeroTextCheckSeesOnlyTheTextAsShown)
{
    TspSkinNumericEdit edit(ValueType::Float, 1);
    EXPECT_EQ(edit.Text(), "0");  // form text: caught by a text check
    type(edit, "0");
    EXPECT_EQ(edit.Text(), "0");  // typed and still focused: caught
    leave(edit);
    EXPECT_EQ(edit.Text(), "0,0");  // rewritten: passes the text check, value 0
    EXPECT_EQ(edit.Value(), 0.0);
}

TEST_F(NumericEditTest, ReadingTheTextOfABadEditRaisesTheConversionError)
{
    zvk::ScopedRecordingUi rec;
    struct Case {
        ValueType type;
        const char* text;  // typed, or set by code
        bool typed;
        const char* error;  // nullptr: reads as the value
    };
    const Case cases[] = {
        {ValueType::Float, "", true, "'' is not a valid floating point value"},
        {ValueType::Float, "-", true, "'-' is not a valid floating point value"},
        {ValueType::Float, "1.5", true, nullptr},
        {ValueType::Float, "1,5E+20", false, nullptr},
        {ValueType::Float, "1,5 m", false, "'1,5 m' is not a valid floating point value"},
        {ValueType::Integer, "1000,5", false, "'1000,5' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TspSkinNumericEdit edit(c.type, 3);
        edit.setValue(7.0);
        if (c.typed) {
            type(edit, QString::fromUtf8(c.text));
            leave(edit);
        } else {
            edit.setText(QString::fromUtf8(c.text));
        }
        rec->clear();
        double read = -1.0;
        EXPECT_EQ(zvk::runHandler([&] { read = edit.checkedValue(); }), c.error == nullptr);
        if (c.error)
            EXPECT_EQ(rec->lastText(), QString::fromUtf8(c.error));
        else
            EXPECT_EQ(read, edit.Value());
    }
}

TEST_F(NumericEditTest, SetTextShowsTheTextAsGivenAndReadsIt)
{
    TspSkinNumericEdit edit(ValueType::Float, 2);
    edit.setValue(5.0);
    edit.setText("0,449");
    EXPECT_EQ(edit.Text(), "0,449");
    EXPECT_EQ(edit.Value(), 0.449);
    edit.setText("0,449");  // the same text again still reads it
    EXPECT_EQ(edit.Value(), 0.449);
    edit.setText("0");
    EXPECT_EQ(edit.Text(), "0");
    EXPECT_EQ(edit.Value(), 0.0);
    edit.setText("1,5E+20");  // general format of a huge value
    EXPECT_EQ(edit.Text(), "1,5E+20");
    EXPECT_EQ(edit.Value(), 1.5e20);
    edit.setText("abc");
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(edit.Value(), 0.0);
}

TEST_F(NumericEditTest, BoundsClampOnlyWhenTheyDiffer)
{
    struct Case {
        double min;
        double max;
        double set;
        double value;
    };
    const Case cases[] = {
        {0.0, 1000.0, -5.0, 0.0},
        {0.0, 1000.0, 2000.0, 1000.0},
        {0.0, 1000.0, 12.5, 12.5},
        {0.001, 1.0, 0.0, 0.001},
        {0.0, 0.0, -5.0, -5.0},  // equal bounds: no clamping
        {3.0, 3.0, 7.0, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << " in [" << c.min << ", " << c.max << "]");
        TspSkinNumericEdit edit(ValueType::Float, 1);
        edit.setMinValue(c.min);
        edit.setMaxValue(c.max);
        edit.setValue(c.set);
        EXPECT_EQ(edit.Value(), c.value);
        EXPECT_EQ(edit.Text(), zvk::FormatFloat("0.0", c.value));
    }

    TspSkinNumericEdit motors(ValueType::Integer, 0);
    motors.setMinValue(1);
    motors.setMaxValue(2);
    motors.setValue(1);
    type(motors, "5");
    EXPECT_EQ(motors.Value(), 2.0);
    leave(motors);
    EXPECT_EQ(motors.Text(), "2");
}

TEST_F(NumericEditTest, ChangingDecimalsReshowsASetValue)
{
    TspSkinNumericEdit edit;
    edit.setValue(3.14159);
    EXPECT_EQ(edit.Text(), "3,14");
    edit.setDecimals(3);
    EXPECT_EQ(edit.Text(), "3,142");
    EXPECT_EQ(edit.Value(), 3.14159);

    TspSkinNumericEdit untouched;
    untouched.setDecimals(1);
    EXPECT_EQ(untouched.Text(), "0");  // the form text stays
}

TEST_F(NumericEditTest, ChangeSignalFollowsTextAndValue)
{
    TspSkinNumericEdit edit(ValueType::Float, 1);
    QSignalSpy spy(&edit, &TspSkinNumericEdit::valueChanged);
    edit.setValue(1.5);  // text changes
    edit.setValue(1.5);  // nothing changes
    edit.setValue(1.51); // same text, new value
    type(edit, "2");     // clearing and typing: two text changes
    ASSERT_EQ(spy.size(), 4);
    EXPECT_EQ(spy[0][0].toDouble(), 1.5);
    EXPECT_EQ(spy[1][0].toDouble(), 1.51);
    EXPECT_EQ(spy[3][0].toDouble(), 2.0);
}

TEST_F(NumericEditTest, HandlerThatRewritesItsOwnEditSettles)
{
    // An area handler writes height x width into the edit whose change runs it.
    TspSkinNumericEdit area(ValueType::Float, 2);
    int runs = 0;
    QObject::connect(&area, &TspSkinNumericEdit::valueChanged, [&] {
        ++runs;
        area.setValue(3.0 * 2.5);
    });
    type(area, "9");
    EXPECT_EQ(area.Value(), 7.5);
    EXPECT_EQ(area.Text(), "7,50");
    EXPECT_LT(runs, 10);
}

TEST_F(NumericEditTest, LeftClickEmitsClicked)
{
    TspSkinNumericEdit edit;
    QSignalSpy spy(&edit, &TspSkinNumericEdit::clicked);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::mouseClick(&edit, Qt::RightButton);
    EXPECT_EQ(spy.size(), 1);
}
