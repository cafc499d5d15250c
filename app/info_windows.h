#pragma once
// The about and versions windows: fixed pictures and read-only texts, no handlers of their own.
#include <QWidget>

class QPlainTextEdit;
namespace zvk {
class PictureBox;
}

class TForm_ob_prilojenii : public QWidget {
    Q_OBJECT
public:
    explicit TForm_ob_prilojenii(QWidget* parent = nullptr);

    zvk::PictureBox* Image1;
    zvk::PictureBox* Image2;
    QPlainTextEdit* Memo1;
};

class TForm_versii : public QWidget {
    Q_OBJECT
public:
    explicit TForm_versii(QWidget* parent = nullptr);

    zvk::PictureBox* Image1;
    QPlainTextEdit* Memo1;
};
