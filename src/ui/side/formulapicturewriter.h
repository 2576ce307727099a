#pragma once

#include <QString>

class QWidget;

// Draws the formula panel on white at its own size and writes it to fileName in the format its extension
// names: ".bmp" 24-bit, ".jpg" baseline quality 90, ".png" 8-bit RGB. Returns true when written; a file that
// cannot be created or written throws Error. The panel keeps its normal colours afterwards, failure or not.
bool SaveFormulaPicture(QWidget* panel, const QString& fileName);
