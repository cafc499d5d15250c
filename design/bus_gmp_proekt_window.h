/*
 * Declares a DesignWindow subclass that adds only its constructor.
 */
#pragma once
#include "design/design_window.h"

class TForm_BUS_GMP_proekt : public zvk::DesignWindow {
    Q_OBJECT
public:
    explicit TForm_BUS_GMP_proekt(QWidget* parent = nullptr);
};
