#pragma once

#include <QString>

// Whether all parts of an applicability condition hold for P and t: "P<5", "P≥2|T≤120", "p≤10".
// An empty condition always holds. A part whose number (from its third character) does not convert,
// such as "P>=10", throws Error.
bool conditionHolds(const QString& condition, double P, double t);

// The number of a condition from its third character: "P=5" -> 5. It is also the return period of an
// interpolation city's formula. Throws Error when it does not convert.
double conditionNumber(const QString& condition);
