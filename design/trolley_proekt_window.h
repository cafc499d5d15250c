#pragma once
#include "platform/calc_window.h"

class TForm_Trolley_proekt : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_Trolley_proekt(QWidget* parent = nullptr);
};
