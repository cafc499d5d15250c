#pragma once
#include "platform/calc_window.h"

class TForm_Bus_GMP : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Bus_GMP(QWidget* parent = nullptr);
};
