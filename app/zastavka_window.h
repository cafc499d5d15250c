#pragma once
// The splash window shown while the main window comes up.
#include <QDialog>

class QLabel;
namespace zvk {
class PictureBox;
}

class TForm_Zastavka : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Zastavka(QWidget* parent = nullptr);

    QLabel* Label1;
    zvk::PictureBox* Image1;
};
