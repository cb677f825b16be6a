#pragma once

#include <QPixmap>

// The pictures on the demo's buttons, drawn here rather than loaded: 18 x 18 pixels in
// sixteen colours on a transparent background, each with a greyed twin for the disabled
// button.
struct Glyph {
    QPixmap normal;
    QPixmap disabled;
};

// "Reset scene": a circular arrow turning the picture back.
Glyph ResetSceneGlyph();
// "Exit": an open door with an arrow leaving through it.
Glyph ExitGlyph();

// The program's icon, 32 x 32: a kitchen cabinet standing on a tiled floor.
QPixmap ProgramIcon();
