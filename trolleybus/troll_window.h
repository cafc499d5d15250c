#pragma once
#include "platform/calc_window.h"

class QAction;
class QMenu;

class TForm_Troll : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Troll(QWidget* parent = nullptr);

    // Outer height (title bar and borders included); the width stays as designed.
    void setOuterHeight(int height);

    // Set by the connect command, cleared on every show; closing wipes the result tables only when set.
    quint8 DbSessionOpened = 0;

    QMenu* N1;
    QAction* N2;
    QMenu* C1;
    QAction* N4;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_centred = false;
};
