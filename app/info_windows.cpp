/*
 * Builds the about and versions windows: each gets the same fixed-size, sky-blue setup, a picture
 * band at the top and a read-only text area below it that fills the rest of the window.
 */
#include "app/info_windows.h"

#include "app/artwork.h"
#include "app/picture_box.h"
#include "app/shell_texts.h"
#include "platform/ui/shell_services.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// Both windows share this setup: object name, title, system-menu-only flags, fixed size, an
// 11-point font and a sky-blue background.
void setUpFixedWindow(QWidget* w, const QString& name, const QString& caption, int width, int height)
{
    w->setObjectName(name);
    w->setWindowTitle(caption);
    w->setWindowFlags(zvk::kSystemMenuOnlyFlags);
    w->setFixedSize(width, height);
    w->setFont(zvk::uiFont(11));
    zvk::fillBackground(w, zvk::kSkyBlue);
}

// Read-only text that wraps at the widget's width, so only the vertical scroll bar is needed; it
// is always shown. The lines are joined with newlines.
QPlainTextEdit* makeMemo(QWidget* parent, const QRect& geometry, const QColor& text, const QColor& base,
                         const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setGeometry(geometry);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFont(zvk::uiFont(19, true));
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    memo->setPalette(pal);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    return memo;
}

}  // namespace

TForm_ob_prilojenii::TForm_ob_prilojenii(QWidget* parent) : QWidget(parent)
{
    setUpFixedWindow(this, QStringLiteral("Form_ob_prilojenii"), QStringLiteral("Окно о приложении"), 957, 675);

    constexpr int codeLeft = 662;
    // The flags keep clear of the code picture that lies over the band's right part.
    Image1 = new zvk::PictureBox(
        QStringLiteral("Image1"),
        [](QPainter& p, const QRect& r) { zvk::art::drawCrossedFlags(p, r.adjusted(0, 0, codeLeft - r.width() - 8, 0)); },
        this);
    Image1->setGeometry(0, 0, 957, 401);
    Image2 = new zvk::PictureBox(QStringLiteral("Image2"), zvk::art::drawCodePattern, this);
    // Spans x = 662 to 950, inside the window's width of 957.
    Image2->setGeometry(codeLeft, 8, 289, 273);

    // Only the part of the memo inside the window can be seen, so it ends at the window's edge:
    // every line can then be scrolled into view.
    const QColor gradientActiveCaption(185, 209, 234);
    // The memo is 675 − 401 = 274 pixels high.
    Memo1 = makeMemo(this, QRect(0, 401, 957, 675 - 401), Qt::blue, gradientActiveCaption, zvk::aboutLines());

    zvk::centreOnScreen(this);
}

TForm_versii::TForm_versii(QWidget* parent) : QWidget(parent)
{
    setUpFixedWindow(this, QStringLiteral("Form_versii"), QStringLiteral("Окно версий приложения"), 746, 611);

    Image1 = new zvk::PictureBox(QStringLiteral("Image1"), zvk::art::drawSmallFlag, this);
    Image1->setGeometry(0, 0, 746, 25);
    Image1->setToolTip(QStringLiteral("История изменений программы"));

    // Fills the 611 − 25 = 586 pixels below the 25-pixel flag band.
    Memo1 = makeMemo(this, QRect(0, 25, 746, 611 - 25), Qt::black, Qt::white, zvk::versionHistoryLines());

    zvk::centreOnScreen(this);
}
