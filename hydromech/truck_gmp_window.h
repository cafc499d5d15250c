#pragma once
// Truck with an automatic (hydromechanical) transmission.
#include "traction_common/checking_window.h"

class TForm_Truck_GMP : public zvk::CheckingWindow {
    Q_OBJECT
public:
    explicit TForm_Truck_GMP(QWidget* parent = nullptr);
};
