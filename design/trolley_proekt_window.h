/*
 * A design window that adds only a constructor fixing its variant.
 */
#pragma once
#include "design/design_window.h"

class TForm_Trolley_proekt : public zvk::DesignWindow {
    Q_OBJECT
public:
    explicit TForm_Trolley_proekt(QWidget* parent = nullptr);
};
