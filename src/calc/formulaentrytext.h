#pragma once

#include <QString>

// Chinese ordinal numbers 1 to 99: 1 -> "一", 11 -> "十一", 20 -> "二十", 35 -> "三十五".
// Other numbers are written in digits.
QString FormulaNumeral(int n);

// A formula's chooser entry: position 1 and title "暴雨强度公式" -> "公式一 暴雨强度公式".
QString formulaEntryText(int position, const QString& title);
