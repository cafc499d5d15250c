#pragma once
// Trolleybus or electric bus: one or two traction motors and one overall ratio. The frame
// (menu, hidden pages until connect, data sets, wipes, heights) is its description in
// checking_window_configs.cpp; the catalogue and calculation tabs are added on its pages.
#include "traction_common/checking_window.h"

class TForm_Troll : public zvk::CheckingWindow {
    Q_OBJECT
public:
    explicit TForm_Troll(QWidget* parent = nullptr);
};
