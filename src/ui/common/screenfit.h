#pragma once

#include <QRect>

class QWidget;

// A window's frame (title bar and borders included) fitted into a screen's available area: no larger than
// the area, though never below `minimum`, and moved inside it. A frame that cannot fit keeps its top-left
// corner in the area, so the title bar and the menus stay on screen.
QRect fittedFrame(const QRect& frame, const QRect& available, const QSize& minimum = QSize());

// Fits a top-level window, about to be shown, to the available area of the screen it lands on. A window
// not placed yet is centred over its parent window (over the screen when it has none) first.
void fitToScreen(QWidget& window);
