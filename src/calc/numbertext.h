#pragma once

#include <QString>

// How the exponent of a scientific GeneralNumberText is written.
enum class ExponentDigits {
    AtLeastThree, // report texts ("%g"): 1E020, 1E-005
    AsNeeded,     // numbers written into formula texts: 1E20, 1E-5
};

// The shortest text of a value with at most 15 significant digits, "." as decimal point: fixed notation
// from 0.0001 up to 15 integer digits ("320.46524", "0.0001"), else "1.5E-005" / "1.5E-5". Never a "+".
QString GeneralNumberText(double value, ExponentDigits exponentDigits);

// At most five decimals, rounded half away from zero, no trailing zeros or point: 0.83010 -> "0.8301".
QString FixedNumberText(double value);

// Rounds x*10^decimals half up on its integer part, then scales back: (320.4656, 3) -> 320.466.
// A negative value is cut toward zero.
double RoundHalfUp(double value, int decimals);
