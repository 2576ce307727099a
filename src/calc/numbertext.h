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

// The texts the tables, storms, pipes and exports show, each named where a column or message uses it so that
// its precision is seen there. All are QString::number's: "." as decimal point, no grouping, "1e+20".

// The fewest significant digits that read back as the value: 0.1 + 0.2 -> "0.30000000000000004", 2 -> "2",
// 1e-05 -> "1e-05". Storms, tables and exports: a value read back from the text is the value computed.
QString shortestText(double value);

// At most `digits` significant digits, trailing zeros dropped: (0.1 + 0.2, 12) -> "0.3". The pipe worksheet
// uses 12, which hides the binary noise of its sums and still shows every digit a designer types.
QString significantText(double value, int digits);

// Exactly `decimals` decimals, rounded: (2.5, 3) -> "2.500", (-0.0001, 3) -> "-0.000".
QString decimalsText(double value, int decimals);

// Rounds x*10^decimals half up on its integer part, then scales back: (320.4656, 3) -> 320.466.
// A negative value is cut toward zero.
double RoundHalfUp(double value, int decimals);
