#pragma once

#include "calc/runcontext.h"

// Fills the work formula with lo's texts and a1, b and n interpolated linearly in P between lo and hi
// (their condition numbers "P=2", "P=10" are their return periods), titled "P=5", and makes it current.
void InterpolateFormula(RunContext& run, const TFormulaObject& lo, const TFormulaObject& hi);

// y_lo + (y_hi - y_lo) / (P_hi - P_lo) * (P - P_lo) as a FixedNumberText: (2000, 2400, 5, 2, 10) -> "2150".
// Throws Error when P_hi equals P_lo.
QString InterpolateValue(double yLo, double yHi, double P, double pLo, double pHi);
