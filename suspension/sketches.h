#pragma once
// The schematic drawings of the suspension windows: forces, design schemes and cross-sections.
// The same drawings stand on the tabs (the size edits placed over them) and go into the reports.
#include <QImage>
#include <QString>

namespace zvk {

// The drawing shown by the image control of that name ("Image1_F_kulak", "ImageI", …), at the
// given size; an unknown name gives an empty frame.
QImage suspensionSketch(const QString& imageName, QSize size);

}  // namespace zvk
