#pragma once

// The values a formula text reads back after a number was written into it, found without writing the text.
// NaN when the text would not be one plain operand: a "-" (negative values, "1E-5") or "INF"/"NAN". (Not an
// optional: a compiled formula asks for these millions of times, and an optional returned through memory
// stalled each call.)

// readOperand(GeneralNumberText(value, ExponentDigits::AsNeeded)): the value rounded to 15 significant
// digits.
double generalWrittenValue(double value);

// readOperand(FixedNumberText(value)): rounded to 15 significant digits, then to five decimals half away from
// 0.
double fixedWrittenValue(double value);
