// The user types the adhesion coefficient, presses Tab and types the next value: it lands in the
// next field of the page, not in the read-only road-surface memo that stands below the coefficient.
#include "suspension_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace zvk;
using namespace zvk::test;

namespace {

template <class Window>
void typeAcrossTheAdhesionCoefficient(const QString& next)
{
    SuspensionTestWindow<Window> t;
    QWidget* window = t.window.get();
    TspSkinNumericEdit* coefficient = t.edit(QStringLiteral("k_scepl"));
    TspSkinNumericEdit* nextEdit = t.edit(next);
    // The memo must exist, because the test ends by checking that its text is unchanged.
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    ASSERT_NE(memo, nullptr);
    window->show();
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // Walks up from the coefficient to its ancestor that is a page of PageControl1, so that this
    // tab is shown and the edit can take focus.
    QWidget* page = coefficient;
    while (page && pages->indexOf(page) < 0)
        page = page->parentWidget();
    ASSERT_NE(page, nullptr);
    pages->setCurrentWidget(page);
    // The window must be active, or setFocus and the Tab key would not move QApplication's focus
    // widget.
    QApplication::setActiveWindow(window);
    coefficient->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), coefficient);
    const QString guide = memo->toPlainText();

    // Selecting all first lets "0,8" replace the edit's text instead of being appended to it.
    coefficient->selectAll();
    QTest::keyClicks(coefficient, QStringLiteral("0,8"));
    QTest::keyClick(coefficient, Qt::Key_Tab);
    QWidget* landed = QApplication::focusWidget();
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed, nextEdit) << landed->objectName().toStdString();
    // Ctrl+A selects the landed edit's text so that "1,25" replaces it.
    QTest::keyClick(landed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(landed, QStringLiteral("1,25"));
    // An exact comparison: under the Russian locale "0,8" reads as 0.8.
    EXPECT_EQ(coefficient->Value(), 0.8);
    EXPECT_EQ(nextEdit->Value(), 1.25);
    EXPECT_EQ(memo->toPlainText(), guide);
    EXPECT_TRUE(t.ui->shown.isEmpty()) << t.ui->lastText().toStdString();
}

}  // namespace

TEST(FocusOrder, TabFromTheAdhesionCoefficientGoesToTheNextField)
{
    {
        SCOPED_TRACE("axle beam");
        typeAcrossTheAdhesionCoefficient<TForm_Balka_Osi>(QStringLiteral("h_g"));
    }
    {
        SCOPED_TRACE("axle housing");
        typeAcrossTheAdhesionCoefficient<TForm_karter_most>(QStringLiteral("h_g"));
    }
    {
        SCOPED_TRACE("kingpin");
        // On the kingpin window the field after the coefficient is K_t_bok_scepl, not h_g.
        typeAcrossTheAdhesionCoefficient<TForm_Hkvoren>(QStringLiteral("K_t_bok_scepl"));
    }
}
