/*
 * Declares TForm_Balka_Osi, a SuspensionWindow adding only its constructor.
 */
#pragma once
#include "suspension/suspension_window.h"

class TForm_Balka_Osi : public zvk::SuspensionWindow {
    Q_OBJECT
public:
    explicit TForm_Balka_Osi(QWidget* parent = nullptr);
};
