#pragma once
#include "platform/calc_window.h"

class TForm_Hkvoren : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Hkvoren(QWidget* parent = nullptr);
};
