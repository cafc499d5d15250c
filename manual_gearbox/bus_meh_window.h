#pragma once
// Bus with a manual gearbox.
#include "traction_common/checking_window.h"

class TForm_Bus_MEH : public zvk::CheckingWindow {
    Q_OBJECT
public:
    explicit TForm_Bus_MEH(QWidget* parent = nullptr);
};
