#pragma once
#include "platform/calc_window.h"

class TForm_Truck_MEH : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Truck_MEH(QWidget* parent = nullptr);
};
