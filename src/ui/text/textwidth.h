#pragma once

#include "calculationrun.h"

class QFont;

// The width of a text in a font as the sum of its characters' advances, rounded once at the end: a text
// extent without kerning. For the report's texts in the CJK font it equals QFontMetrics::horizontalAdvance,
// at a fraction of the cost (shaping a mixed Chinese/Latin text takes about 20 µs; a run pads two lines).
// Each character is measured once per function.
TextWidthFunction fontTextWidth(const QFont& font);
