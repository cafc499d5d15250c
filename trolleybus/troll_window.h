#pragma once
#include "platform/calc_window.h"

class TForm_Troll : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Troll(QWidget* parent = nullptr);
};
