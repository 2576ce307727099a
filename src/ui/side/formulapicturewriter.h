#pragma once

#include <QString>

class QWidget;

// The scales a picture is offered at: the screen's, and finer ones for print.
inline constexpr int FormulaPictureScales[] = {1, 2, 4};

// Draws the formula panel on white at its own size times scale (drawn at that scale, so text stays sharp,
// and stating scale times the resolution, so it prints at the same size) and writes it to fileName in the
// format its extension names: ".bmp" 24-bit, ".jpg" baseline quality 90, ".png" 8-bit RGB. Returns true
// when written; a file that cannot be created or written throws Error. The panel keeps its normal colours
// afterwards, failure or not.
bool SaveFormulaPicture(QWidget* panel, const QString& fileName, int scale = 1);
