#pragma once
#include "platform/calc_window.h"

class TForm_BUS_meh_proekt : public zvk::CalcWindow {
    Q_OBJECT
public:
    explicit TForm_BUS_meh_proekt(QWidget* parent = nullptr);
};
