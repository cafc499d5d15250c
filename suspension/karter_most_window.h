#pragma once
#include "platform/calc_window.h"

class TForm_karter_most : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_karter_most(QWidget* parent = nullptr);
};
