#pragma once

#include "calc/calculationrun.h"

// The width of a text in the report font (the main window's 12 px font), as the sum of its characters'
// advances from a table made from that font, rounded once at the end: a text extent without kerning. The
// window and pluvane-calc pad the report with it, so both give the same spaces on every machine, whatever
// fonts and hinting it has. A character the font lacks counts 12 px, the width of a CJK character.
TextWidthFunction reportTextWidth();
