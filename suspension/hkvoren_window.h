/*
 * Declares TForm_Hkvoren, a SuspensionWindow adding only its constructor.
 */
#pragma once
#include "suspension/suspension_window.h"

class TForm_Hkvoren : public zvk::SuspensionWindow {
    Q_OBJECT
public:
    explicit TForm_Hkvoren(QWidget* parent = nullptr);
};
