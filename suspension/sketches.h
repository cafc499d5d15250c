#pragma once
// The schematic drawings of the suspension windows: forces, design schemes and cross-sections.
// The same drawings stand on the tabs (the size edits placed over them) and go into the reports.
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace zvk {

// The drawing shown by the image control of that name ("Image1_F_kulak", "ImageI", …), at the
// given size; an unknown name gives an empty frame.
QImage suspensionSketch(const QString& imageName, QSize size);

// A text of a drawing (a force or size symbol, a caption) and where it stands in the image.
struct SketchText {
    QString text;
    QRect rect;
};
QList<SketchText> suspensionSketchTexts(const QString& imageName, QSize size);
// The drawing without its texts: the ground each text stands on.
QImage suspensionSketchGround(const QString& imageName, QSize size);

}  // namespace zvk
