/*
 * Declares TForm_karter_most, a SuspensionWindow adding only its constructor.
 */
#pragma once
#include "suspension/suspension_window.h"

class TForm_karter_most : public zvk::SuspensionWindow {
    Q_OBJECT
public:
    explicit TForm_karter_most(QWidget* parent = nullptr);
};
