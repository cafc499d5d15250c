#pragma once
#include "platform/calc_window.h"

class TForm_Bus_MEH : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Bus_MEH(QWidget* parent = nullptr);
};
