#include "app/zastavka_window.h"

#include "app/artwork.h"
#include "app/picture_box.h"
#include "platform/ui/shell_services.h"

#include <QLabel>

TForm_Zastavka::TForm_Zastavka(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_Zastavka"));
    setWindowTitle(QStringLiteral("Form_Zastavka"));
    setFixedSize(648, 461);
    zvk::fillBackground(this, Qt::white);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, 648, 46);
    Label1->setAutoFillBackground(true);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(zvk::uiFont(19, true));
    QPalette labelPal = Label1->palette();
    labelPal.setColor(QPalette::Window, Qt::white);
    labelPal.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(labelPal);
    // The blanks push the Chinese half onto the second line of the band.
    Label1->setText(QStringLiteral("Расчёты тяговой динамики и подвески  v. 52") + QString(60, QLatin1Char(' ')) +
                    QStringLiteral("(牽引動力學和懸架v的計算。 v.52"));

    Image1 = new zvk::PictureBox(QStringLiteral("Image1"), zvk::art::drawEmblem, this);
    Image1->setGeometry(0, 46, 648, 413);
    // The emblem is drawn while the window and its heading come up.
    Image1->drawAhead();

    zvk::centreOnScreen(this);
}
