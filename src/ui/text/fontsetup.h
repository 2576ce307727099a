#pragma once

class QFont;

// The windows ask for "宋体"/SimSun and the memo for "微软雅黑"/Microsoft YaHei. On Linux SimSun maps to
// WenQuanYi Zen Hei Mono (SimSun's 6 and 12 px advances) and YaHei to WenQuanYi Zen Hei, so texts measure
// the same on every machine.
void registerFontSubstitutions();

// SimSun at `pixelSize`, as the typeset formula uses it.
QFont simSunFont(int pixelSize);
// The main window's font, SimSun 12 px: the one PadToWidth measures in.
QFont mainWindowFont();
// The memo's font, Microsoft YaHei 12 px.
QFont memoFont();
