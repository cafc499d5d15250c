#pragma once
#include "platform/calc_window.h"

class TForm_Balka_Osi : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Balka_Osi(QWidget* parent = nullptr);
};
