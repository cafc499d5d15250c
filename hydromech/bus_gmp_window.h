#pragma once
// Bus with an automatic (hydromechanical) transmission.
#include "traction_common/checking_window.h"

class TForm_Bus_GMP : public zvk::CheckingWindow {
    Q_OBJECT
public:
    explicit TForm_Bus_GMP(QWidget* parent = nullptr);
};
