// Numbers as a new user types them into the numeric edits of the windows, under a decimal comma
// and a decimal point locale alike.
#include "shell_fixture.h"

#include "design/bus_gmp_proekt_window.h"
#include "hydromech/bus_gmp_window.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/ui_service.h"
#include "suspension/hkvoren_window.h"
#include "trolleybus/troll_window.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One target: a label for traces, a factory building a fresh window, and the object name of the
// numeric edit inside it.
struct WindowEdit {
    const char* window;
    std::function<QWidget*()> make;
    const char* edit;
};

// One typing case: the keys sent, the text the edit must then show, its Value(), and whether
// checkedValue() succeeds.
struct Typed {
    const char* keys;
    const char* text;
    double value;
    bool readable;  // the handlers' conversion of the text passes
};

TEST(TypedNumbers, EveryWindowTakesTheKeystrokesOfANumberOnly)
{
    const WindowEdit windows[] = {
        {"suspension load", [] { return new TForm_Hkvoren; }, "G_1"},
        {"design", [] { return new TForm_BUS_GMP_proekt; }, "spSkinNumericEdit_m_1_chelov"},
        {"engine tab", [] { return new TForm_Bus_GMP; }, "Limit_V"},
        {"trolleybus", [] { return new TForm_Troll; }, "spSkinNumericEdit_k_scepl"},
    };
    // The edit filters keystrokes. "abc" leaves nothing (value 0, conversion fails). In "1.2.3"
    // only the first separator is kept, giving "1.23". The leading space is dropped and "1e5"
    // keeps its exponent, giving 100000. Both "." and "," are accepted under each locale.
    const Typed cases[] = {
        {"10000.5", "10000.5", 10000.5, true},
        {"10000,5", "10000,5", 10000.5, true},
        {"-3.25", "-3.25", -3.25, true},
        {"1e5", "1e5", 100000.0, true},
        {"abc", "", 0.0, false},
        {"1.2.3", "1.23", 1.23, true},
        {" 12", "12", 12.0, true},
    };
    // A decimal-comma locale and the C locale; each window is built after setDefault, so it sees
    // the locale of its round.
    const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()};
    zvk::ScopedRecordingUi ui;
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        for (const WindowEdit& w : windows) {
            std::unique_ptr<QWidget> window(w.make());
            auto* edit = window->findChild<TspSkinNumericEdit*>(QString::fromLatin1(w.edit));
            ASSERT_NE(edit, nullptr) << w.window;
            for (const Typed& c : cases) {
                SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", " << w.window << ": \""
                                                << c.keys << '"');
                // Clears the previous case's text by keyboard, as a user would, so each case
                // starts from an empty edit.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Backspace);
                QTest::keyClicks(edit, QString::fromLatin1(c.keys));
                EXPECT_EQ(edit->Text(), QString::fromLatin1(c.text));
                EXPECT_EQ(edit->Value(), c.value);
                // Starts at -1, unlike every expected value, so a conversion that never assigns
                // cannot pass as readable.
                double checked = -1;
                // runHandler reports whether the handler completed; on a mismatch the last message
                // shown is printed.
                EXPECT_EQ(zvk::runHandler([&] { checked = edit->checkedValue(); }), c.readable)
                    << ui->lastText().toStdString();
                if (c.readable) {
                    EXPECT_EQ(checked, c.value);
                }
            }
        }
    }
    // Puts back the C locale so later tests do not inherit the Russian one.
    QLocale::setDefault(QLocale::c());
}

}  // namespace

// A separator typed into a whole-number edit is refused aloud, naming the field, in every window:
// dropped in silence, the digits typed after it would make another number ("18000,5" as 180005).
TEST_F(ShellTest, EveryWholeNumberEditRefusesASeparatorAloud)
{
    // Collected rather than asserted one by one, so a single report lists every failing window and
    // edit.
    QStringList faults;
    for (const Opening& opening : kOpenings) {
        QWidget* window = opening.window();
        for (TspSkinNumericEdit* edit : window->findChildren<TspSkinNumericEdit*>()) {
            // Only editable whole-number edits are expected to refuse a separator.
            if (edit->valueType() != TspSkinNumericEdit::ValueType::Integer || edit->isReadOnly())
                continue;
            // Saved and put back afterwards, so the shared windows keep their data for later
            // openings and tests.
            const QString before = edit->text();
            edit->setText(QStringLiteral("12"));
            // Moves the cursor to the end without selecting, so the comma is appended to "12"
            // instead of replacing it.
            edit->end(false);
            // Cleared so only the message caused by this one keystroke is compared.
            ui->clear();
            QTest::keyClicks(edit, QStringLiteral(","));
            const QStringList expected{QStringLiteral("Поле «%1» принимает только целые числа: знак «,» не принят.")
                                           .arg(zvk::fieldCaption(edit))};
            // A fault when the comma changed the text or the messages differ from exactly the one
            // expected.
            if (edit->text() != QStringLiteral("12") || ui->texts() != expected)
                faults << QStringLiteral("%1 %2: «%3», said: %4")
                              .arg(window->objectName(), edit->objectName(), edit->text(), ui->texts().join(" | "));
            edit->setText(before);
        }
    }
    ui->clear();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The power, torque and specific-fuel point edits of an engine or motor take decimals as the
// point grid does, in every window that enters curve points.
TEST_F(ShellTest, CurvePointEditsTakeDecimals)
{
    // The trolleybus window has no fuel edit, so it lists only power and torque.
    const struct {
        QWidget* (*window)();
        QStringList edits;
    } windows[] = {
        {[]() -> QWidget* { return Form_Bus_GMP; }, {"spSkinNumericEdit_p_dvig", "spSkinNumericEdit_M_dvig", "spSkinNumericEdit_fuel_dvig"}},
        {[]() -> QWidget* { return Form_Bus_MEH; }, {"spSkinNumericEdit_p_dvig", "spSkinNumericEdit_M_dvig", "spSkinNumericEdit_fuel_dvig"}},
        {[]() -> QWidget* { return Form_Truck_GMP; }, {"spSkinNumericEdit_p_dvig", "spSkinNumericEdit_M_dvig", "spSkinNumericEdit_fuel_dvig"}},
        {[]() -> QWidget* { return Form_Truck_MEH; }, {"spSkinNumericEdit_p_dvig", "spSkinNumericEdit_M_dvig", "spSkinNumericEdit_fuel_dvig"}},
        {[]() -> QWidget* { return Form_Troll; }, {"spSkinNumericEdit_p_dvig", "spSkinNumericEdit_M_dvig"}},
    };
    // Decimal-comma locale, so "477,5" must read as 477.5 with no message shown.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (const auto& w : windows) {
        for (const QString& name : w.edits) {
            auto* edit = w.window()->findChild<TspSkinNumericEdit*>(name);
            ASSERT_NE(edit, nullptr) << w.window()->objectName().toStdString() << " " << name.toStdString();
            SCOPED_TRACE(w.window()->objectName().toStdString() + " " + name.toStdString());
            // Selecting all first makes the typed number replace the edit's current content.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("477,5"));
            EXPECT_EQ(edit->text(), QStringLiteral("477,5"));
            EXPECT_EQ(edit->Value(), 477.5);
            EXPECT_TRUE(ui->shown.isEmpty()) << ui->lastText().toStdString();
        }
    }
    // Puts back the C locale so later tests do not inherit the Russian one.
    QLocale::setDefault(QLocale::c());
}

