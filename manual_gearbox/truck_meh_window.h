#pragma once
// Truck with a manual gearbox.
#include "traction_common/checking_window.h"

class TForm_Truck_MEH : public zvk::CheckingWindow {
    Q_OBJECT
public:
    explicit TForm_Truck_MEH(QWidget* parent = nullptr);
};
